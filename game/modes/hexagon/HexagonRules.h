#pragma once
// The Hexagon mode's rules as plain functions over values: the 25 shapes, the offset-row
// geometry of pieces and board, the hexagonal field of 61 cells inside the 9 x 9 grid, the
// shadow's cells, the fit test by positions and the clearing plan of the 27 lines. The nodes
// (HexagonSprite, HexagonModeBoard, HexagonModeScene) hold the pictures and the timing and call
// these; tests run them headless.
//
// Grids count rows upward: board index row * 9 + col, row 0 at the bottom. Odd rows are shifted
// right by half a column and rows are 60 units apart, so cell (r, c) touches (r, c +- 1) and, in
// the rows above and below, columns c - 1 and c when r is even, c and c + 1 when r is odd. The
// piece box, the shadow's cells and a clearing are the tray's (TrayRules.h).

#include "modes/tray/TrayRules.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace hexagon {

using tray::BoxGrid;
using tray::boxIndex;
using tray::Clearing;
using tray::kBoxCells;
using tray::kBoxSide;
using tray::Piece;
using tray::ShadowCell;
using tray::ShadowCells;

inline constexpr int kBoardSide = 9;
inline constexpr int kBoardCells = kBoardSide * kBoardSide;
inline constexpr int kFieldCells = 61;
inline constexpr int kShapeCount = 25;
// The board's column pitch and the cell picture size its arithmetic assumes (70 x 80 pictures
// interlock between rows 60 apart).
inline constexpr int kCellWidth = 70;
inline constexpr int kCellHeight = 80;

using BoardGrid = std::array<int, kBoardCells>;

constexpr int boardIndex(int row, int col) {
    return row * kBoardSide + col;
}

// The colour value of a shape (2..7); shapeType 0..24.
int shapeColour(int shapeType);
// The box of a shape as the shape table gives it, filled with its colour. Shapes are never
// turned or moved.
BoxGrid shapeGrid(int shapeType);
// A new random piece: one draw, the shape random() % 25.
Piece randomPiece(const Random& random = launchDraw);
// Whether randomPiece can deal the piece: a shape as the table gives it.
bool isPiece(const Piece& piece);

// Lower-left corner of piece box cell (row, col) in the piece's units: (68 c + 7, 60 r + 7),
// 34 more to the right in odd rows.
Point pieceCellOrigin(int row, int col);
// Lower-left corner of board cell (row, col) in board units: (70 c + 7, 60 r + 7), 35 more to
// the right in odd rows.
Point boardCellOrigin(int row, int col);

// The 20 corner cells of the 9 x 9 grid outside the hexagonal field (hidden, never a target).
bool isMarked(int row, int col);
// The first board cell, rows 0..8 and columns 0..8 in row order, whose w x h box holds p (edges
// inside), marked or not; nullopt for none. Boxes of neighbouring rows overlap by h - 60 units,
// and a point in the overlap belongs to the lower row.
std::optional<int> cellBoxAt(Point p, float w, float h);
// cellBoxAt, but nullopt when that cell is a marked corner.
std::optional<int> fieldCellAt(Point p, float w, float h);

// The board cells under the occupied cells of a piece (box index order) drawn at the board's
// scale with its lower-left corner at piecePos; boardOrigin is the lower-left corner of the
// board's bounding box, both in the board's parent space; board cells are w x h. The point under
// a piece cell is (35, 40) inside it.
ShadowCells cellsUnderPiece(const BoxGrid& piece, Point piecePos, Point boardOrigin,
                            float boardScale, float w, float h);

// The highest centre y, in board units, of a one-row piece of cells h units high drawn at the
// board's scale whose cells land on row 0: the top edge of the row's boxes, less how far the point
// under a piece cell lies above the cell's centre.
float bottomRowReach(float h);

// Where the piece's occupied cells land, from box row 4 down and left to right, with the first
// occupied cell of its top box row laid on board cell (row, col), mapping by positions: every
// piece cell is moved by the offset that puts the anchor's corner 35, 40 inside that board cell
// and lands in the field cell there (fieldCellAt, w x h boxes; nullopt for none). The piece's
// 68-unit column pitch drifts 2 units a column from the board's 70, which the boxes absorb.
std::vector<std::optional<int>> cellsAtAnchor(const BoxGrid& piece, int row, int col, float w,
                                              float h);
// Whether the piece fits anchored on board cell (row, col): every cell lands in a field cell of
// value 0 or less.
bool isPutQuarvosWithRowAndCol(const BoardGrid& board, const BoxGrid& piece, int row, int col,
                               float w, float h);
// Whether the piece fits anchored on any empty field cell, tried in row order.
bool isPutWithQuarvos(const BoardGrid& board, const BoxGrid& piece, float w, float h);

// One cell of a line and the step that times its clearing (0.5 + 0.1 * step seconds): the
// column along a row, the row along a diagonal.
struct LineCell {
    int row = 0, col = 0, step = 0;
};
using Line = std::vector<LineCell>;
// The 27 lines that clear, in the order they are scanned: rows 0..8 (left to right), then the
// up-left diagonals (bottom right to top left), then the up-right ones (bottom left to top
// right), each from its bottom cell; 5 to 9 field cells each.
std::span<const Line> fieldLines();
// Every clearing of the full lines (no cell of value 0) of the board as it is now, in scan
// order. A cell on two or three full lines appears once per line. Empty: no full line.
std::vector<Clearing> clearingPlan(const BoardGrid& board);

// Where an arrow takes a key cursor on the field, best first: Left and Right the neighbouring
// field cell along the row; Up and Down the field cells of the next row up or down, the nearest
// first (by the distance between the cells' columns on the screen; of two as near, the one of
// the same column number, so Up and Down retrace each other). None at the field's edge.
std::vector<tray::Cell> cursorSteps(tray::Cell from, tray::Arrow arrow);

// The Hexagon game for the tray screen, its fit test for w x h cell pictures.
tray::Rules trayRules(float w, float h);

} // namespace hexagon
