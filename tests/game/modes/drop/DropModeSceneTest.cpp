/*
 * Plays the whole Drop screen through its buttons and keys, with the screen itself running the
 * passes that the board tests make by hand. A test prepares columns and a line, presses something,
 * lets time pass and checks the columns, the score and the input lock. The lock is the thread
 * through these tests: a drop closes it, and it opens again only when the chain of removals, falls
 * and topples has come to rest, or stays closed when the game is over. The waits are worked out
 * from the fall time of 0.015 s a row.
 */
#include "modes/drop/DropModeScene.h"

#include "DropFixture.h"
#include "app/Random.h"
#include "engine/core/Keyboard.h"
#include "engine/core/MenuItem.h"
#include "flow/ScoreBoard.h"

#include <cstdlib>
#include <functional>

namespace droptest {
namespace {

// Works on the state inside the running screen. Both pointers belong to that screen and must be
// fetched again when a test runs another one.
class DropModeSceneTest : public DropFixture {
protected:
    void SetUp() override {
        DropFixture::SetUp();
        launchRng() = Rng(0);
        screen = run<DropModeScene>(DropModeScene::createScene());
        ASSERT_NE(screen, nullptr);
        board = screen->board;
    }

    qe::Menu* controls() const { return screen->controlMenu; }
    // Index 0 turns the line left, 1 turns it right, 2 and 3 both drop.
    qe::MenuItem* button(std::size_t i) const {
        return dynamic_cast<qe::MenuItem*>(controls()->children().at(i));
    }
    // A tap whose release (the click) comes now; one frame passes after it.
    static void press(const qe::Node* item) {
        qe::TouchDispatcher::instance().touchBegan(onScreen(item));
        qe::TouchDispatcher::instance().touchEnded(onScreen(item));
        frames(1);
    }
    // A key's press and release; one frame passes after them. True if the press was acted on.
    static bool key(const char* name) {
        const bool acted = qe::KeyDispatcher::instance().press(name);
        qe::KeyDispatcher::instance().release(name);
        frames(1);
        return acted;
    }
    // Needs inputLocked() to hold a value, as it is dereferenced unchecked.
    bool locked() const { return *screen->inputLocked(); }
    void stack(int col, std::initializer_list<int> colours) {
        DropFixture::stack(screen->state, board, col, colours);
    }
    void chequer(int col, int height) { DropFixture::chequer(screen->state, board, col, height); }
    // Changes the game's line and the shown one together, so that the cells dropped next match
    // what the board shows.
    void setLine(const drop::Line& line) {
        screen->state.line = line;
        board->line->show(line);
    }

    DropModeScene* screen = nullptr;
    DropModeBoard* board = nullptr;
};

TEST_F(DropModeSceneTest, ScreenLayout) {
    EXPECT_EQ(count("music play game.wav loop"), 1);
    EXPECT_EQ(board->parent(), screen);
    EXPECT_EQ(board->localZOrder(), 0);
    EXPECT_EQ(screen->scoreBoard->localZOrder(), 1);
    ASSERT_NE(controls(), nullptr);
    EXPECT_EQ(controls()->parent(), screen);
    ASSERT_EQ(controls()->children().size(), 4u);
    // The x places mirror each other about the middle of the 640 wide design: 55 from the left,
    // 585 = 640 - 55.
    const qe::Vec2 places[] = {{getX(55), getY(970)},
                               {getX(585), getY(970)},
                               {getX(55), getY(860)},
                               {getX(585), getY(860)}};
    const char* pictures[] = {"btnLeft.png", "btnRight.png", "btnDown.png", "btnDown.png"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(button(i)->position(), places[i]) << i;
        const auto* item = dynamic_cast<qe::MenuItemSprite*>(button(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->normalImage()->texture()->name(), pictures[i]) << i;
    }
    EXPECT_EQ(spritesShowing(screen, "Lower-Leaves.png").size(), 1u);
    EXPECT_EQ(spritesShowing(screen, "ads.png").at(0)->anchorPoint(), qe::Vec2(0, 2));
    EXPECT_FALSE(locked());
}

TEST_F(DropModeSceneTest, ShiftButtonsClickAndTurnTheLine) {
    const drop::Line start = screen->state.line;
    press(button(0));
    EXPECT_EQ(screen->state.line, drop::rotateLeft(start));
    // One turn right undoes the turn left, the second leaves the line one step right of the start.
    press(button(1));
    press(button(1));
    EXPECT_EQ(screen->state.line, drop::rotateRight(start));
    EXPECT_EQ(count("effect button.mp3"), 3);
    EXPECT_FALSE(locked());
}

TEST_F(DropModeSceneTest, EitherDropButtonDropsAndLocksUntilTheCellsHaveLanded) {
    // Both rounds use the same screen: the first drop falls onto empty columns, the second onto
    // columns of one cell. Level columns cannot topple, but the test also relies on the seeded
    // lines forming no group.
    for (std::size_t downButton : {2u, 3u}) {
        SCOPED_TRACE(downButton);
        const std::vector<int> before = heights(board);
        traces.clear();
        press(button(downButton));
        EXPECT_TRUE(locked());
        EXPECT_EQ(count("effect eliminate.mp3"), 1);
        EXPECT_EQ(count("effect button.mp3"), 0);
        // Locked: neither a second drop nor a shift is taken.
        const drop::Line line = screen->state.line;
        // The other drop button: 5 - 2 = 3 and 5 - 3 = 2.
        press(button(5 - downButton));
        press(button(0));
        EXPECT_EQ(screen->state.line, line);
        std::vector<int> after = before;
        for (int& h : after)
            ++h;
        EXPECT_EQ(heights(board), after);
        // The longest fall and one row, then a pass that finds nothing and no topple.
        const float settle =
            drop::dropSeconds({before[0], before[1], before[2], before[3], before[4], before[5]});
        // With the three frames already spent, this stops one frame and 0.01 s before the pass is
        // due; the two frames below step over it.
        seconds(settle - 4 * gametest::kFrame - 0.01f); // three frames went on the presses
        EXPECT_TRUE(locked());
        frames(2);
        EXPECT_FALSE(locked());
        EXPECT_EQ(count("effect eliminate.mp3"), 2) << "the press and the pass";
    }
}

TEST_F(DropModeSceneTest, ChainStaysLockedUntilTheBoardIsAtRest) {
    // The dropped 5 on column 0 completes a group of three; column 1 then stands two above.
    stack(0, {5, 5});
    // Column 1 is three high and gets a fourth cell from the drop. The rest of the line alternates
    // 3 and 4, so the three 5s are the only group.
    chequer(1, 3);
    setLine({5, 3, 4, 3, 4, 3});
    frames(1);
    press(button(2));
    // The longest fall, 11 rows onto the empty columns, and one row more.
    seconds(12 * 0.015f + 0.02f);
    EXPECT_EQ(g_nScore, 45);
    EXPECT_TRUE(locked()) << "flashes and gravity";
    EXPECT_EQ(heights(board), (std::vector<int>{0, 4, 1, 1, 1, 1}));
    // 0.5 s later the next pass finds nothing, so column 1 topples: 4 over 0 sheds left.
    seconds(0.5f + 0.015f);
    EXPECT_EQ(heights(board), (std::vector<int>{1, 3, 1, 1, 1, 1}));
    EXPECT_TRUE(locked());
    seconds(0.3f);
    // Column 1 is now 3 high with 1 on both sides, and this time the cell goes right. At 2 against
    // 1 the difference is too small for another topple.
    EXPECT_EQ(heights(board), (std::vector<int>{1, 2, 2, 1, 1, 1}));
    seconds(0.3f);
    EXPECT_FALSE(locked());
    EXPECT_EQ(g_nScore, 45);
}

TEST_F(DropModeSceneTest, TenCellsAtRestEndTheGame) {
    for (int col = 0; col < 6; ++col)
        chequer(col, 9);
    // Each column goes from 9 to 10. The 3s and 4s alternate and match nothing below, so no group
    // forms, and level columns do not topple: the board comes to rest full.
    setLine({3, 4, 3, 4, 3, 4});
    frames(1);
    press(button(3));
    seconds(3 * 0.015f + 0.02f);
    EXPECT_EQ(count("effect fail.mp3"), 1);
    const std::vector<qe::Sprite*> banner = spritesShowing(screen, "noSpace0.png");
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0]->localZOrder(), 10);
    EXPECT_GT(banner[0]->opacity(), 0);
    EXPECT_TRUE(locked());
    // 1.5 s later the result screen, through its 0.3 s fade.
    seconds(1.4f);
    EXPECT_EQ(count("scene ResultScene"), 0);
    // 1.9 s since the wait above, past the 1.5 s and the 0.3 s fade together.
    seconds(0.5f);
    EXPECT_EQ(count("scene ResultScene"), 1);
}

TEST_F(DropModeSceneTest, TenCellsThatLoseCellsInTheChainPlayOn) {
    chequer(0, 7);
    // Column 0 reaches 10 with the dropped 5 but loses its three 5s and is left with 7. Column 1,
    // at 9, then topples one cell onto it, which gives 8 and 8. The limit of ten is judged only at
    // rest, so the game goes on.
    stack(0, {5, 5});
    for (int col = 1; col < 6; ++col)
        chequer(col, 8);
    setLine({5, 3, 4, 3, 4, 3});
    frames(1);
    press(button(2));
    seconds(3);
    EXPECT_EQ(g_nScore, 45);
    EXPECT_EQ(heights(board), (std::vector<int>{8, 8, 9, 9, 9, 9}));
    EXPECT_FALSE(locked());
    EXPECT_EQ(count("effect fail.mp3"), 0);
    seconds(2);
    EXPECT_EQ(count("scene ResultScene"), 0);
}

TEST_F(DropModeSceneTest, PausingLocksTheControlsWithThePauseButton) {
    screen->onClickPause(nullptr);
    EXPECT_FALSE(controls()->isEnabled());
    EXPECT_TRUE(locked());
    const drop::Line line = screen->state.line;
    press(button(0));
    EXPECT_EQ(screen->state.line, line);
    // Resume is made directly, without going through the popup, and has to give back both the menu
    // and the lock.
    screen->make(drop::Resume{});
    EXPECT_TRUE(controls()->isEnabled());
    EXPECT_FALSE(locked());
}

TEST_F(DropModeSceneTest, KeysPressTheButtons) {
    struct Case {
        const char* key;
        // A nullptr makes the function empty, and the loop tests that to tell a drop from a shift.
        std::function<drop::Line(const drop::Line&)> line; // the shift, none for a drop
        int clicks;
    };
    const Case cases[] = {
        {"left", drop::rotateLeft, 1},
        {"right", drop::rotateRight, 1},
        {"down", nullptr, 0},
        {"space", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Read again in every round, since the rounds share one screen and earlier keys have
        // changed its line and columns.
        const drop::Line line = screen->state.line;
        std::vector<int> after = heights(board);
        traces.clear();
        EXPECT_TRUE(key(c.key));
        EXPECT_EQ(count("effect button.mp3"), c.clicks);
        if (c.line) {
            EXPECT_EQ(screen->state.line, c.line(line));
            EXPECT_FALSE(locked());
            continue;
        }
        for (int& h : after)
            ++h;
        EXPECT_EQ(heights(board), after) << "dropped";
        EXPECT_TRUE(locked());
        // Ample for the longest fall, 0.18 s with its extra row; the next key would be refused
        // while the lock is on.
        seconds(1);
        ASSERT_FALSE(locked());
    }
}

TEST_F(DropModeSceneTest, KeysAreRefusedWhileTheButtonsAreLockedAndOtherKeysAreLeftAlone) {
    struct Case {
        const char* name;
        // Runs after the case's own screen is up. A failed ASSERT in it leaves only this function,
        // not the test.
        std::function<void()> setUp;
        // Asked of the screen itself, not through the dispatcher: the pause popup in front takes
        // the arrows and space for its own focus.
        bool direct;
        std::vector<const char*> keys;
    };
    const std::vector<const char*> ours{"left", "right", "down", "space"};
    const Case cases[] = {
        {"settling", [] { ASSERT_TRUE(key("down")); }, false, ours},
        {"paused", [this] { screen->onClickPause(nullptr); }, true, ours},
        {"over",
         [this] {
             for (int col = 0; col < 6; ++col)
                 chequer(col, 9);
             setLine({3, 4, 3, 4, 3, 4});
             ASSERT_TRUE(key("space"));
             // The cells fall two rows, so the pass comes after 0.045 s and finds ten cells in
             // every column.
             seconds(0.2f);
             ASSERT_EQ(screen->state.phase, drop::Phase::Over);
         },
         false, ours},
        {"keys that are not the game's, while playing",
         [] {},
         false,
         {"up", "escape", "p", "return", "tab", "x", "shift+left", "ctrl+down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so that no lock, pause or finished game carries over. The
        // pointers are renewed before setUp, which works through them.
        launchRng() = Rng(0);
        screen = run<DropModeScene>(DropModeScene::createScene());
        board = screen->board;
        c.setUp();
        // A shift turns the line and clicks, a drop adds a cell to every column (landing or
        // not); the cells' colours may still change as the settling goes on.
        const drop::State before = screen->state;
        const auto cellsIn = [](const drop::State& state) {
            std::vector<std::size_t> sizes;
            for (const auto& column : state.columns)
                sizes.push_back(column.size());
            return sizes;
        };
        // Drops the sounds made while setting up, so that a click counted below can only come from
        // the refused keys.
        traces.clear();
        for (const char* k : c.keys)
            EXPECT_FALSE(c.direct ? screen->onKey({qe::KeyEvent::Phase::Press, k}) : key(k)) << k;
        EXPECT_EQ(screen->state.line, before.line);
        EXPECT_EQ(cellsIn(screen->state), cellsIn(before));
        EXPECT_EQ(screen->state.phase, before.phase);
        EXPECT_EQ(count("effect button.mp3"), 0);
    }
}

TEST_F(DropModeSceneTest, StateDumpHasColumnsAndLine) {
    // The dump lists each column from the bottom up, so the 2 comes before the 6, and keeps the
    // empty columns as empty arrays.
    stack(4, {2, 6});
    const nlohmann::json state = screen->modeState();
    EXPECT_EQ(state["columns"], nlohmann::json::parse("[[],[],[],[],[2,6],[]]"));
    EXPECT_EQ(state["line"], nlohmann::json(screen->state.line));
    EXPECT_EQ(screen->inputLocked(), std::optional<bool>(false));
}

TEST_F(DropModeSceneTest, WithoutItsPicturesThereIsNoScene) {
    qe::Assets::setRoot("drop-tests-have-no-asset-folder");
    // The cache is emptied too, as SetUp has already run a screen with these pictures.
    qe::TextureCache::instance().clear();
    EXPECT_EQ(DropModeScene::createScene(), nullptr);
}

} // namespace
} // namespace droptest
