/*
 * Checks when the texture cache lets pictures go: those a node holds stay, and unused ones stay
 * only within the budget, the last asked for first. The results are read from the device's live
 * pictures and the cache's byte count.
 */
#include "engine/core/Texture.h"

#include "DrawFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

namespace qe {
namespace {

class TextureCacheTest : public testing::DrawFixture {
protected:
    void TearDown() override {
        // The cache is shared by the whole process, so a small budget left behind would change
        // what later tests keep.
        TextureCache::instance().setUnusedBudget(TextureCache::kDefaultUnusedBudget);
        DrawFixture::TearDown();
    }
    TextureCache& cache = TextureCache::instance();
};

TEST_F(TextureCacheTest, TrimKeepsWhatIsHeldAndTheLastAskedWithinTheBudget) {
    // Four pictures of 10 x 10 (400 bytes each); a sprite holds the first.
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        device().setFakePicture(name, {10, 10});
    RefPtr<Sprite> held(Sprite::create("a.png"));
    for (const char* name : {"b.png", "c.png", "d.png"})
        cache.get(name);
    const std::uint32_t b = cache.get("b.png")->id(); // asked again: now the most recent
    EXPECT_EQ(cache.bytes(), 1600u);

    cache.setUnusedBudget(400);
    // Of the unused b, c and d, 400 bytes hold just one, and b was asked for last. With the held a
    // that leaves 2 x 400 = 800.
    cache.trim();
    EXPECT_EQ(device().livePictures(), 2) << "the held one and the last asked for";
    EXPECT_EQ(cache.bytes(), 800u);
    EXPECT_EQ(cache.get("b.png")->id(), b) << "kept, not loaded again";
    EXPECT_EQ(cache.get("a.png"), held->texture());

    cache.setUnusedBudget(0);
    cache.trim();
    EXPECT_EQ(device().livePictures(), 1) << "only what a node holds";
    EXPECT_NE(cache.get("b.png"), nullptr) << "a released picture loads again";
    EXPECT_EQ(device().livePictures(), 2);
    EXPECT_TRUE(missing.empty());
}

TEST_F(TextureCacheTest, TheScreenThatWentLeavesItsPicturesToTheBudget) {
    device().setFakePicture("title.png", {10, 10});
    device().setFakePicture("game.png", {10, 10});
    // With no budget, title.png can stay only while its scene lives, so the fall from 2 to 1 shows
    // that the director's tick trims without a call here.
    cache.setUnusedBudget(0);
    Director& director = Director::instance();
    Scene* title = Scene::create();
    title->addChild(Sprite::create("title.png"));
    director.runWithScene(title);
    director.tick(1.0f / 60);
    Scene* game = Scene::create();
    game->addChild(Sprite::create("game.png"));
    director.replaceScene(game);
    EXPECT_EQ(device().livePictures(), 2) << "the title is freed at the end of the frame";
    director.tick(1.0f / 60);
    EXPECT_EQ(device().livePictures(), 1);
    EXPECT_EQ(cache.bytes(), 400u);
}

} // namespace
} // namespace qe
