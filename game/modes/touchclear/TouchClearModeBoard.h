#pragma once
// The Touch-clear playing field: a background picture with its frame and columns of coloured
// cells in board units (the board's unscaled space, origin at its lower-left corner: the cell
// of column c, row r at (62c + 4, 62r + 4)). It starts as a random 10 x 10 board. A tap on a
// cell with a same-coloured edge neighbour takes its whole group off with flashes, particles,
// "break.mp3" and a flying score label (the points reach g_nScore when the label arrives); the
// cells above fall and the columns close up to the left. At the end of a level the cells left
// are swept away and counted into g_nRemainCount.
//
// The screen drives it: isTouchWithPos on a tap, then effectMoveV and effectMoveH at once;
// isRemovedAll later, and once that is true removeAllRemainCells.

#include "engine/core/Sprite.h"
#include "modes/touchclear/TouchClearRules.h"

#include <vector>

class CellSprite;

class TouchClearModeBoard : public qe::Sprite {
public:
    // Null when "bgDragMode.png" or the cell pictures are missing. Draws its colours from
    // rand(); places itself at the screen's centre with the RatioMin scale.
    static TouchClearModeBoard* create();

    // A new cell of the current mode's family showing the colour (null if its picture family
    // is missing), autoreleased: add it to the board before the frame ends.
    CellSprite* generateCell(int colour);
    // Hit test (screen point) and removal: true when a group was taken off.
    bool isTouchWithPos(qe::Vec2 screenPoint);
    bool isRemovableSameCells(int row, int col, int colour) const;
    // Marks the tapped colour's 4-connected group that holds (row, col).
    void removeCell(int row, int col, int colour);
    // Takes the marked group off with its effects, sets g_nGainCube and g_nGainScore and sends
    // the points flying towards the header.
    void removeAllSameCells(int row, int col, int colour);
    // The flash (large only when asked) and particles at one cell after delay seconds.
    void eliminateEffect(int row, int col, int colour, float delay, bool withLargeFlash);
    void increaseScore(int amount);
    // Lets cells fall onto the cells below and drops emptied columns; returns the seconds the
    // longest fall takes plus 0.15 s.
    float effectMoveV();
    // Moves columns left into the gaps; returns the seconds the longest shift takes plus
    // 0.15 s. A cell that also fell travels straight to its place.
    float effectMoveH();
    bool isRemovedAll() const;
    // Sweeps every cell left away (right column first) and counts them into g_nRemainCount;
    // returns the seconds until the last one has gone, plus 1 s (0 for an empty board).
    float removeAllRemainCells();

    // The colours, left column first, each bottom first (the state dump's "columns").
    touchclear::Columns colours() const;

    int cellSize = touchclear::kCellSize;
    // Left column first, each bottom first; every cell here is a child of the board.
    std::vector<std::vector<CellSprite*>> columns;

private:
    TouchClearModeBoard() = default;
    bool init();
    // Moves every cell whose row or column differs from its place in `columns` there, in
    // 0.15 s per row or column of `distance`; returns the longest such distance.
    int moveCellsHome(int (*distance)(const CellSprite& cell, int row, int col));
    qe::Vec2 toBoard(qe::Vec2 screenPoint) const;
};
