#pragma once
// A piece of a dragging mode as the screen shows it, in the tray or under the finger: a sprite
// holding a 5 x 5 box of cells (index row * 5 + col, row 0 at the bottom), each showing a colour
// value (0 empty). It holds no game state: the screen shows the game's pieces on it. A mode gives
// the cells' layout.

#include "app/CellSprite.h"
#include "engine/core/Sprite.h"
#include "modes/tray/TrayRules.h"

#include <array>

class TrayPieceSprite : public qe::Sprite {
public:
    // Shows the box: each cell, in index order, takes its grid value.
    void show(const tray::BoxGrid& grid);
    // Places the piece so that the centre of the grid's occupied cells (values 1 or more), taken
    // with the piece's uniform scale, lies on point in the parent's space.
    void setCenterPos(qe::Vec2 point, const tray::BoxGrid& grid);

    // The box's cells, children of the piece.
    std::array<CellSprite*, tray::kBoxCells> cells{};

protected:
    TrayPieceSprite() = default;
    // The piece picture "cellQuarvos.png", anchor (0, 0), then the 25 empty cells in index
    // order, each at cellOrigin for the cell picture's size. False when a picture is missing.
    bool initBox();
    // Lower-left corner of box cell (row, col) in the piece's units, for w x h cell pictures.
    virtual Point cellOrigin(int row, int col, float w, float h) const = 0;
};
