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
    for (CellSprite* cell : cells) {
        if (!hexagon::isMarked(cell->row, cell->col)) continue;
        cell->marked = true;
        cell->setVisible(false);
    }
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
    return cells[0]->contentSize();
}

hexagon::BoardGrid HexagonModeBoard::values() const {
    hexagon::BoardGrid v{};
    readValues(v);
    return v;
}

CellSprite* HexagonModeBoard::getCellWithPos(qe::Vec2 point) const {
    const qe::Size size = cellPictureSize();
    const std::optional<int> index =
        hexagon::cellBoxAt({point.x, point.y}, size.width, size.height);
    if (!index) return nullptr;
    CellSprite* cell = cells[static_cast<std::size_t>(*index)];
    return cell->marked ? nullptr : cell;
}

std::vector<tray::ShadowCell> HexagonModeBoard::cellsUnder(const TrayPieceSprite* piece) const {
    const qe::Rect box = boundingBox();
    const qe::Size size = cellPictureSize();
    return hexagon::cellsUnderPiece(piece->grid, {piece->positionX(), piece->positionY()},
                                    {box.minX(), box.minY()}, scale(), size.width, size.height);
}

bool HexagonModeBoard::isPutWithQuarvos(TrayPieceSprite* piece) {
    const qe::Size size = cellPictureSize();
    return hexagon::isPutWithQuarvos(values(), piece->grid, size.width, size.height);
}

std::vector<tray::Clearing> HexagonModeBoard::clearingPlan() const {
    return hexagon::clearingPlan(values());
}

qe::Vec2 HexagonModeBoard::cellCentre(int row, int col) const {
    return getPosWithRowAndCol(row, col) + kEffectOffset;
}

float HexagonModeBoard::bottomRowReach() const {
    return hexagon::bottomRowReach(cellPictureSize().height);
}
