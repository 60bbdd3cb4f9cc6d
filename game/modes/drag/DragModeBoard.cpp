/*
 * Adapts the tray board to the Drag mode. initBoard has to succeed before cellSize is set, and
 * cellsUnder and bottomRowReach measure cells[0], so neither works on a board without cells. The
 * overrides turn node positions and picture sizes into plain numbers and leave the arithmetic to
 * the functions in drag.
 */
#include "modes/drag/DragModeBoard.h"

#include "app/Create.h"

namespace {

// The effects' fixed offsets for 60 x 60 cell pictures: half a cell to a flash's centre, and a
// cell's centre from the board origin (border 4 + half a cell).
constexpr float kHalfCell = 30;
constexpr float kCentreOffset = 34;

} // namespace

DragModeBoard* DragModeBoard::create() {
    auto* board = new DragModeBoard();
    return finishCreate(board, board->init());
}

bool DragModeBoard::init() {
    if (!initBoard({.background = "bgDragMode.png",
                    .frame = "DragModeFrame",
                    .rows = drag::kBoardSide,
                    .cols = drag::kBoardSide,
                    .flashOffset = {kHalfCell, kHalfCell},
                    .soundBeforeFadeIn = false}))
        return false;
    cellSize = static_cast<int>(cells[0]->contentSize().width + drag::kCellGap);
    return true;
}

Point DragModeBoard::cellOrigin(int row, int col, float w, float h) const {
    return drag::boardCellOrigin(row, col, w, h);
}

tray::Rules DragModeBoard::rules() const {
    return drag::trayRules();
}

tray::ShadowCells DragModeBoard::cellsUnder(const tray::BoxGrid& grid,
                                            qe::Vec2 piecePosition) const {
    // The box's lower-left corner is in the parent's space, as piecePosition must be; the two are
    // compared there.
    const qe::Rect box = boundingBox();
    const qe::Size size = cells[0]->contentSize();
    return drag::cellsUnderPiece(grid, {piecePosition.x, piecePosition.y}, {box.minX(), box.minY()},
                                 scale(), size.width, size.height);
}

qe::Vec2 DragModeBoard::cellCentre(int row, int col) const {
    // With cellSize 62, column 3 gives 62 * 3 + 34 = 220, its left edge 190 plus 30. One pitch
    // serves both axes, so cell pictures must be square.
    return {static_cast<float>(cellSize * col) + kCentreOffset,
            static_cast<float>(cellSize * row) + kCentreOffset};
}

float DragModeBoard::bottomRowReach() const {
    const qe::Size size = cells[0]->contentSize();
    return drag::bottomRowReach(size.width, size.height);
}
