/*
 * Checks how a board cell picks its picture, changes it and leaves its parent. Creation reads
 * g_nEnterMode to fix the picture family; update(n) then shows picture n of that family and stores
 * n as the tag. The fixture registers fake pictures with the null backend, so the cells need no
 * image files, and its layer plays the part of the board.
 */
#include "app/CellSprite.h"

#include "engine/core/Texture.h"
#include "tests/game/app/GameFixture.h"

namespace gametest {
namespace {

class CellSpriteTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const char* family : {"cellClassicMode", "cellDragMode", "cellHexagonMode"})
            for (int n = 0; n < 25; ++n)
                backend.nullRender().setFakePicture(family + std::to_string(n) + ".png", {60, 60});
    }
    // A cell as a board holds it: a child of the layer.
    CellSprite* boardCell() {
        CellSprite* cell = CellSprite::create();
        layer->addChild(cell);
        return cell;
    }
    static std::string picture(const CellSprite* cell) { return cell->texture()->name(); }

    // Built before SetUp runs. The extra reference keeps the layer alive when the pool is drained,
    // until the destructor releases it after TearDown.
    qe::Layer* layer = [] {
        qe::Layer* l = qe::Layer::create();
        l->retain();
        return l;
    }();
    ~CellSpriteTest() override { layer->release(); }
};

TEST_F(CellSpriteTest, FamilyFollowsTheModeAtCreation) {
    // Modes 1 to 3 share one family, and 5 gets the same one as 0.
    const struct {
        int mode;
        const char* prefix;
    } cases[] = {{0, "cellClassicMode"}, {1, "cellDragMode"},    {2, "cellDragMode"},
                 {3, "cellDragMode"},    {4, "cellHexagonMode"}, {5, "cellClassicMode"}};
    for (const auto& c : cases) {
        g_nEnterMode = c.mode;
        CellSprite* cell = boardCell();
        ASSERT_NE(cell, nullptr) << c.mode;
        EXPECT_STREQ(cell->prefix, c.prefix);
        EXPECT_EQ(picture(cell), std::string(c.prefix) + "0.png");
        EXPECT_EQ(cell->tag(), 0);
        EXPECT_EQ(cell->anchorPoint(), qe::Vec2(0, 0));
        cell->discard();
    }
}

TEST_F(CellSpriteTest, UpdateShowsTheColourAndKeepsItInTheTag) {
    g_nEnterMode = 2;
    CellSprite* cell = boardCell();
    g_nEnterMode = 4; // the family chosen at creation stays
    cell->update(5);
    EXPECT_EQ(cell->tag(), 5);
    EXPECT_EQ(picture(cell), "cellDragMode5.png");
    cell->update(0);
    EXPECT_EQ(cell->tag(), 0);
    EXPECT_EQ(picture(cell), "cellDragMode0.png");
    cell->discard();
}

TEST_F(CellSpriteTest, DiscardGivesBackTheParentsReferenceAndNoOther) {
    const qe::RefPtr<CellSprite> cell = boardCell();
    // Drops the pool's pending reference from creation; otherwise the counts of 2 and then 1 would
    // come out one too high.
    qe::AutoreleasePool::instance().drain();
    EXPECT_EQ(cell->referenceCount(), 2u); // the layer's and the test's
    cell->discard();
    EXPECT_TRUE(layer->children().empty());
    EXPECT_EQ(cell->parent(), nullptr);
    EXPECT_EQ(cell->referenceCount(), 1u);
}

TEST_F(CellSpriteTest, MissingColourZeroPictureGivesNoCell) {
    qe::NullBackend bare; // no fake pictures, and the asset folder is empty
    qe::setBackend(&bare);
    qe::Assets::setRoot(folder.path());
    // EXPECT, not ASSERT: after a failure the test must still go on to put the global backend back
    // before the local one is destroyed.
    EXPECT_EQ(CellSprite::create(), nullptr);
    qe::TextureCache::instance().clear(); // its pictures belong to `bare`
    qe::setBackend(&backend);
}

} // namespace
} // namespace gametest
