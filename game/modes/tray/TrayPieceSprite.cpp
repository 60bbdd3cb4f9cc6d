/*
 * Builds a piece's 25 cells once, then recolours them and moves the piece as a whole. The cell
 * pointers are null until initBox() has succeeded, and the centring reads back the positions set
 * there, so it has to run before the other two methods.
 */
#include "modes/tray/TrayPieceSprite.h"

bool TrayPieceSprite::initBox() {
    if (!initWithFile("cellQuarvos.png")) return false;
    setAnchorPoint({0, 0});
    for (int i = 0; i < tray::kBoxCells; ++i) {
        CellSprite* cell = CellSprite::create();
        if (!cell) return false;
        cells[static_cast<std::size_t>(i)] = cell;
        const qe::Size size = cell->contentSize();
        const Point origin =
            cellOrigin(i / tray::kBoxSide, i % tray::kBoxSide, size.width, size.height);
        cell->setPosition(origin.x, origin.y);
        addChild(cell);
    }
    return true;
}

void TrayPieceSprite::show(const tray::BoxGrid& grid) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->update(grid[i]);
}

void TrayPieceSprite::setCenterPos(qe::Vec2 point, const tray::BoxGrid& grid) {
    std::array<Point, tray::kBoxCells> origins{};
    for (std::size_t i = 0; i < cells.size(); ++i)
        origins[i] = {cells[i]->positionX(), cells[i]->positionY()};
    // Cell 0's size serves for all 25, which relies on their pictures being equally large.
    const qe::Size size = cells[0]->contentSize();
    const Point pos = tray::centredPosition({point.x, point.y}, grid, origins, size.width / 2,
                                            size.height / 2, scale());
    setPosition(pos.x, pos.y);
}
