#pragma once
// The Drop mode's board, a view of the game's columns under the line (LineSprite) in board
// units (the board's unscaled space, origin at its lower-left corner: cell (row, col) at
// (col * pitch + 4, row * pitch + 4)). It holds no game state: the screen plays each move's
// effects on it: a drop's new cells and falling line cells, an elimination pass's flying
// points, removal flashes and falls, a toppling cell's hop.
//
// Cell colours: 1..7, 0 a dropped cell whose colour is still falling towards it.

#include "app/CellSprite.h"
#include "engine/core/Sprite.h"
#include "modes/drop/DropRules.h"
#include "modes/drop/LineSprite.h"

#include <array>
#include <span>
#include <vector>

class DropModeBoard : public qe::Sprite {
public:
    // Null when "bgDropMode.png", the line's or a cell picture is missing. Places itself at
    // (W / 2, getY(575)) with the RatioMin scale.
    static DropModeBoard* create();

    // Shows the columns at rest in their places (a saved game's board), in place of any shown.
    void showColumns(const drop::Columns& cells);
    // Plays a drop: every line cell falls onto a new colourless cell on its column (the colours
    // come with the game's Land moves, through showColour).
    void playDrop(std::span<const drop::Landing> landings);
    // Shows a colour on the cell at (row, col).
    void showColour(int row, int col, int colour);
    // Plays an elimination pass or a toppling step (Effects::passed): each group's points flying
    // from its top cell to the score, "eliminate.mp3", the removals with their flashes and
    // "break.mp3", the falls; or the toppling cell's hop.
    void playPass(const drop::Effects& effects);
    // The removal flash of one cell, starting after delay seconds.
    void eliminateEffect(int row, int col, int colour, float delay);

    int pitch = 0;
    // The cells shown, in the columns' shape: bottom first; every cell here is a child of the
    // board, and discarded when it leaves.
    std::array<std::vector<CellSprite*>, drop::kColumns> columns{};
    LineSprite* line = nullptr;

private:
    DropModeBoard() = default;
    bool init();
    qe::Vec2 cellPosition(int row, int col) const;
    qe::Vec2 cellCentre(int row, int col) const;
    // The points of a removed group flying from its top cell t to the score.
    void showPoints(const CellSprite* t, int points);
    CellSprite*& cellAt(int row, int col);
};
