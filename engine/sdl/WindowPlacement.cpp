/*
 * Works out a window size from a display's usable area and checks a remembered placement against
 * the current displays, by plain arithmetic that keeps no state.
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
    // The tighter axis decides: a 1280x600 area with a 32-pixel title bar leaves 1280x568, so the
    // scale is min(2, 0.5) and the result 320x568.
    const float scale = std::min(w / kDesignSize.width, h / kDesignSize.height);
    return {std::max(std::floor(kDesignSize.width * scale), float{kMinimumWindowWidth}),
            std::max(std::floor(kDesignSize.height * scale), float{kMinimumWindowHeight})};
}

bool placementFits(const WindowPlacement& placement, const std::vector<ScreenRect>& usableAreas) {
    if (placement.width < kMinimumWindowWidth || placement.height < kMinimumWindowHeight)
        return false;
    return std::any_of(usableAreas.begin(), usableAreas.end(), [&](const ScreenRect& a) {
        // Right and bottom edges are exclusive, and size and corner must suit the same area; an
        // empty list gives false.
        return placement.x >= a.x && placement.x < a.x + a.width && placement.y >= a.y &&
               placement.y < a.y + a.height && placement.width <= a.width &&
               placement.height <= a.height;
    });
}

} // namespace qe::sdl
