#pragma once
// The drawing calls that nodes make. A backend implements them; the null backend counts them.
//
// Every call draws the rectangle (0, 0)..(size) of a node's own space, mapped to the screen by
// `world` (node-to-world, world in visible-size units with y up). Colours are straight (not
// premultiplied) alpha.

#include "engine/core/Geometry.h"

#include <cstdint>

namespace qe {

enum class BlendMode { Alpha, Additive };

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the part `src` of a picture (in the picture's pixels, origin at its bottom-left)
    // stretched over the rectangle, multiplied by tint (alpha = opacity).
    virtual void drawPicture(std::uint32_t picture, const Rect& src, const Affine& world, Size size,
                             Color4B tint, BlendMode blend) = 0;
    virtual void fillRect(const Affine& world, Size size, Color4B color) = 0;
};

} // namespace qe
