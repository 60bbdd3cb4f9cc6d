/*
 * Checks that layers and scenes cover the visible area from the origin, and that a coloured layer
 * turns its four-part colour into a node colour plus opacity. The draw test visits the layer by
 * hand with a null device and reads back the recorded call.
 */
#include "engine/core/Layer.h"

#include "CoreFixture.h"
#include "engine/core/AutoreleasePool.h"

namespace qe {
namespace {

TEST(LayerTest, FillsTheVisibleSizeFromTheOrigin) {
    for (Node* n : {static_cast<Node*>(Layer::create()), static_cast<Node*>(Scene::create()),
                    static_cast<Node*>(LayerColor::create({1, 2, 3, 4}))}) {
        EXPECT_EQ(n->contentSize(), Director::instance().visibleSize());
        EXPECT_EQ(n->anchorPoint(), Vec2(0, 0));
        EXPECT_EQ(n->position(), Vec2(0, 0));
    }
    AutoreleasePool::instance().drain();
}

TEST(LayerColorTest, DrawsItsColourWithOpacityAsAlpha) {
    // The RefPtr keeps the layer alive through the drain at the end of the test.
    RefPtr<LayerColor> layer(LayerColor::create({10, 20, 30, 40}, 100, 50));
    EXPECT_EQ(layer->opacity(), 40);
    EXPECT_EQ(layer->color(), (Color3B{10, 20, 30}));
    EXPECT_EQ(layer->contentSize(), Size(100, 50));
    // The new opacity replaces the alpha of 40 given at creation, so the recorded colour ends in
    // 200.
    layer->setOpacity(200);
    layer->setPosition(5, 6);
    NullRenderDevice device;
    device.beginFrame();
    layer->visit(device, Affine::identity(), 255, Color3B::white());
    device.endFrame();
    ASSERT_EQ(device.lastFrame().size(), 1u);
    const auto& call = device.lastFrame()[0];
    EXPECT_EQ(call.color, (Color4B{10, 20, 30, 200}));
    EXPECT_EQ(call.size, Size(100, 50));
    EXPECT_EQ(call.world.apply({0, 0}), Vec2(5, 6));
    AutoreleasePool::instance().drain();
}

} // namespace
} // namespace qe
