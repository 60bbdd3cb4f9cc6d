/*
 * Puts a TouchClearLevel made from 12 and 10000 on a plain running layer and follows its two lines
 * of pictures through time. The first line flies in during the first half second and the goal line
 * during the next. Both then rest centred at x = 320 until their sprites are removed. Time adds up
 * over the seconds() calls, so each check depends on the steps before it.
 */
#include "modes/touchclear/TouchClearLevel.h"

#include "TouchClearFixture.h"

namespace touchcleartest {
namespace {

class TouchClearLevelTest : public TouchClearFixture {
protected:
    void SetUp() override {
        TouchClearFixture::SetUp();
        screen = run<qe::Layer>(sceneWith(qe::Layer::create()));
    }
    std::vector<qe::Sprite*> showing(const std::string& file) const {
        return spritesShowing(intro, file);
    }
    qe::Layer* screen = nullptr;
    TouchClearLevel* intro = nullptr;
};

TEST_F(TouchClearLevelTest, BothLinesFlyInCentredAndAreGoneAfterTwoSeconds) {
    intro = TouchClearLevel::create(12, 10000);
    screen->addChild(intro);
    std::vector<std::string> pictures;
    for (const qe::Node* child : intro->children())
        pictures.push_back(dynamic_cast<const qe::Sprite*>(child)->texture()->name());
    // The numbers are spelt one picture per digit, so 10000 gives score_1 and four score_0, nine
    // sprites with the two words.
    EXPECT_EQ(pictures, (std::vector<std::string>{"level0.png", "level_1.png", "level_2.png",
                                                  "goal0.png", "score_1.png", "score_0.png",
                                                  "score_0.png", "score_0.png", "score_0.png"}));
    qe::Sprite* level = showing("level0.png").at(0);
    qe::Sprite* goal = showing("goal0.png").at(0);
    EXPECT_FLOAT_EQ(level->positionX(), 640) << "centred on the right edge";
    EXPECT_FLOAT_EQ(level->positionY(), 568 + 50);
    EXPECT_FLOAT_EQ(goal->positionX(), 640 + 200);
    EXPECT_FLOAT_EQ(goal->positionY(), 568 - 50);

    // Each line as it rests: the word, then its digits touching, the whole line centred.
    auto expectRestingLine = [](qe::Sprite* word, const std::vector<qe::Sprite*>& digits) {
        // The right edge moves along digit by digit, so the digits must be passed from left to
        // right.
        const float left = word->boundingBox().minX();
        float right = word->boundingBox().maxX();
        for (qe::Sprite* d : digits) {
            EXPECT_NEAR(d->boundingBox().minX(), right, 1);
            right = d->boundingBox().maxX();
        }
        EXPECT_NEAR((left + right) / 2, 320, 1);
    };
    seconds(0.5f);
    expectRestingLine(level, {showing("level_1.png").at(0), showing("level_2.png").at(0)});
    EXPECT_FLOAT_EQ(goal->positionX(), 840) << "the goal line waits half a second";
    seconds(0.5f);
    // The zeros share one picture and are told apart by their order among the children.
    std::vector<qe::Sprite*> goalDigits{showing("score_1.png").at(0)};
    for (qe::Sprite* zero : showing("score_0.png"))
        goalDigits.push_back(zero);
    expectRestingLine(goal, goalDigits);

    // This makes 1.95 s in all, just before the lines go; the next step reaches 2.05 s.
    seconds(0.95f);
    EXPECT_EQ(intro->children().size(), 9u);
    seconds(0.1f);
    EXPECT_TRUE(intro->children().empty());
    EXPECT_TRUE(traced("missing").empty());
}

} // namespace
} // namespace touchcleartest
