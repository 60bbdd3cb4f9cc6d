#pragma once
// The Drop mode's piece: a row of six cells hanging above the board's six columns, at the place
// of a board cell of row 11 (the line is a child of the board, anchored at its lower-left
// corner). Its colours shift left and right cyclically; a drop lets each cell fall into the
// column beneath it and fade, and generate() brings the six back with new colours. The line
// itself never moves.

#include "app/CellSprite.h"
#include "engine/core/Sprite.h"
#include "modes/drop/DropRules.h"

#include <array>

class LineSprite : public qe::Sprite {
public:
    // Null when "cellQuarvos.png" or a cell picture is missing. Places itself at
    // (4, 11 * pitch + 4) in its parent's units.
    static LineSprite* create();

    // Six new random colours (rand() % 7 + 1, left to right), then update().
    void generate();
    // Every cell stops its actions, shows its value, turns opaque and goes back to local y 0.
    void update();
    using qe::Sprite::update; // the per-frame update(float) stays reachable
    // Shift the colours one place, cyclically, then update().
    void onLeft();
    void onRight();
    // Lets cell col fall to board row `row` (0.015 s a row) and fade out; returns the rows it
    // falls, 11 - row. Its value stays: the board reads it for the cell it creates there.
    int onDown(int row, int col);

    // Left to right, children of the line; cell i stands above board column i.
    std::array<CellSprite*, drop::kColumns> cells{};
    drop::Line values{};
    // Distance between cell origins in board units: the cell picture's width + 2, truncated.
    int pitch = 0;

private:
    LineSprite() = default;
    bool init();
};
