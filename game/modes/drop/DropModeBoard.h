#pragma once
// The Drop mode's board: six columns of stacked cells under the line (LineSprite) in board
// units (the board's unscaled space, origin at its lower-left corner: cell (row, col) at
// (col * pitch + 4, row * pitch + 4)). A drop puts one cell on every column; the screen then
// settles the board pass by pass, each pass returning how long its animation takes:
// elimination (groups of three or more reaching a column's top, 15 points a cell), gravity,
// and toppling of a column two or more cells above a neighbour, one cell a step.
//
// Cell values: 1..7 a colour, 0 a dropped cell whose colour is still falling towards it.

#include "app/CellSprite.h"
#include "engine/core/Sprite.h"
#include "modes/drop/DropRules.h"
#include "modes/drop/LineSprite.h"

#include <array>
#include <nlohmann/json.hpp>
#include <vector>

class DropModeBoard : public qe::Sprite {
public:
    // Null when "bgDropMode.png", the line's or a cell picture is missing. Places itself at
    // (W / 2, getY(575)) with the RatioMin scale; the line is generated at once.
    static DropModeBoard* create();

    // Shift the line's colours.
    void onLeft();
    void onRight();
    // Drops the line: a new cell on top of every column, taking the colour of the line cell
    // above it when that lands; the line regenerates once the longest fall is over. Returns
    // the seconds until every cell has landed: (longest fall + 1) * 0.015.
    float onDown();
    // One elimination pass over the columns' tops: the groups found score, show their points
    // flying to the score and flash away, the columns close up at once (the pictures stay
    // until effectMoveV); "eliminate.mp3", with "break.mp3" when something went. True when
    // something was removed.
    bool isEliminate();
    // The removal flash of one cell, starting after delay seconds.
    void eliminateEffect(int row, int col, int colour, float delay);
    // Lets every cell that stands above its place in its column fall there; returns the
    // seconds of the longest fall plus one row (0.015 s when nothing falls).
    float effectMoveV();
    // One toppling step; the seconds it takes, 0 when no column topples (the board is at rest).
    float effectMoveH();
    // True when a column holds more than 9 cells.
    bool isGameOver() const;

    // The cell values, each column bottom first, for the state dump.
    nlohmann::json columnsState() const;

    int pitch = 0;
    // Bottom first; every cell here is a child of the board, and discarded when it leaves.
    std::array<std::vector<CellSprite*>, drop::kColumns> columns{};
    LineSprite* line = nullptr;

private:
    DropModeBoard() = default;
    bool init();
    drop::Columns values() const;
    drop::Heights heights() const;
    qe::Vec2 cellPosition(int row, int col) const;
    qe::Vec2 cellCentre(int row, int col) const;
    // The points of a removed group flying from its top cell t to the score.
    void showPoints(const CellSprite* t, int points);
};
