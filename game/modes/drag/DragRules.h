#pragma once
// The Drag mode's rules as plain functions over values: the twelve shapes, turning and trimming
// a piece box, the board's hit geometry, the shadow of a dragged piece, the fit test and the
// clearing plan of full lines. The nodes (QuarvosSprite, DragModeBoard, DragModeScene) hold the
// pictures and the timing and call these; tests and benchmarks run them headless.
//
// Grids count rows upward: index row * side + col, row 0 at the bottom, col 0 at the left.
// A value above 0 is an occupied cell (a placed colour, or a shadow at colour + 10). The piece
// box, the shadow's cells and a clearing are the tray's (TrayRules.h), shared with Hexagon.

#include "modes/tray/TrayRules.h"

#include <array>
#include <optional>
#include <vector>

namespace drag {

using tray::BoxGrid;
using tray::boxIndex;
using tray::Clearing;
using tray::kBoxCells;
using tray::kBoxSide;
using tray::kPointsPerCell;
using tray::Piece;
using tray::ShadowCell;
using tray::ShadowCells;

inline constexpr int kBoardSide = 10;
inline constexpr int kBoardCells = kBoardSide * kBoardSide;
inline constexpr int kShapeCount = 12;
// Border left of column 0 and below row 0, and the gap between neighbouring cells, in board units.
inline constexpr float kBoardBorder = 4;
inline constexpr float kCellGap = 2;
using BoardGrid = std::array<int, kBoardCells>;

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
// A new random piece, two draws in this order: the shape (random() % 12), then the number of
// turns (random() % 3).
Piece randomPiece(const Random& random = launchDraw);
// Whether randomPiece can deal the piece: a shape turned 0, 1 or 2 times.
bool isPiece(const Piece& piece);

// Lower-left corner of a piece box cell in the piece's own units, for cell pictures w x h.
Point boxCellOrigin(int row, int col, float w, float h);
// Lower-left corner of a board cell in board units, for cell pictures w x h.
Point boardCellOrigin(int row, int col, float w, float h);
// The board cell whose w x h box contains p (edges inside), or nullopt when p is outside the
// grid or in a 2-unit gap between cells. The boxes never overlap, so this is the first box in
// index order that contains p.
std::optional<int> boardCellAt(Point p, float w, float h);
// The board cells under the occupied cells of a piece (box index order) drawn at the board's
// scale with its lower-left corner at piecePos; boardOrigin is the lower-left corner of the
// board's bounding box, both in the board's parent space. Piece and board cells are w x h; the
// point under a piece cell is half a cell pitch (truncated) inside it.
ShadowCells cellsUnderPiece(const BoxGrid& piece, Point piecePos, Point boardOrigin,
                            float boardScale, float w, float h);

// The highest centre y, in board units, of a one-row piece of w x h cells drawn at the board's
// scale whose cells land on row 0: the row's top edge, less how far the point under a piece
// cell lies above the cell's centre.
float bottomRowReach(float w, float h);

// The fit test's bound: a row or column number of the board.
constexpr bool isBetween0_10(int n) {
    return n >= 0 && n <= 9;
}
// Where the piece's occupied cells land, from box row 4 down and left to right, with the first
// occupied cell of its top box row on board cell (row, col): box cell (4 - n, k) on
// (row - n, col - k0 + k), k0 being that anchor's column (tray::anchorColumn); nullopt for one
// off the board.
std::vector<std::optional<int>> cellsAtAnchor(const BoxGrid& piece, int row, int col);
// Whether the piece fits anchored so: every landing cell on the board with a value of 0 or less.
bool isPutQuarvosWithRowAndCol(const BoardGrid& board, const BoxGrid& piece, int row, int col);
// Whether the piece fits anchored on any empty board cell.
bool isPutWithQuarvos(const BoardGrid& board, const BoxGrid& piece);

// Every clearing of the full rows and columns of the board as it is now, in the board's order:
// for i = 0..9, row i (left to right) if full, then column i (bottom to top) if full; cell j of
// a line clears after tray::clearingDelay(j) s. A crossing cell appears twice. Empty: no full line.
std::vector<Clearing> clearingPlan(const BoardGrid& board);

// Where an arrow takes a key cursor on the board: the neighbouring cell that way (up is a row
// higher), none at the board's edge.
std::vector<tray::Cell> cursorSteps(tray::Cell from, tray::Arrow arrow);

// The Drag game for the tray screen: this board, these pieces, this fit test and these lines.
tray::Rules trayRules();

} // namespace drag
