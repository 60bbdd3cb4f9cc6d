#pragma once
// A piece offered in the tray of a dragging mode: a sprite holding a 5 x 5 box of cells, a shape
// number and the box's colour values (index row * 5 + col, row 0 at the bottom, 0 empty). Every
// cell shows its grid value between operations. The piece knows nothing of the board; a mode
// gives the cells' layout and how a new random piece is drawn.

#include "app/CellSprite.h"
#include "engine/core/Sprite.h"
#include "modes/tray/TrayRules.h"

#include <array>

class TrayPieceSprite : public qe::Sprite {
public:
    // With from: copies its shape number and box exactly (orientation and colour included);
    // without: draws a new random piece. Then shows the box.
    void generate(const TrayPieceSprite* from = nullptr);
    // Shows the grid: each cell, in index order, takes its grid value.
    void update();
    using qe::Sprite::update; // the per-frame update(float) stays reachable
    // Places the piece so that the centre of its occupied cells (tags 1 or more), taken with the
    // piece's uniform scale, lies on point in the parent's space.
    void setCenterPos(qe::Vec2 point);

    // The box's cells, children of the piece.
    std::array<CellSprite*, tray::kBoxCells> cells{};
    int shapeType = 0;
    tray::BoxGrid grid{};

protected:
    TrayPieceSprite() = default;
    // The piece picture "cellQuarvos.png", anchor (0, 0), then the 25 empty cells in index
    // order, each at cellOrigin for the cell picture's size. False when a picture is missing.
    bool initBox();
    // Lower-left corner of box cell (row, col) in the piece's units, for w x h cell pictures.
    virtual Point cellOrigin(int row, int col, float w, float h) const = 0;
    // Sets shapeType and grid to a new random piece (the game's shared generator).
    virtual void drawRandom() = 0;
};
