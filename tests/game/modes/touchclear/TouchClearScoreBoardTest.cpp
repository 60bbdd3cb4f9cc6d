/*
 * Puts the score header on a bare layer, drives it with director ticks and reads back its boxes
 * and labels. The tests cover the layout at three screen sizes, the way shown numbers close in on
 * their targets, a resumed game's goal and the pause callback. A test changes `targets` and then
 * ticks, as the labels follow only on later ticks. The fixture stores a best score of 300 before
 * it builds the first header, which shows that value from the start.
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
    void SetUp() override {
        TouchClearFixture::SetUp();
        g_aBestScore[kModeTouchClear * kBestPlaces] = 300;
        start();
    }
    // A header for level 1 of a new game, or for these values.
    void start(const TouchClearScoreBoard::Counters& values = {0, 1, 1000}) {
        // Each call builds a new screen and header, and `screen` and `header` then point to these.
        // The values are score, level and goal, in that order.
        screen = run<qe::Layer>(sceneWith(qe::Layer::create()));
        header = TouchClearScoreBoard::create(values);
        screen->addChild(header, 1);
    }
    static void tick() { qe::Director::instance().tick(0.02f); }
    qe::MenuItem* pauseButton() const {
        return dynamic_cast<qe::MenuItem*>(header->pauseMenu->children().at(0));
    }
    static float f() { return minRatio(); }
    static float leftEdge(const qe::Node* n) { return n->boundingBox().minX(); }
    static float rightEdge(const qe::Node* n) { return n->boundingBox().maxX(); }
    std::vector<std::string> ticksOf(qe::Label* label, int n) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            // The tick comes before the reading, so the first entry is the text after one tick,
            // not the starting text.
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
        qe::Director::instance().setVisibleSize(size);
        // The header is rebuilt after the size is set, so that it is laid out for that size; the
        // ratio is read afterwards for the same reason.
        start();
        const float s = f();
        const qe::Rect pause = pauseButton()->boundingBox();
        EXPECT_FLOAT_EQ(pause.midX(), size.width - 50 * s);
        EXPECT_FLOAT_EQ(pause.midY(), size.height - 95 * s);
        // Two boxes side by side fill the space from 10 * s to the button's left edge. With s at
        // 1, a width of 640 and a button 80 wide, each is (640 - 60 - 40) / 2 = 270, running from
        // 10 to 280 and on to 550.
        const float bw = (size.width - 60 * s - 0.5f * pause.size.width) / 2;
        for (qe::Sprite* box :
             {header->levelBox, header->goalBox, header->bestBox, header->scoreBox})
            EXPECT_NEAR(box->boundingBox().size.width, bw, 1e-3);
        EXPECT_NEAR(leftEdge(header->levelBox), 10 * s, 1e-3);
        EXPECT_NEAR(leftEdge(header->bestBox), 10 * s, 1e-3);
        EXPECT_NEAR(rightEdge(header->goalBox), pause.minX(), 1e-3);
        EXPECT_NEAR(rightEdge(header->scoreBox), pause.minX(), 1e-3);
        EXPECT_FLOAT_EQ(header->levelBox->positionY(), pause.maxY());
        // The 35 is not scaled by s, unlike the other offsets here.
        EXPECT_FLOAT_EQ(header->scoreBox->positionY(), pause.minY() - 35);
        // Titles from the left of their boxes, values to the right.
        EXPECT_NEAR(leftEdge(header->levelTitle), leftEdge(header->levelBox) + 55 * s, 1e-3);
        EXPECT_NEAR(rightEdge(header->levelLabel), rightEdge(header->levelBox) - 55 * s, 1e-3);
        EXPECT_NEAR(rightEdge(header->scoreLabel), rightEdge(header->scoreBox) - 40 * s, 1e-3);
        EXPECT_NEAR(rightEdge(header->goalLabel), rightEdge(header->goalBox) - 15 * s, 1e-3);
        EXPECT_NEAR(rightEdge(header->bestLabel), rightEdge(header->bestBox) - 40 * s, 1e-3);
    }
    // No tick has run since start(), so the goal still reads 0 although its target is 1000.
    EXPECT_EQ(labelsOf(header), (std::vector<std::string>{"Level", "1", "Goal\nScore", "0",
                                                          "High\nScore", "300", "Score", "0"}));
    EXPECT_TRUE(traced("missing").empty());
}

TEST_F(TouchClearScoreBoardTest, ValuesHalveTheGapEveryTick) {
    // The tag is the number counted from, which is why the first step gives 499: halfway from -1
    // to 1000, rounded down. Near the end 999 goes on to 1,000 instead of rounding back to itself.
    EXPECT_EQ(header->goalLabel->tag(), -1);
    EXPECT_EQ(ticksOf(header->goalLabel, 12),
              (std::vector<std::string>{"499", "749", "874", "937", "968", "984", "992", "996",
                                        "998", "999", "1,000", "1,000"}));
    // The first refresh also moves the label: its right margin was 15 * s when built and is now 20
    // more.
    EXPECT_NEAR(rightEdge(header->goalLabel), rightEdge(header->goalBox) - 20 - 15 * f(), 1e-3);

    header->targets.score = 45;
    // From 22 the gap is 23, half of it rounds down to 11, and 33 follows.
    EXPECT_EQ(ticksOf(header->scoreLabel, 8),
              (std::vector<std::string>{"22", "33", "39", "42", "43", "44", "45", "45"}));
    EXPECT_NEAR(rightEdge(header->scoreLabel), rightEdge(header->scoreBox) - 15 * f(), 1e-3);
    EXPECT_EQ(header->bestLabel->string(), "300") << "a stored best above the score stays";

    header->targets.score = 12345;
    // The gap of 12300 shrinks to 1 in 14 halvings and closes on the next tick, so 20 ticks are
    // enough.
    ticksOf(header->scoreLabel, 20);
    EXPECT_EQ(header->scoreLabel->string(), "12,345");
    EXPECT_EQ(header->bestLabel->string(), "12,345") << "passed: the best follows the score";
    // Only the label has followed the score; the stored best is unchanged.
    EXPECT_EQ(g_aBestScore[kModeTouchClear * kBestPlaces], 300);
}

TEST_F(TouchClearScoreBoardTest, ScoreBeforeItsFirstChangeIsPlainAndTheLevelMovesAtOnce) {
    start({2500, 3, 6000});
    EXPECT_EQ(header->scoreLabel->string(), "2500");
    EXPECT_EQ(header->levelLabel->string(), "3");
    const float before = rightEdge(header->levelLabel);
    tick();
    // The thousands comma comes with a refresh, and a score equal to its target gets none.
    EXPECT_EQ(header->scoreLabel->string(), "2500") << "no change, no refresh";
    EXPECT_NEAR(rightEdge(header->levelLabel), rightEdge(header->levelBox) - 35 * f(), 1e-3);
    EXPECT_NE(rightEdge(header->levelLabel), before);
    // One tick covers half the gap: 300 + (2500 - 300) / 2 = 1400.
    EXPECT_EQ(header->bestLabel->string(), "1,400") << "a best below the score climbs at once";
}

TEST_F(TouchClearScoreBoardTest, AResumedGameShowsItsGoalAtOnce) {
    screen = run<qe::Layer>(sceneWith(qe::Layer::create()));
    // Built directly because start() does not pass the second argument, which marks a resumed
    // game.
    header = TouchClearScoreBoard::create({2500, 3, 6000}, true);
    screen->addChild(header, 1);
    EXPECT_EQ(header->goalLabel->string(), "6,000");
    // The tag already equals the target, so there is nothing to count up and the ticks below leave
    // the text alone.
    EXPECT_EQ(header->goalLabel->tag(), 6000);
    EXPECT_NEAR(rightEdge(header->goalLabel), rightEdge(header->goalBox) - 20 - 15 * f(), 1e-3);
    EXPECT_EQ(ticksOf(header->goalLabel, 2), (std::vector<std::string>{"6,000", "6,000"}));
}

TEST_F(TouchClearScoreBoardTest, ThePauseButtonCallsOnPause) {
    std::vector<qe::Ref*> clicks;
    header->onPause = [&clicks](qe::Ref* sender) { clicks.push_back(sender); };
    tap(pauseButton());
    // The callback runs once, with the button itself as sender.
    EXPECT_EQ(clicks, std::vector<qe::Ref*>{pauseButton()});
    EXPECT_EQ(childrenOf<PausePopup>(header), 0) << "the game screen opens it";
}

} // namespace
} // namespace touchcleartest
