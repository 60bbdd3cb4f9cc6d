#include "engine/sdl/CopyPlacement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qe::sdl {

namespace {

// Below this, an angle in degrees counts as none (float noise of a 0 or 180 rotation).
constexpr double kAngleEpsilon = 1e-3;

} // namespace

std::optional<CopyPlacement> placeForCopy(const Affine& world, Size size, float screenHeight) {
    if (world.b == 0 && world.c == 0) {
        // Upright, maybe mirrored: what the general case below gives, without its square roots
        // and arc tangent (the common case by far).
        CopyPlacement p;
        const Vec2 centre = world.apply({size.width / 2, size.height / 2});
        p.width = std::fabs(world.a) * size.width;
        p.height = std::fabs(world.d) * size.height;
        p.x = centre.x - p.width / 2;
        p.y = (screenHeight - centre.y) - p.height / 2;
        if (world.a == 0 || world.d == 0) return p;
        // A negative x scale is a half turn of a picture mirrored upside down.
        p.flipVertical = (world.a * world.d < 0) != (world.a < 0);
        p.flipHorizontal = world.a < 0;
        return p;
    }
    // The images of the local x and y axes.
    const float xLength = std::hypot(world.a, world.b);
    const float yLength = std::hypot(world.c, world.d);
    const float dot = world.a * world.c + world.b * world.d;
    if (std::fabs(dot) > 1e-4f * xLength * yLength) return std::nullopt;

    CopyPlacement p;
    const Vec2 centre = world.apply({size.width / 2, size.height / 2});
    p.width = xLength * size.width;
    p.height = yLength * size.height;
    p.x = centre.x - p.width / 2;
    p.y = (screenHeight - centre.y) - p.height / 2;
    if (xLength == 0 || yLength == 0) return p; // nothing visible; still no shear

    // World angles run counter-clockwise with y up; on the screen (y down) that is clockwise
    // with the sign flipped.
    double angle = -std::atan2(world.b, world.a) * 180 / std::numbers::pi;
    // A negative determinant mirrors the local y axis.
    p.flipVertical = world.a * world.d - world.b * world.c < 0;
    // A half turn is the same as mirroring both ways, which the copy call does without rotating.
    if (std::fabs(std::fabs(angle) - 180) < kAngleEpsilon) {
        angle = 0;
        p.flipHorizontal = true;
        p.flipVertical = !p.flipVertical;
    }
    p.angle = std::fabs(angle) < kAngleEpsilon ? 0 : angle;
    return p;
}

namespace {

// One axis of clipStretchedCopy: the texel run [src, src + srcLength) over [at, at + length),
// cut to [0, screen]; false when none of it is on the screen.
bool clipAxis(int& src, int& srcLength, float& at, float& length, float screen) {
    const float from = std::max(at, 0.0f), to = std::min(at + length, screen);
    if (to <= from) return false;
    if (from == at && to == at + length) return true;
    const float perTexel = length / static_cast<float>(srcLength);
    // The texels any part of which lands on the screen.
    const int first =
        std::clamp(static_cast<int>(std::floor((from - at) / perTexel)), 0, srcLength);
    const int last = std::clamp(static_cast<int>(std::ceil((to - at) / perTexel)), 0, srcLength);
    if (last <= first) return false;
    src += first;
    srcLength = last - first;
    at = from;
    length = to - from;
    return true;
}

} // namespace

bool clipStretchedCopy(StretchedCopy& copy, float screenWidth, float screenHeight) {
    if (copy.srcWidth <= 0 || copy.srcHeight <= 0) return false;
    if (copy.width == static_cast<float>(copy.srcWidth) &&
        copy.height == static_cast<float>(copy.srcHeight))
        return copy.x < screenWidth && copy.y < screenHeight && copy.x + copy.width > 0 &&
               copy.y + copy.height > 0;
    return clipAxis(copy.srcX, copy.srcWidth, copy.x, copy.width, screenWidth) &&
           clipAxis(copy.srcY, copy.srcHeight, copy.y, copy.height, screenHeight);
}

} // namespace qe::sdl
