#pragma once
// The Drag mode's rules as plain functions over values: the twelve shapes, turning and trimming
// a piece box, the board's hit geometry, the shadow of a dragged piece, the fit test and the
// clearing plan of full lines. The nodes (QuarvosSprite, DragModeBoard, DragModeScene) hold the
// pictures and the timing and call these; tests and benchmarks run them headless.
//
// Grids count rows upward: index row * side + col, row 0 at the bottom, col 0 at the left.
// A value above 0 is an occupied cell (a placed colour, or a shadow at colour + 10).
//
// The tray helpers at the end (pick-up, the placed-set test, centring) know nothing of square
// cells and serve every mode that drags pieces from a tray of three.

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace drag {

inline constexpr int kBoxSide = 5;
inline constexpr int kBoxCells = kBoxSide * kBoxSide;
inline constexpr int kBoardSide = 10;
inline constexpr int kBoardCells = kBoardSide * kBoardSide;
inline constexpr int kShapeCount = 12;
// A shadow cell shows the dragged piece's colour plus this.
inline constexpr int kShadowOffset = 10;
// Border left of column 0 and below row 0, and the gap between neighbouring cells, in board units.
inline constexpr float kBoardBorder = 4;
inline constexpr float kCellGap = 2;
// Points per clearing of one cell (a cell in a full row and a full column clears twice).
inline constexpr int kPointsPerCell = 10;

using BoxGrid = std::array<int, kBoxCells>;
using BoardGrid = std::array<int, kBoardCells>;

struct Point {
    float x = 0, y = 0;
    constexpr bool operator==(const Point&) const = default;
};

struct Piece {
    int shapeType = 0;
    BoxGrid grid{};
    constexpr bool operator==(const Piece&) const = default;
};

constexpr int boxIndex(int row, int col) {
    return row * kBoxSide + col;
}
constexpr int boardIndex(int row, int col) {
    return row * kBoardSide + col;
}

// The colour value of a shape (1, 2, 4, 5 or 7); shapeType 0..11.
int shapeColour(int shapeType);
// The box of a shape as the shape table draws it, unturned and filled with its colour.
BoxGrid shapeGrid(int shapeType);
// One quarter turn, anticlockwise on screen: new(r, c) = old(4 - c, r).
BoxGrid quarterTurn(const BoxGrid& grid);
// Moves the shape up until row 4 is occupied, then left until column 0 is. An empty grid stays
// as it is.
BoxGrid trim(BoxGrid grid);
// A quarter turn followed by trim: what turning a piece does.
BoxGrid onRotate(const BoxGrid& grid);
// A new random piece from the C library's rand(), two draws in this order: the shape
// (rand() % 12), then the number of turns (rand() % 3).
Piece randomPiece();

// Lower-left corner of a piece box cell in the piece's own units, for cell pictures w x h.
Point boxCellOrigin(int row, int col, float w, float h);
// Lower-left corner of a board cell in board units, for cell pictures w x h.
Point boardCellOrigin(int row, int col, float w, float h);
// The board cell whose w x h box contains p (edges inside), or nullopt when p is outside the
// grid or in a 2-unit gap between cells. The boxes never overlap, so this is the first box in
// index order that contains p.
std::optional<int> boardCellAt(Point p, float w, float h);
// The board point under a piece cell: the piece's position relative to the board's
// bounding-box origin, brought into board units, plus the piece cell's local position and half
// a cell pitch. Right only for a piece drawn at the board's scale.
Point boardPointUnder(Point piecePos, Point boardOrigin, float boardScale, Point pieceCellPos,
                      int cellPitch);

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

// The board cells under the occupied cells of a piece (box index order) drawn at the board's
// scale with its lower-left corner at piecePos; boardOrigin is the lower-left corner of the
// board's bounding box, both in the board's parent space. Piece and board cells are w x h.
std::vector<ShadowCell> cellsUnderPiece(const BoxGrid& piece, Point piecePos, Point boardOrigin,
                                        float boardScale, float w, float h);

// The fit test's bound: a row or column number of the board.
constexpr bool isBetween0_10(int n) {
    return n >= 0 && n <= 9;
}
// Whether the piece fits with the first occupied cell of its top box row on board cell
// (row, col): box cell (4 - n, k) lands on (row - n, col - k0 + k), k0 being that anchor's
// column. Every landing cell must be on the board with a value of 0 or less.
bool isPutQuarvosWithRowAndCol(const BoardGrid& board, const BoxGrid& piece, int row, int col);
// Whether the piece fits anchored on any empty board cell.
bool isPutWithQuarvos(const BoardGrid& board, const BoxGrid& piece);

// One cell's clearing: when it clears (seconds after the placement) and the colour it had.
struct Clearing {
    int row = 0, col = 0, colour = 0;
    float delay = 0;
    constexpr bool operator==(const Clearing&) const = default;
};
// Every clearing of the full rows and columns of the board as it is now, in the board's order:
// for i = 0..9, row i (left to right) if full, then column i (bottom to top) if full; cell j of
// a line clears after 0.5 + 0.1 * j s. A crossing cell appears twice. Empty: no full line.
std::vector<Clearing> clearingPlan(const BoardGrid& board);

// --- The tray, shared by the modes that drag pieces from three slots ---------------------------

inline constexpr int kTraySlots = 3;
// The slot whose pick-up circle (radius, strictly inside) holds p, the lowest slot number
// first, skipping hidden slots; nullopt when none is near enough.
std::optional<int> slotForTouch(Point p, std::span<const Point> slotCentres,
                                std::span<const bool> hidden, float radius);
// The set is used up when no slot's piece may be picked up any more (all three placed).
bool isSetUsedUp(std::span<const int> available);
// The position that centres a piece's occupied cells (values >= 1) on target: the mean of the
// occupied cells' centres (cell origin + half the cell size), scaled, subtracted from target.
// With no occupied cell the position is target itself.
Point centredPosition(Point target, std::span<const int> values, std::span<const Point> origins,
                      float halfW, float halfH, float scale);

} // namespace drag
