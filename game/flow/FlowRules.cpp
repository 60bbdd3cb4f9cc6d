/*
 * Pure arithmetic for animated score counters, the best-score table and the strip of speed
 * numbers; results depend on the arguments alone.
 */
#include "flow/FlowRules.h"

#include <cmath>

int counterStep(int shown, int target) {
    const int d = target - shown;
    if (d == 0) return shown;
    // Half of 1 is 0 in integer division, so the last step jumps: 0 towards 100 shows 50, 75, 87,
    // 93, 96, 98, 99, 100.
    if (d == 1 || d == -1) return target;
    return shown + d / 2;
}

int bestCounterStep(int shown, int target) {
    return shown < target ? counterStep(shown, target) : shown;
}

// Expects the table in descending order. A score equal to a held place is not entered; 250 into
// 300, 200, 100 gives 300, 250, 200.
bool enterBestScore(std::span<int, 3> table, int score) {
    if (score > table[0]) {
        table[2] = table[1];
        table[1] = table[0];
        table[0] = score;
        return true;
    }
    if (score < table[0] && score > table[1]) {
        table[2] = table[1];
        table[1] = score;
        return true;
    }
    if (score < table[1] && score > table[2]) {
        table[2] = score;
        return true;
    }
    return false;
}

float speedNumberScale(float distance, float k) {
    const float reach = 100 * k;
    if (distance < reach) {
        // At half the reach the scale is 0.875 * k, and at the full reach it meets the flat 0.5 *
        // k.
        const float f = distance / reach;
        return (1 - 0.5f * f * f) * k;
    }
    return 0.5f * k;
}

int nearestSpeedIndex(float stripX, float centreX, float k) {
    int best = 0;
    float bestDistance = std::fabs(centreX - (stripX + speedNumberX(0, k)));
    for (int i = 1; i < kSpeedNumbers; ++i) {
        const float d = std::fabs(centreX - (stripX + speedNumberX(i, k)));
        // The strict comparison gives a tie to the lower index.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}
