/*
 * Checks which part of its picture a progress bar shows and how that part is drawn. A bar wraps a
 * sprite with a 100 x 40 picture; midpoint, change rate and percentage together decide shownRect,
 * and draw sends that part to the device, moved to its place in the picture.
 */
#include "engine/core/ProgressBar.h"

#include "DrawFixture.h"
#include "engine/core/Sprite.h"

namespace qe {
namespace {

class ProgressBarTest : public testing::DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // The fake picture is registered before the sprite asks for it by name.
        device().setFakePicture("bar.png", {100, 40});
        bar = ProgressBar::create(Sprite::create("bar.png"));
    }
    ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, ShownRectGrowsFromTheMidpointAlongRateAxes) {
    struct Case {
        Vec2 midpoint, rate;
        float percentage;
        Rect shown;
    };
    // An axis with rate 1 shows the percentage of its length and one with rate 0 its whole length.
    // The midpoint shares out the hidden rest: 30 of 100 with midpoint 1 starts at (100 - 30) * 1
    // = 70, and 50 of 100 with midpoint 0.5 starts at 25.
    const Case cases[] = {
        {{0, 0.5f}, {1, 0}, 30, {0, 0, 30, 40}},      // from the left
        {{1, 0.5f}, {1, 0}, 30, {70, 0, 30, 40}},     // from the right
        {{0.5f, 0.5f}, {1, 0}, 50, {25, 0, 50, 40}},  // from the middle outwards
        {{0, 0}, {0, 1}, 25, {0, 0, 100, 10}},        // upwards from the bottom
        {{0, 1}, {0, 1}, 25, {0, 30, 100, 10}},       // downwards from the top
        {{0.5f, 0.5f}, {1, 1}, 50, {25, 10, 50, 20}}, // both axes
        {{0, 0}, {0, 1}, 0, {0, 0, 100, 0}},          {{0, 0}, {0, 1}, 100, {0, 0, 100, 40}},
        {{0, 0}, {0, 1}, 150, {0, 0, 100, 40}}, // clamped to 100
        {{0, 0}, {0, 1}, -5, {0, 0, 100, 0}},   // clamped to 0
        {{0, 0}, {0, 0}, 10, {0, 0, 100, 40}},  // no rate: always whole
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        EXPECT_EQ(bar->shownRect(), c.shown);
    }
}

TEST_F(ProgressBarTest, DrawsTheShownPartWhereItSitsInThePicture) {
    EXPECT_EQ(bar->contentSize(), Size(100, 40));
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(25);
    const Affine world{2, 0, 0, 2, 1, 1};
    device().beginFrame();
    bar->draw(device(), world, 200, Color3B::white());
    bar->setPercentage(0);
    bar->draw(device(), world, 200, Color3B::white());
    device().endFrame();

    ASSERT_EQ(device().lastFrame().size(), 1u) << "an empty bar draws nothing";
    const auto& call = device().lastFrame()[0];
    EXPECT_EQ(call.picture, bar->sprite()->texture()->id());
    EXPECT_EQ(call.src, Rect(0, 30, 100, 10));
    EXPECT_EQ(call.size, Size(100, 10));
    // The part's own origin stands for (0, 30) in the bar, which this transform takes to (1, 61).
    EXPECT_EQ(call.world.apply({0, 0}), world.apply({0, 30}));
    EXPECT_EQ(call.color.a, 200);
}

} // namespace
} // namespace qe
