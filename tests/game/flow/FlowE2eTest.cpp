// The menus end to end: the built program, headless, driven by scripts (coordinates in design
// units), checked through its trace, its state dumps and its screenshots.

#include "engine/core/KeyValueStore.h"
#include "tests/e2e/E2e.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

using e2e::readJson;

// The box (in pixels, x0 y0 x1 y1 with y down) holding every pixel that differs between two
// screenshots of the same size; nullopt if they are the same.
std::optional<std::array<int, 4>> changedBox(const std::string& a, const std::string& b) {
    SDL_Surface* loadedA = IMG_Load(a.c_str());
    SDL_Surface* loadedB = IMG_Load(b.c_str());
    EXPECT_TRUE(loadedA && loadedB) << IMG_GetError();
    if (!loadedA || !loadedB) return std::nullopt;
    SDL_Surface* sa = SDL_ConvertSurfaceFormat(loadedA, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* sb = SDL_ConvertSurfaceFormat(loadedB, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loadedA);
    SDL_FreeSurface(loadedB);
    std::optional<std::array<int, 4>> box;
    for (int y = 0; y < sa->h; ++y)
        for (int x = 0; x < sa->w; ++x) {
            const auto* pa = static_cast<const Uint32*>(sa->pixels) + y * sa->pitch / 4 + x;
            const auto* pb = static_cast<const Uint32*>(sb->pixels) + y * sb->pitch / 4 + x;
            if (*pa == *pb) continue;
            if (!box) box = std::array<int, 4>{x, y, x, y};
            auto& r = *box;
            r = {std::min(r[0], x), std::min(r[1], y), std::max(r[2], x), std::max(r[3], y)};
        }
    SDL_FreeSurface(sa);
    SDL_FreeSurface(sb);
    return box;
}

// The play button stands 80 real units below the centre: design row 648 at 640 x 1136.
constexpr const char* kTapPlay = "tap 320 648\nwait 0.5\n";
// The start screens' home button.
constexpr const char* kTapStartHome = "tap 560 975\nwait 0.5\n";

TEST(FlowE2eTest, WalkThroughEveryMenuAndBack) {
    const e2e::DumpDir f;
    const struct {
        const char* button; // on the mode selection
        int mode;
    } modes[] = {{"320 440", 1}, {"320 610", 2}, {"320 760", 3}, {"320 900", 4}};
    std::string script = std::string("wait 2.5\n") + kTapPlay;
    for (const auto& m : modes)
        script += std::string("tap ") + m.button + "\nwait 0.5\ndump " +
                  f.file(std::to_string(m.mode)) + ".json\n" + kTapStartHome;
    script += "tap 50 50\nwait 0.5\n"; // the mode selection's home button

    const e2e::E2eRun r = e2e::run(script);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);
    EXPECT_EQ(r.detailsOfKind("scene"), (Lines{"MainScreen", "MainScene", "StartScene", "MainScene",
                                               "StartScene", "MainScene", "StartScene", "MainScene",
                                               "StartScene", "MainScene", "MainScreen"}));
    Lines events;
    for (const std::string& d : r.detailsOfKind("bridge"))
        if (d.rfind("kxUM", 0) == 0) events.push_back(d);
    EXPECT_EQ(events, (Lines{"kxUM 9", "kxUM 10", "kxUM 11", "kxUM 12", "kxUM 13"}));
    for (const auto& m : modes) {
        const nlohmann::json dump = readJson(f.file(std::to_string(m.mode)) + ".json");
        EXPECT_EQ(dump["scene"], "StartScene") << m.mode;
        EXPECT_EQ(dump["globals"]["g_nEnterMode"], m.mode);
    }
    EXPECT_EQ(r.state["scene"], "MainScreen");
    EXPECT_EQ(r.state["globals"]["g_nEnterMode"], 5);
    // Menus keep the title music: started once at launch, never replaced.
    EXPECT_EQ(r.detailsOfKind("music").back(), "play main.wav loop");
}

TEST(FlowE2eTest, TitleSoundSwitchSilencesEffectsAndChangesOnlyItsPicture) {
    const e2e::DumpDir f;
    const e2e::E2eRun r = e2e::run(
        "wait 2.5\nscreenshot " + f.file("on.png") + "\ntap 480 50\nwait 0.2\nscreenshot " +
        f.file("off.png") + "\ndump " + f.file("off.json") + "\ntap 480 50\nwait 0.2\nscreenshot " +
        f.file("on2.png") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);
    const Lines volumes = r.detailsOfKind("volume");
    ASSERT_GE(volumes.size(), 2u);
    EXPECT_EQ(Lines(volumes.end() - 2, volumes.end()), (Lines{"effects 0", "effects 1"}));
    EXPECT_EQ(readJson(f.file("off.json"))["globals"]["g_bSound"], false);
    EXPECT_EQ(r.state["globals"]["g_bSound"], true);

    // Off changes the button (centred at x 480, y 50 of 640 x 1136) and nothing else; on again
    // shows exactly the first picture.
    const auto box = changedBox(f.file("on.png"), f.file("off.png"));
    ASSERT_TRUE(box.has_value());
    EXPECT_GE((*box)[0], 480 - 60);
    EXPECT_LE((*box)[2], 480 + 60);
    EXPECT_LE((*box)[3], 50 + 60);
    EXPECT_FALSE(changedBox(f.file("on.png"), f.file("on2.png")).has_value());
}

TEST(FlowE2eTest, StartScreenSwitchesSetTheVolumes) {
    const e2e::E2eRun r =
        e2e::run("wait 0.5\ntap 80 975\nwait 0.2\ntap 240 975\nwait 0.2\n", {"--mode", "drop"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);
    const Lines volumes = r.detailsOfKind("volume");
    ASSERT_GE(volumes.size(), 2u);
    EXPECT_EQ(Lines(volumes.end() - 2, volumes.end()), (Lines{"music 0", "effects 0"}));
    EXPECT_EQ(r.state["globals"]["g_nEnterMode"], 2);
    EXPECT_EQ(r.state["globals"]["g_bMusic"], false);
    EXPECT_EQ(r.state["globals"]["g_bSound"], false);
}

TEST(FlowE2eTest, FirstLaunchKeysAreWrittenOnceAcrossTwoLaunches) {
    const e2e::DumpDir f;
    const std::vector<std::string> args{"--data-dir", f.file("data")};
    const e2e::E2eRun first = e2e::run(std::string("wait 2.5\n") + kTapPlay, args);
    const e2e::E2eRun second = e2e::run(std::string("wait 2.5\n") + kTapPlay, args);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    e2e::expectNothingMissing(first);
    EXPECT_EQ(first.detailsOfKind("store"),
              (Lines{"set FirstLaunch true", "flush", "set Sound true", "flush"}));
    EXPECT_TRUE(second.detailsOfKind("store").empty());
}

TEST(FlowE2eTest, MutedSwitchesStayMutedAtTheNextLaunch) {
    const e2e::DumpDir f;
    const std::vector<std::string> args{"--data-dir", f.file("data"), "--mode", "drop"};
    // The start screen's music and sound switches.
    const e2e::E2eRun first =
        e2e::run("wait 0.5\ntap 80 975\nwait 0.2\ntap 240 975\nwait 0.2\n", args);
    const e2e::E2eRun second = e2e::run("wait 0.5\n", args);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_EQ(second.state["globals"]["g_bMusic"], false);
    EXPECT_EQ(second.state["globals"]["g_bSound"], false);
    EXPECT_EQ(second.detailsOfKind("volume"), (Lines{"music 0", "effects 0"}));
    // The first launch's keys are written once, as always; the switches beside them.
    EXPECT_EQ(first.detailsOfKind("store"),
              (Lines{"set FirstLaunch true", "flush", "set Sound true", "flush",
                     "set MusicOn false", "flush", "set SoundOn false", "flush"}));
    EXPECT_TRUE(second.detailsOfKind("store").empty());
}

TEST(FlowE2eTest, BestScoresAreKeptAcrossLaunches) {
    const e2e::DumpDir f;
    // The table as an earlier run's result screens left it.
    auto& store = qe::KeyValueStore::instance();
    store.setFolder(f.file("data"));
    store.setInt("BestScore1_0", 4321);
    store.setInt("BestScore1_1", 999);
    store.setInt("BestScore4_2", 12);
    ASSERT_TRUE(store.flush());
    store.setFolder("");

    std::vector<int> expected(15, 0);
    expected[3] = 4321;
    expected[4] = 999;
    expected[14] = 12;
    for (int launch = 0; launch < 2; ++launch) {
        const e2e::E2eRun r =
            e2e::run(std::string("wait 2.5\n") + kTapPlay, {"--data-dir", f.file("data")});
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_EQ(r.state["globals"]["g_aBestScore"], nlohmann::json(expected)) << launch;
    }
}

TEST(FlowE2eTest, ClassicSpeedStripSnapsToTheNearestSpeed) {
    const e2e::DumpDir f;
    // The strip's board is centred at design (320, 535); the numbers stand 110 units apart.
    const e2e::E2eRun r =
        e2e::run("wait 0.5\ndump " + f.file("open.json") +
                     "\ndrag 350 535 300 535 0.3\nwait 0.1\ndump " + f.file("short.json") +
                     "\ndrag 350 535 -70 535 0.5\nwait 0.1\ndump " + f.file("long.json") +
                     // begins off the board: the strip stays
                     "\ndrag 320 300 700 535 0.5\nwait 0.1\n",
                 {"--mode", "classic"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);
    EXPECT_EQ(r.detailsOfKind("scene"), Lines{"StartScene"});
    const nlohmann::json open = readJson(f.file("open.json"));
    EXPECT_EQ(open["globals"]["g_nEnterMode"], 0);
    EXPECT_EQ(open["globals"]["g_nSpeed"], 1);
    EXPECT_EQ(readJson(f.file("short.json"))["globals"]["g_nSpeed"], 1); // 50 units: back to 1
    EXPECT_EQ(readJson(f.file("long.json"))["globals"]["g_nSpeed"], 5);  // 420 units: the fifth
    EXPECT_EQ(r.state["globals"]["g_nSpeed"], 5);
}

TEST(FlowE2eTest, ClassicSpeedKeysChooseAsADragOfTheStripDoes) {
    // The drag of 420 units to the fifth takes 0.5 s; the key run waits as long after its key
    // and a tap that hides the focus marker, so both pictures are of the same moment.
    const e2e::DumpDir f;
    const e2e::E2eRun dragged = e2e::run(
        "wait 0.5\ndrag 350 535 -70 535 0.5\nwait 0.1\nscreenshot " + f.file("dragged.png") + "\n",
        {"--mode", "classic"});
    const e2e::E2eRun keyed =
        e2e::run("wait 0.5\nkey 5\ntap 10 10\nwait 0.583\nscreenshot " + f.file("keyed.png") + "\n",
                 {"--mode", "classic"});
    ASSERT_EQ(keyed.exitCode, 0) << keyed.stderrText;
    ASSERT_EQ(keyed.state["time"], dragged.state["time"]);
    EXPECT_EQ(keyed.state["globals"]["g_nSpeed"], 5);
    EXPECT_FALSE(changedBox(f.file("dragged.png"), f.file("keyed.png")).has_value());

    const struct {
        const char* keys;
        int speed;
    } cases[] = {{"key 0\n", 10}, {"key 9\nkey 1\n", 1}, {"key 7\nkey x\n", 7}};
    for (const auto& c : cases) {
        const e2e::E2eRun r = e2e::run(std::string("wait 0.5\n") + c.keys, {"--mode", "classic"});
        EXPECT_EQ(r.state["globals"]["g_nSpeed"], c.speed) << c.keys;
    }
    // Digits choose no speed on the other start screens.
    EXPECT_TRUE(e2e::run("wait 0.5\nkey 5\n", {"--mode", "drop"}).detailsOfKind("key").empty());
}

// Touch-clear shares g_nLevel with Classic's speed: its start begins at level 1 even after a
// Classic game at speed 5, left through the pause popup's menu button.
TEST(FlowE2eTest, TouchClearStartsAtLevelOneAfterAClassicGame) {
    const e2e::DumpDir f;
    const e2e::E2eRun r = e2e::run("wait 0.5\ndrag 350 535 -70 535 0.5\nwait 0.1\n"
                                   "tap 325 795\nwait 2.5\ndump " +
                                       f.file("classic.json") +
                                       "\ntap 590 95\nwait 0.5\ntap 320 532\nwait 0.5\n"
                                       "tap 320 760\nwait 0.5\ntap 325 775\nwait 0.5\n",
                                   {"--mode", "classic"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);
    const nlohmann::json classic = readJson(f.file("classic.json"));
    ASSERT_EQ(classic["scene"], "ClassicModeScene");
    EXPECT_EQ(classic["globals"]["g_nLevel"], 5);
    ASSERT_EQ(r.state["scene"], "TouchClearModeScene");
    EXPECT_EQ(r.state["globals"]["g_nLevel"], 1);
    EXPECT_EQ(r.state["globals"]["g_nGoalScore"], 1000);
    EXPECT_EQ(r.state["globals"]["g_nScore"], 0);
}

} // namespace
