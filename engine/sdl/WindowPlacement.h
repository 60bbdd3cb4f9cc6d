#pragma once
// Where the game's window goes on the desktop: the remembered placement, the size that fits a
// display's usable area with the window's decorations, and the smallest size allowed. Plain
// values (pixels, the desktop's coordinates), so the rules are tested without a display.

#include "engine/core/Geometry.h"

#include <vector>

namespace qe::sdl {

struct WindowPlacement {
    // Outside full screen: the top-left corner of the window's frame (where a window manager
    // puts a new window that asks for a position) and the size of its inside.
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The decorations the window manager puts around the window, in pixels.
struct Decorations {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The smallest window: a phone's proportions at a size where the buttons can still be hit.
inline constexpr int kMinimumWindowWidth = 180, kMinimumWindowHeight = 320;

// The largest size of the design's aspect ratio (640:1136) whose window fits the usable area
// together with its decorations, never below the minimum.
Size fitWithDecorations(const ScreenRect& usable, const Decorations& decorations);

// The largest whole-pixel size that fits in bounds with proportions (width : height) from the
// tallest phones' 9:21 to an upright tablet's 3:4, the range the game lays out to in a page:
// bounds themselves when theirs are in that range, else the nearest end of it.
Size fitPortrait(Size bounds);

// Whether a remembered placement can be used again: its top-left corner inside one of the usable
// areas (displays come and go), its size at least the minimum and no larger than that area.
bool placementFits(const WindowPlacement& placement, const std::vector<ScreenRect>& usableAreas);

} // namespace qe::sdl
