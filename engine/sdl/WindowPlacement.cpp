/*
 * Pure arithmetic on the values passed in: fitted sizes are rounded down, so rounding cannot push
 * them past their bounds.
 */
#include "engine/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace qe::sdl {

namespace {

constexpr Size kDesignSize{640, 1136};

} // namespace

Size fitWithDecorations(const ScreenRect& usable, const Decorations& decorations) {
    const float w = static_cast<float>(usable.width - decorations.left - decorations.right);
    const float h = static_cast<float>(usable.height - decorations.top - decorations.bottom);
    // The tighter side decides: 1280x600 with a top decoration of 32 gives min(2, 0.5), so
    // 320x568.
    const float scale = std::min(w / kDesignSize.width, h / kDesignSize.height);
    // The minimum wins even over a usable area too small for it.
    return {std::max(std::floor(kDesignSize.width * scale), float{kMinimumWindowWidth}),
            std::max(std::floor(kDesignSize.height * scale), float{kMinimumWindowHeight})};
}

Size fitPortrait(Size bounds) {
    // Compared as products, so that a size exactly at an end stays in the range.
    const float w = std::floor(bounds.width), h = std::floor(bounds.height);
    // Too wide, so the height stays: 1000x800 becomes 600x800.
    if (w * 4 > h * 3) return {std::floor(h * 3 / 4), h};
    // Too tall, so the width stays: 300x900 becomes 300x700.
    if (w * 21 < h * 9) return {w, std::floor(w * 21 / 9)};
    return {w, h};
}

bool placementFits(const WindowPlacement& placement, const std::vector<ScreenRect>& usableAreas) {
    if (placement.width < kMinimumWindowWidth || placement.height < kMinimumWindowHeight)
        return false;
    // Only the corner's position is tested, so the window may extend past the area; with no areas
    // the answer is false.
    return std::any_of(usableAreas.begin(), usableAreas.end(), [&](const ScreenRect& a) {
        return placement.x >= a.x && placement.x < a.x + a.width && placement.y >= a.y &&
               placement.y < a.y + a.height && placement.width <= a.width &&
               placement.height <= a.height;
    });
}

} // namespace qe::sdl
