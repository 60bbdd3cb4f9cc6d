#pragma once
// A translation catalog in gettext's compiled form (the .mo file msgfmt writes from a .po file):
// English source texts to their translations, looked up by text and optional context.
//
// Plain C++ with no engine type, so the asset generator reads the same catalogs as the game.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qe {

class MessageCatalog {
public:
    // An empty catalog translates nothing.
    MessageCatalog() = default;
    // The catalog in the bytes of a .mo file (either byte order); nullopt if they are not one.
    // Plural forms keep their first form; the header entry (empty source text) is left out.
    static std::optional<MessageCatalog> parse(std::string_view bytes);

    // The translation of the source text, or the source text itself when the catalog has none
    // or an empty one. The reference stays valid while the catalog and the argument live.
    const std::string& translate(const std::string& source) const;
    // The same for a text with a context (msgctxt), which tells equal source texts apart.
    std::string translate(std::string_view context, const std::string& source) const;
    std::size_t size() const { return m_entries.size(); }

private:
    std::unordered_map<std::string, std::string> m_entries;
};

// The language the program speaks, by its code ("en" until set), and its catalog (empty for
// the source language): the game sets them, the driver's state dump reads the code.
void setSpokenLanguage(std::string code, MessageCatalog catalog);
const std::string& spokenLanguage();
const MessageCatalog& spokenCatalog();

} // namespace qe
