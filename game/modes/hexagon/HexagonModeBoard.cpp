/*
 * Connects the tray board to the hexagon rules: places, hits and fits are worked out by functions
 * of the hexagon namespace, which get the picture size from here. That size is read from the first
 * cell, so init() must have succeeded before rules() or cellsUnder() is called.
 */
#include "modes/hexagon/HexagonModeBoard.h"

#include "app/Create.h"

namespace {

// From a cell's lower-left corner to the centre of its effects: ((70 - 2) / 2, (80 - 2) / 2).
constexpr qe::Vec2 kEffectOffset{(hexagon::kCellWidth - 2) / 2, (hexagon::kCellHeight - 2) / 2};

} // namespace

HexagonModeBoard* HexagonModeBoard::create() {
    auto* board = new HexagonModeBoard();
    return finishCreate(board, board->init());
}

bool HexagonModeBoard::init() {
    if (!initBoard({.background = "bgHexagonMode.png",
                    .frame = "HexagonModeFrame",
                    .rows = hexagon::kBoardSide,
                    .cols = hexagon::kBoardSide,
                    .flashOffset = kEffectOffset,
                    .soundBeforeFadeIn = true}))
        return false;
    // Marked cells are hidden rather than left out, so index row * 9 + col holds for the whole
    // grid. initBoard has to fill cells first.
    for (int i = 0; i < hexagon::kBoardCells; ++i)
        if (hexagon::isMarked(i / hexagon::kBoardSide, i % hexagon::kBoardSide))
            cells[static_cast<std::size_t>(i)]->setVisible(false);
    return true;
}

// The spacing is fixed whatever the cell pictures' size: they are made to interlock at it.
Point HexagonModeBoard::cellOrigin(int row, int col, float, float) const {
    return hexagon::boardCellOrigin(row, col);
}

qe::Vec2 HexagonModeBoard::getPosWithRowAndCol(int row, int col) const {
    const Point p = hexagon::boardCellOrigin(row, col);
    return {p.x, p.y};
}

qe::Size HexagonModeBoard::cellPictureSize() const {
    // Cell (0, 0) is one of the hidden corners, but its picture size still stands for all cells.
    return cells[0]->contentSize();
}

tray::Rules HexagonModeBoard::rules() const {
    const qe::Size size = cellPictureSize();
    return hexagon::trayRules(size.width, size.height);
}

tray::ShadowCells HexagonModeBoard::cellsUnder(const tray::BoxGrid& grid,
                                               qe::Vec2 piecePosition) const {
    // The box's corner and the scale serve to convert the piece's position, given outside the
    // board's units, into board units.
    const qe::Rect box = boundingBox();
    const qe::Size size = cellPictureSize();
    return hexagon::cellsUnderPiece(grid, {piecePosition.x, piecePosition.y},
                                    {box.minX(), box.minY()}, scale(), size.width, size.height);
}

qe::Vec2 HexagonModeBoard::cellCentre(int row, int col) const {
    return getPosWithRowAndCol(row, col) + kEffectOffset;
}

float HexagonModeBoard::bottomRowReach() const {
    return hexagon::bottomRowReach(cellPictureSize().height);
}
