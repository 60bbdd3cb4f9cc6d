/*
 * Works out on plain values where hexagonal pieces land, whether they fit and what they clear.
 * Landing is decided by positions: a point inside a piece cell is brought into board units and the
 * box holding it is looked up, by cellsUnderPiece for a piece at a given position and by
 * cellsAtAnchor for the fit test. The lines are built once from the column tables and scanned by
 * clearingPlan. trayRules bundles the functions for the tray screen.
 */
#include "modes/hexagon/HexagonRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace hexagon {

namespace {

struct ShapeDef {
    int colour;
    // Occupied box cells as (row, col), top row first.
    std::array<std::pair<int, int>, 4> cells;
    // Entries of cells past count are zero filled and read as (0, 0), so loops must stop at count;
    // the one-cell shape, number 21, would otherwise also fill box cell (0, 0).
    int count;
};

// The position in the table is the shapeType, so reordering changes which box a type stands for,
// and isPiece then refuses pieces made before. Each shape has a cell in box row 4, which
// cellsAtAnchor relies on for its anchor.
constexpr std::array<ShapeDef, kShapeCount> kShapes{{
    {6, {{{4, 0}, {4, 1}, {3, 0}, {2, 1}}}, 4}, {3, {{{4, 0}, {4, 1}, {3, 0}, {2, 0}}}, 4},
    {2, {{{4, 0}, {3, 0}, {3, 1}, {2, 1}}}, 4}, {5, {{{4, 2}, {3, 0}, {3, 1}, {2, 1}}}, 4},
    {5, {{{4, 0}, {4, 1}, {4, 2}, {3, 1}}}, 4}, {6, {{{4, 0}, {4, 1}, {4, 2}, {3, 0}}}, 4},
    {2, {{{4, 1}, {3, 0}, {3, 1}, {2, 0}}}, 4}, {5, {{{4, 1}, {3, 0}, {3, 1}, {2, 2}}}, 4},
    {4, {{{4, 1}, {3, 0}, {2, 0}, {2, 1}}}, 4}, {3, {{{4, 0}, {3, 0}, {2, 0}, {2, 1}}}, 4},
    {4, {{{4, 2}, {3, 0}, {3, 1}, {3, 2}}}, 4}, {7, {{{4, 1}, {3, 0}, {3, 1}, {3, 2}}}, 4},
    {5, {{{4, 1}, {4, 2}, {3, 0}, {2, 1}}}, 4}, {4, {{{4, 0}, {4, 1}, {3, 1}, {2, 1}}}, 4},
    {2, {{{4, 1}, {3, 0}, {2, 1}, {2, 2}}}, 4}, {7, {{{4, 1}, {3, 1}, {2, 0}, {2, 1}}}, 4},
    {5, {{{4, 0}, {4, 2}, {3, 0}, {3, 1}}}, 4}, {3, {{{4, 1}, {4, 2}, {3, 0}, {3, 2}}}, 4},
    {2, {{{4, 1}, {4, 2}, {3, 0}, {3, 1}}}, 4}, {5, {{{4, 0}, {4, 1}, {3, 0}, {3, 1}}}, 4},
    {4, {{{4, 1}, {3, 0}, {3, 1}, {2, 1}}}, 4}, {7, {{{4, 0}}}, 1},
    {6, {{{4, 2}, {3, 1}, {2, 1}, {1, 0}}}, 4}, {7, {{{4, 0}, {3, 0}, {2, 1}, {1, 1}}}, 4},
    {3, {{{4, 0}, {4, 1}, {4, 2}, {4, 3}}}, 4},
}};

// The field's columns per row: first and last, rows 0..8.
constexpr std::array<int, kBoardSide> kFirstCol{2, 1, 1, 0, 0, 0, 1, 1, 2};
constexpr std::array<int, kBoardSide> kLastCol{6, 6, 7, 7, 8, 7, 7, 6, 6};
// The column of the diagonals' cell in row n for offset t = 0 (the longest ones).
constexpr std::array<int, kBoardSide> kUpLeft{6, 5, 5, 4, 4, 3, 3, 2, 2};
// Going up and right, the column grows on leaving an odd row and stays on leaving an even one,
// since odd rows already sit half a column to the right; kUpLeft instead drops on leaving an even
// row. An offset t shifts a whole diagonal without disturbing the pattern.
constexpr std::array<int, kBoardSide> kUpRight{2, 2, 3, 3, 4, 4, 5, 5, 6};

constexpr float kBorder = 7;
constexpr float kRowPitch = 60;
constexpr float kPieceColumnPitch = 68;

Point offsetRowOrigin(int row, int col, float columnPitch) {
    const float shift = row % 2 == 1 ? columnPitch / 2 : 0;
    return {columnPitch * static_cast<float>(col) + kBorder + shift,
            kRowPitch * static_cast<float>(row) + kBorder};
}

// From a cell's lower-left corner to the point that picks the board cell under it.
constexpr Point kHalfCell{kCellWidth / 2, kCellHeight / 2};

Point plus(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}

std::vector<Line> buildLines() {
    std::vector<Line> lines;
    const auto addLine = [&lines](auto cellOfRow) {
        Line line;
        for (int n = 0; n < kBoardSide; ++n) {
            const int col = cellOfRow(n);
            // n is both the row and the step, so a diagonal clears from its bottom cell up. With t
            // = -4 the up-left one keeps columns 2, 1, 1, 0, 0 in rows 0..4 and drops the rest.
            if (col >= 0 && col < kBoardSide && !isMarked(n, col)) line.push_back({n, col, n});
        }
        if (!line.empty()) lines.push_back(std::move(line));
    };
    for (int r = 0; r < kBoardSide; ++r) {
        Line row;
        for (int c = kFirstCol[static_cast<std::size_t>(r)];
             c <= kLastCol[static_cast<std::size_t>(r)]; ++c)
            row.push_back({r, c, c});
        lines.push_back(std::move(row));
    }
    // Offsets tried beyond -4..4 hold no field cell and add no line.
    for (int t = -4; t <= 13; ++t)
        addLine([t](int n) { return kUpLeft[static_cast<std::size_t>(n)] + t; });
    for (int t = -22; t <= 4; ++t)
        addLine([t](int n) { return kUpRight[static_cast<std::size_t>(n)] + t; });
    return lines;
}

} // namespace

int shapeColour(int shapeType) {
    return kShapes[static_cast<std::size_t>(shapeType)].colour;
}

BoxGrid shapeGrid(int shapeType) {
    const ShapeDef& def = kShapes[static_cast<std::size_t>(shapeType)];
    BoxGrid g{};
    for (int i = 0; i < def.count; ++i) {
        const auto [row, col] = def.cells[static_cast<std::size_t>(i)];
        g[boxIndex(row, col)] = def.colour;
    }
    return g;
}

Piece randomPiece(const Random& random) {
    Piece p;
    p.shapeType = random() % kShapeCount;
    p.grid = shapeGrid(p.shapeType);
    return p;
}

bool isPiece(const Piece& piece) {
    // The range test must come first, as shapeGrid indexes the table unchecked.
    return piece.shapeType >= 0 && piece.shapeType < kShapeCount &&
           piece.grid == shapeGrid(piece.shapeType);
}

Point pieceCellOrigin(int row, int col) {
    return offsetRowOrigin(row, col, kPieceColumnPitch);
}

Point boardCellOrigin(int row, int col) {
    return offsetRowOrigin(row, col, kCellWidth);
}

bool isMarked(int row, int col) {
    return col < kFirstCol[static_cast<std::size_t>(row)] ||
           col > kLastCol[static_cast<std::size_t>(row)];
}

std::optional<int> cellBoxAt(Point p, float w, float h) {
    for (int i = 0; i < kBoardCells; ++i) {
        const Point o = boardCellOrigin(i / kBoardSide, i % kBoardSide);
        // Row order settles overlaps. With 70 x 80 boxes row 0 reaches y = 87 and row 1 starts at
        // 67, so the point (42, 70) gives cell 0 although it also lies in cell 9.
        if (p.x >= o.x && p.x <= o.x + w && p.y >= o.y && p.y <= o.y + h) return i;
    }
    return std::nullopt;
}

std::optional<int> fieldCellAt(Point p, float w, float h) {
    const std::optional<int> cell = cellBoxAt(p, w, h);
    // A marked cell ends the lookup even where a field cell of the row above overlaps it.
    if (cell && isMarked(*cell / kBoardSide, *cell % kBoardSide)) return std::nullopt;
    return cell;
}

ShadowCells cellsUnderPiece(const BoxGrid& piece, Point piecePos, Point boardOrigin,
                            float boardScale, float w, float h) {
    ShadowCells cells;
    for (int i = 0; i < kBoxCells; ++i) {
        if (piece[i] < 1) continue;
        const Point under =
            tray::boardPointUnder(piecePos, boardOrigin, boardScale,
                                  pieceCellOrigin(i / kBoxSide, i % kBoxSide), kHalfCell);
        cells.push_back({fieldCellAt(under, w, h), piece[i]});
    }
    return cells;
}

float bottomRowReach(float h) {
    // For h = 80 this is 7 + 80 - 0 = 87; for h = 60 the point lies 10 above the centre, giving
    // 57.
    return boardCellOrigin(0, 0).y + h - (kHalfCell.y - h / 2);
}

std::vector<std::optional<int>> cellsAtAnchor(const BoxGrid& piece, int row, int col, float w,
                                              float h) {
    const Point anchor = pieceCellOrigin(4, tray::anchorColumn(piece));
    const Point target = boardCellOrigin(row, col);
    // Aiming 40 up keeps the point above the 20 units in which an 80-high box of the row below
    // overlaps. Sideways, a four-cell row anchored at (4, 0) puts its last cell's point at x =
    // 246, which is 29 inside board cell (4, 3), starting at 217, instead of 35.
    const Point offset = plus({target.x - anchor.x, target.y - anchor.y}, kHalfCell);
    std::vector<std::optional<int>> cells;
    for (int r = kBoxSide - 1; r >= 0; --r)
        for (int c = 0; c < kBoxSide; ++c)
            if (piece[boxIndex(r, c)] > 0)
                cells.push_back(fieldCellAt(plus(offset, pieceCellOrigin(r, c)), w, h));
    return cells;
}

bool isPutQuarvosWithRowAndCol(const BoardGrid& board, const BoxGrid& piece, int row, int col,
                               float w, float h) {
    for (const std::optional<int> cell : cellsAtAnchor(piece, row, col, w, h))
        if (!cell || board[static_cast<std::size_t>(*cell)] > 0) return false;
    return true;
}

bool isPutWithQuarvos(const BoardGrid& board, const BoxGrid& piece, float w, float h) {
    for (int i = 0; i < kBoardCells; ++i) {
        const int row = i / kBoardSide, col = i % kBoardSide;
        // Empty field cells are enough as anchors, because the piece's anchor cell must itself
        // land on the cell tried.
        if (board[static_cast<std::size_t>(i)] == 0 && !isMarked(row, col) &&
            isPutQuarvosWithRowAndCol(board, piece, row, col, w, h))
            return true;
    }
    return false;
}

std::span<const Line> fieldLines() {
    static const std::vector<Line> lines = buildLines();
    return lines;
}

std::vector<Clearing> clearingPlan(const BoardGrid& board) {
    std::vector<Clearing> plan;
    for (const Line& line : fieldLines()) {
        bool full = true;
        for (const LineCell& c : line)
            full = full && board[static_cast<std::size_t>(boardIndex(c.row, c.col))] != 0;
        if (!full) continue;
        // The board is left as it was while scanning, so clearing one line does not hide another
        // that crosses it; the shared cell is listed again with that line's own delay.
        for (const LineCell& c : line)
            plan.push_back({c.row, c.col, board[static_cast<std::size_t>(boardIndex(c.row, c.col))],
                            tray::clearingDelay(c.step)});
    }
    return plan;
}

std::vector<tray::Cell> cursorSteps(tray::Cell from, tray::Arrow arrow) {
    using tray::Arrow;
    std::vector<tray::Cell> steps;
    if (arrow == Arrow::Left || arrow == Arrow::Right) {
        const tray::Cell to{from.row, from.col + (arrow == Arrow::Left ? -1 : 1)};
        if (to.col >= 0 && to.col < kBoardSide && !isMarked(to.row, to.col)) steps.push_back(to);
        return steps;
    }
    const int row = from.row + (arrow == Arrow::Up ? 1 : -1);
    if (row < 0 || row >= kBoardSide) return steps;
    for (int col = kFirstCol[static_cast<std::size_t>(row)];
         col <= kLastCol[static_cast<std::size_t>(row)]; ++col)
        steps.push_back({row, col});
    const float x = boardCellOrigin(from.row, from.col).x;
    const auto away = [x, &from](const tray::Cell& c) {
        // The second value breaks ties in distance. From (4, 4), x = 287, cells (5, 3) and (5, 4)
        // are both 35 away and (5, 4) wins; Down from there finds (4, 4) and (4, 5) at 35 and
        // returns to (4, 4).
        return std::pair(std::abs(boardCellOrigin(c.row, c.col).x - x), c.col != from.col);
    };
    // Cells still equal, such as (5, 2) and (5, 5) seen from (4, 4), keep the left one first,
    // which needs the stable sort.
    std::stable_sort(steps.begin(), steps.end(), [&away](const tray::Cell& a, const tray::Cell& b) {
        return away(a) < away(b);
    });
    return steps;
}

tray::Rules trayRules(float w, float h) {
    // w and h are captured by value, so the functions stay usable after this call returns.
    return {.rows = kBoardSide,
            .cols = kBoardSide,
            .randomPiece = [](const Random& random) { return randomPiece(random); },
            .isPiece = isPiece,
            .isMarked = isMarked,
            .fits =
                [w, h](std::span<const int> board, const BoxGrid& piece) {
                    return isPutWithQuarvos(tray::toGrid<kBoardCells>(board), piece, w, h);
                },
            .clearingPlan =
                [](std::span<const int> board) {
                    return clearingPlan(tray::toGrid<kBoardCells>(board));
                },
            .cellsAt =
                [w, h](const BoxGrid& piece, tray::Cell anchor) {
                    return cellsAtAnchor(piece, anchor.row, anchor.col, w, h);
                },
            .cursorSteps = cursorSteps};
}

} // namespace hexagon
