// The desktop program's command-line contract, end to end.

#include "tests/e2e/E2e.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(DesktopE2eTest, BadOptionStopsWithOneLineAndNoStore) {
    const e2e::E2eRun r = e2e::run("wait 1\n", {"--size", "big"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.stderrText.find("--size"), std::string::npos) << r.stderrText;
    EXPECT_EQ(r.stderrText.find('\n'), r.stderrText.size() - 1) << r.stderrText;
    EXPECT_FALSE(fs::exists(r.dataDir()));
    EXPECT_TRUE(r.trace.empty());
}

TEST(DesktopE2eTest, BadScriptLineIsNamedBeforeTheGameStarts) {
    const e2e::E2eRun r = e2e::run("wait 1\n# fine\nfly 3 4\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.stderrText, "script:3: unknown command 'fly'\n");
    EXPECT_FALSE(fs::exists(r.dataDir()));
    EXPECT_TRUE(r.state.is_null());
}

TEST(DesktopE2eTest, OneSecondWritesScreenshotTraceAndState) {
    const e2e::E2eRun probe = e2e::run("");
    const fs::path shot = probe.dir / "shot.png";
    const e2e::E2eRun r = e2e::run("", {"--seconds", "1", "--screenshot", shot.string()});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(e2e::pngSize(shot), std::make_pair(640, 1136));
    EXPECT_EQ(r.state["time"], 1.0);
    EXPECT_EQ(r.state["visible"], nlohmann::json({640, 1136}));
    EXPECT_TRUE(r.state["globals"].is_object());
    ASSERT_FALSE(r.linesOfKind("scene").empty());
    EXPECT_EQ(r.state["scene"], r.linesOfKind("scene").back().detail);
    EXPECT_EQ(r.detailsOfKind("lifecycle"), std::vector<std::string>{"launched"});
    e2e::expectNothingMissing(r);
    // The first launch writes the store into the data folder.
    EXPECT_TRUE(fs::exists(r.dataDir() / "store.kv"));
}

// A picture that is there but does not load is told apart from one that is not there; the
// trace lists both as files that could not be loaded, and the game plays on. A picture's QOI
// twin that does not load leaves its PNG to stand in.
TEST(DesktopE2eTest, DamagedAndMissingFilesAreToldApart) {
    const e2e::DumpDir assets;
    ASSERT_FALSE(assets.path.empty());
    for (const fs::directory_entry& entry : fs::directory_iterator(e2e::builtAssets()))
        fs::create_symlink(entry.path(), assets.path / entry.path().filename());
    for (const char* damaged : {"Main_BG.png", "Main_BG.qoi", "logo.qoi"}) {
        fs::remove(assets.path / damaged);
        std::ofstream(assets.path / damaged) << "not a picture";
    }
    fs::remove(assets.path / "Main_Fox.png");
    fs::remove(assets.path / "Main_Fox.qoi");

    const e2e::E2eRun r = e2e::run("wait 0.5\n", {"--assets", assets.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(r.stderrText.find("damaged file: Main_BG.png"), std::string::npos) << r.stderrText;
    EXPECT_NE(r.stderrText.find("missing file: Main_Fox.png"), std::string::npos) << r.stderrText;
    EXPECT_EQ(r.stderrText.find("missing file: Main_BG.png"), std::string::npos) << r.stderrText;
    EXPECT_EQ(r.countDetail("missing", "Main_BG.png"), 1u);
    EXPECT_EQ(r.countDetail("missing", "Main_Fox.png"), 1u);
    EXPECT_EQ(r.countDetail("missing", "logo.png"), 0u) << "its PNG loads";
    EXPECT_EQ(r.state["time"], 0.5);
}

TEST(DesktopE2eTest, StandardErrorStaysQuietUnlessVerbose) {
    // Launch, the title, a key nothing acts on there and a mode's start screen: every debug
    // line the game has.
    const char* script = "wait 0.5\nkey z\ntap 320 648\nwait 0.5\n";
    const e2e::E2eRun quiet = e2e::run(script);
    ASSERT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.stderrText, "");
    const e2e::E2eRun verbose = e2e::run(script, {"--verbose"});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.stderrText;
    for (const char* line :
         {"D/main: nativeInit", "D/ads: init", "D/ads: listener set", "D/desktop: key z"})
        EXPECT_NE(verbose.stderrText.find(line), std::string::npos) << line;
    // The trace does not depend on the log.
    ASSERT_EQ(verbose.trace.size(), quiet.trace.size());
    for (std::size_t i = 0; i < quiet.trace.size(); ++i)
        EXPECT_EQ(verbose.trace[i].detail, quiet.trace[i].detail) << i;
}

} // namespace
