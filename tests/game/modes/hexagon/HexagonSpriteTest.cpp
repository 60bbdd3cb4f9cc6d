/*
 * Checks a hexagon piece made of cell sprites: where each cell sits, which texture it shows for a
 * shape's grid, and how the piece is placed around its occupied cells. Shapes come from the
 * hexagon table, and a grid value picks the numbered cell texture.
 */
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
    // Columns are 68 apart, rows 60 apart, and odd rows shift right by 34: cell (1, 4) is at x = 7
    // + 34 + 4 * 68 = 313, y = 7 + 60 = 67.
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

TEST_F(HexagonSpriteTest, ShowsTheTableShapes) {
    HexagonSprite* piece = HexagonSprite::create();
    for (int shape = 0; shape < hexagon::kShapeCount; ++shape) {
        SCOPED_TRACE(shape);
        const tray::BoxGrid grid = hexagon::shapeGrid(shape);
        // One piece shows the shapes in turn, so a texture left over from the previous shape fails
        // here.
        piece->show(grid);
        for (std::size_t i = 0; i < piece->cells.size(); ++i)
            EXPECT_EQ(piece->cells[i]->texture()->name(),
                      "cellHexagonMode" + std::to_string(grid[i]) + ".png");
    }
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
        piece->show(hexagon::shapeGrid(c.shape));
        piece->setCenterPos({300, 400}, hexagon::shapeGrid(c.shape));
        // The offset is scaled with the piece: for shape 24 the centre (144, 287) halves to (72,
        // 143.5), giving position (228, 256.5).
        EXPECT_EQ(piece->position(), qe::Vec2(300, 400) - c.centre * 0.5f);
    }
}

} // namespace
} // namespace hexagontest
