#include "engine/core/PictureSet.h"

#include <algorithm>
#include <cmath>

namespace qe {

namespace {

int g_pictureSet = 1;

} // namespace

int pictureSetFor(float drawnScale) {
    // Scales that are whole numbers only by float rounding (1280 / 640 computed as 2.0000002)
    // still take that set, not the next one up.
    constexpr float kSlack = 1e-4f;
    if (!(drawnScale > 1 + kSlack)) return 1; // also not a number
    if (drawnScale > kLargestPictureSet) return kLargestPictureSet;
    return static_cast<int>(std::ceil(drawnScale - kSlack));
}

void setPictureSet(int scale) {
    g_pictureSet = std::clamp(scale, 1, kLargestPictureSet);
}

int pictureSet() {
    return g_pictureSet;
}

std::string pictureSetName(const std::string& fileName, int scale) {
    return scale <= 1 ? fileName : std::to_string(scale) + "x/" + fileName;
}

} // namespace qe
