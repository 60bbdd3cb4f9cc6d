#pragma once
// The menus' and headers' rules as plain functions over values, so tests run them headless.

#include <span>

// One 0.02-second step of a counting label from `shown` towards `target`: half the distance,
// truncated towards zero, and the last unit at once. Returns the new shown value.
int counterStep(int shown, int target);
// The best-score label's step: follows the running score only upwards.
int bestCounterStep(int shown, int target);

// Enters `score` into a mode's three best entries (descending). A score equal to an entry never
// enters. Returns true when it entered (a new record to show).
bool enterBestScore(std::span<int, 3> table, int score);

// The speed strip of the Classic start screen: ten numbers, number i at i * 110 design rows
// (scaled by k = H / 1136) inside the strip.
inline constexpr int kSpeedNumbers = 10;
inline constexpr float kSpeedSpacing = 110;
// Scale of a number whose centre lies `distance` (real units) from the screen centre: full size
// k at the centre falling to k / 2 at 100 design units and beyond.
float speedNumberScale(float distance, float k);
// The index of the number nearest the centre (lowest index on a tie), for a strip at stripX
// with the centre at centreX.
int nearestSpeedIndex(float stripX, float centreX, float k);
// The x of number `index` inside the strip.
inline float speedNumberX(int index, float k) {
    return static_cast<float>(index) * kSpeedSpacing * k;
}
