#pragma once
// Layers: full-screen container nodes. A layer is created with the visible size as content
// size, anchor (0, 0) and position (0, 0), so its own space is screen space.

#include "engine/core/Node.h"

namespace qe {

class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer();
};

// A layer filled with one colour (alpha included); its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color, float width, float height);
    static LayerColor* create(Color4B color);
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    LayerColor(Color4B color, Size size);
};

} // namespace qe
