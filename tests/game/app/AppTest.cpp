/*
 * Runs the game's start-up, background handling, native entry points and bridges against a
 * recording backend, and checks the traces and globals they leave. Most tests call launch(), which
 * acts as a fresh process by rereading the store and resetting the director, then read traced()
 * for one channel. Traces pile up over a test, so a test that judges a later step clears them
 * first.
 */
#include "app/AppDelegate.h"
#include "app/GameBridges.h"
#include "app/NativeEntry.h"
#include "app/Settings.h"
#include "app/StateSource.h"
#include "engine/core/Ads.h"
#include "engine/core/Audio.h"
#include "engine/core/Log.h"
#include "tests/game/app/GameFixture.h"

namespace gametest {
namespace {

class AppTest : public GameFixture {
protected:
    // The view is cleared after the fixture's own set-up, so the application starts with none set.
    void SetUp() override {
        GameFixture::SetUp();
        qe::Director::instance().setView(nullptr);
    }
    // Launch options outlive a test, so a start mode set in one would otherwise decide the first
    // screen of the next.
    void TearDown() override {
        quarvos::setLaunchOptions({});
        GameFixture::TearDown();
    }
    // One run of the program up to its first frame; the store is reread from its folder as a
    // new process would.
    void launch() {
        // The folder is set before the application starts, because start-up already reads and
        // writes the store.
        qe::KeyValueStore::instance().setFolder(folder.path());
        qe::Director::instance().reset();
        AppDelegate app;
        // A failed ASSERT here only leaves launch(); the calling test goes on.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        frames(1);
    }
};

// The first run must write each key and flush it before the next. The second run may flush but
// must set nothing, since both keys are found in the store.
TEST_F(AppTest, FirstLaunchKeysAreWrittenOnceAcrossLaunches) {
    launch();
    const std::vector<std::string> first{"set FirstLaunch true", "flush", "set Sound true",
                                         "flush"};
    std::vector<std::string> store = traced("store");
    // Guards the begin() + 4 below; later store calls are not compared.
    ASSERT_GE(store.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(store.begin(), store.begin() + 4), first);

    traces.clear();
    launch();
    for (const std::string& line : traced("store"))
        EXPECT_EQ(line.find("set"), std::string::npos);
}

TEST_F(AppTest, LaunchPreparesTheEngineAndRunsTheTitleScreen) {
    launch();
    EXPECT_EQ(backend.viewTitle, "Quarvos");
    EXPECT_FLOAT_EQ(qe::Director::instance().animationInterval(), 1.0f / 60);
    EXPECT_FALSE(qe::Director::instance().isDisplayStats());
    EXPECT_EQ(runningLayer(), "MainScreen");
    const std::vector<std::string> ads = traced("ads");
    ASSERT_GE(ads.size(), 3u);
    EXPECT_EQ(ads[0], "init");
    EXPECT_EQ(ads[1], "cache home");
    EXPECT_EQ(ads[2], "cache gameover");
    EXPECT_EQ(traced("scene"), std::vector<std::string>{"MainScreen"});
}

TEST_F(AppTest, LaunchKeepsBestScoresFromTheStore) {
    qe::KeyValueStore::instance().setInt("BestScore1_0", 900);
    // launch() rereads the store from its folder, so the score must be written out before it.
    qe::KeyValueStore::instance().flush();
    launch();
    EXPECT_EQ(g_aBestScore[3], 900);
}

TEST_F(AppTest, StartModeOpensThatModesStartScreen) {
    // Mode 0 is included because it must open its start screen like any other mode, not count as
    // no mode given.
    for (int mode : {0, 3}) {
        quarvos::setLaunchOptions({.startMode = mode, .seed = 0});
        launch();
        EXPECT_EQ(g_nEnterMode, mode);
        EXPECT_EQ(runningLayer(), "StartScene");
    }
}

TEST_F(AppTest, BackgroundAndForegroundActOnAudioWhateverTheSwitches) {
    launch();
    // The delegate made in launch() is already destroyed, so the calls go to a new one.
    AppDelegate app;
    g_bMusic = false;
    traces.clear();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(qe::Director::instance().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(qe::Director::instance().isAnimating());
    // The whole trace is compared, so both the order and the absence of other calls matter. The
    // music is stopped and rewound even though g_bMusic is false.
    EXPECT_EQ(traces, (std::vector<std::string>{"music stop", "effect pause-all", "music rewind",
                                                "effect resume-all"}));
}

TEST_F(AppTest, SurfaceAttributesAreTheGamesDepths) {
    const qe::SurfaceAttributes a = AppDelegate().surfaceAttributes();
    EXPECT_EQ(
        (std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisampling}),
        (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
}

TEST_F(AppTest, NativeInitReplacesTheApplicationAndLogsOnce) {
    std::vector<std::string> debugTags;
    // Keeps only the tags of debug messages, so other log output cannot disturb the count at the
    // end.
    qe::setLogSink([&](qe::LogPriority p, std::string_view tag, std::string_view) {
        if (p == qe::LogPriority::Debug) debugTags.emplace_back(tag);
    });
    quarvos::nativeInit();
    const qe::Application* first = qe::Application::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(backend.nullAudio().isShutdown());
    quarvos::nativeInit();
    // Checked only for being set: first no longer points to a live object, and the new one may
    // have been given the same address.
    const qe::Application* second = qe::Application::instance();
    EXPECT_NE(second, nullptr);
    // The older object is gone (its destruction ends the audio engine).
    EXPECT_TRUE(backend.nullAudio().isShutdown());
    quarvos::nativeShutdown();
    EXPECT_EQ(qe::Application::instance(), nullptr);
    // One debug line for each nativeInit, none from nativeShutdown.
    EXPECT_EQ(debugTags, (std::vector<std::string>{"main", "main"}));
}

// showRateUs opens the store page; the other bridges leave a trace and, where they return
// something, 1. The count at the end shows that none of them opened another page.
TEST_F(AppTest, BridgesTraceTheirCallsAndOnlyTheStoreHookActs) {
    GameBridges::showRateUs();
    EXPECT_EQ(backend.openedUrls, std::vector<std::string>{kStorePageUrl});
    EXPECT_EQ(GameBridges::kxguide(3), 1);
    EXPECT_EQ(GameBridges::kxkk(), 1);
    GameBridges::kxUM(9);
    GameBridges::showAdmobBanner();
    EXPECT_EQ(traced("bridge"), (std::vector<std::string>{"showRateUs", "kxguide 3", "kxkk",
                                                          "kxUM 9", "showAdmobBanner"}));
    EXPECT_EQ(backend.openedUrls.size(), 1u);
}

TEST_F(AppTest, EachListenerRegistrationReplacesTheLast) {
    GameBridges::initListener();
    const qe::AdListener* first = qe::Ads::listener();
    // The cast gives null both for no listener and for one of another type, so this one check
    // covers both.
    ASSERT_NE(dynamic_cast<const GameBridges*>(first), nullptr);
    GameBridges::initListener();
    EXPECT_NE(dynamic_cast<const GameBridges*>(qe::Ads::listener()), nullptr);
}

TEST_F(AppTest, GlobalsStateNamesEveryGlobal) {
    g_nEnterMode = 2;
    g_aBestScore[14] = 77;
    const nlohmann::json state = globalsState();
    for (const char* key : {"g_nEnterMode", "g_nMode", "g_nClock", "g_nSpeed", "g_bMusic",
                            "g_bSound", "g_nScore", "g_nLevel", "g_nGoalScore", "g_nRemainCount",
                            "g_nGainScore", "g_nGainCube", "kxv_guide", "g_aBestScore"})
        EXPECT_TRUE(state.contains(key)) << key;
    // Together with the names above, the count proves that the state holds these 14 keys and no
    // others.
    EXPECT_EQ(state.size(), 14u);
    EXPECT_EQ(state["g_nEnterMode"], 2);
    EXPECT_EQ(state["g_bMusic"], true);
    EXPECT_EQ(state["g_nGoalScore"], 1000);
    // Must hold before index 14, the last score, is read: indexing a const JSON array past its end
    // is undefined.
    ASSERT_EQ(state["g_aBestScore"].size(), 15u);
    EXPECT_EQ(state["g_aBestScore"][14], 77);
}

} // namespace
} // namespace gametest
