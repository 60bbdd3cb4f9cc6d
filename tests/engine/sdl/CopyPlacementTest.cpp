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

struct ClipCase {
    const char* name;
    StretchedCopy copy;
    bool visible;
    StretchedCopy expected;
};

// 10 x 10 texels on a 100 x 200 screen.
const ClipCase kClips[] = {
    {"stretched, on the screen",
     {0, 0, 10, 10, 10, 10, 20, 20},
     true,
     {0, 0, 10, 10, 10, 10, 20, 20}},
    // 2 pixels per texel from x = -5: texels 2.5.. show, so from texel 2 on, over 0..15.
    {"stretched over the left edge",
     {0, 0, 10, 10, -5, 10, 20, 20},
     true,
     {2, 0, 8, 10, 0, 10, 15, 20}},
    {"stretched over the right edge",
     {0, 0, 10, 10, 90, 10, 20, 20},
     true,
     {0, 0, 5, 10, 90, 10, 10, 20}},
    // 25 pixels per texel from y = -30: texels 1.2..9.2 show.
    {"stretched over the top and bottom",
     {3, 4, 10, 10, 10, -30, 20, 250},
     true,
     {3, 5, 10, 9, 10, 0, 20, 200}},
    {"stretched off the screen", {0, 0, 10, 10, 100, 10, 20, 20}, false, {}},
    // SDL cuts copies at their own size without help.
    {"own size over the edge",
     {0, 0, 10, 10, -5, 10, 10, 10},
     true,
     {0, 0, 10, 10, -5, 10, 10, 10}},
    {"own size off the screen", {0, 0, 10, 10, -10, 10, 10, 10}, false, {}},
};

TEST(CopyPlacementTest, CutsStretchedCopiesToTheScreen) {
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        StretchedCopy copy = c.copy;
        ASSERT_EQ(clipStretchedCopy(copy, 100, 200), c.visible);
        if (!c.visible) continue;
        EXPECT_EQ(copy.srcX, c.expected.srcX);
        EXPECT_EQ(copy.srcY, c.expected.srcY);
        EXPECT_EQ(copy.srcWidth, c.expected.srcWidth);
        EXPECT_EQ(copy.srcHeight, c.expected.srcHeight);
        EXPECT_FLOAT_EQ(copy.x, c.expected.x);
        EXPECT_FLOAT_EQ(copy.y, c.expected.y);
        EXPECT_FLOAT_EQ(copy.width, c.expected.width);
        EXPECT_FLOAT_EQ(copy.height, c.expected.height);
    }
}

} // namespace
} // namespace qe::sdl
