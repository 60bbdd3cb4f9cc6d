#include "modes/classic/TetminosSprite.h"

#include "tests/game/app/GameFixture.h"

namespace classictest {
namespace {

using classic::BoxGrid;

class TetminosSpriteTest : public gametest::GameFixture {
protected:
    TetminosSprite* newPiece() {
        TetminosSprite* piece = TetminosSprite::create();
        layer->addChild(piece);
        return piece;
    }
    static BoxGrid shown(const TetminosSprite* piece) {
        BoxGrid g{};
        for (std::size_t i = 0; i < g.size(); ++i)
            g[i] = piece->cells[i]->tag();
        return g;
    }
    void SetUp() override {
        GameFixture::SetUp();
        layer = run<qe::Layer>(sceneWith(qe::Layer::create()));
    }
    qe::Layer* layer = nullptr;
};

TEST_F(TetminosSpriteTest, APreviewPassesOnItsExactOrientationAtTheSpawn) {
    g_nClock = 1;
    TetminosSprite* preview = newPiece();
    preview->generate();
    preview->onRotate();
    preview->update();
    TetminosSprite* falling = newPiece();
    falling->generate(preview);
    EXPECT_EQ(falling->shapeType, preview->shapeType);
    EXPECT_EQ(falling->grid, preview->grid);
    EXPECT_EQ(shown(falling), preview->grid);
    EXPECT_EQ(falling->cells[0]->texture()->name(),
              "cellClassicMode" + std::to_string(falling->grid[0]) + ".png");
    EXPECT_EQ(std::pair(falling->curCol, falling->curRow), std::pair(4, 17));
    EXPECT_EQ(std::pair(falling->nextCol, falling->nextRow), std::pair(4, 17));
}

TEST_F(TetminosSpriteTest, ProposalsChangeOnlyTheGridAndTheNextPlaceUntilCommitted) {
    TetminosSprite* piece = newPiece();
    piece->generate();
    piece->grid = classic::shapeGrid(3); // a T, which every turn changes
    piece->update();
    const BoxGrid before = piece->grid;
    piece->onRotate();
    EXPECT_EQ(piece->grid, classic::rotate(before, 0));
    EXPECT_EQ(shown(piece), before);

    piece->onLeft(); // starts afresh from the cells: the forgotten turn is undone
    EXPECT_EQ(piece->grid, before);
    EXPECT_EQ(piece->nextCol, 3);
    EXPECT_EQ(piece->curCol, 4);
    piece->onDown();
    EXPECT_EQ(std::pair(piece->nextCol, piece->nextRow), std::pair(4, 16));
    piece->update();
    EXPECT_EQ(std::pair(piece->curCol, piece->curRow), std::pair(4, 16));
    EXPECT_EQ(piece->position(), qe::Vec2()) << "update does not move the node";
    piece->move();
    seconds(0.1f);
    EXPECT_EQ(piece->position(), qe::Vec2(170, 650));
}

TEST_F(TetminosSpriteTest, MarkersTakeTheShapesColourAndFollowItsColumns) {
    TetminosSprite* piece = newPiece();
    for (qe::Sprite*& orbit : piece->orbits) {
        orbit = qe::Sprite::create("classic_orbit.png");
        orbit->setPosition(10, 10);
        orbit->setVisible(false);
        layer->addChild(orbit);
    }
    piece->shapeType = 1; // S: . X X over X X
    piece->grid = classic::shapeGrid(1);
    piece->nextCol = 2;
    piece->nextRow = 10;
    piece->update();
    piece->changeOrbit();
    EXPECT_EQ(piece->position(), qe::Vec2(90, 410));
    // Occupied cells in index order: (2, 0), (2, 1), (3, 1), (3, 2).
    const float xs[] = {90, 130, 130, 170};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(piece->orbits[k]->isVisible());
        EXPECT_EQ(piece->orbits[k]->position(), qe::Vec2(xs[k], 10));
        EXPECT_EQ(piece->orbits[k]->color(), (qe::Color3B{0, 222, 76}));
    }
    piece->onRight();
    piece->update();
    piece->move();
    seconds(0.05f);
    piece->updateOrbit(0);
    EXPECT_NEAR(piece->orbits[0]->positionX(), 110, 1.5f) << "half way through the move";
    seconds(0.05f);
    piece->updateOrbit(0);
    EXPECT_EQ(piece->orbits[3]->position(), qe::Vec2(210, 10));
}

TEST_F(TetminosSpriteTest, CentresItsOccupiedCellsAtItsScale) {
    TetminosSprite* piece = newPiece();
    piece->setScale(0.7f);
    piece->grid = classic::shapeGrid(4); // I: row 3, columns 0..3
    piece->update();
    piece->setCenterPos({70, 380});
    // Cells' centres average (80, 140) in piece units.
    EXPECT_FLOAT_EQ(piece->positionX(), 70 - 80 * 0.7f);
    EXPECT_FLOAT_EQ(piece->positionY(), 380 - 140 * 0.7f);
}

} // namespace
} // namespace classictest
