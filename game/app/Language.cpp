/*
 * Matches locale names to the code table and leaves the chosen language in the engine, as a code
 * together with its catalog, instead of in a variable here. setLanguage stores the two in one
 * call; language() turns the stored code back into an index, and the translation and font
 * functions ask the engine afresh each time.
 */
#include "app/Language.h"

#include "engine/core/Assets.h"
#include "engine/core/MessageCatalog.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The language of one locale name ("de_DE.UTF-8", "pt-BR", "zh_Hans_CN"), nullopt if none of
// ours speaks it. A language we have once serves all its countries.
std::optional<int> served(std::string_view locale) {
    // "de_DE.UTF-8" is cut to "de_de" here and to "de" below. Where no separator is found, the
    // whole name is kept.
    const std::string name = lowered(locale.substr(0, locale.find_first_of(".@")));
    const std::string language = name.substr(0, name.find_first_of("_-"));
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
        const std::string code = lowered(kLanguageCodes[i]);
        // Only the part before "_" counts, so "pt_BR" also serves "pt-PT". The first match in
        // table order wins.
        if (code.substr(0, code.find('_')) == language) return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace

// Exact and case-sensitive, unlike served(): "pt_br" gives nullopt.
std::optional<int> languageNumber(std::string_view code) {
    const auto it = std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code);
    if (it == kLanguageCodes.end()) return std::nullopt;
    return static_cast<int>(it - kLanguageCodes.begin());
}

int matchLanguage(const std::vector<std::string>& preferred) {
    // The player's order outranks the table's: {"sv", "fr_CA", "de"} gives 3, French.
    for (const std::string& locale : preferred)
        if (const auto index = served(locale)) return *index;
    return 0;
}

void setLanguage(int index) {
    // Must come before the table is indexed.
    if (index < 0 || index >= static_cast<int>(kLanguageCodes.size())) index = 0;
    const std::string code(kLanguageCodes[static_cast<std::size_t>(index)]);
    std::optional<qe::MessageCatalog> catalog;
    if (index > 0) {
        const std::string file = "locale/" + code + ".mo";
        if (const std::optional<std::string> bytes = qe::Assets::readText(file))
            catalog = qe::MessageCatalog::parse(*bytes);
        // A failed read and a failed parse both leave catalog empty, so one report covers both.
        if (!catalog) qe::Assets::reportUnusable(file);
    }
    // The empty catalog replaces the previous language's, whose texts would otherwise remain. The
    // code is set even then, so pictures and fonts still follow the chosen language.
    qe::setSpokenLanguage(code, catalog ? std::move(*catalog) : qe::MessageCatalog{});
}

// The engine keeps the spoken language, so an engine reset brings English back.
int language() {
    return languageNumber(qe::spokenLanguage()).value_or(0);
}

std::string_view languageCode() {
    return kLanguageCodes[static_cast<std::size_t>(language())];
}

const std::string& translated(const std::string& english) {
    return qe::spokenCatalog().translate(english);
}

std::string translated(std::string_view context, const std::string& english) {
    return qe::spokenCatalog().translate(context, english);
}

std::string fontFor(const std::string& gameFont) {
    const std::string_view code = languageCode();
    // A new language whose script the game font lacks has to be added to this test as well.
    if (code != "ja" && code != "zh_CN" && code != "ko") return gameFont;
    return "fonts/font-" + std::string(code) + ".otf";
}
