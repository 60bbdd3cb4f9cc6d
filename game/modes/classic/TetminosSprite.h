#pragma once
// The Classic mode's four-cell piece as the screen shows it: a sprite holding a 4 x 4 box of
// cells 40 units apart (cell (r, c) at (40 c, 40 r), row 0 at the bottom). One piece falls in
// the well; three more are the previews of the next pieces. It holds no game state: the screen
// shows the game's pieces on it. In the well the piece node stands at (40 col + 10,
// 40 row + 10) in board units.
//
// The falling piece also drives the four fall-path markers (orbits) that the board owns and
// draws on the well floor under the piece's columns.

#include "app/CellSprite.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Sprite.h"
#include "modes/classic/ClassicRules.h"

#include <array>

class TetminosSprite : public qe::Sprite {
public:
    // Null when a picture is missing.
    static TetminosSprite* create();

    // Shows the box: each cell, in index order, takes its value.
    void show(const classic::BoxGrid& grid);
    // Animates the node to the well place of a box at (col, row) in 0.1 s, cancelling a
    // running move.
    void move(int col, int row);
    // After a spawn: puts the node at the well place (col, row) at once and gives the markers
    // the shape's colour and the occupied cells' columns.
    void changeOrbit(int shapeType, int col, int row);
    // The piece has landed: the markers of its occupied cells hide and the box shows empty.
    void clear();
    // Keeps the markers under the occupied cells' columns while the node moves.
    void updateOrbit(float dt);
    // Places the piece so that the centre of its occupied cells (taken at the piece's scale)
    // lies on point in the parent's space.
    void setCenterPos(qe::Vec2 point);

    // Index row * 4 + col; children of the piece.
    std::array<CellSprite*, classic::kBoxCells> cells{};
    // The board's markers (not owned); null for the previews.
    std::array<qe::Sprite*, 4> orbits{};

private:
    TetminosSprite() = default;
    bool init();
    // The markers' x under the occupied cells, in index order.
    template <class Fn> void forEachOrbit(Fn fn);
    // What the cells show.
    classic::BoxGrid shown{};
    qe::RefPtr<qe::MoveTo> mover; // what move() runs, kept between steps
};
