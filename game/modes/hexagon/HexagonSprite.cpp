#include "modes/hexagon/HexagonSprite.h"

#include "app/Create.h"

HexagonSprite* HexagonSprite::create() {
    auto* piece = new HexagonSprite();
    return finishCreate(piece, piece->initBox());
}

qe::Vec2 HexagonSprite::getPosWithRowAndCol(int row, int col) const {
    const Point p = hexagon::pieceCellOrigin(row, col);
    return {p.x, p.y};
}

// The spacing is fixed whatever the cell pictures' size: they are made to interlock at it.
Point HexagonSprite::cellOrigin(int row, int col, float, float) const {
    return hexagon::pieceCellOrigin(row, col);
}
