#include "engine/core/MessageCatalog.h"

#include "tests/engine/core/EngineReset.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace qe {
namespace {

// The bytes of a .mo file as msgfmt lays it out: header, the two tables of (length, offset)
// pairs, then the NUL-terminated strings; in either byte order.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& entries,
                   bool bigEndian = false) {
    std::string out;
    auto word = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>(v >> (bigEndian ? 8 * (3 - i) : 8 * i));
    };
    const auto n = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t sources = 28, translations = sources + 8 * n;
    std::uint32_t at = translations + 8 * n;
    std::string strings;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> table;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [source, translation] : entries) {
            const std::string& s = pass == 0 ? source : translation;
            table.push_back({static_cast<std::uint32_t>(s.size()), at});
            strings += s + '\0';
            at += static_cast<std::uint32_t>(s.size() + 1);
        }
    }
    for (std::uint32_t v : {0x950412deu, 0u, n, sources, translations, 0u, 0u})
        word(v);
    for (const auto& [length, offset] : table) {
        word(length);
        word(offset);
    }
    return out + strings;
}

TEST(MessageCatalogTest, TranslatesWhatItHoldsAndKeepsTheRestInEnglish) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const auto catalog = MessageCatalog::parse(moFile(
            {{"", "Content-Type: text/plain; charset=UTF-8\n"},
             {"PAUSE", "PAUSA"},
             {"score", ""}, // untranslated: stays English
             {"digit group separator\x04,", "."},
             {std::string("cube") + '\0' + "cubes", std::string("Würfel") + '\0' + "Würfel"}},
            bigEndian));
        ASSERT_TRUE(catalog);
        EXPECT_EQ(catalog->size(), 3u);
        EXPECT_EQ(catalog->translate("PAUSE"), "PAUSA");
        EXPECT_EQ(catalog->translate("score"), "score");
        EXPECT_EQ(catalog->translate("MENU"), "MENU");
        EXPECT_EQ(catalog->translate("digit group separator", ","), ".");
        EXPECT_EQ(catalog->translate(","), ",");
        EXPECT_EQ(catalog->translate("cube"), "Würfel");
        EXPECT_EQ(catalog->translate(""), "");
    }
}

TEST(MessageCatalogTest, RefusesBytesThatAreNoCatalog) {
    const std::string good = moFile({{"PLAY", "JOUER"}});
    ASSERT_TRUE(MessageCatalog::parse(good));
    std::string badMagic = good;
    badMagic[0] = 'x';
    std::string farOffset = good;
    farOffset[28 + 8 + 4 + 3] = '\x7f'; // the translation's offset, far past the end
    for (const std::string& bytes :
         {std::string(), good.substr(0, 19), badMagic, good.substr(0, good.size() - 4), farOffset})
        EXPECT_FALSE(MessageCatalog::parse(bytes)) << bytes.size() << " bytes";
}

TEST(MessageCatalogTest, TheSpokenLanguageIsEnglishAgainAfterAnEngineReset) {
    setSpokenLanguage("fr", *MessageCatalog::parse(moFile({{"PLAY", "JOUER"}})));
    EXPECT_EQ(spokenLanguage(), "fr");
    EXPECT_EQ(spokenCatalog().translate("PLAY"), "JOUER");
    test::resetEngine();
    EXPECT_EQ(spokenLanguage(), "en");
    EXPECT_EQ(spokenCatalog().size(), 0u);
}

} // namespace
} // namespace qe
