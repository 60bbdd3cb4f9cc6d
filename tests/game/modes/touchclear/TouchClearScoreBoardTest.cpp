/*
 * Checks the header of the same game inside a running scene: where its boxes and labels sit, how
 * its numbers count up and how its pause button locks play. The header takes the score, level,
 * goal and best score from global variables, so the tests write those and then advance the
 * director by ticks. Each start() builds a new scene and header, and whatever should show in the
 * first texts must be set before it.
 */
#include "modes/touchclear/TouchClearScoreBoard.h"

#include "TouchClearFixture.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "flow/PausePopup.h"

namespace touchcleartest {
namespace {

class TouchClearScoreBoardTest : public TouchClearFixture {
protected:
    // The order matters: the base fixture comes first, and the stored best must be in place before
    // start(), because a new header shows it at once. The index is the first place in this mode's
    // block of best scores.
    void SetUp() override {
        TouchClearFixture::SetUp();
        g_aBestScore[kModeTouchClear * kBestPlaces] = 300;
        start();
    }
    // Tests call this again after changing the visible size or the globals. It replaces both
    // pointers, so anything taken from the old header must not be used afterwards.
    void start() {
        screen = run<qe::Layer>(sceneWith(qe::Layer::create()));
        header = TouchClearScoreBoard::create();
        screen->addChild(header, 1);
    }
    static void tick() { qe::Director::instance().tick(0.02f); }
    qe::MenuItem* pauseButton() const {
        return dynamic_cast<qe::MenuItem*>(header->pauseMenu->children().at(0));
    }
    static float f() { return minRatio(); }
    static float leftEdge(const qe::Node* n) { return n->boundingBox().minX(); }
    static float rightEdge(const qe::Node* n) { return n->boundingBox().maxX(); }
    // The first entry is the text after one tick, not the text at the start.
    std::vector<std::string> ticksOf(qe::Label* label, int n) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            tick();
            shown.push_back(label->string());
        }
        return shown;
    }

    qe::Layer* screen = nullptr;
    TouchClearScoreBoard* header = nullptr;
};

TEST_F(TouchClearScoreBoardTest, FourBoxesLeftOfThePauseButton) {
    for (qe::Size size : {qe::Size{640, 1136}, qe::Size{540, 960}, qe::Size{768, 1024}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // Set before start(), since the header is laid out for the size it finds when it is
        // created.
        qe::Director::instance().setVisibleSize(size);
        start();
        const float s = f();
        const qe::Rect pause = pauseButton()->boundingBox();
        EXPECT_FLOAT_EQ(pause.midX(), size.width - 50 * s);
        EXPECT_FLOAT_EQ(pause.midY(), size.height - 95 * s);
        // Two boxes side by side fill the width from the left margin of 10 to the button's left
        // edge. The button's centre is 50 from the right, which gives the 60, and half its width
        // goes off as well.
        const float bw = (size.width - 60 * s - 0.5f * pause.size.width) / 2;
        for (qe::Sprite* box :
             {header->levelBox, header->goalBox, header->bestBox, header->scoreBox})
            EXPECT_NEAR(box->boundingBox().size.width, bw, 1e-3);
        EXPECT_NEAR(leftEdge(header->levelBox), 10 * s, 1e-3);
        EXPECT_NEAR(leftEdge(header->bestBox), 10 * s, 1e-3);
        EXPECT_NEAR(rightEdge(header->goalBox), pause.minX(), 1e-3);
        EXPECT_NEAR(rightEdge(header->scoreBox), pause.minX(), 1e-3);
        EXPECT_FLOAT_EQ(header->levelBox->positionY(), pause.maxY());
        // The 35 is in plain units and does not scale with the screen, unlike the other offsets
        // here.
        EXPECT_FLOAT_EQ(header->scoreBox->positionY(), pause.minY() - 35);
        // Titles from the left of their boxes, values to the right.
        EXPECT_NEAR(leftEdge(header->levelTitle), leftEdge(header->levelBox) + 55 * s, 1e-3);
        EXPECT_NEAR(rightEdge(header->levelLabel), rightEdge(header->levelBox) - 55 * s, 1e-3);
        EXPECT_NEAR(rightEdge(header->scoreLabel), rightEdge(header->scoreBox) - 40 * s, 1e-3);
        EXPECT_NEAR(rightEdge(header->goalLabel), rightEdge(header->goalBox) - 15 * s, 1e-3);
        EXPECT_NEAR(rightEdge(header->bestLabel), rightEdge(header->bestBox) - 40 * s, 1e-3);
    }
    // No tick has passed, so the goal still reads 0; it only starts to climb with the first
    // update.
    EXPECT_EQ(labelsOf(header), (std::vector<std::string>{"Level", "1", "Goal\nScore", "0",
                                                          "High\nScore", "300", "Score", "0"}));
    EXPECT_TRUE(traced("missing").empty());
}

TEST_F(TouchClearScoreBoardTest, ValuesHalveTheGapEveryTick) {
    EXPECT_EQ(header->goalLabel->tag(), -1);
    // The tag holds the value shown so far. From -1 the gap to 1000 is 1001, and half of it, cut
    // to 500, gives 499; then 501 / 2 = 250 gives 749. At a gap of 1 the half would be 0, so the
    // last step goes straight to the goal.
    EXPECT_EQ(ticksOf(header->goalLabel, 12),
              (std::vector<std::string>{"499", "749", "874", "937", "968", "984", "992", "996",
                                        "998", "999", "1,000", "1,000"}));
    EXPECT_NEAR(rightEdge(header->goalLabel), rightEdge(header->goalBox) - 20 - 15 * f(), 1e-3);

    g_nScore = 45;
    // From 0 the steps are 22, 11, 6, 3, 1, 1 and 1, after which the text stays at 45.
    EXPECT_EQ(ticksOf(header->scoreLabel, 8),
              (std::vector<std::string>{"22", "33", "39", "42", "43", "44", "45", "45"}));
    EXPECT_NEAR(rightEdge(header->scoreLabel), rightEdge(header->scoreBox) - 15 * f(), 1e-3);
    EXPECT_EQ(header->bestLabel->string(), "300") << "a stored best above the score stays";

    g_nScore = 12345;
    // Twenty ticks are more than enough: a gap of about 12300 halves down to 1 in some fourteen.
    ticksOf(header->scoreLabel, 20);
    EXPECT_EQ(header->scoreLabel->string(), "12,345");
    EXPECT_EQ(header->bestLabel->string(), "12,345") << "passed: the best follows the score";
    // Only the label follows the score; the header does not write the stored best.
    EXPECT_EQ(g_aBestScore[kModeTouchClear * kBestPlaces], 300);
}

TEST_F(TouchClearScoreBoardTest, ScoreBeforeItsFirstChangeIsPlainAndTheLevelMovesAtOnce) {
    g_nScore = 2500;
    g_nLevel = 3;
    g_nGoalScore = 6000;
    start();
    EXPECT_EQ(header->scoreLabel->string(), "2500");
    EXPECT_EQ(header->levelLabel->string(), "3");
    const float before = rightEdge(header->levelLabel);
    tick();
    EXPECT_EQ(header->scoreLabel->string(), "2500") << "no change, no refresh";
    // The first tick also moves the level's value outwards, from 55 to 35 from the box's right
    // edge, although its number is unchanged.
    EXPECT_NEAR(rightEdge(header->levelLabel), rightEdge(header->levelBox) - 35 * f(), 1e-3);
    EXPECT_NE(rightEdge(header->levelLabel), before);
    // One tick covers half the gap from 300 to 2500: 300 + 1100 = 1400. The score itself keeps its
    // plain form without a comma, as it is not refreshed.
    EXPECT_EQ(header->bestLabel->string(), "1,400") << "a best below the score climbs at once";
}

TEST_F(TouchClearScoreBoardTest, PauseLocksUntilResumeAndTellsTheScreen) {
    int resumed = 0;
    header->onResumed = [&] { ++resumed; };
    tap(pauseButton());
    EXPECT_EQ(count("effect button.mp3"), 1);
    ASSERT_EQ(childrenOf<PausePopup>(header), 1);
    EXPECT_TRUE(header->isLocked());
    tap(pauseButton());
    EXPECT_EQ(childrenOf<PausePopup>(header), 1) << "a second tap does nothing";

    firstChild<PausePopup>(header)->onClickGoOn(nullptr);
    // Going on does not unlock at once. The header is still locked after 0.2 s and free by 0.35 s,
    // and only then has the callback run, so the screen must not take input as soon as the button
    // is pressed.
    seconds(0.2f);
    EXPECT_TRUE(header->isLocked());
    EXPECT_EQ(resumed, 0);
    seconds(0.15f);
    EXPECT_FALSE(header->isLocked());
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(childrenOf<PausePopup>(header), 0);

    // The lock works without a popup too: the pause button checks it, so nothing opens until the
    // header is unlocked.
    header->lock();
    tap(pauseButton());
    EXPECT_EQ(childrenOf<PausePopup>(header), 0) << "locked at the end of a level";
}

} // namespace
} // namespace touchcleartest
