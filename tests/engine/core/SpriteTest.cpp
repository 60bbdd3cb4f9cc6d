/*
 * Checks how sprites get their textures and what they send to the device. Sprites created with the
 * same name share one cached texture, and a missing picture gives a placeholder whose name is
 * noted in the fixture's list. A picture stays on the device while the cache or a sprite holds its
 * texture, which the tests follow through livePictures.
 */
#include "engine/core/Sprite.h"

#include "DrawFixture.h"

namespace qe {
namespace {

using SpriteTest = testing::DrawFixture;

TEST_F(SpriteTest, LoadsPictureSizeAndSharesCachedTextures) {
    writePng("ball.png", 40, 30);
    Sprite* a = Sprite::create("ball.png");
    Sprite* b = Sprite::create("ball.png");
    EXPECT_EQ(a->contentSize(), Size(40, 30));
    EXPECT_EQ(a->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_FALSE(a->texture()->isPlaceholder());
    EXPECT_TRUE(missing.empty());
}

TEST_F(SpriteTest, MissingPictureGivesPlaceholderReportedOnce) {
    Sprite* a = Sprite::create("sprite-missing.png");
    Sprite* b = Sprite::create("sprite-missing.png");
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_TRUE(a->texture()->isPlaceholder());
    EXPECT_EQ(a->texture()->id(), device().placeholderPicture().id);
    EXPECT_EQ(a->contentSize(), Size(64, 64));
    EXPECT_EQ(b->texture(), a->texture());
    // Both sprites asked for the name, but the shared placeholder means a single report.
    EXPECT_EQ(missing, std::vector<std::string>{"sprite-missing.png"});
}

TEST_F(SpriteTest, WithoutBackendMissingIsADetachedPlaceholder) {
    setBackend(nullptr);
    Texture* t = TextureCache::instance().get("sprite-nobackend.png");
    EXPECT_TRUE(t->isPlaceholder());
    // With no backend there is no device picture to point at, so the id is 0, yet the placeholder
    // keeps its 64 x 64 size.
    EXPECT_EQ(t->id(), 0u);
    EXPECT_EQ(t->size(), Size(64, 64));
    EXPECT_EQ(missing, std::vector<std::string>{"sprite-nobackend.png"});
}

TEST_F(SpriteTest, ReplacingThePictureFollowsItsSizeAndFreesUnusedPictures) {
    writePng("small.png", 10, 10);
    writePng("wide.png", 50, 20);
    Sprite* s = Sprite::create("small.png");
    // The sprite needs a reference of the test's own before the drain, which drops the one left to
    // the pool.
    s->retain();
    AutoreleasePool::instance().drain();
    s->setTexture("wide.png");
    EXPECT_EQ(s->contentSize(), Size(50, 20));
    EXPECT_EQ(s->texture()->name(), "wide.png");
    // The cache still holds both pictures, though the sprite has moved on to wide.png.
    EXPECT_EQ(device().livePictures(), 2);

    // The cache lets go; the sprite still holds its current picture only.
    TextureCache::instance().clear();
    EXPECT_EQ(device().livePictures(), 1);
    s->release();
    EXPECT_EQ(device().livePictures(), 0);
}

TEST_F(SpriteTest, DrawsWholePictureTintedAndSkipsWhenTransparent) {
    device().setFakePicture("tile.png", {8, 4});
    Sprite* s = Sprite::create("tile.png");
    const Affine world{2, 0, 0, 2, 5, 6};
    device().beginFrame();
    s->draw(device(), world, 128, {10, 20, 30});
    s->draw(device(), world, 0, {10, 20, 30});
    device().endFrame();
    // Two draws but one call: opacity 0 sends nothing to the device. Opacity 128 ends up as the
    // alpha of the tint.
    ASSERT_EQ(device().lastFrame().size(), 1u);
    const auto& call = device().lastFrame()[0];
    EXPECT_EQ(call.picture, s->texture()->id());
    EXPECT_EQ(call.src, Rect(0, 0, 8, 4));
    EXPECT_EQ(call.size, Size(8, 4));
    EXPECT_EQ(call.color, (Color4B{10, 20, 30, 128}));
    EXPECT_EQ(call.world.tx, 5);
    EXPECT_EQ(call.blend, BlendMode::Alpha);
}

} // namespace
} // namespace qe
