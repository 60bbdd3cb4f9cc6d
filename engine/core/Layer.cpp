/*
 * Gives layers their size at construction and draws the coloured ones as a single filled
 * rectangle.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/core/detail/Create.h"

namespace qe {

Layer::Layer() {
    setContentSize(Director::instance().visibleSize());
}

Layer* Layer::create() {
    return detail::autoreleased(new Layer);
}

LayerColor::LayerColor(Color4B color, Size size) {
    // Replaces the visible size that the Layer constructor has just set.
    setContentSize(size);
    setColor({color.r, color.g, color.b});
    // Alpha is kept as node opacity, since the node colour is set without one; draw takes its
    // alpha from the opacity argument.
    setOpacity(color.a);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return detail::autoreleased(new LayerColor(color, {width, height}));
}

LayerColor* LayerColor::create(Color4B color) {
    return detail::autoreleased(new LayerColor(color, Director::instance().visibleSize()));
}

void LayerColor::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity,
                      Color3B color) {
    renderer.fillRect(world, contentSize(), {color.r, color.g, color.b, opacity});
}

} // namespace qe
