#pragma once
// The board of a dragging mode (Drag, Hexagon), a view of the game's board values: a background
// picture, a frame and a grid of cells in board units (the board's unscaled space, origin at its
// lower-left corner), placed at (W / 2, getY(510)) with the RatioMin scale. It holds no game
// state: the screen shows the values on it (the dragged piece's shadow included) and plays a
// placement's effects: a placing flash on each cell that took the piece, "eliminate.mp3", and
// the full lines' timed sweep of flashes, "success.mp3" and particles.
//
// Cell values: 0 empty, 1..7 placed, colour + 10 a shadow. The effects use the cells' picture
// family: pictures 20..24 are the placing flash, the bare "<family>.png" the clearing flash.
//
// A mode supplies its grid's geometry, the board cells under a piece and its game rules.

#include "app/CellSprite.h"
#include "engine/core/Sprite.h"
#include "modes/tray/TrayRules.h"

#include <span>
#include <vector>

class TrayBoard : public qe::Sprite {
public:
    // The mode's game for this board.
    virtual tray::Rules rules() const = 0;
    // Shows the values (index row * columns + col) on the cells whose shown value differs.
    void show(std::span<const int> values);
    // The board cells under the occupied cells of a piece with this grid, drawn at the board's
    // scale with its lower-left corner at piecePosition (the board's parent space), in box index
    // order; none where no field cell is under one.
    virtual tray::ShadowCells cellsUnder(const tray::BoxGrid& grid,
                                         qe::Vec2 piecePosition) const = 0;
    // Plays a placement: the placing flash over each placed cell, every clearing's flash at its
    // delay and "eliminate.mp3". The clearings themselves are the game's timed moves.
    void playPlacement(std::span<const int> placed, std::span<const tray::Clearing> clearings);

    // The placing flash over a cell: frames 20..24, 0.1 s each, then gone.
    void putEffect(CellSprite* cell);
    // The clearing flash of one cell starting after delay seconds, with "success.mp3" and the
    // particles of its colour.
    void eliminateEffect(int row, int col, int colour, float delay);

    // The highest y, in board units, of the centre of a one-row piece under the finger whose
    // cells still land on the bottom row; the centre of a taller piece lies higher above its
    // lowest cells.
    virtual float bottomRowReach() const = 0;

    // Index row * columns + col; children of the board.
    std::vector<CellSprite*> cells;

protected:
    // What the modes' boards differ in besides their geometry.
    struct Look {
        const char* background; // the board's picture file
        const char* frame;      // stem of the frame picture, centred on the board
        int rows = 0, cols = 0;
        // From a cell's lower-left corner to the centre of its placing flash.
        qe::Vec2 flashOffset;
        // Whether a clearing flash sounds as it starts to fade in, or once it is in.
        bool soundBeforeFadeIn = false;
    };

    TrayBoard() = default;
    // Loads the pictures, places and scales the board, adds the frame and then the empty cells
    // in index order (each at cellOrigin); false when a picture is missing.
    bool initBoard(const Look& look);
    // Lower-left corner of cell (row, col) in board units, for w x h cell pictures.
    virtual Point cellOrigin(int row, int col, float w, float h) const = 0;
    // Where the clearing flash and the particles of cell (row, col) go, in board units.
    virtual qe::Vec2 cellCentre(int row, int col) const = 0;

private:
    Look look{};
    // What the cells show, in index order.
    std::vector<int> shown;
};
