// The game in each of its languages, end to end: the screens a player meets first (the script
// scripts/language-sheets takes its screenshots with) load every picture they ask for in that
// language and name it in the state dump; the headless driver does not follow the machine's.

#include "tests/e2e/E2e.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const kCodes[] = {"en", "de", "es", "fr", "it",    "pt_BR", "nl",
                              "pl", "ru", "tr", "ja", "zh_CN", "ko"};

// The tour script with its screenshots going to the folder.
std::string tour(const std::string& file, const e2e::DumpDir& shots) {
    std::ifstream in(std::string(QUARVOS_SOURCE_DIR) + "/tests/game/flow/" + file);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::string folder = shots.path.string();
    for (std::size_t at = 0; (at = text.find("SHOTS", at)) != std::string::npos;
         at += folder.size())
        text.replace(at, 5, folder);
    return text;
}

TEST(LanguageE2eTest, EveryLanguageShowsEveryFirstScreenWithNothingMissing) {
    for (const char* code : kCodes) {
        SCOPED_TRACE(code);
        const e2e::DumpDir shots;
        const e2e::E2eRun r = e2e::run(tour("language-tour.txt", shots), {"--lang", code});
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        e2e::expectNothingMissing(r);
        EXPECT_EQ(r.detailsOfKind("scene"),
                  (std::vector<std::string>{"MainScreen", "MainScene", "StartScene",
                                            "TouchClearModeHelpScene", "StartScene",
                                            "TouchClearModeScene"}));
        EXPECT_EQ(r.state["language"], code);
        EXPECT_EQ(r.state["paused"], true);
        const e2e::E2eRun result =
            e2e::run(tour("language-result.txt", shots), {"--lang", code, "--mode", "classic"});
        ASSERT_EQ(result.exitCode, 0) << result.stderrText;
        e2e::expectNothingMissing(result);
        EXPECT_EQ(result.state["scene"], "ResultScene");
    }
}

TEST(LanguageE2eTest, HeadlessRunsSpeakEnglishWhateverTheMachineSpeaks) {
    const e2e::E2eRun r =
        e2e::run("wait 0.1\n", {}, 120, {"env", "LANGUAGE=ja:ru", "LANG=ja_JP.UTF-8"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.state["language"], "en");
}

} // namespace
