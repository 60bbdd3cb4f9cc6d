/*
 * Checks that an animation loads its pictures when it is made, and that the action playing it
 * shows the right one for the time passed. The sprite is stepped by hand, without a director tick,
 * so the times are exactly those in the table.
 */
#include "engine/core/Animation.h"

#include "DrawFixture.h"
#include "engine/core/Sprite.h"

namespace qe {
namespace {

class AnimationTest : public testing::DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        device().setFakePicture("rest.png", {1, 1});
        // The widths are 10, 20 and 30, so a wrong frame also shows up as a wrong content size.
        for (int i = 0; i < 3; ++i)
            device().setFakePicture(frameName(i), {10.0f * (i + 1), 10});
    }
    static std::string frameName(int i) { return "frame" + std::to_string(i) + ".png"; }
};

TEST_F(AnimationTest, ShowsEachFrameFromItsStartAndEndsOnTheLast) {
    Animation* animation = Animation::create({frameName(0), frameName(1), frameName(2)}, 0.1f);
    EXPECT_FLOAT_EQ(animation->duration(), 0.3f);
    Sprite* sprite = Sprite::create("rest.png");
    Animate* animate = Animate::create(animation);
    animate->startWithTarget(sprite);

    // At 0.1 s per frame, 0.11 s falls in frame 1 and 0.2 s already belongs to frame 2. Past the
    // end, at 0.5 s, frame 2 stays.
    struct Step {
        float dt;
        int frame;
    };
    // Times after each step: 0.05, 0.09, 0.11, 0.2 (exactly at the boundary), 0.25, 0.3, 0.5.
    const Step steps[] = {{0.05f, 0}, {0.04f, 0}, {0.02f, 1}, {0.09f, 2},
                          {0.05f, 2}, {0.05f, 2}, {0.2f, 2}};
    float time = 0;
    for (const auto& step : steps) {
        time += step.dt;
        SCOPED_TRACE(time);
        animate->step(step.dt);
        EXPECT_EQ(sprite->texture()->name(), frameName(step.frame));
        EXPECT_EQ(sprite->contentSize().width, 10.0f * (step.frame + 1));
    }
    EXPECT_TRUE(animate->isDone());
}

TEST_F(AnimationTest, FramesAreLoadedWhenTheAnimationIsMade) {
    Animation* animation = Animation::create({frameName(0), "animation-missing.png"}, 0.5f);
    EXPECT_EQ(missing, std::vector<std::string>{"animation-missing.png"});
    // A picture that cannot be loaded keeps its place as a placeholder, so the frame count and
    // timing do not change.
    ASSERT_EQ(animation->frames().size(), 2u);
    EXPECT_FALSE(animation->frames()[0]->isPlaceholder());
    EXPECT_TRUE(animation->frames()[1]->isPlaceholder());
}

} // namespace
} // namespace qe
