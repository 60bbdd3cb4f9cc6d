#pragma once
// How a node's rectangle lands on the screen when it can be drawn as one rectangle copy: a
// scale, a rotation and mirror flips, with no shear. SDL's copy calls turn such draws into fast
// rectangle blits; anything sheared has to go through triangles, which are many times slower
// in the software rasteriser.

#include "engine/core/Geometry.h"

#include <optional>

namespace qe::sdl {

struct CopyPlacement {
    // The destination rectangle before rotation, in screen pixels (origin top-left, y down).
    float x = 0, y = 0, width = 0, height = 0;
    // Clockwise on the screen, about the rectangle's centre.
    double angle = 0;
    // Mirror the picture inside the rectangle before rotating.
    bool flipHorizontal = false, flipVertical = false;
};

// The placement of the rectangle (0, 0)..(size) under `world` (y up) on a screen of the given
// height, or nullopt if the transform shears (the columns of its matrix are not orthogonal).
std::optional<CopyPlacement> placeForCopy(const Affine& world, Size size, float screenHeight);

// An upright copy: whole source texels (x, y, width, height; y down) stretched over a
// destination rectangle in screen pixels (origin top-left, y down).
struct StretchedCopy {
    int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
    float x = 0, y = 0, width = 0, height = 0;
};

// Cuts a stretched copy that reaches past the screen (0, 0)..(screenWidth, screenHeight) down
// to the source texels that show, over the part of the destination on the screen (edges
// included); a copy drawn at its own size, or wholly on the screen, is left as it is. SDL's
// software renderer makes a temporary surface for every scaled copy it has to clip itself.
// The cut keeps whole texels, so the texels at a cut edge may be stretched by a fraction of a
// pixel more or less than the rest. False when nothing of the copy is on the screen.
bool clipStretchedCopy(StretchedCopy& copy, float screenWidth, float screenHeight);

} // namespace qe::sdl
