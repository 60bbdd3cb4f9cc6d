#pragma once
// What the modes that drag pieces from a tray of three (Drag, Hexagon) share, as plain functions
// over values: the 5 x 5 piece box, the all-or-nothing shadow, the clearing of a line's cells,
// the pick-up from a slot, the used-up set and the centring of a piece. Each mode's rules add
// its shapes and its board's geometry; the tray nodes (TrayPieceSprite, TrayBoard,
// TrayModeScene) call these.
//
// Grids count rows upward: index row * side + col, row 0 at the bottom, col 0 at the left.
// A value above 0 is an occupied cell (a placed colour, or a shadow at colour + 10).

#include "app/Point.h"

#include <array>
#include <optional>
#include <span>

namespace tray {

inline constexpr int kBoxSide = 5;
inline constexpr int kBoxCells = kBoxSide * kBoxSide;
inline constexpr int kTraySlots = 3;
// A shadow cell shows the dragged piece's colour plus this.
inline constexpr int kShadowOffset = 10;
// Points per clearing of one cell (a cell on two full lines clears twice).
inline constexpr int kPointsPerCell = 10;

using BoxGrid = std::array<int, kBoxCells>;

struct Piece {
    int shapeType = 0;
    BoxGrid grid{};
    constexpr bool operator==(const Piece&) const = default;
};

constexpr int boxIndex(int row, int col) {
    return row * kBoxSide + col;
}

// The board point that picks the board cell under a piece cell: the piece's position relative
// to the board's bounding-box origin, brought into board units, plus the piece cell's local
// position and half. Right only for a piece drawn at the board's scale (the piece under the
// finger).
Point boardPointUnder(Point piecePos, Point boardOrigin, float boardScale, Point pieceCellPos,
                      Point half);

// One piece cell of a shadow: the board cell under it (nullopt: none) and its colour.
struct ShadowCell {
    std::optional<int> boardCell;
    int colour = 0;
};
// Sets every value above 9 back to 0.
void clearShadow(std::span<int> board);
// Clears the old shadow, then casts the new one all-or-nothing: when a cell has no board cell
// under it or lands on an occupied one, the board is left without any shadow and the answer is
// false. The board may be any mode's cell array.
bool castShadow(std::span<int> board, std::span<const ShadowCell> cells);

// One cell's clearing: when it clears (seconds after the placement) and the colour it had.
struct Clearing {
    int row = 0, col = 0, colour = 0;
    float delay = 0;
    constexpr bool operator==(const Clearing&) const = default;
};

// The slot whose pick-up circle (radius, strictly inside) holds p, the lowest slot number
// first, skipping hidden slots; nullopt when none is near enough.
std::optional<int> slotForTouch(Point p, std::span<const Point> slotCentres,
                                std::span<const bool> hidden, float radius);
// The set is used up when no slot's piece may be picked up any more (all three placed).
bool isSetUsedUp(std::span<const int> available);
// How far above the finger (real units) the piece under it is centred. 350 wherever that lets a
// finger on the lowest row of pixels put a one-row piece on the board's bottom row, reach being
// the highest centre that still lands there (real units above the bottom edge); on smaller
// screens, where the board shrinks but 350 would not, the 350 design units scaled like the
// board, which keeps the finger as much room as it has on a 640 x 1136 screen.
inline constexpr float kHoldAbove = 350;
// The lowest a pointer reports: its last row of pixels, one unit above the bottom edge.
inline constexpr float kLowestFinger = 1;
float holdAbove(float reach, float scale);
// The position that centres a piece's occupied cells (values >= 1) on target: the mean of the
// occupied cells' centres (cell origin + half the cell size), scaled, subtracted from target.
// With no occupied cell the position is target itself.
Point centredPosition(Point target, std::span<const int> values, std::span<const Point> origins,
                      float halfW, float halfH, float scale);

} // namespace tray
