#include "modes/drag/QuarvosSprite.h"

#include "DragFixture.h"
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
        if (cell->tag() < 1) continue;
        const qe::Rect box = cell->boundingBox();
        sum += piece->nodeToParentTransform().apply({box.midX(), box.midY()});
        ++n;
    }
    return sum / static_cast<float>(n);
}

TEST_F(QuarvosSpriteTest, CreatesAnEmptyBoxOfCellsTwoUnitsApart) {
    QuarvosSprite* piece = QuarvosSprite::create();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->anchorPoint(), qe::Vec2(0, 0));
    EXPECT_EQ(piece->cells[0]->position(), qe::Vec2(0, 0));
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
    qe::TextureCache::instance().clear();
    EXPECT_EQ(QuarvosSprite::create(), nullptr);
    qe::setBackend(&backend);
}

TEST_F(QuarvosSpriteTest, RandomPieceShowsItsGridAndCopiesKeepOrientation) {
    std::srand(5);
    QuarvosSprite* tray = QuarvosSprite::create();
    QuarvosSprite* copy = QuarvosSprite::create();
    for (int draw = 0; draw < 40; ++draw) {
        tray->generate();
        copy->generate(tray);
        EXPECT_EQ(copy->shapeType, tray->shapeType);
        EXPECT_EQ(copy->grid, tray->grid);
        for (std::size_t i = 0; i < copy->cells.size(); ++i) {
            EXPECT_EQ(copy->cells[i]->tag(), tray->grid[i]);
            EXPECT_EQ(copy->cells[i]->texture()->name(),
                      "cellDragMode" + std::to_string(tray->grid[i]) + ".png");
        }
    }
    // The untrimmed pair stays in columns 1 and 2 through a copy.
    tray->shapeType = 1;
    tray->grid = drag::shapeGrid(1);
    copy->generate(tray);
    EXPECT_EQ(copy->grid, drag::shapeGrid(1));
}

TEST_F(QuarvosSpriteTest, RotateChangesTheGridOnlyUntilUpdate) {
    QuarvosSprite* piece = QuarvosSprite::create();
    piece->shapeType = 4;
    piece->grid = drag::shapeGrid(4);
    piece->update();
    piece->onRotate();
    EXPECT_EQ(piece->grid, drag::onRotate(drag::shapeGrid(4)));
    EXPECT_EQ(piece->cells[drag::boxIndex(4, 1)]->tag(), 7) << "cells wait for update";
    piece->update();
    EXPECT_EQ(piece->cells[drag::boxIndex(4, 1)]->tag(), 0);
    EXPECT_EQ(piece->cells[drag::boxIndex(2, 0)]->tag(), 7);

    // The untrimmed pair moves to column 0.
    piece->grid = drag::shapeGrid(1);
    piece->trim();
    EXPECT_EQ(piece->grid[drag::boxIndex(4, 0)], 1);
    EXPECT_EQ(piece->grid[drag::boxIndex(4, 2)], 0);
}

TEST_F(QuarvosSpriteTest, SetCenterPosCentresOccupiedCellsAtEveryScale) {
    QuarvosSprite* piece = QuarvosSprite::create();
    for (float scale : {1.0f, 0.5f, 0.375f}) {
        for (int s : {0, 1, 5, 8, 11}) {
            SCOPED_TRACE(std::to_string(scale) + " shape " + std::to_string(s));
            piece->shapeType = s;
            piece->grid = drag::shapeGrid(s);
            piece->update();
            piece->setScale(scale);
            piece->setCenterPos({320, 206});
            const qe::Vec2 centre = occupiedCentre(piece);
            EXPECT_NEAR(centre.x, 320, 1e-3);
            EXPECT_NEAR(centre.y, 206, 1e-3);
        }
    }
}

} // namespace
} // namespace dragtest
