#include "modes/touchclear/TouchClearModeScene.h"

#include "TouchClearFixture.h"
#include "app/SavedGame.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Menu.h"
#include "flow/PausePopup.h"
#include "modes/touchclear/ClearEffect.h"
#include "modes/touchclear/TouchClearBanners.h"
#include "modes/touchclear/TouchClearLevel.h"
#include "modes/touchclear/TouchClearScoreBoard.h"

namespace touchcleartest {
namespace {

class TouchClearModeSceneTest : public TouchClearFixture {
protected:
    // A new game's screen, or the screen of this game, run until its board is in.
    void start() { start(touchclear::newGame(launchRng())); }
    void start(touchclear::State game) {
        screen = run<TouchClearModeScene>(sceneWith(TouchClearModeScene::create(std::move(game))));
        ASSERT_NE(screen, nullptr);
        seconds(1.5f);
        ASSERT_NE(screen->board, nullptr);
    }
    // A new game whose total and goal are these.
    static touchclear::State gameWith(int score, int goal) {
        touchclear::State game = touchclear::newGame(launchRng());
        game.score = score;
        game.goal = goal;
        return game;
    }
    // A touch on a board cell; true when the screen took it.
    bool tapCell(int row, int col) {
        auto& touches = qe::TouchDispatcher::instance();
        touches.touchBegan(cellOnScreen(screen->board, row, col));
        const bool taken = touches.hasClaimedTouch();
        frames(1);
        touches.touchEnded(cellOnScreen(screen->board, row, col));
        frames(1);
        return taken;
    }
    void pause() {
        tap(screen->scoreBoard->pauseMenu->children().at(0));
        ASSERT_NE(firstChild<PausePopup>(screen->scoreBoard), nullptr);
    }
    void resume() {
        firstChild<PausePopup>(screen->scoreBoard)->onClickGoOn(nullptr);
        seconds(0.35f);
    }
    // A key pressed and released, then a frame; true when the game acted on the press.
    static bool key(const std::string& name) {
        qe::KeyDispatcher& keys = qe::KeyDispatcher::instance();
        const bool acted = keys.press(name);
        keys.release(name);
        frames(1);
        return acted;
    }
    nlohmann::json cursor() const { return screen->modeState()["cursor"]; }
    static nlohmann::json at(int row, int col) { return {{"col", col}, {"row", row}}; }
    // Where the cursor's picture is drawn relative to the cell sprite's corner.
    qe::Vec2 cursorFromCell(int row, int col) const {
        return screen->cursorMark->position() - cellAt(screen->board, row, col);
    }
    TouchClearModeScene* running() const {
        qe::Scene* scene = qe::Director::instance().runningScene();
        return dynamic_cast<TouchClearModeScene*>(scene->children().at(0));
    }

    TouchClearModeScene* screen = nullptr;
};

TEST_F(TouchClearModeSceneTest, IntroFirstThenTheBoardAfterOneAndAHalfSeconds) {
    screen = run<TouchClearModeScene>(TouchClearModeScene::createScene());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(count("music play game.wav loop"), 1);
    EXPECT_EQ(childrenOf<TouchClearLevel>(screen), 1);
    EXPECT_EQ(screen->scoreBoard->localZOrder(), 1);
    EXPECT_EQ(screen->modeState()["columns"], nlohmann::json::array());
    EXPECT_EQ(screen->inputLocked(), std::optional<bool>(false));
    qe::TouchDispatcher::instance().touchBegan({320, 568});
    EXPECT_FALSE(qe::TouchDispatcher::instance().hasClaimedTouch()) << "no listener yet";
    qe::TouchDispatcher::instance().touchEnded({320, 568});
    seconds(1.4f);
    EXPECT_EQ(screen->board, nullptr);
    seconds(0.1f);
    ASSERT_NE(screen->board, nullptr);
    EXPECT_EQ(screen->modeState()["columns"], nlohmann::json(screen->state.columns));
    EXPECT_EQ(shownColours(screen->board), screen->state.columns);
    EXPECT_EQ(screen->modeState()["columns"].size(), 10u);
    EXPECT_TRUE(traced("missing").empty());
}

TEST_F(TouchClearModeSceneTest, EachRemovingTapHasItsOwnBanner) {
    start();
    setColours(screen, {{1, 1, 2, 2}, {3, 4, 4}, {5}});
    EXPECT_TRUE(tapCell(0, 2)) << "a lone cell: taken, nothing happens";
    EXPECT_EQ(screen->comboBanner, nullptr);
    ASSERT_TRUE(tapCell(0, 0));
    // Held so that the first banner outlives its removal and can be told apart by identity.
    const qe::RefPtr<TouchClearScore> first(screen->comboBanner);
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(labelsOf(first.get()).at(1), "2");
    seconds(0.5f);
    ASSERT_TRUE(tapCell(1, 1));
    EXPECT_EQ(first->parent(), nullptr) << "the first banner left the screen";
    ASSERT_NE(screen->comboBanner, nullptr);
    EXPECT_NE(screen->comboBanner, first.get());
    EXPECT_EQ(childrenOf<TouchClearScore>(screen), 1) << "the second replaces the first at once";
    seconds(1.9f);
    EXPECT_NE(screen->comboBanner->position(), qe::Vec2(-1000, -1000));
    seconds(0.1f);
    EXPECT_EQ(screen->comboBanner->position(), qe::Vec2(-1000, -1000));
    EXPECT_EQ(childrenOf<TouchClearScore>(screen), 1) << "kept off screen until the next tap";
}

TEST_F(TouchClearModeSceneTest, PassedLevelOpensTheNextWithAHigherGoal) {
    start();
    // The old screen is gone by the time the next runs, so it is told apart by a mark of ours.
    constexpr int kFirstScreen = 4711;
    screen->setTag(kFirstScreen);
    setColours(screen, {{1, 1}, {2}});
    ASSERT_TRUE(tapCell(0, 0));
    // The end check: 1 s after the falls (0.15 s) and the shift (0.3 s).
    seconds(1.4f);
    EXPECT_FALSE(*screen->inputLocked());
    seconds(0.1f);
    EXPECT_TRUE(*screen->inputLocked());
    EXPECT_EQ(g_nRemainCount, 1);
    EXPECT_EQ(screen->modeState()["columns"], nlohmann::json::array());
    EXPECT_FALSE(tapCell(0, 0)) << "locked: not taken";
    EXPECT_EQ(childrenOf<ClearEffect>(screen), 0)
        << "the tap's points had not arrived; the bonus passes the goal without the effect";

    // The sweep's 1.5 s, then the bonus banner; 2 s later the bonus, 0.5 s later the next level.
    seconds(1.5f);
    EXPECT_EQ(childrenOf<TouchClearRemainScore>(screen), 1);
    EXPECT_EQ(g_nScore, 20);
    seconds(2.0f);
    EXPECT_EQ(g_nScore, 20 + 1980);
    EXPECT_EQ(count("scene TouchClearModeScene"), 1) << "the first screen only";
    seconds(0.55f);
    EXPECT_EQ(g_nLevel, 2);
    EXPECT_EQ(g_nGoalScore, 3000);
    EXPECT_EQ(g_nScore, 2000) << "goals are totals: the score carries over";
    TouchClearModeScene* next = running();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->tag(), kFirstScreen);
    seconds(0.3f);
    EXPECT_EQ(count("scene TouchClearModeScene"), 2);
    EXPECT_FALSE(*next->inputLocked());
}

TEST_F(TouchClearModeSceneTest, LevelEndedBelowTheGoalOpensTheResult) {
    struct Case {
        int scoreBefore, goal;
        const char* scene;
    };
    // With the tap's 20 and one cell's 1980: exactly the goal passes, five short fails.
    for (const Case& c : {Case{0, 2000, "TouchClearModeScene"}, Case{0, 2005, "ResultScene"}}) {
        SCOPED_TRACE(c.goal);
        start(gameWith(c.scoreBefore, c.goal));
        setColours(screen, {{1, 1}, {2}});
        ASSERT_TRUE(tapCell(0, 0));
        seconds(1.5f + 1.5f + 2.5f + 0.4f);
        EXPECT_EQ(runningLayer(), c.scene);
    }
    EXPECT_EQ(g_aBestScore[kModeTouchClear * kBestPlaces], 2000);
    EXPECT_EQ(g_nLevel, 1) << "a failed level keeps its number and goal";
    EXPECT_EQ(g_nGoalScore, 2005);
}

TEST_F(TouchClearModeSceneTest, ClearEffectOnlyWhenTheScoreIsAboveTheGoal) {
    struct Case {
        int scoreBefore;
        bool shown;
    };
    // The pair at the top right: its points arrive before the end check.
    for (const Case& c : {Case{980, false}, Case{985, true}}) {
        SCOPED_TRACE(c.scoreBefore);
        traces.clear();
        start(gameWith(c.scoreBefore, 1000));
        setColours(screen, checkerboardWith({{9, 8}, {9, 9}, {0, 0}, {1, 0}, {5, 5}, {5, 6}}));
        ASSERT_TRUE(tapCell(9, 9));
        seconds(1.35f);
        EXPECT_EQ(g_nScore, c.scoreBefore + 20);
        EXPECT_EQ(childrenOf<ClearEffect>(screen), c.shown ? 1 : 0);
        EXPECT_EQ(count("effect clear.mp3"), c.shown ? 1 : 0);
        if (!c.shown) continue;
        // A later end check does not show it again.
        ASSERT_TRUE(tapCell(0, 0));
        seconds(1.7f); // two rows fell: the check comes 1.6 s after the tap
        EXPECT_EQ(childrenOf<ClearEffect>(screen), 1);
        EXPECT_EQ(count("effect clear.mp3"), 1);
        EXPECT_FALSE(*screen->inputLocked()) << "a pair is left";
    }
}

TEST_F(TouchClearModeSceneTest, LastMoveSettlingDuringAPauseEndsTheLevelOnResume) {
    start();
    setColours(screen, {{1, 1}, {2}});
    ASSERT_TRUE(tapCell(0, 0));
    pause();
    EXPECT_FALSE(tapCell(0, 0)) << "paused: taps are not taken";
    seconds(3);
    EXPECT_EQ(screen->modeState()["columns"].size(), 1u) << "no sweep while paused";
    resume();
    EXPECT_TRUE(*screen->inputLocked()) << "the missed end check ran on resume";
    EXPECT_EQ(screen->modeState()["columns"], nlohmann::json::array());
    seconds(1.5f + 2.5f + 0.4f);
    EXPECT_EQ(g_nLevel, 2);
    EXPECT_EQ(runningLayer(), "TouchClearModeScene");
}

TEST_F(TouchClearModeSceneTest, PauseWithMovesLeftResumesPlay) {
    start();
    setColours(screen, {{1, 1}, {2, 2}, {3}});
    ASSERT_TRUE(tapCell(0, 0));
    pause();
    seconds(3);
    resume();
    EXPECT_FALSE(*screen->inputLocked());
    EXPECT_EQ(screen->modeState()["columns"], nlohmann::json({{2, 2}, {3}}));
    EXPECT_TRUE(tapCell(0, 0));
    EXPECT_EQ(g_nGainCube, 2);
}

TEST_F(TouchClearModeSceneTest, ArrowsMoveADrawnCursorAndEnterOrSpaceTapsUnderIt) {
    start();
    setColours(screen, {{1, 1, 2}, {3, 2}, {4, 4}});
    EXPECT_EQ(cursor(), nullptr);
    EXPECT_FALSE(screen->cursorMark->isVisible());
    EXPECT_TRUE(key("return")) << "the first key only brings the cursor";
    EXPECT_EQ(cursor(), at(0, 0));
    EXPECT_EQ(shownColours(screen->board), screen->state.columns);
    EXPECT_EQ(g_nGainCube, 0);
    ASSERT_TRUE(screen->cursorMark->isVisible());
    EXPECT_EQ(cursorFromCell(0, 0), qe::Vec2(30, 30)) << "centred on its cell";
    EXPECT_TRUE(key("up"));
    EXPECT_TRUE(key("up"));
    EXPECT_EQ(cursor(), at(2, 0));
    EXPECT_FALSE(key("up")) << "the column's top";
    EXPECT_TRUE(key("right"));
    EXPECT_EQ(cursor(), at(1, 1)) << "a shorter column: its top cell";
    EXPECT_EQ(cursorFromCell(1, 1), qe::Vec2(30, 30));
    EXPECT_TRUE(key("right"));
    EXPECT_FALSE(key("right")) << "the right edge";
    EXPECT_TRUE(key("down"));
    EXPECT_FALSE(key("down"));
    EXPECT_TRUE(key("left"));
    EXPECT_TRUE(key("left"));
    EXPECT_FALSE(key("left"));
    EXPECT_EQ(cursor(), at(0, 0));

    // The same Tap as a touch: the pair of 1s goes, with its sound, banner and points.
    EXPECT_TRUE(key("space"));
    EXPECT_EQ(screen->state.columns, (Columns{{2}, {3, 2}, {4, 4}}));
    EXPECT_EQ(g_nGainCube, 2);
    EXPECT_EQ(count("effect break.mp3"), 1);
    EXPECT_NE(screen->comboBanner, nullptr);
    EXPECT_EQ(cursor(), at(0, 0)) << "the 2 above falls into its place";
    // The cursor rides down with the falling cell, over where it is drawn.
    EXPECT_NE(cellAt(screen->board, 0, 0), origin(0, 0)) << "still falling";
    EXPECT_EQ(cursorFromCell(0, 0), qe::Vec2(30, 30));
    seconds(2);
    EXPECT_EQ(g_nScore, 20);
    EXPECT_TRUE(key("return")) << "a lone cell: taken, as a touch on it is";
    EXPECT_EQ(screen->state.columns, (Columns{{2}, {3, 2}, {4, 4}}));
    EXPECT_EQ(count("effect break.mp3"), 1);
}

TEST_F(TouchClearModeSceneTest, ATouchHidesTheCursorAndTheNextKeyOnlyShowsItAgain) {
    start();
    setColours(screen, checkerboardWith({{9, 8}, {9, 9}}));
    EXPECT_TRUE(key("right"));
    EXPECT_TRUE(key("right"));
    EXPECT_EQ(cursor(), at(0, 1));
    // A touch elsewhere: the pair at the top right goes, the cursor's cell stays.
    EXPECT_TRUE(tapCell(9, 9));
    EXPECT_EQ(cursor(), nullptr);
    EXPECT_FALSE(screen->cursorMark->isVisible());
    EXPECT_EQ(screen->state.cursor, (touchclear::CellRef{0, 1})) << "kept for the next key";
    EXPECT_TRUE(key("right"));
    EXPECT_EQ(cursor(), at(0, 1)) << "shown where it was, not moved";
    EXPECT_TRUE(key("right"));
    EXPECT_EQ(cursor(), at(0, 2));
}

TEST_F(TouchClearModeSceneTest, KeysAreNotTakenWhileTouchesAreRefusedNorOtherKeys) {
    screen = run<TouchClearModeScene>(TouchClearModeScene::createScene());
    EXPECT_FALSE(key("right")) << "no board yet";
    seconds(1.5f);
    ASSERT_NE(screen->board, nullptr);
    setColours(screen, {{1, 1}, {2, 2}, {3}});
    // Keys of the game's own (pause, mute) and the others go on to the game-wide keys.
    const std::vector<std::string> others = {"escape",       "p",        "m", "tab", "x", "1",
                                             "shift+return", "ctrl+left"};
    std::vector<std::string> passedOn;
    qe::KeyDispatcher::instance().setFallback([&passedOn](const qe::KeyEvent& event) {
        passedOn.push_back(event.name);
        return false;
    });
    for (const std::string& other : others)
        EXPECT_FALSE(key(other));
    EXPECT_EQ(passedOn, others);
    EXPECT_EQ(cursor(), nullptr);
    ASSERT_TRUE(key("up"));
    // The lock itself, as the pause button sets it (the popup has keys of its own).
    screen->make(touchclear::Pause{});
    const touchclear::State paused = screen->state;
    for (const char* refused : {"up", "left", "right", "down", "return", "space"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(key(refused));
    }
    touchclear::State after = screen->state;
    after.timeline.now = paused.timeline.now; // the frames of the keys went by
    EXPECT_EQ(after, paused);
    screen->make(touchclear::Resume{});
    EXPECT_TRUE(key("return"));
    EXPECT_TRUE(key("return")) << "the next pair fell in under the cursor";
    EXPECT_EQ(screen->state.columns, (Columns{{3}}));
    // The end check: the level ends, the sweep takes the cursor with the cells.
    seconds(1.5f);
    ASSERT_TRUE(*screen->inputLocked());
    EXPECT_EQ(cursor(), nullptr);
    EXPECT_FALSE(screen->cursorMark->isVisible());
    for (const char* refused : {"up", "return"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(key(refused));
    }
}

// Resuming saved games. A game is interrupted right after a move, its settling still to come:
// its saved game is read back, the screen goes, the game's globals and the launch's generator
// are put back to a new launch's, and the saved game's screen is opened and resumed from its
// pause popup.
class TouchClearResumeTest : public TouchClearModeSceneTest {
protected:
    TouchClearModeScene* runningScreen() const {
        qe::Scene* scene = qe::Director::instance().runningScene();
        return scene->children().empty()
                   ? nullptr
                   : dynamic_cast<TouchClearModeScene*>(scene->children().at(0));
    }
    // Frames until the game takes a move with nothing still to come, or it is over.
    TouchClearModeScene* settled() {
        for (int i = 0; i < 60 * 60; ++i) {
            TouchClearModeScene* game = runningScreen();
            if (!game) return nullptr;
            if (game->board && game->state.phase == touchclear::Phase::Playing &&
                game->state.timeline.empty())
                return game;
            frames(1);
        }
        ADD_FAILURE() << "the game never settled";
        return nullptr;
    }
    // The largest group's cell (the first found on a tie).
    static touchclear::CellRef largestGroup(const Columns& columns) {
        touchclear::CellRef best;
        std::size_t size = 0;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (int r = 0; r < static_cast<int>(columns[c].size()); ++r) {
                const std::size_t n =
                    touchclear::groupInRemovalOrder(columns, r, c, columns[c][r]).size();
                if (n > size) {
                    best = {r, c};
                    size = n;
                }
            }
        return best;
    }
    // Taps the cell by keys: the first key shows the cursor, the arrows take it there, Enter.
    void keysTo(touchclear::CellRef cell) {
        if (!screen->cursorMark->isVisible()) {
            ASSERT_TRUE(key("up"));
        }
        while (screen->state.cursor->col != cell.col)
            ASSERT_TRUE(key(screen->state.cursor->col < cell.col ? "right" : "left"));
        while (screen->state.cursor->row != cell.row)
            ASSERT_TRUE(key(screen->state.cursor->row < cell.row ? "up" : "down"));
        ASSERT_TRUE(key("return"));
    }
    // The saved game's screen after a new launch, resumed from its popup once it is open.
    void interrupt() {
        const std::optional<nlohmann::json> saved = readSavedGame("touchclear");
        ASSERT_TRUE(saved);
        run<qe::Layer>(sceneWith(qe::Layer::create()));
        g_game = {};
        g_nEnterMode = kModeTouchClear;
        launchRng() = Rng(99);
        std::string problem;
        qe::Scene* resumed = TouchClearModeScene::resumeScene(*saved, problem);
        ASSERT_NE(resumed, nullptr) << problem;
        screen = run<TouchClearModeScene>(resumed);
        ASSERT_TRUE(screen->isPaused());
        seconds(0.5f);
        resume();
        ASSERT_FALSE(screen->isPaused());
    }
    // Plays the seed's game to its result, the largest group each move, by touch and by keys in
    // turn, interrupted after every k-th move (0: never). The dumps once each move has settled.
    std::vector<nlohmann::json> play(unsigned seed, int k) {
        g_game = {};
        g_nEnterMode = kModeTouchClear;
        launchRng() = Rng(seed);
        traces.clear();
        screen = run<TouchClearModeScene>(TouchClearModeScene::createScene());
        std::vector<nlohmann::json> dumps;
        for (int move = 0; (screen = settled()); ++move) {
            dumps.push_back({{"globals", globalsState()},
                             {"mode", screen->modeState()},
                             {"locked", *screen->inputLocked()}});
            const touchclear::CellRef cell = largestGroup(screen->state.columns);
            if (move % 2 == 0)
                EXPECT_TRUE(tapCell(cell.row, cell.col));
            else
                keysTo(cell);
            if (k > 0 && move % k == k - 1) interrupt();
        }
        EXPECT_EQ(runningLayer(), "ResultScene");
        dumps.push_back({{"globals", globalsState()}});
        return dumps;
    }
    // The sounds of the game but the buttons'.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const std::string& line : traces)
            if (line.rfind("effect ", 0) == 0 && line != "effect button.mp3") out.push_back(line);
        return out;
    }
};

TEST_F(TouchClearResumeTest, AGameInterruptedAfterEveryKthMoveEndsAsTheUninterruptedOne) {
    const unsigned seed = 6;
    const std::vector<nlohmann::json> reference = play(seed, 0);
    const std::vector<std::string> referenceSounds = sounds();
    ASSERT_GT(reference.size(), 20u);
    ASSERT_GE(reference.back()["globals"]["g_nLevel"], 2) << "a seed that passes a level";
    for (int k : {1, 3}) {
        SCOPED_TRACE("interrupted after every " + std::to_string(k) + " moves");
        const std::vector<nlohmann::json> interrupted = play(seed, k);
        ASSERT_EQ(interrupted.size(), reference.size());
        for (std::size_t i = 0; i < reference.size(); ++i)
            EXPECT_EQ(interrupted[i], reference[i]) << "move " << i;
        EXPECT_EQ(sounds(), referenceSounds);
    }
}

TEST_F(TouchClearResumeTest, ResumedGameOpensPausedWithItsBoardAndCountersAndSettlesUnderThePopup) {
    start(gameWith(1980, 1000));
    setColours(screen, {{1, 1, 2}, {3, 4}, {5, 5}});
    ASSERT_TRUE(tapCell(0, 0));
    const std::optional<nlohmann::json> saved = readSavedGame("touchclear");
    ASSERT_TRUE(saved);
    g_game = {};
    g_nEnterMode = kModeTouchClear;
    std::string problem;
    screen = run<TouchClearModeScene>(TouchClearModeScene::resumeScene(*saved, problem));
    ASSERT_NE(screen, nullptr) << problem;
    EXPECT_TRUE(screen->isPaused());
    EXPECT_EQ(childrenOf<PausePopup>(screen->scoreBoard), 1);
    EXPECT_TRUE(*screen->inputLocked());
    EXPECT_EQ(childrenOf<TouchClearLevel>(screen), 0) << "no intro: the board is in";
    EXPECT_EQ(shownColours(screen->board), (Columns{{2}, {3, 4}, {5, 5}}));
    EXPECT_EQ(screen->modeState()["columns"], nlohmann::json(screen->state.columns));
    EXPECT_EQ(screen->scoreBoard->scoreLabel->string(), "1980");
    EXPECT_EQ(screen->scoreBoard->levelLabel->string(), "1");
    EXPECT_EQ(screen->scoreBoard->goalLabel->string(), "1,000");
    EXPECT_EQ(g_nScore, 1980);
    EXPECT_EQ(g_nGainCube, 2);
    // The clock runs under the popup: the points arrive and the check shows the clear effect.
    seconds(2);
    EXPECT_EQ(g_nScore, 2000);
    EXPECT_EQ(count("effect clear.mp3"), 1);
    EXPECT_TRUE(screen->isPaused());
    resume();
    EXPECT_FALSE(*screen->inputLocked());
    EXPECT_TRUE(tapCell(0, 2));
    EXPECT_EQ(screen->state.columns, (Columns{{2}, {3, 4}}));
}

TEST_F(TouchClearResumeTest, ResumedBeforeItsBoardTheLevelOpensAsANewOne) {
    screen = run<TouchClearModeScene>(TouchClearModeScene::createScene());
    screen->openPause(); // a pause before the board: saved as it is, at the frame's end
    frames(1);
    const std::optional<nlohmann::json> saved = readSavedGame("touchclear");
    ASSERT_TRUE(saved);
    std::string problem;
    screen = run<TouchClearModeScene>(TouchClearModeScene::resumeScene(*saved, problem));
    ASSERT_NE(screen, nullptr) << problem;
    EXPECT_EQ(childrenOf<TouchClearLevel>(screen), 1);
    EXPECT_EQ(screen->board, nullptr);
    seconds(1.5f);
    ASSERT_NE(screen->board, nullptr) << "the board comes in under the popup";
    Rng launch(0);
    EXPECT_EQ(screen->state.columns, touchclear::generateColumns(drawFrom(launch)))
        << "the saved generator deals the board";
}

} // namespace
} // namespace touchcleartest
