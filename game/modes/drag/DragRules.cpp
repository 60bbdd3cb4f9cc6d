/*
 * Works out what the Drag game has to decide: which piece is dealt and how it turns, which board
 * cells lie under a dragged piece, whether a piece still fits, and which cells clear. The
 * functions keep no state: boards and pieces come in as values and answers go back as new ones.
 * The fit test and the cellsAt rule share cellsAtAnchor, and trayRules at the end bundles the
 * rules for the tray screen.
 */
#include "modes/drag/DragRules.h"

#include "app/SquareBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace drag {

namespace {

struct ShapeDef {
    int colour;
    // Box rows from row 4 down, 'X' occupied; missing rows and columns are empty.
    std::array<std::string_view, 3> rows;
};

// A shape's number is its place in this table, so reordering changes what a draw deals and which
// grids isPiece accepts. Leading dots count: ".XX" fills columns 1 and 2 until a turn trims it.
constexpr std::array<ShapeDef, kShapeCount> kShapes{{
    {7, {"X", "", ""}},
    {1, {".XX", "", ""}},
    {2, {".X", "XX", ""}},
    {2, {"X.", "XX", ""}},
    {7, {"XXX", "", ""}},
    {1, {"X..", "XXX", ""}},
    {7, {"..X", "XXX", ""}},
    {4, {"XXXXX", "", ""}},
    {5, {"XXX", "X..", "X.."}},
    {5, {"XXX", "..X", "..X"}},
    {7, {"XX", "XX", ""}},
    {4, {"XXX", "XXX", "XXX"}},
}};

// From a piece cell's lower-left corner to the point under it, on both axes.
float halfPitch(float w) {
    return static_cast<float>(static_cast<int>(w + kCellGap) / 2);
}

// Which cell of a 1-D run of `count` boxes of size `size`, starting at kBoardBorder with a
// kCellGap between boxes, holds v (edges inside); -1 for none.
int runIndexAt(float v, float size) {
    // Picks the one box v could lie in, then rules out the gap after it. With size 60 the pitch is
    // 62: v = 64 is the far edge of box 0, 65 falls in the gap and gives -1, and 66 starts box 1.
    const float pitch = size + kCellGap;
    const float i = std::floor((v - kBoardBorder) / pitch);
    if (i < 0 || i >= kBoardSide) return -1;
    const float start = pitch * i + kBoardBorder;
    return v >= start && v <= start + size ? static_cast<int>(i) : -1;
}

} // namespace

int shapeColour(int shapeType) {
    return kShapes[static_cast<std::size_t>(shapeType)].colour;
}

BoxGrid shapeGrid(int shapeType) {
    const ShapeDef& def = kShapes[static_cast<std::size_t>(shapeType)];
    BoxGrid g{};
    for (int n = 0; n < 3; ++n) {
        const std::string_view row = def.rows[static_cast<std::size_t>(n)];
        for (std::size_t c = 0; c < row.size(); ++c)
            if (row[c] == 'X') g[boxIndex(4 - n, static_cast<int>(c))] = def.colour;
    }
    return g;
}

BoxGrid quarterTurn(const BoxGrid& grid) {
    BoxGrid turned{};
    for (int r = 0; r < kBoxSide; ++r)
        for (int c = 0; c < kBoxSide; ++c)
            turned[boxIndex(r, c)] = grid[boxIndex(4 - c, r)];
    return turned;
}

BoxGrid trim(BoxGrid grid) {
    return trimToTopLeft<kBoxSide>(grid);
}

// "XXX" on row 4 turns into column 0 of rows 0 to 2, and trim lifts it to rows 2 to 4.
BoxGrid onRotate(const BoxGrid& grid) {
    return trim(quarterTurn(grid));
}

Piece randomPiece(const Random& random) {
    Piece p;
    p.shapeType = random() % kShapeCount;
    p.grid = shapeGrid(p.shapeType);
    const int turns = random() % 3;
    for (int t = 0; t < turns; ++t)
        p.grid = onRotate(p.grid);
    return p;
}

// The range test comes first because shapeGrid indexes the table unchecked. Colour and place in
// the box must match too. Three turns of shape 8 give the grid of shape 9, which passes as shape 9
// but not as shape 8.
bool isPiece(const Piece& piece) {
    if (piece.shapeType < 0 || piece.shapeType >= kShapeCount) return false;
    BoxGrid turned = shapeGrid(piece.shapeType);
    for (int turns = 0; turns < 3; ++turns, turned = onRotate(turned))
        if (turned == piece.grid) return true;
    return false;
}

Point boxCellOrigin(int row, int col, float w, float h) {
    return {(w + kCellGap) * static_cast<float>(col), (h + kCellGap) * static_cast<float>(row)};
}

Point boardCellOrigin(int row, int col, float w, float h) {
    const Point box = boxCellOrigin(row, col, w, h);
    return {box.x + kBoardBorder, box.y + kBoardBorder};
}

std::optional<int> boardCellAt(Point p, float w, float h) {
    const int col = runIndexAt(p.x, w);
    const int row = runIndexAt(p.y, h);
    if (col < 0 || row < 0) return std::nullopt;
    return boardIndex(row, col);
}

// An occupied cell that lies off the board or over a gap still gets an entry, with no board cell,
// so a piece only partly on the board can be told apart.
ShadowCells cellsUnderPiece(const BoxGrid& piece, Point piecePos, Point boardOrigin,
                            float boardScale, float w, float h) {
    const float half = halfPitch(w);
    ShadowCells cells;
    for (int i = 0; i < kBoxCells; ++i) {
        if (piece[i] < 1) continue;
        const Point cellPos = boxCellOrigin(i / kBoxSide, i % kBoxSide, w, h);
        cells.push_back({boardCellAt(tray::boardPointUnder(piecePos, boardOrigin, boardScale,
                                                           cellPos, {half, half}),
                                     w, h),
                         piece[i]});
    }
    return cells;
}

// For 60 x 60 cells the point lies 31 above the cell's lower edge, 1 above its centre, so the
// reach is 4 + 60 - 1 = 63. There the point is at 64, the last y that counts as row 0.
float bottomRowReach(float w, float h) {
    return kBoardBorder + h - (halfPitch(w) - h / 2);
}

// Shape 2 has its top cell in column 1, so k0 is 1. Anchored on (5, 3) it gives 53, 42, 43; on (5,
// 0) its lower left cell would need column -1 and gives nullopt.
std::vector<std::optional<int>> cellsAtAnchor(const BoxGrid& piece, int row, int col) {
    const int k0 = tray::anchorColumn(piece);
    std::vector<std::optional<int>> cells;
    for (int n = 0; n < kBoxSide; ++n) {
        for (int k = 0; k < kBoxSide; ++k) {
            if (piece[boxIndex(4 - n, k)] < 1) continue;
            const int r = row - n;
            const int c = col - k0 + k;
            cells.push_back(isBetween0_10(r) && isBetween0_10(c) ? std::optional(boardIndex(r, c))
                                                                 : std::nullopt);
        }
    }
    return cells;
}

bool isPutQuarvosWithRowAndCol(const BoardGrid& board, const BoxGrid& piece, int row, int col) {
    for (const std::optional<int> cell : cellsAtAnchor(piece, row, col))
        if (!cell || board[*cell] > 0) return false;
    return true;
}

// Trying empty cells alone as anchors misses nothing, since the piece covers its own anchor. The
// piece is tested as turned now.
bool isPutWithQuarvos(const BoardGrid& board, const BoxGrid& piece) {
    for (int i = 0; i < kBoardCells; ++i)
        if (board[i] == 0 &&
            isPutQuarvosWithRowAndCol(board, piece, i / kBoardSide, i % kBoardSide))
            return true;
    return false;
}

// A line is a first index and a step, 1 along a row and 10 up a column: column 3 is 3, 13 and so
// on to 93. The board is only read, so a full row cannot spoil the test of a column crossing it.
// Row 2 and column 3 together give 20 entries for 19 cells, with cell 23 in both.
std::vector<Clearing> clearingPlan(const BoardGrid& board) {
    std::vector<Clearing> plan;
    const auto sweep = [&](int first, int step) {
        for (int j = 0; j < kBoardSide; ++j) {
            const int index = first + step * j;
            plan.push_back(
                {index / kBoardSide, index % kBoardSide, board[index], tray::clearingDelay(j)});
        }
    };
    const auto full = [&](int first, int step) {
        for (int j = 0; j < kBoardSide; ++j)
            if (board[first + step * j] <= 0) return false;
        return true;
    };
    for (int i = 0; i < kBoardSide; ++i) {
        if (full(boardIndex(i, 0), 1)) sweep(boardIndex(i, 0), 1);
        if (full(boardIndex(0, i), kBoardSide)) sweep(boardIndex(0, i), kBoardSide);
    }
    return plan;
}

std::vector<tray::Cell> cursorSteps(tray::Cell from, tray::Arrow arrow) {
    tray::Cell to = from;
    switch (arrow) {
    case tray::Arrow::Left:
        --to.col;
        break;
    case tray::Arrow::Right:
        ++to.col;
        break;
    case tray::Arrow::Up:
        ++to.row;
        break;
    case tray::Arrow::Down:
        --to.row;
        break;
    }
    // Tested after the step: Down from row 0 reaches -1 and gives an empty list.
    if (!isBetween0_10(to.row) || !isBetween0_10(to.col)) return {};
    return {to};
}

static_assert(kBoardSide <= tray::kLongestLine, "the tray's end test waits for the longest line");

tray::Rules trayRules() {
    return {
        .rows = kBoardSide,
        .cols = kBoardSide,
        .randomPiece = [](const Random& random) { return randomPiece(random); },
        .isPiece = isPiece,
        .isMarked = [](int, int) { return false; },
        .fits =
            [](std::span<const int> board, const BoxGrid& piece) {
                return isPutWithQuarvos(tray::toGrid<kBoardCells>(board), piece);
            },
        .clearingPlan =
            [](std::span<const int> board) {
                return clearingPlan(tray::toGrid<kBoardCells>(board));
            },
        .cellsAt = [](const BoxGrid& piece,
                      tray::Cell anchor) { return cellsAtAnchor(piece, anchor.row, anchor.col); },
        .cursorSteps = cursorSteps};
}

} // namespace drag
