#pragma once
// The board of a dragging mode (Drag, Hexagon) as its game screen drives it: a background
// picture, a frame and a grid of cells in board units (the board's unscaled space, origin at its
// lower-left corner), placed at (W / 2, getY(510)) with the RatioMin scale. While a piece is
// dragged over it the board shows the piece's shadow; a dropped piece's cells are taken with a
// placing flash, and full lines clear with a timed sweep of flashes, "success.mp3" and
// particles, 10 points to g_nScore per cleared cell as it clears. Every placement sounds
// "eliminate.mp3".
//
// Cell values: 0 empty, 1..7 placed, colour + 10 a shadow. The effects use the cells' picture
// family: pictures 20..24 are the placing flash, the bare "<family>.png" the clearing flash.
//
// A mode supplies its grid's geometry, the board cells under a piece, its lines and its fit
// test.

#include "app/CellSprite.h"
#include "engine/core/Sprite.h"
#include "modes/tray/TrayPieceSprite.h"
#include "modes/tray/TrayRules.h"

#include <nlohmann/json.hpp>
#include <span>
#include <vector>

class TrayBoard : public qe::Sprite {
public:
    // Removes the shadow: every value above 9 back to 0.
    void refresh();
    // Shows the shadow of the piece (drawn at the board's scale) at its current place, whole or
    // not at all; true when it was shown.
    bool prepare(TrayPieceSprite* piece);
    // Takes the piece's cells where prepare just showed them, with a placing flash on each, and
    // starts clearing full lines; true when a line was full. Call only right after prepare
    // returned true for the same place.
    bool setQuarvos(TrayPieceSprite* piece);
    // Whether the piece fits anywhere on the board as it is now.
    virtual bool isPutWithQuarvos(TrayPieceSprite* piece) = 0;

    // The placing flash over a cell: frames 20..24, 0.1 s each, then gone.
    void putEffect(CellSprite* cell);
    // Clears every full line (delayed sweeps), plays "eliminate.mp3"; true when a line was full.
    bool isEliminate();
    // The clearing flash of one cell starting after delay seconds, with "success.mp3" and the
    // particles of its colour.
    void eliminateEffect(int row, int col, int colour, float delay);

    // The highest y, in board units, of the centre of a one-row piece under the finger whose
    // cells still land on the bottom row; the centre of a taller piece lies higher above its
    // lowest cells.
    virtual float bottomRowReach() const = 0;

    // The cell values for the state dump, rows of the grid, row 0 first; -1 for a marked cell.
    nlohmann::json cellsState() const;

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
    // in index order (each at cellOrigin, with its row and column); false when a picture is
    // missing.
    bool initBoard(const Look& look);
    // Lower-left corner of cell (row, col) in board units, for w x h cell pictures.
    virtual Point cellOrigin(int row, int col, float w, float h) const = 0;
    // Where the clearing flash and the particles of cell (row, col) go, in board units.
    virtual qe::Vec2 cellCentre(int row, int col) const = 0;
    // The board cells under the piece's occupied cells, in box index order (none where no
    // field cell is under one).
    virtual std::vector<tray::ShadowCell> cellsUnder(const TrayPieceSprite* piece) const = 0;
    // Every clearing of the full lines of the board as it is now, in the order they are run.
    virtual std::vector<tray::Clearing> clearingPlan() const = 0;

    // The cell values in index order; out holds one entry per cell.
    void readValues(std::span<int> out) const;
    CellSprite* cellAt(int row, int col) const;

private:
    // Shows values on the cells that differ.
    void show(std::span<const int> values);
    Look look{};
};
