/*
 * Supplies the geometry that is more than a one-line formula: vector length, and the product,
 * inverse and bounding box of affine transforms.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace qe {

float Vec2::length() const {
    return std::hypot(x, y);
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    // A node scaled to nothing has no inverse; identity keeps callers away from infinities.
    if (det == 0) return identity();
    // Inverts the 2x2 part, then sends the negated translation through it. Scale 2 with tx 10
    // gives ia 0.5 and a translation of -5, so 16 maps back to 3.
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Affine::applyToRect(const Rect& r) const {
    // All four corners are needed, as a rotation can make any of them the outermost.
    const Vec2 corners[] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                            apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace qe
