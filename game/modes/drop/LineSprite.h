#pragma once
// The Drop mode's line as the screen shows it: a row of six cells hanging above the board's six
// columns, at the place of a board cell of row 11 (the line is a child of the board, anchored at
// its lower-left corner). It holds no game state: the screen shows the game's line on it, and
// on a drop each cell falls into the column beneath it and fades. The line itself never moves.

#include "app/CellSprite.h"
#include "engine/core/Sprite.h"
#include "modes/drop/DropRules.h"

#include <array>

class LineSprite : public qe::Sprite {
public:
    // Null when "cellQuarvos.png" or a cell picture is missing. Places itself at
    // (4, 11 * pitch + 4) in its parent's units.
    static LineSprite* create();

    // Every cell stops its actions, shows its colour, turns opaque and goes back to local y 0.
    void show(const drop::Line& colours);
    // Every cell shows its colour in place but faded out: a drop's line that has gone down into
    // the columns and has not come back yet.
    void showGone(const drop::Line& colours);
    // Lets cell col fall `rows` board rows (0.015 s a row) and fade out; its colour stays shown.
    void onDown(int col, int rows);

    // Left to right, children of the line; cell i stands above board column i.
    std::array<CellSprite*, drop::kColumns> cells{};
    // Distance between cell origins in board units: the cell picture's width + 2, truncated.
    int pitch = 0;

private:
    LineSprite() = default;
    bool init();
};
