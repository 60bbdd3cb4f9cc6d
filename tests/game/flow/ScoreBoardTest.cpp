/*
 * Checks how the score board's two labels follow the global score. The score label closes in on
 * g_nScore tick by tick, and the best label moves only once the score exceeds it. Each test sets
 * the score and then ticks the director by hand to watch the labels catch up.
 */
#include "flow/ScoreBoard.h"

#include "engine/core/Label.h"
#include "tests/game/app/GameFixture.h"

namespace gametest {
namespace {

class ScoreBoardTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_nEnterMode = kModeDrag;
        // The Drag mode's best is read from index 3, and must be in place before the board is
        // created.
        g_aBestScore[3] = 300;
        g_nScore = 55; // the board starts every game at 0
        screen = run<qe::Layer>(sceneWith(qe::Layer::create()));
        board = ScoreBoard::create();
        screen->addChild(board);
    }
    // One counter tick.
    static void tick() { qe::Director::instance().tick(0.02f); }

    qe::Layer* screen = nullptr;
    ScoreBoard* board = nullptr;
};

TEST_F(ScoreBoardTest, StartsAtZeroWithTheModesBest) {
    EXPECT_EQ(g_nScore, 0);
    EXPECT_EQ(board->scoreLabel->string(), "0");
    EXPECT_EQ(board->scoreLabel->tag(), 0);
    EXPECT_EQ(board->bestLabel->string(), "300");
    EXPECT_EQ(board->bestLabel->tag(), 300);
    EXPECT_EQ(labelsOf(board), (std::vector<std::string>{"score", "0", "HIGH", "SCORE", "300"}));
    EXPECT_TRUE(board->pauseMenu->isEnabled());
}

TEST_F(ScoreBoardTest, ScoreLabelCountsHalfTheDistanceEveryTick) {
    g_nScore = 100;
    std::vector<std::string> shown;
    // Halves are rounded down, 75 to 87.5 showing 87, but a step is at least 1: from 99 the label
    // still reaches 100 and then stays.
    for (int i = 0; i < 9; ++i) {
        tick();
        shown.push_back(board->scoreLabel->string());
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"50", "75", "87", "93", "96", "98", "99", "100", "100"}));
}

TEST_F(ScoreBoardTest, BestLabelWaitsForTheScoreToPassIt) {
    g_nScore = 120;
    // Twenty ticks are ample: even the 4,200 below is reached in about thirteen halvings.
    for (int i = 0; i < 20; ++i)
        tick();
    EXPECT_EQ(board->bestLabel->string(), "300");
    g_nScore = 4200;
    for (int i = 0; i < 20; ++i)
        tick();
    EXPECT_EQ(board->bestLabel->string(), "4,200");
    EXPECT_EQ(board->scoreLabel->string(), "4,200");
    EXPECT_EQ(g_aBestScore[3], 300); // the table is the result screen's business
}

} // namespace
} // namespace gametest
