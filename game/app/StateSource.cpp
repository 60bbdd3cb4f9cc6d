/*
 * Copies the shared globals into one JSON object keyed by their names. The best scores become a
 * flat array in table order, and later changes to the game do not reach an object already
 * returned.
 */
#include "app/StateSource.h"

#include "app/Globals.h"

#include <iterator>
#include <vector>

nlohmann::json globalsState() {
    return {{"g_nEnterMode", g_nEnterMode},
            {"g_nMode", g_nMode},
            {"g_nClock", g_nClock},
            {"g_nSpeed", g_nSpeed},
            {"g_bMusic", g_bMusic},
            {"g_bSound", g_bSound},
            {"g_nScore", g_nScore},
            {"g_nLevel", g_nLevel},
            {"g_nGoalScore", g_nGoalScore},
            {"g_nRemainCount", g_nRemainCount},
            {"g_nGainScore", g_nGainScore},
            {"g_nGainCube", g_nGainCube},
            {"kxv_guide", kxv_guide},
            {"g_aBestScore", std::vector<int>(std::begin(g_aBestScore), std::end(g_aBestScore))}};
}
