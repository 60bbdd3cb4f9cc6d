#pragma once
// The Drag mode's 10 x 10 board, "bgDragMode.png" with the frame "DragModeFrame": cell (r, c)
// at ((w + 2) c + 4, (h + 2) r + 4) in board units for w x h cell pictures. Full rows and
// columns clear over 0.5..1.4 s after a placement (a crossing cell clears twice).
//
// The effect positions assume 60 x 60 cell pictures (centre = cellSize * index + 34).

#include "modes/drag/DragRules.h"
#include "modes/tray/TrayBoard.h"

class DragModeBoard : public TrayBoard {
public:
    // Null when "bgDragMode.png" or a cell picture is missing.
    static DragModeBoard* create();

    tray::Rules rules() const override;
    tray::ShadowCells cellsUnder(const tray::BoxGrid& grid, qe::Vec2 piecePosition) const override;

    // Grid pitch: the cell picture's width + 2, truncated.
    int cellSize = 0;

private:
    DragModeBoard() = default;
    bool init();
    Point cellOrigin(int row, int col, float w, float h) const override;
    qe::Vec2 cellCentre(int row, int col) const override;
    float bottomRowReach() const override;
};
