/*
 * Checks the sprite that shows a piece as a box of cell sprites: its layout, its failure without a
 * picture, the change from one piece to the next, and its centring at several scales. Shapes and
 * random pieces come from the drag rules, and the fixture supplies the backend that the textures
 * load from.
 */
#include "modes/drag/QuarvosSprite.h"

#include "DragFixture.h"
#include "app/Random.h"
#include "engine/core/Texture.h"

#include <cstdlib>

namespace dragtest {
namespace {

using QuarvosSpriteTest = DragFixture;

// Where the centre of the piece's occupied cells lies in its parent's space.
qe::Vec2 occupiedCentre(const QuarvosSprite* piece) {
    qe::Vec2 sum;
    int n = 0;
    for (const CellSprite* cell : piece->cells) {
        // The tag holds the cell's value, and below 1 the cell is empty.
        if (cell->tag() < 1) continue;
        const qe::Rect box = cell->boundingBox();
        // The cell's box is in the piece's own space; the transform adds the piece's position and
        // scale.
        sum += piece->nodeToParentTransform().apply({box.midX(), box.midY()});
        ++n;
    }
    // This is the mean of the cell centres, not the middle of their bounding box. The piece needs
    // at least one occupied cell, or this divides by zero.
    return sum / static_cast<float>(n);
}

TEST_F(QuarvosSpriteTest, CreatesAnEmptyBoxOfCellsTwoUnitsApart) {
    QuarvosSprite* piece = QuarvosSprite::create();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->anchorPoint(), qe::Vec2(0, 0));
    EXPECT_EQ(piece->cells[0]->position(), qe::Vec2(0, 0));
    // Cells are 60 wide with gaps of 2: 3 * 62 = 186 and 4 * 62 = 248.
    EXPECT_EQ(piece->cells[drag::boxIndex(4, 3)]->position(), qe::Vec2(186, 248));
    for (const CellSprite* cell : piece->cells) {
        EXPECT_EQ(cell->tag(), 0);
        EXPECT_EQ(cell->parent(), piece);
        EXPECT_EQ(cell->texture()->name(), "cellDragMode0.png");
    }
}

TEST_F(QuarvosSpriteTest, FailsWithoutItsPicture) {
    // Fakes match by name ending, so a missing piece picture is simulated by a fresh backend.
    qe::NullBackend bare;
    qe::setBackend(&bare);
    // Pictures already in the cache would otherwise hide that the bare backend has none.
    qe::TextureCache::instance().clear();
    EXPECT_EQ(QuarvosSprite::create(), nullptr);
    // The bare backend dies with this test, so the fixture's one must be back in place before it
    // ends.
    qe::setBackend(&backend);
}

TEST_F(QuarvosSpriteTest, ShowsEachPieceInPlaceOfTheLast) {
    launchRng() = Rng(5);
    QuarvosSprite* piece = QuarvosSprite::create();
    for (int draw = 0; draw < 40; ++draw) {
        const drag::Piece shown = drag::randomPiece();
        piece->show(shown.grid);
        // Empty cells are compared too: a cell the last piece filled must go back to picture 0.
        for (std::size_t i = 0; i < piece->cells.size(); ++i)
            EXPECT_EQ(piece->cells[i]->texture()->name(),
                      "cellDragMode" + std::to_string(shown.grid[i]) + ".png");
    }
}

TEST_F(QuarvosSpriteTest, SetCenterPosCentresOccupiedCellsAtEveryScale) {
    QuarvosSprite* piece = QuarvosSprite::create();
    for (float scale : {1.0f, 0.5f, 0.375f}) {
        for (int s : {0, 1, 5, 8, 11}) {
            SCOPED_TRACE(std::to_string(scale) + " shape " + std::to_string(s));
            piece->show(drag::shapeGrid(s));
            // The scale is set before centring, so the position has to allow for it.
            piece->setScale(scale);
            piece->setCenterPos({320, 206}, drag::shapeGrid(s));
            const qe::Vec2 centre = occupiedCentre(piece);
            EXPECT_NEAR(centre.x, 320, 1e-3);
            EXPECT_NEAR(centre.y, 206, 1e-3);
        }
    }
}

} // namespace
} // namespace dragtest
