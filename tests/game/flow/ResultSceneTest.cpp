/*
 * Checks what the result screen does with a finished game: it enters the score in the mode's table
 * of three, marks a record, saves, and offers retry, menu and review as items 0, 1 and 2. The show
 * helper prepares the globals and the table first, since the score is entered while the screen is
 * being created. Later steps activate items or press keys and compare the globals, the traces and
 * the running layer. One test kills a child process to prove that the record is already on disk.
 */
#include "flow/ResultScene.h"

#include "app/Settings.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Sprite.h"
#include "tests/game/app/GameFixture.h"

#include <array>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace gametest {
namespace {

class ResultSceneTest : public GameFixture {
protected:
    // Mode, score and table must be set before createScene. The table is written in place through
    // bestScores, so it replaces whatever an earlier case left there.
    ResultScene* show(int mode, int score, std::array<int, 3> table) {
        g_nEnterMode = mode;
        g_nScore = score;
        std::copy(table.begin(), table.end(), gameMode(mode).bestScores());
        return run<ResultScene>(ResultScene::createScene());
    }
    qe::Sprite* box(ResultScene* screen) { return spritesShowing(screen, "resultBg.png").at(0); }
    // Returns a copy of the three places, so a whole row can be compared at once.
    std::array<int, 3> row(int mode) const {
        const int* r = gameMode(mode).bestScores();
        return {r[0], r[1], r[2]};
    }
};

TEST_F(ResultSceneTest, EntersTheScoreShowsTheTableAndTheRecord) {
    // Any place in the table counts as a record: 400 goes in behind 500, pushes 300 to third and
    // drops 100. A tie does not count: 300 equals second place and leaves the table unchanged.
    const struct {
        int score;
        std::array<int, 3> after;
        bool record;
    } cases[] = {{800, {800, 500, 300}, true},
                 {400, {500, 400, 300}, true},
                 {200, {500, 300, 200}, true},
                 {300, {500, 300, 100}, false},
                 {50, {500, 300, 100}, false}};
    for (const auto& c : cases) {
        ResultScene* screen = show(kModeDrop, c.score, {500, 300, 100});
        EXPECT_EQ(row(kModeDrop), c.after) << c.score;
        EXPECT_EQ(spritesShowing(screen, "newRecord.png").size(), c.record ? 1u : 0u) << c.score;
        EXPECT_EQ(labelsOf(box(screen)),
                  (std::vector<std::string>{"BEST SCORES", "1ST:", addDotsToInt(c.after[0]),
                                            "2ND:", addDotsToInt(c.after[1]),
                                            "3RD:", addDotsToInt(c.after[2])}));
    }
}

TEST_F(ResultSceneTest, RecordSurvivesTheGameBeingKilledRightAfterTheScreen) {
    // The child shows the screen in its own copy of the process, so the kill leaves the test
    // runner alive.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        show(kModeDrag, 777, {500, 300, 100});
        frames(1);
        ::raise(SIGKILL); // no clean-up, no exit handlers: only what reached the disk counts
    }
    int status = 0;
    // Waits for the child to end before the folder is read; WTERMSIG below has a meaning only once
    // WIFSIGNALED is true.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    // The parent's memory never saw the child's 777, so the row can only match if loadGameInfo
    // finds it in the folder.
    qe::KeyValueStore::instance().setFolder(folder.path());
    loadGameInfo();
    EXPECT_EQ(row(kModeDrag), (std::array<int, 3>{777, 500, 300}));
}

TEST_F(ResultSceneTest, ScoreIsGroupedAndTheDefeatSounds) {
    ResultScene* screen = show(kModeDrag, 12345, {0, 0, 0});
    EXPECT_EQ(labelsOf(screen), (std::vector<std::string>{"GAME OVER", "SCORE", "12,345"}));
    EXPECT_EQ(traced("effect").at(0), "fail.mp3");
}

TEST_F(ResultSceneTest, ClassicResultSendsItsTwoEvents) {
    show(kModeClassic, 10, {0, 0, 0});
    EXPECT_EQ(traced("bridge"), (std::vector<std::string>{"kxUM 3", "kxUM 4"}));
    traces.clear();
    show(kModeDrag, 10, {0, 0, 0});
    EXPECT_TRUE(traced("bridge").empty());
}

TEST_F(ResultSceneTest, MenuReturnsToModeSelectionWithTheTitleMusic) {
    g_nLevel = 3;
    ResultScene* screen = show(kModeTouchClear, 10, {0, 0, 0});
    traces.clear();
    item(screen, 1)->activate();
    // Level and score are reset by the click itself, before the change of screen has had time to
    // run.
    EXPECT_EQ(g_nLevel, 1);
    EXPECT_EQ(g_nScore, 0);
    seconds(0.3f);
    EXPECT_EQ(runningLayer(), "MainScene");
    EXPECT_EQ(traces.at(0), "effect button.mp3");
    EXPECT_EQ(traces.at(1), "music play main.wav loop");
}

TEST_F(ResultSceneTest, ReviewOpensTheStorePageAndStays) {
    ResultScene* screen = show(kModeTouchClear, 10, {0, 0, 0});
    // Set after the screen is up, so the 1000 expected below is the work of the review click.
    g_nGoalScore = 3000;
    item(screen, 2)->activate();
    EXPECT_EQ(g_nGoalScore, 1000);
    EXPECT_EQ(backend.openedUrls, std::vector<std::string>{kStorePageUrl});
    frames(30);
    EXPECT_EQ(runningLayer(), "ResultScene");
}

TEST_F(ResultSceneTest, RetryOpensANewGameOfTheMode) {
    ResultScene* screen = show(kModeDrag, 10, {0, 0, 0});
    traces.clear();
    item(screen, 0)->activate();
    EXPECT_EQ(traces.at(0), "effect button.mp3");
    seconds(0.3f);
    EXPECT_EQ(runningLayer(), "DragModeScene");
}

TEST_F(ResultSceneTest, KeysStartOnRetryAndEscGoesBackToTheMenu) {
    // Retry is selected at first. One "down" moves to the menu item, and "up" from the first item
    // wraps round to the last, the review. Return and space both activate the selection, while
    // escape goes to the menu without moving it.
    const struct {
        std::vector<std::string> keys;
        const char* after;
    } cases[] = {{{"return"}, "DragModeScene"},
                 {{"escape"}, "MainScene"},
                 {{"down", "return"}, "MainScene"},
                 {{"up", "space"}, "ResultScene"}}; // review, which stays
    for (const auto& c : cases) {
        show(kModeDrag, 10, {0, 0, 0});
        traces.clear();
        for (const std::string& key : c.keys)
            EXPECT_TRUE(qe::KeyDispatcher::instance().press(key)) << key;
        EXPECT_EQ(traces.at(0), "effect button.mp3") << c.after;
        seconds(0.3f);
        EXPECT_EQ(runningLayer(), c.after);
    }
}

} // namespace
} // namespace gametest
