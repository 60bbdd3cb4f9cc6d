#pragma once
// The language the game speaks: chosen once at launch, it numbers the language pictures
// (btnMenu3.png is French; English, the language the game is written in, is 0) and
// translates the texts drawn at run time through the catalog of that language
// ("locale/<code>.mo" in the asset folder, compiled from po/<code>.po).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The languages by index, as gettext names them.
inline constexpr std::array<std::string_view, 13> kLanguageCodes = {
    "en", "de", "es", "fr", "it", "pt_BR", "nl", "pl", "ru", "tr", "ja", "zh_CN", "ko"};

// The index of a code of kLanguageCodes ("pt_BR"), nullopt for any other text.
std::optional<int> languageNumber(std::string_view code);
// The language serving the first of the preferred locales one of ours serves ("de_AT" German,
// "pt_PT" Portuguese, "zh_TW" Simplified Chinese; "-" may stand for "_"), else English (0).
int matchLanguage(const std::vector<std::string>& preferred);

// Makes the language the game's and loads its catalog (a missing or damaged one is reported
// and leaves the English texts). The game starts in English.
void setLanguage(int index);
int language();
std::string_view languageCode();

// The text in the game's language: its catalog entry, else the English text itself.
const std::string& translated(const std::string& english);
// The same for a text with a context (a msgctxt of the catalog).
std::string translated(std::string_view context, const std::string& english);

// The font to draw the game's texts in: the game font, or for a language whose script it lacks
// (Japanese, Chinese, Korean) the font cut to that language's texts, "fonts/font-<code>.otf".
std::string fontFor(const std::string& gameFont);

// Marks an English text for the catalog template (scripts/update-po) where it is translated
// later, by the node factory or a drawing.
#define N_(text) text
