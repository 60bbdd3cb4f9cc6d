#pragma once
// The Hexagon mode's piece: one of 25 fixed shapes with its colour (hexagon::randomPiece draws
// it), never turned; hexagonal cells in offset rows of a 5 x 5 box (odd rows half a column to the
// right, columns 68 and rows 60 units apart).

#include "modes/hexagon/HexagonRules.h"
#include "modes/tray/TrayPieceSprite.h"

class HexagonSprite : public TrayPieceSprite {
public:
    // Null when a picture is missing.
    static HexagonSprite* create();

    // Lower-left corner of box cell (row, col) in the piece's units.
    qe::Vec2 getPosWithRowAndCol(int row, int col) const;

private:
    HexagonSprite() = default;
    Point cellOrigin(int row, int col, float w, float h) const override;
};
