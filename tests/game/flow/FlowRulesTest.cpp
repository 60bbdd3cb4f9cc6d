/*
 * Calls number rules directly, without launching the program: a shown counter stepping to its
 * target, a score entering a three-place table, and a strip of numbers being scaled and snapped.
 * Both step functions share one signature, so countFrom can drive either to rest and return its
 * path.
 */
#include "flow/FlowRules.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs until a step returns its own input, so a step that never settles would hang the test. The
// starting value is not recorded, and an empty result means it was already at rest.
std::vector<int> countFrom(int shown, int target, int (*step)(int, int)) {
    std::vector<int> seen;
    for (int next = step(shown, target); next != shown; next = step(shown, target)) {
        shown = next;
        seen.push_back(shown);
    }
    return seen;
}

TEST(CounterStep, HalvesTheDistanceAndClosesTheLastUnit) {
    EXPECT_EQ(countFrom(0, 100, counterStep), (std::vector<int>{50, 75, 87, 93, 96, 98, 99, 100}));
    // Half of a distance of 1 truncates to 0, so without a special last step the counter would
    // stall one short of its target.
    EXPECT_EQ(countFrom(0, 1, counterStep), std::vector<int>{1});
    EXPECT_EQ(countFrom(7, 7, counterStep), std::vector<int>{});
    // A falling score counts down the same way (truncating towards zero).
    EXPECT_EQ(countFrom(100, 0, counterStep), (std::vector<int>{50, 25, 13, 7, 4, 2, 1, 0}));
}

TEST(BestCounterStep, FollowsTheScoreOnlyUpwards) {
    EXPECT_EQ(bestCounterStep(300, 120), 300);
    EXPECT_EQ(bestCounterStep(300, 300), 300);
    EXPECT_EQ(countFrom(300, 420, bestCounterStep),
              (std::vector<int>{360, 390, 405, 412, 416, 418, 419, 420}));
}

TEST(EnterBestScore, KeepsTheTopThreeWithoutDuplicates) {
    using Table = std::array<int, 3>;
    // A score equal to any place leaves the table alone and returns false, which also keeps 0 out
    // of an empty table. Otherwise lower places shift down: 400 pushes out 100.
    const struct {
        Table before;
        int score;
        Table after;
        bool record;
    } cases[] = {
        {{500, 300, 100}, 800, {800, 500, 300}, true},
        {{500, 300, 100}, 400, {500, 400, 300}, true},
        {{500, 300, 100}, 200, {500, 300, 200}, true},
        {{500, 300, 100}, 500, {500, 300, 100}, false},
        {{500, 300, 100}, 300, {500, 300, 100}, false},
        {{500, 300, 100}, 100, {500, 300, 100}, false},
        {{500, 300, 100}, 50, {500, 300, 100}, false},
        {{0, 0, 0}, 0, {0, 0, 0}, false},
        {{0, 0, 0}, 10, {10, 0, 0}, true},
        {{10, 0, 0}, 5, {10, 5, 0}, true},
        {{10, 5, 0}, 7, {10, 7, 5}, true},
    };
    for (const auto& c : cases) {
        Table table = c.before;
        EXPECT_EQ(enterBestScore(table, c.score), c.record) << c.score;
        EXPECT_EQ(table, c.after) << c.score;
    }
}

TEST(SpeedStrip, NumbersShrinkToHalfAtAHundredUnitsFromTheCentre) {
    // Distance is measured in units scaled by k: 25 at k 0.5 counts as 50, giving 0.5 * 0.875 =
    // 0.4375.
    const struct {
        float distance, k, scale;
    } cases[] = {
        {0, 1, 1},         {50, 1, 0.875f}, {100, 1, 0.5f},  {99.99f, 1, 0.5f + 0.0001f},
        {110, 1, 0.5f},    {400, 1, 0.5f},  {0, 0.5f, 0.5f}, {25, 0.5f, 0.4375f},
        {50, 0.5f, 0.25f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(speedNumberScale(c.distance, c.k), c.scale, 1e-4f) << c.distance << " " << c.k;
}

TEST(SpeedStrip, SnapsToTheNearestNumberLowestOnATie) {
    const float k = 0.5f, centre = 160; // number i at 55 * i inside the strip
    const struct {
        float stripX;
        int index;
    } cases[] = {
        {160, 0},          // speed 1 centred, as at launch
        {400, 0},          // dragged far right: the first number is nearest
        {160 - 4 * 55, 4}, // the fifth number exactly centred
        {160 - 4 * 55 + 20, 4},
        {160 - 4 * 55 - 27, 4},
        {160 - 55 / 2.0f, 0}, // halfway between 0 and 1: the lower index
        {-2000, 9},           // dragged far left: the last number
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearestSpeedIndex(c.stripX, centre, k), c.index) << c.stripX;
    EXPECT_FLOAT_EQ(speedNumberX(3, k), 165);
}

} // namespace
