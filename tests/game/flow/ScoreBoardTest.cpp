/*
 * Checks the score display above a running game: the counting labels, the lock and the pause
 * button. SetUp places a board and a separate control menu on one layer in Drag mode. The board
 * gets to know that menu only when a test assigns controlMenu. From then on lock and unLock switch
 * the menu as well, and pausing uses the same lock until the popup is gone.
 */
#include "flow/ScoreBoard.h"

#include "engine/core/Label.h"
#include "flow/PausePopup.h"
#include "tests/game/app/GameFixture.h"

namespace gametest {
namespace {

class ScoreBoardTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Mode and best score come before the board, which takes its best label from them on
        // creation.
        g_nEnterMode = kModeDrag;
        g_aBestScore[3] = 300;
        g_nScore = 55; // the board starts every game at 0
        screen = run<qe::Layer>(sceneWith(qe::Layer::create()));
        board = ScoreBoard::create();
        screen->addChild(board);
        controls = qe::Menu::create();
        screen->addChild(controls);
    }
    // One counter tick.
    static void tick() { qe::Director::instance().tick(0.02f); }
    // Searches the board's direct children, since the popup is added there; null means no pause is
    // open.
    PausePopup* popup() const {
        for (qe::Node* child : board->children())
            if (auto* p = dynamic_cast<PausePopup*>(child)) return p;
        return nullptr;
    }

    qe::Layer* screen = nullptr;
    ScoreBoard* board = nullptr;
    qe::Menu* controls = nullptr;
};

TEST_F(ScoreBoardTest, StartsAtZeroWithTheModesBest) {
    EXPECT_EQ(g_nScore, 0);
    EXPECT_EQ(board->scoreLabel->string(), "0");
    // The tag carries the plain number behind the label's text, which is grouped with commas.
    EXPECT_EQ(board->scoreLabel->tag(), 0);
    EXPECT_EQ(board->bestLabel->string(), "300");
    EXPECT_EQ(board->bestLabel->tag(), 300);
    EXPECT_EQ(labelsOf(board), (std::vector<std::string>{"score", "0", "HIGH", "SCORE", "300"}));
    EXPECT_EQ(board->controlMenu, nullptr);
    EXPECT_FALSE(board->isLocked());
}

// Half the distance is rounded down: from 75, 25 / 2 = 12 gives 87. At a distance of 1 the half
// would be 0, yet the label still moves from 99 to 100 instead of sticking.
TEST_F(ScoreBoardTest, ScoreLabelCountsHalfTheDistanceEveryTick) {
    g_nScore = 100;
    std::vector<std::string> shown;
    for (int i = 0; i < 9; ++i) {
        tick();
        shown.push_back(board->scoreLabel->string());
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"50", "75", "87", "93", "96", "98", "99", "100", "100"}));
}

TEST_F(ScoreBoardTest, BestLabelWaitsForTheScoreToPassIt) {
    g_nScore = 120;
    for (int i = 0; i < 20; ++i)
        tick();
    EXPECT_EQ(board->bestLabel->string(), "300");
    g_nScore = 4200;
    // The rest halves, rounded up: 4080 from 120 to 4200 is used up on the 13th tick, so 20 are
    // enough for the score label.
    for (int i = 0; i < 20; ++i)
        tick();
    EXPECT_EQ(board->bestLabel->string(), "4,200");
    EXPECT_EQ(board->scoreLabel->string(), "4,200");
    EXPECT_EQ(g_aBestScore[3], 300); // the table is the result screen's business
}

TEST_F(ScoreBoardTest, LockAndUnlockTakeTheControlMenuAlong) {
    board->controlMenu = controls;
    board->lock();
    // A second lock in a row must not require a second unLock.
    board->lock();
    EXPECT_TRUE(board->isLocked());
    EXPECT_FALSE(controls->isEnabled());
    board->unLock(); // not counted: one unLock undoes both
    EXPECT_FALSE(board->isLocked());
    EXPECT_TRUE(controls->isEnabled());
}

TEST_F(ScoreBoardTest, PauseLocksUntilThePopupHasSlidAway) {
    board->controlMenu = controls;
    qe::MenuItem* pause = item(board, 0);
    tap(pause);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(board->isLocked());
    EXPECT_FALSE(controls->isEnabled());
    EXPECT_EQ(traced("effect"), std::vector<std::string>{"button.mp3"});

    // The pause menu is disabled: a second tap opens nothing more.
    tap(pause);
    int popups = 0;
    for (qe::Node* child : board->children())
        popups += dynamic_cast<PausePopup*>(child) != nullptr;
    EXPECT_EQ(popups, 1);

    seconds(0.3f);                       // the panel has slid in
    item(popup()->panel, 0)->activate(); // resume
    // Resuming does not unlock at once: while the panel slides out, popup and lock both remain.
    frames(10);
    EXPECT_NE(popup(), nullptr);
    EXPECT_TRUE(board->isLocked());
    seconds(0.3f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(board->isLocked());
    EXPECT_TRUE(controls->isEnabled());
}

} // namespace
} // namespace gametest
