#include "engine/core/MessageCatalog.h"

#include <cstdint>

namespace qe {

namespace {

// gettext's magic number, as read in the file's own byte order or swapped.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
// Between a context and its source text in the key of an entry.
constexpr char kContextEnd = '\x04';

std::uint32_t word(std::string_view bytes, std::size_t at, bool swapped) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        value |= static_cast<std::uint32_t>(byte) << (swapped ? 8 * (3 - i) : 8 * i);
    }
    return value;
}

struct Spoken {
    std::string code = "en";
    MessageCatalog catalog;
};

Spoken& spoken() {
    static Spoken value;
    return value;
}

} // namespace

void setSpokenLanguage(std::string code, MessageCatalog catalog) {
    spoken() = {std::move(code), std::move(catalog)};
}

const std::string& spokenLanguage() {
    return spoken().code;
}

const MessageCatalog& spokenCatalog() {
    return spoken().catalog;
}

std::optional<MessageCatalog> MessageCatalog::parse(std::string_view bytes) {
    if (bytes.size() < 20) return std::nullopt;
    const std::uint32_t magic = word(bytes, 0, false);
    if (magic != kMagic && magic != kSwappedMagic) return std::nullopt;
    const bool swapped = magic == kSwappedMagic;
    const std::uint32_t count = word(bytes, 8, swapped);
    const std::size_t sources = word(bytes, 12, swapped), translations = word(bytes, 16, swapped);
    // Each table holds (length, offset) pairs; a string ends with a NUL after its length.
    auto string = [&](std::size_t table, std::uint32_t i) -> std::optional<std::string_view> {
        const std::size_t at = table + 8 * std::size_t{i};
        if (at + 8 > bytes.size()) return std::nullopt;
        const std::size_t length = word(bytes, at, swapped), offset = word(bytes, at + 4, swapped);
        if (offset > bytes.size() || length >= bytes.size() - offset) return std::nullopt;
        return bytes.substr(offset, length);
    };
    MessageCatalog catalog;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto source = string(sources, i);
        const auto translation = string(translations, i);
        if (!source || !translation) return std::nullopt;
        // Plural sources and translations hold their forms NUL-separated: keep the first.
        const std::string_view key = source->substr(0, source->find('\0'));
        const std::string_view text = translation->substr(0, translation->find('\0'));
        if (key.empty() || text.empty()) continue;
        catalog.m_entries.emplace(std::string(key), std::string(text));
    }
    return catalog;
}

const std::string& MessageCatalog::translate(const std::string& source) const {
    const auto it = m_entries.find(source);
    return it == m_entries.end() ? source : it->second;
}

std::string MessageCatalog::translate(std::string_view context, const std::string& source) const {
    if (m_entries.empty()) return source; // the source language builds no key
    const auto it = m_entries.find(std::string(context) + kContextEnd + source);
    return it == m_entries.end() ? source : it->second;
}

} // namespace qe
