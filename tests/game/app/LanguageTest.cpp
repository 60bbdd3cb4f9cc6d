#include "app/Language.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(LanguageTest, TheFirstPreferredLocaleTheGameSpeaksWins) {
    const struct {
        std::vector<std::string> preferred;
        const char* chosen;
    } cases[] = {
        {{}, "en"},
        {{"de_DE"}, "de"},
        {{"de_AT", "fr_FR"}, "de"},
        // A language the game lacks gives way to the next one it has.
        {{"eo", "sv_SE", "ru_RU"}, "ru"},
        {{"eo"}, "en"},
        {{"en_GB", "ja_JP"}, "en"},
        // Every country of a language we have, and the forms locale names take.
        {{"pt_PT"}, "pt_BR"},
        {{"pt-BR"}, "pt_BR"},
        {{"zh_TW"}, "zh_CN"},
        {{"zh-Hans-CN"}, "zh_CN"},
        {{"ja_JP.UTF-8"}, "ja"},
        {{"ko_KR.UTF-8@euro"}, "ko"},
        {{"TR"}, "tr"},
        {{"nl_BE", "pl"}, "nl"},
        // Prefixes alone are no match.
        {{"e"}, "en"},
        {{"C", "POSIX"}, "en"},
    };
    for (const auto& c : cases) {
        const int index = matchLanguage(c.preferred);
        EXPECT_EQ(kLanguageCodes[static_cast<std::size_t>(index)], c.chosen)
            << (c.preferred.empty() ? "none" : c.preferred.front());
    }
}

TEST(LanguageTest, CodesNumberTheLanguagesInTheirOrder) {
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i)
        EXPECT_EQ(languageNumber(kLanguageCodes[i]), static_cast<int>(i));
    for (const char* other : {"", "de_DE", "pt", "EN", "zh"})
        EXPECT_FALSE(languageNumber(other)) << other;
}

} // namespace
