#pragma once
// The piece box as the Drag and Hexagon tests read it: its occupied cells, the cell the fit test
// anchors a piece on, and the check of a mode's shape table.

#include "modes/tray/TrayRules.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace traytest {

using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

// The (row, col) of every occupied box cell.
inline Cells occupied(const tray::BoxGrid& g) {
    Cells cells;
    for (int i = 0; i < tray::kBoxCells; ++i)
        if (g[i] > 0) cells.insert({i / tray::kBoxSide, i % tray::kBoxSide});
    return cells;
}

// The column of the first occupied cell of the box's top row (row 4), where the fit test anchors
// a piece.
inline int topRowAnchor(const tray::BoxGrid& g) {
    int k0 = 0;
    while (g[tray::boxIndex(4, k0)] < 1)
        ++k0;
    return k0;
}

struct ShapeCase {
    int colour;
    Cells cells;
};

// Shape s of the table has exactly the cells of cases[s], all of its colour.
template <std::size_t N, class ShapeGrid, class ShapeColour>
void expectShapeTable(const ShapeCase (&cases)[N], ShapeGrid shapeGrid, ShapeColour shapeColour) {
    for (std::size_t s = 0; s < N; ++s) {
        SCOPED_TRACE(s);
        const tray::BoxGrid g = shapeGrid(static_cast<int>(s));
        EXPECT_EQ(occupied(g), cases[s].cells);
        EXPECT_EQ(shapeColour(static_cast<int>(s)), cases[s].colour);
        for (int v : g)
            EXPECT_TRUE(v == 0 || v == cases[s].colour);
    }
}

} // namespace traytest
