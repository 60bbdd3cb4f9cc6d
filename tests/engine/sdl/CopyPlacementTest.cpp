#include "engine/sdl/CopyPlacement.h"

#include <gtest/gtest.h>

namespace qe::sdl {
namespace {

constexpr float kScreenHeight = 1000;

struct Case {
    const char* name;
    Affine world;
    Size size;
    CopyPlacement expected;
};

// world = translate(t) * linear part; the rectangle is 20 x 10.
const Case kCases[] = {
    {"identity at origin", {1, 0, 0, 1, 0, 0}, {20, 10}, {0, 990, 20, 10, 0, false, false}},
    {"translated", {1, 0, 0, 1, 100, 200}, {20, 10}, {100, 790, 20, 10, 0, false, false}},
    {"scaled unevenly", {2, 0, 0, 3, 100, 200}, {20, 10}, {100, 770, 40, 30, 0, false, false}},
    {"mirrored in x", {-1, 0, 0, 1, 100, 200}, {20, 10}, {80, 790, 20, 10, 0, true, false}},
    {"mirrored in y", {1, 0, 0, -1, 100, 200}, {20, 10}, {100, 800, 20, 10, 0, false, true}},
    // A half turn: both mirrors, no rotation.
    {"half turn", {-1, 0, 0, -1, 100, 200}, {20, 10}, {80, 800, 20, 10, 0, true, true}},
    // A quarter turn clockwise maps x to -y and y to x (y up); centre (105, 190).
    {"quarter turn clockwise",
     {0, -1, 1, 0, 100, 200},
     {20, 10},
     {95, 805, 20, 10, 90, false, false}},
    {"quarter turn anticlockwise",
     {0, 1, -1, 0, 100, 200},
     {20, 10},
     {85, 785, 20, 10, -90, false, false}},
    // Mirrored in x and then a quarter turn: the determinant is negative.
    {"quarter turn of a mirror", {0, 1, 1, 0, 0, 0}, {20, 10}, {-5, 985, 20, 10, -90, false, true}},
    {"collapsed", {0, 0, 0, 1, 50, 50}, {20, 10}, {50, 940, 0, 10, 0, false, false}},
};

TEST(CopyPlacementTest, PlacesOrthogonalTransforms) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto p = placeForCopy(c.world, c.size, kScreenHeight);
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->x, c.expected.x, 1e-3);
        EXPECT_NEAR(p->y, c.expected.y, 1e-3);
        EXPECT_NEAR(p->width, c.expected.width, 1e-3);
        EXPECT_NEAR(p->height, c.expected.height, 1e-3);
        EXPECT_NEAR(p->angle, c.expected.angle, 1e-3);
        EXPECT_EQ(p->flipHorizontal, c.expected.flipHorizontal);
        EXPECT_EQ(p->flipVertical, c.expected.flipVertical);
    }
}

TEST(CopyPlacementTest, RefusesShear) {
    EXPECT_FALSE(placeForCopy({1, 0, 0.5f, 1, 0, 0}, {20, 10}, kScreenHeight));
    EXPECT_FALSE(placeForCopy({1, 0.2f, 0, 1, 0, 0}, {20, 10}, kScreenHeight));
    // A rotated, unevenly scaled node under a rotated parent is still orthogonal.
    EXPECT_TRUE(
        placeForCopy({0.6f * 2, 0.8f * 2, -0.8f * 3, 0.6f * 3, 0, 0}, {20, 10}, kScreenHeight));
}

} // namespace
} // namespace qe::sdl
