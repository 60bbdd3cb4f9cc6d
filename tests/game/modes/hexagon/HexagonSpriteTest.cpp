#include "modes/hexagon/HexagonSprite.h"

#include "HexagonFixture.h"
#include "engine/core/Texture.h"

#include <cstdlib>

namespace hexagontest {
namespace {

using HexagonSpriteTest = HexagonFixture;

TEST_F(HexagonSpriteTest, CellsSitInOffsetRows) {
    HexagonSprite* piece = HexagonSprite::create();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->anchorPoint(), qe::Vec2(0, 0));
    struct Case {
        int row, col;
        qe::Vec2 pos;
    };
    const Case cases[] = {
        {4, 0, {7, 247}}, {3, 0, {41, 187}}, {0, 0, {7, 7}}, {1, 4, {313, 67}}, {4, 3, {211, 247}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(piece->cells[tray::boxIndex(c.row, c.col)]->position(), c.pos);
        EXPECT_EQ(piece->getPosWithRowAndCol(c.row, c.col), c.pos);
    }
    for (const CellSprite* cell : piece->cells)
        EXPECT_EQ(cell->texture()->name(), "cellHexagonMode0.png");
}

TEST_F(HexagonSpriteTest, RandomPieceShowsTheTableShapeAndCopiesIt) {
    std::srand(2);
    HexagonSprite* tray = HexagonSprite::create();
    HexagonSprite* copy = HexagonSprite::create();
    bool sawShape22 = false;
    for (int draw = 0; draw < 80; ++draw) {
        tray->generate();
        EXPECT_EQ(tray->grid, hexagon::shapeGrid(tray->shapeType));
        copy->generate(tray);
        EXPECT_EQ(copy->shapeType, tray->shapeType);
        for (std::size_t i = 0; i < copy->cells.size(); ++i)
            EXPECT_EQ(copy->cells[i]->texture()->name(),
                      "cellHexagonMode" + std::to_string(tray->grid[i]) + ".png");
        sawShape22 = sawShape22 || tray->shapeType == 22;
    }
    EXPECT_TRUE(sawShape22) << "pick a seed that draws the line with a cell in row 1";
}

TEST_F(HexagonSpriteTest, CentresOnTheOccupiedCellsOnly) {
    HexagonSprite* piece = HexagonSprite::create();
    piece->setScale(0.5f);
    struct Case {
        int shape;
        qe::Vec2 centre; // of the occupied cells' boxes, in piece units
    };
    // Shape 21: its one cell (4, 0). Shape 24: four cells of row 4, columns 0..3.
    const Case cases[] = {{21, {7 + 35, 247 + 40}}, {24, {7 + 102 + 35, 247 + 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        piece->grid = hexagon::shapeGrid(c.shape);
        piece->update();
        piece->setCenterPos({300, 400});
        EXPECT_EQ(piece->position(), qe::Vec2(300, 400) - c.centre * 0.5f);
    }
}

} // namespace
} // namespace hexagontest
