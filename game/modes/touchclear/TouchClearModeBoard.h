#pragma once
// The Touch-clear playing field, a view of the level's columns: a background picture with its
// frame and one cell sprite per cell, in board units (the board's unscaled space, origin at its
// lower-left corner: the cell of column c, row r at (62c + 4, 62r + 4)). It holds no game state:
// the screen hands it the columns to show and the effects of each move to play (a tap's group
// going with flashes, particles, "break.mp3" and a flying score label, the cells falling and the
// columns closing up; the sweep at the end of a level).

#include "engine/core/Sprite.h"
#include "modes/touchclear/TouchClearRules.h"

#include <optional>
#include <span>
#include <vector>

class CellSprite;

class TouchClearModeBoard : public qe::Sprite {
public:
    // An empty board; null when "bgDragMode.png" is missing. Places itself at the screen's
    // centre with the RatioMin scale.
    static TouchClearModeBoard* create();

    // A new cell of the current mode's family showing the colour (null if its picture family
    // is missing), autoreleased: add it to the board before the frame ends.
    CellSprite* generateCell(int colour);
    // Shows these columns, every cell at its home, in place of the cells shown; false when a
    // cell picture is missing.
    bool show(const touchclear::Columns& colours);
    // The home of the cell shown under a screen point (where it is shown, even on its way
    // home), if any.
    std::optional<touchclear::CellRef> cellUnder(qe::Vec2 screenPoint) const;
    // Where a tap's points fly, in board units: the header's score box.
    Point pointsTarget() const;
    // Plays a removing tap: its removals at once, the points hopping and flying to their target
    // (the game counts them when their Arrive is due), "break.mp3", the cells going home.
    void playCleared(std::span<const touchclear::Removal> removals,
                     const touchclear::Cleared& cleared);
    // Plays the sweep: every cell shown goes at its removal's delay.
    void playSweep(std::span<const touchclear::Removal> removals);
    // The flash (large only when asked) and particles at one cell after its delay.
    void eliminateEffect(const touchclear::Removal& removal);

    int cellSize = touchclear::kCellSize;
    // The cells shown, in the columns' shape: left column first, each bottom first; every cell
    // here is a child of the board.
    std::vector<std::vector<CellSprite*>> columns;

private:
    TouchClearModeBoard() = default;
    bool init();
    void discardCells();
    qe::Vec2 toBoard(qe::Vec2 screenPoint) const;
};
