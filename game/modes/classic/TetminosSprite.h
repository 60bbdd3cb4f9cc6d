#pragma once
// The Classic mode's four-cell piece: a sprite holding a 4 x 4 box of cells 40 units apart
// (cell (r, c) at (40 c, 40 r), row 0 at the bottom), a shape number and the box's values. One
// piece falls in the well; three more are the previews of the next pieces.
//
// A move or turn is a proposal: onLeft/onRight/onDown/onRotate change only grid and the next
// position; the board asks whether it fits and then commits it with update (and animates it
// with move), or forgets it. Between operations the cells show grid and the next position
// equals the committed one. In the well the piece node stands at (40 curCol + 10,
// 40 curRow + 10) in board units.
//
// The falling piece also drives the four fall-path markers (orbits) that the board owns and
// draws on the well floor under the piece's columns.

#include "app/CellSprite.h"
#include "engine/core/Sprite.h"
#include "modes/classic/ClassicRules.h"

#include <array>

class TetminosSprite : public qe::Sprite {
public:
    // Null when a picture is missing.
    static TetminosSprite* create();

    // Sets the next position to the spawn place (column 4, row 17). With from: copies its shape
    // and box exactly (orientation included) and commits. Without: a new random shape, committed,
    // then zero to two turns in the direction of g_nClock, each committed.
    void generate(const TetminosSprite* from = nullptr);
    // Commits the proposal: the committed position takes the next one, every cell shows its grid
    // value. Does not move the node.
    void update();
    using qe::Sprite::update; // the per-frame update(float) stays reachable
    // Starts a proposal from the committed state: the next position and grid from the cells.
    void before();
    void onLeft();
    void onRight();
    void onDown();
    // A quarter turn of the grid in the direction of g_nClock, then trim.
    void onRotate();
    void trim();
    // Animates the node to the committed position in 0.1 s, cancelling a running move.
    void move();
    // After a spawn: puts the node at the committed position at once and gives the markers the
    // shape's colour and the occupied cells' columns.
    void changeOrbit();
    // Keeps the markers under the occupied cells' columns while the node moves.
    void updateOrbit(float dt);
    // Places the piece so that the centre of its occupied cells (taken at the piece's scale)
    // lies on point in the parent's space.
    void setCenterPos(qe::Vec2 point);

    // Index row * 4 + col; children of the piece.
    std::array<CellSprite*, classic::kBoxCells> cells{};
    int shapeType = 0;
    classic::BoxGrid grid{};
    int nextCol = 0, nextRow = 0;
    int curCol = 0, curRow = 0;
    // The board's markers (not owned); null for the previews.
    std::array<qe::Sprite*, 4> orbits{};

private:
    TetminosSprite() = default;
    bool init();
    // The markers' x under the occupied cells, in index order.
    template <class Fn> void forEachOrbit(Fn fn);
};
