/*
 * Checks the window sizing and placement rules as plain arithmetic on rectangles, with no backend,
 * window or display created. Each test runs a table of named cases and prints the name on a
 * mismatch. Sizes are compared exactly, so a change in rounding fails here.
 */
#include "engine/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

namespace qe::sdl {
namespace {

// The narrow screen leaves 400 - 2 - 2 = 396 for the width, and 396 * 1136 / 640 = 702.9 drops to
// 702. The minimum of 180 x 320 wins even where it overflows the usable area.
TEST(WindowPlacementTest, TheWindowFitsTheUsableAreaWithItsDecorations) {
    const struct {
        const char* name;
        ScreenRect usable;
        Decorations decorations;
        Size expected;
    } cases[] = {
        {"no decorations: the full height", {0, 0, 800, 1200}, {}, {676, 1200}},
        // 1200 - 20 - 5 = 1175 high: 661 wide (640 / 1136 of it, rounded down).
        {"a title bar and a frame", {0, 0, 800, 1200}, {20, 1, 5, 1}, {661, 1175}},
        {"a wide screen: the height decides", {0, 27, 1920, 1053}, {37, 0, 0, 0}, {572, 1016}},
        {"a narrow screen: the width decides", {0, 0, 400, 1200}, {10, 2, 2, 2}, {396, 702}},
        {"never below the minimum", {0, 0, 100, 100}, {20, 1, 5, 1}, {180, 320}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitWithDecorations(c.usable, c.decorations), c.expected) << c.name;
}

// Bounds between 3:7 and 3:4 (width to height) are kept, less any fraction. Outside that range one
// side shrinks to the nearer end: 720 wide gives 720 * 7 / 3 = 1680 high, 800 high gives 800 * 3 /
// 4 = 600 wide.
TEST(WindowPlacementTest, APageLaysOutToItsOwnPortraitProportionsWithinTheirRange) {
    const struct {
        const char* name;
        Size bounds, expected;
    } cases[] = {
        {"the design's own", {640, 1136}, {640, 1136}},
        {"a 19.5:9 phone at ratio 3", {1170, 2532}, {1170, 2532}},
        {"the tallest end, exactly", {900, 2100}, {900, 2100}},
        {"the widest end, exactly", {1536, 2048}, {1536, 2048}},
        {"taller: the width decides", {720, 2000}, {720, 1680}},
        {"a laptop: the height decides", {1280, 800}, {600, 800}},
        {"a phone on its side", {1688, 780}, {585, 780}},
        {"fractions of a pixel dropped", {390.5f, 844.9f}, {390, 844}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitPortrait(c.bounds), c.expected) << c.name;
}

// Overlapping a display is not enough: the case at y = -300 reaches down to 660 yet is refused.
TEST(WindowPlacementTest, ARememberedPlacementIsUsedOnlyWhereItStillFits) {
    const std::vector<ScreenRect> twoDisplays{{0, 0, 1920, 1080}, {1920, 0, 800, 1200}};
    const struct {
        const char* name;
        WindowPlacement placement;
        bool fits;
    } cases[] = {
        {"on the first display", {100, 50, 540, 960, false}, true},
        {"on the second display", {2000, 10, 600, 1066, true}, true},
        {"its corner at the first display's edge", {0, 0, 540, 960, false}, true},
        {"on a display that is gone", {3000, 10, 540, 960, false}, false},
        {"above every display", {100, -300, 540, 960, false}, false},
        {"taller than its display", {100, 0, 700, 1250, false}, false},
        {"below the minimum", {100, 50, 100, 178, false}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placementFits(c.placement, twoDisplays), c.fits) << c.name;
    // The same placement passes above with two displays, so only the empty list refuses it.
    EXPECT_FALSE(placementFits({0, 0, 540, 960, false}, {})) << "no display at all";
}

} // namespace
} // namespace qe::sdl
