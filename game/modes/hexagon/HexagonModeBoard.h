#pragma once
// The Hexagon mode's board, "bgHexagonMode.png" with the frame "HexagonModeFrame": a 9 x 9 grid
// of hexagonal cells in offset rows (cell (r, c) at (70 c + 7, 60 r + 7), 35 more to the right
// in odd rows) of which the 20 corner cells are marked and hidden, leaving a hexagonal field of
// 61 cells with five on each side. Full rows and diagonals clear over 0.5..1.3 s after a
// placement, each cell once per full line through it (the end test still waits the tray's
// 1.5 s).
//
// The effect positions and hit boxes assume 70 x 80 cell pictures.

#include "modes/hexagon/HexagonRules.h"
#include "modes/tray/TrayBoard.h"

class HexagonModeBoard : public TrayBoard {
public:
    // Null when "bgHexagonMode.png" or a cell picture is missing.
    static HexagonModeBoard* create();

    tray::Rules rules() const override;
    tray::ShadowCells cellsUnder(const tray::BoxGrid& grid, qe::Vec2 piecePosition) const override;
    // Lower-left corner of cell (row, col) in board units.
    qe::Vec2 getPosWithRowAndCol(int row, int col) const;

private:
    HexagonModeBoard() = default;
    bool init();
    qe::Size cellPictureSize() const;
    Point cellOrigin(int row, int col, float w, float h) const override;
    qe::Vec2 cellCentre(int row, int col) const override;
    float bottomRowReach() const override;
};
