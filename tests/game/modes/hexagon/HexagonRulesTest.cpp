/*
 * Checks the hexagon mode's rules from the piece table through board geometry, full lines and
 * landing to keyboard movement. Small helpers work out adjacency and landing cells in whole
 * numbers, so the functions that are given the pixel cell size can be compared with a second,
 * independent calculation. Box and board rows both count upwards, row 4 being the top row of a
 * piece's box. The numbered shape table comes first because later tests pick shapes by their place
 * in it. Only the random-piece test touches shared state, the launch generator, and it seeds that
 * itself.
 */
#include "modes/hexagon/HexagonRules.h"

#include "HexagonLines.h"
#include "app/Random.h"
#include "tests/game/modes/tray/KeyPath.h"
#include "tests/game/modes/tray/TrayShapes.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>

using namespace hexagon;

namespace {

using traytest::Cell;
using traytest::Cells;
using traytest::occupied;

constexpr float kW = kCellWidth, kH = kCellHeight;

// Doubled coordinates of a cell in offset rows shifted right when odd: moving one cell along a
// row changes x by 2, to a neighbour in the next row by 1. Both pieces and board use them.
Cell doubled(int row, int col) {
    // The row and the doubled x of a cell are both odd or both even, which is what lets a column
    // be recovered exactly. For example (4, 4) becomes x 8, and its neighbours (5, 3) and (5, 4)
    // become 7 and 9.
    return {row, 2 * col + (row % 2)};
}

// A cell is not its own neighbour, as both differences are then 0. (4, 4) and (5, 5) are x 8 and
// 11, three apart, so they do not touch although their rows do.
bool neighbours(Cell a, Cell b) {
    const Cell da = doubled(a.first, a.second), db = doubled(b.first, b.second);
    const int dr = std::abs(da.first - db.first), dx = std::abs(da.second - db.second);
    return (dr == 0 && dx == 2) || (dr == 1 && dx == 1);
}

// Marked corners stay 0 here, the same value as an empty cell. A fit test on this board therefore
// also shows that a zero in a corner is not taken for free space.
BoardGrid fullField(int value = 3) {
    BoardGrid b{};
    for (int i = 0; i < kBoardCells; ++i)
        if (!isMarked(i / kBoardSide, i % kBoardSide)) b[i] = value;
    return b;
}

// The plan holds a cell once for each full line through it, so a crossing cell scores more than
// once.
int points(const BoardGrid& b) {
    return static_cast<int>(clearingPlan(b).size()) * tray::kPointsPerCell;
}

// The board cells where a piece anchored at (row, col) should land: the same doubled-coordinate
// offsets from the anchor as its cells have in the box; nullopt off the grid or on a corner.
std::vector<std::optional<int>> expectedLanding(const BoxGrid& piece, int row, int col) {
    // The column from topRowAnchor is paired with box row 4, so pieces whose top row starts
    // further right are still measured from a cell of their own.
    const Cell anchor = doubled(4, traytest::topRowAnchor(piece)), target = doubled(row, col);
    std::vector<std::optional<int>> cells;
    // The order matters because the result is compared element by element with cellsAtAnchor: top
    // row first, then left to right.
    for (int r = 4; r >= 0; --r) {
        for (int c = 0; c < kBoxSide; ++c) {
            if (piece[boxIndex(r, c)] < 1) continue;
            const Cell d = doubled(r, c);
            // Shape 23 anchored at (5, 3): the anchor is x 0 and the target x 7. Its box cell (3,
            // 0) has x 1, so br = 5 + 3 - 4 = 4, bx = 7 + 1 - 0 = 8 and bc = 8 / 2 = 4, which
            // gives board cell (4, 4).
            const int br = target.first + d.first - anchor.first;
            const int bx = target.second + d.second - anchor.second;
            const int bc = (bx - br % 2) / 2;
            // The sign is tested before isMarked is asked, so isMarked gets only rows and columns
            // inside the grid.
            const bool onGrid = br >= 0 && br < kBoardSide && bx - br % 2 >= 0 && bc < kBoardSide;
            // A cell that misses the field keeps its place as nullopt instead of being skipped, so
            // the list has one entry for each cell of the piece.
            cells.push_back(onGrid && !isMarked(br, bc) ? std::optional(boardIndex(br, bc))
                                                        : std::nullopt);
        }
    }
    return cells;
}

} // namespace

TEST(HexagonShapes, TableCellsAndColours) {
    // Each entry is the colour, then the cells as {row, column} in the box. The position is the
    // shape number that other tests use: 21 is the single cell, 22 and 23 are the two diagonals
    // and 24 is the bar of four.
    const traytest::ShapeCase cases[kShapeCount] = {
        {6, {{4, 0}, {4, 1}, {3, 0}, {2, 1}}}, {3, {{4, 0}, {4, 1}, {3, 0}, {2, 0}}},
        {2, {{4, 0}, {3, 0}, {3, 1}, {2, 1}}}, {5, {{4, 2}, {3, 0}, {3, 1}, {2, 1}}},
        {5, {{4, 0}, {4, 1}, {4, 2}, {3, 1}}}, {6, {{4, 0}, {4, 1}, {4, 2}, {3, 0}}},
        {2, {{4, 1}, {3, 0}, {3, 1}, {2, 0}}}, {5, {{4, 1}, {3, 0}, {3, 1}, {2, 2}}},
        {4, {{4, 1}, {3, 0}, {2, 0}, {2, 1}}}, {3, {{4, 0}, {3, 0}, {2, 0}, {2, 1}}},
        {4, {{4, 2}, {3, 0}, {3, 1}, {3, 2}}}, {7, {{4, 1}, {3, 0}, {3, 1}, {3, 2}}},
        {5, {{4, 1}, {4, 2}, {3, 0}, {2, 1}}}, {4, {{4, 0}, {4, 1}, {3, 1}, {2, 1}}},
        {2, {{4, 1}, {3, 0}, {2, 1}, {2, 2}}}, {7, {{4, 1}, {3, 1}, {2, 0}, {2, 1}}},
        {5, {{4, 0}, {4, 2}, {3, 0}, {3, 1}}}, {3, {{4, 1}, {4, 2}, {3, 0}, {3, 2}}},
        {2, {{4, 1}, {4, 2}, {3, 0}, {3, 1}}}, {5, {{4, 0}, {4, 1}, {3, 0}, {3, 1}}},
        {4, {{4, 1}, {3, 0}, {3, 1}, {2, 1}}}, {7, {{4, 0}}},
        {6, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}}, {7, {{4, 0}, {3, 0}, {2, 1}, {1, 1}}},
        {3, {{4, 0}, {4, 1}, {4, 2}, {4, 3}}},
    };
    traytest::expectShapeTable(cases, shapeGrid, shapeColour);
}

TEST(HexagonShapes, EveryShapeIsConnectedUnderTheNeighbourRule) {
    for (int s = 0; s < kShapeCount; ++s) {
        SCOPED_TRACE(s);
        const Cells cells = occupied(shapeGrid(s));
        // The search starts from one cell, so the shape must have at least one.
        Cells reached{*cells.begin()};
        // Passes repeat until one adds nothing, since a cell may come up before the cell that
        // links it. In shape 7, starting from (2, 2), cell (3, 0) can join only after (3, 1) or
        // (4, 1) has.
        for (bool grew = true; grew;) {
            grew = false;
            for (Cell c : cells)
                if (!reached.contains(c) &&
                    std::ranges::any_of(reached, [c](Cell r) { return neighbours(c, r); }))
                    grew = reached.insert(c).second;
        }
        // A piece in two parts would leave some cells out of the reached set.
        EXPECT_EQ(reached, cells);
    }
}

TEST(HexagonShapes, RandomPieceIsOneDrawWithoutTurns) {
    for (unsigned seed : {0u, 1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        launchRng() = Rng(seed);
        // The first two draws are read ahead, then the generator is seeded again so that
        // randomPiece meets the same sequence.
        const int shapeDraw = launchRng().next();
        const int second = launchRng().next();
        launchRng() = Rng(seed);
        const Piece p = randomPiece();
        EXPECT_EQ(p.shapeType, shapeDraw % kShapeCount);
        EXPECT_EQ(p.grid, shapeGrid(shapeDraw % kShapeCount));
        // Had the piece used a second draw, for a turn for instance, the generator would now give
        // the third number of the sequence.
        EXPECT_EQ(launchRng().next(), second) << "a piece takes exactly one draw";
    }
}

TEST(HexagonGeometry, OddRowsAreShiftedByHalfAColumn) {
    // Rows are 60 apart in both grids, but columns are 68 apart in the piece box and 70 on the
    // board, with odd rows shifted by 34 and 35. So box cell (1, 2) starts at 7 + 34 + 2 * 68 =
    // 177, and board cell (4, 8) at 7 + 8 * 70 = 567.
    EXPECT_EQ(pieceCellOrigin(4, 0), (Point{7, 247}));
    EXPECT_EQ(pieceCellOrigin(3, 0), (Point{41, 187}));
    EXPECT_EQ(pieceCellOrigin(1, 2), (Point{177, 67}));
    EXPECT_EQ(boardCellOrigin(0, 0), (Point{7, 7}));
    EXPECT_EQ(boardCellOrigin(1, 0), (Point{42, 67}));
    EXPECT_EQ(boardCellOrigin(4, 8), (Point{567, 247}));
    EXPECT_EQ(boardCellOrigin(8, 6), (Point{427, 487}));
}

TEST(HexagonField, SixtyOneCellsFiveToASide) {
    const Cells corners = {{0, 0}, {0, 1}, {0, 7}, {0, 8}, {1, 0}, {1, 7}, {1, 8},
                           {2, 0}, {2, 8}, {3, 8}, {5, 8}, {6, 0}, {6, 8}, {7, 0},
                           {7, 7}, {7, 8}, {8, 0}, {8, 1}, {8, 7}, {8, 8}};
    // The rows add up to 61, so 20 of the 81 grid cells are marked. Odd rows already sit half a
    // column to the right, which is why row 1 loses one cell on the left and two on the right.
    const int perRow[kBoardSide] = {5, 6, 7, 8, 9, 8, 7, 6, 5};
    int field = 0;
    for (int r = 0; r < kBoardSide; ++r) {
        int inRow = 0;
        for (int c = 0; c < kBoardSide; ++c) {
            EXPECT_EQ(isMarked(r, c), corners.contains({r, c})) << r << "," << c;
            inRow += isMarked(r, c) ? 0 : 1;
        }
        EXPECT_EQ(inRow, perRow[r]) << r;
        field += inRow;
    }
    EXPECT_EQ(field, kFieldCells);
}

TEST(HexagonField, PointToCellOverlapsGoToTheLowerRowAndCornersToNone) {
    struct Case {
        Point p;
        std::optional<int> box, field;
    };
    // Boxes are 70 wide and 80 high on rows 60 apart, so neighbouring rows share a band of 20. Row
    // 4 spans y 247 to 327 and row 5 starts at 307, so the point at y 327 lies in both and goes to
    // row 4. The two points just outside, at x 6.9 and y 567.1, find no box.
    const Case cases[] = {
        {{7, 7}, boardIndex(0, 0), std::nullopt}, // a corner: in its box, but no field cell
        {{150, 30}, boardIndex(0, 2), boardIndex(0, 2)},
        {{217, 30}, boardIndex(0, 2), boardIndex(0, 2)}, // the shared edge: the first box
        {{218, 30}, boardIndex(0, 3), boardIndex(0, 3)},
        {{200, 80}, boardIndex(0, 2), boardIndex(0, 2)}, // row 1 overlaps rows 0's top 20
        {{200, 88}, boardIndex(1, 2), boardIndex(1, 2)},
        {{300, 327}, boardIndex(4, 4), boardIndex(4, 4)},
        {{6.9f, 300}, std::nullopt, std::nullopt},
        {{300, 567.1f}, std::nullopt, std::nullopt},
        {{630, 300}, boardIndex(4, 8), boardIndex(4, 8)},
        {{630, 260}, boardIndex(3, 8), std::nullopt}, // row 4's (4, 8) too, but the corner is first
        {{640, 330}, boardIndex(5, 8), std::nullopt}, // over the row 4 box's top: row 5's corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(cellBoxAt(c.p, kW, kH), c.box);
        // The field lookup does not try the other overlapping box when the first one is a corner,
        // so the answer is none even where a field cell lies under the point too.
        EXPECT_EQ(fieldCellAt(c.p, kW, kH), c.field);
    }
}

TEST(HexagonLines, TwentySevenStraightLinesThreeThroughEachCell) {
    const std::span<const Line> lines = fieldLines();
    ASSERT_EQ(lines.size(), 27u);
    std::map<Cell, int> through;
    std::multiset<std::size_t> lengths;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const Line& line = lines[i];
        lengths.insert(line.size());
        // Rows (0..8) run right along a row; up-left (9..17) and up-right (18..26) diagonals
        // go up one row a step, to the neighbour half a column left or right.
        const Cell step = i < 9 ? Cell{0, 2} : i < 18 ? Cell{1, -1} : Cell{1, 1};
        for (std::size_t k = 0; k < line.size(); ++k) {
            const LineCell& c = line[k];
            EXPECT_FALSE(isMarked(c.row, c.col));
            // The step is a grid coordinate, not the position within the line: the first cell of
            // row 0 has step 2. Clearing delays grow with it.
            EXPECT_EQ(c.step, i < 9 ? c.col : c.row);
            ++through[{c.row, c.col}];
            // The first cell has no predecessor to measure a step from.
            if (k == 0) continue;
            const Cell a = doubled(line[k - 1].row, line[k - 1].col), b = doubled(c.row, c.col);
            EXPECT_EQ(Cell(b.first - a.first, b.second - a.second), step) << k;
        }
    }
    // Together with the check that no line cell is marked, this count shows that each field cell
    // lies on some line.
    EXPECT_EQ(through.size(), static_cast<std::size_t>(kFieldCells));
    for (const auto& [cell, n] : through)
        EXPECT_EQ(n, 3) << cell.first << "," << cell.second;
    // The lengths of the nine lines in each of the three directions, compared without regard to
    // order. They add up to 183, which is 61 cells three times.
    const std::multiset<std::size_t> expected{5, 6, 7, 8, 9, 8, 7, 6, 5, 5, 6, 7, 8, 9,
                                              8, 7, 6, 5, 5, 6, 7, 8, 9, 8, 7, 6, 5};
    EXPECT_EQ(lengths, expected);
}

TEST(HexagonLines, PointsPerFullLine) {
    const auto lineCells = [](std::initializer_list<Cell> cells) { return std::vector(cells); };
    struct Case {
        const char* name;
        std::vector<Cell> filled;
        int points;
    };
    // Each filled set completes one line only, at 10 points a cell, so five cells give 50 and nine
    // give 90. Four of row 0's five cells complete nothing and give 0.
    const Case cases[] = {
        {"row 0", lineCells({{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}), 50},
        {"the middle row",
         lineCells({{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}}), 90},
        {"the longest up-left line",
         lineCells({{0, 6}, {1, 5}, {2, 5}, {3, 4}, {4, 4}, {5, 3}, {6, 3}, {7, 2}, {8, 2}}), 90},
        {"the longest up-right line",
         lineCells({{0, 2}, {1, 2}, {2, 3}, {3, 3}, {4, 4}, {5, 4}, {6, 5}, {7, 5}, {8, 6}}), 90},
        {"row 0 but one", lineCells({{0, 2}, {0, 3}, {0, 4}, {0, 5}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardGrid b{};
        for (const auto& [r, col] : c.filled)
            b[boardIndex(r, col)] = 4;
        EXPECT_EQ(points(b), c.points);
    }
}

TEST(HexagonLines, PlanOrderDelaysAndTheTripleCrossing) {
    // Row 4 and both long diagonals full: they cross at (4, 4).
    BoardGrid b{};
    // The row holds 2 and the diagonals 5, so the colours checked below tell which line an entry
    // came from.
    for (int c = 0; c < kBoardSide; ++c)
        b[boardIndex(4, c)] = 2;
    for (const Cell& c : hexagontest::kLongDiagonalsButCentre)
        b[boardIndex(c.first, c.second)] = 5;
    const std::vector<Clearing> plan = clearingPlan(b);
    // An assertion that stops the test, because entries up to index 26 are read below. Three lines
    // of nine give 27 entries for 25 different cells.
    ASSERT_EQ(plan.size(), 27u);
    EXPECT_EQ(points(b), 270);
    // The row first (left to right, 0.5 + 0.1 * col), then up-left, then up-right (bottom to
    // top, 0.5 + 0.1 * row).
    EXPECT_EQ(plan[0], (Clearing{4, 0, 2, 0.5f}));
    // The delay is worked out in double and narrowed once, since the entries are compared for
    // equality and float arithmetic could round the last digit differently.
    EXPECT_EQ(plan[8], (Clearing{4, 8, 2, static_cast<float>(0.5 + 0.1 * 8)}));
    EXPECT_EQ(plan[9], (Clearing{0, 6, 5, 0.5f}));
    EXPECT_EQ(plan[17], (Clearing{8, 2, 5, static_cast<float>(0.5 + 0.1 * 8)}));
    EXPECT_EQ(plan[18], (Clearing{0, 2, 5, 0.5f}));
    EXPECT_EQ(plan[26], (Clearing{8, 6, 5, static_cast<float>(0.5 + 0.1 * 8)}));
    const auto atCrossing =
        std::ranges::count_if(plan, [](const Clearing& c) { return c.row == 4 && c.col == 4; });
    EXPECT_EQ(atCrossing, 3) << "30 points and three flashes";
    // The highest step is 8, so the last delay is 0.5 + 0.1 * 8 = 1.3. The small margin below
    // allows for float rounding.
    const float last = std::ranges::max(plan, {}, &Clearing::delay).delay;
    EXPECT_LE(last, 1.3f + 1e-6f);
    EXPECT_GT(tray::kTestAfterClearing, last) << "the end test waits for the sweep";

    // Row 0 starts at column 2.
    BoardGrid row0{};
    for (int c = 2; c <= 6; ++c)
        row0[boardIndex(0, c)] = 3;
    // Delays count from the grid's column 0, so this line starts at 0.5 + 0.1 * 2 and not at 0.5.
    EXPECT_FLOAT_EQ(clearingPlan(row0).front().delay, 0.7f);
}

TEST(HexagonFit, LandsOnTheCellsUnderThePieceOnEitherRowParity) {
    for (int s = 0; s < kShapeCount; ++s) {
        const BoxGrid piece = shapeGrid(s);
        for (int i = 0; i < kBoardCells; ++i) {
            const int r = i / kBoardSide, c = i % kBoardSide;
            if (isMarked(r, c)) continue;
            SCOPED_TRACE(std::to_string(s) + " at " + std::to_string(r) + "," + std::to_string(c));
            const std::vector<std::optional<int>> landing = expectedLanding(piece, r, c);
            EXPECT_EQ(cellsAtAnchor(piece, r, c, kW, kH), landing);
            const bool fits = std::ranges::all_of(landing, [](auto l) { return l.has_value(); });
            // The board is empty, so only the grid's edge or a marked corner can refuse the piece.
            EXPECT_EQ(isPutQuarvosWithRowAndCol(BoardGrid{}, piece, r, c, kW, kH), fits);
            // Past this point each landing entry holds a value, which the dereferences below rely
            // on.
            if (!fits) continue;
            // Each landing cell taken in turn blocks the piece there.
            for (std::optional<int> cell : landing) {
                BoardGrid b{};
                // With just one cell occupied, a fit check that skipped any cell of the piece
                // would wrongly pass for that cell.
                b[static_cast<std::size_t>(*cell)] = 1;
                EXPECT_FALSE(isPutQuarvosWithRowAndCol(b, piece, r, c, kW, kH)) << *cell;
            }
        }
    }
}

TEST(HexagonFit, StraightPiecesLieAlongTheThreeLineDirections) {
    // Anchored on their top cell in the middle of the field.
    struct Case {
        int shape;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {24, {{4, 2}, {4, 3}, {4, 4}, {4, 5}}},
        {22, {{4, 4}, {3, 3}, {2, 3}, {1, 2}}}, // on the longest up-right line
        {23, {{4, 4}, {3, 4}, {2, 5}, {1, 5}}}, // on the longest up-left line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const BoxGrid piece = shapeGrid(c.shape);
        // The first cell listed must be the piece's anchor in row 4, because its column is passed
        // as the anchor column.
        const int anchorCol = c.cells.front().second;
        // With only these four cells open, the piece fits only if it covers exactly them, so a
        // wrong slant fails. The second check must find the place without being told the anchor.
        BoardGrid onlyThese = fullField();
        for (const auto& [r, col] : c.cells)
            onlyThese[boardIndex(r, col)] = 0;
        EXPECT_TRUE(isPutQuarvosWithRowAndCol(onlyThese, piece, 4, anchorCol, kW, kH));
        EXPECT_TRUE(isPutWithQuarvos(onlyThese, piece, kW, kH));
    }
}

TEST(HexagonFit, EmptyFieldFitsEverythingOneHoleOnlyTheSingle) {
    for (int hole : {boardIndex(0, 2), boardIndex(4, 0), boardIndex(4, 4), boardIndex(8, 6)}) {
        BoardGrid b = fullField();
        b[static_cast<std::size_t>(hole)] = 0;
        for (int s = 0; s < kShapeCount; ++s) {
            SCOPED_TRACE(std::to_string(hole) + ": " + std::to_string(s));
            EXPECT_TRUE(isPutWithQuarvos(BoardGrid{}, shapeGrid(s), kW, kH));
            // Shape 21 is the single cell; the others need more room than one hole gives.
            EXPECT_EQ(isPutWithQuarvos(b, shapeGrid(s), kW, kH), s == 21);
        }
    }
    // The marked corners still hold 0 here, so a search that counted them as free would find a
    // place.
    EXPECT_FALSE(isPutWithQuarvos(fullField(), shapeGrid(21), kW, kH));
}

TEST(HexagonShadow, PieceAtBoardScaleMapsOntoTheCellsUnderIt) {
    // Board origin (10, 20), scale 0.5; shape 23's top cell (4, 0) over board cell (5, 3).
    const float scale = 0.5f;
    const Point origin{10, 20};
    const Point board = boardCellOrigin(5, 3), box = pieceCellOrigin(4, 0);
    // Solves for the piece position that puts its top cell on the board cell. The origins are
    // (252, 307) and (7, 247), so x is 10 + 245 * 0.5 = 132.5 and y is 20 + 60 * 0.5 = 50.
    const Point piecePos{origin.x + (board.x - box.x) * scale,
                         origin.y + (board.y - box.y) * scale};
    // The column spacings differ, so the lower cells do not line up exactly: box cell (1, 1)
    // starts 102 to the right of the top cell, while board cell (2, 5) starts 105 to the right of
    // (5, 3). It must still map there.
    const ShadowCells cells = cellsUnderPiece(shapeGrid(23), piecePos, origin, scale, kW, kH);
    ASSERT_EQ(cells.size(), 4u);
    // Box index order: row 1 first. The piece's cells go down to the right from (5, 3), an odd
    // row.
    EXPECT_EQ(cells[0].boardCell, boardIndex(2, 5));
    EXPECT_EQ(cells[1].boardCell, boardIndex(3, 4));
    EXPECT_EQ(cells[2].boardCell, boardIndex(4, 4));
    EXPECT_EQ(cells[3].boardCell, boardIndex(5, 3));
    EXPECT_EQ(cells[0].colour, 7);

    // Moved onto row 7, the top-left corner: its top cell is over the hidden (7, 0).
    const Point corner = boardCellOrigin(7, 0);
    const Point overCorner{origin.x + (corner.x - box.x) * scale,
                           origin.y + (corner.y - box.y) * scale};
    // The top cell comes last in box order, at index 3. Its entry stays in the list without a
    // board cell.
    EXPECT_FALSE(cellsUnderPiece(shapeGrid(23), overCorner, origin, scale, kW, kH)[3].boardCell);
}

TEST(HexagonKeys, ArrowsFollowTheRowsAndStayOnTheField) {
    using tray::Arrow;
    using tray::Cell;
    // The first step each arrow offers; the next row's nearest cell, of two as near the one of
    // the same column, so that Up and Down retrace each other.
    struct Case {
        Cell from;
        Arrow arrow;
        std::optional<Cell> to;
    };
    // From (4, 4), at doubled x 8, the cells (5, 3) and (5, 4) are equally near at 7 and 9.
    // Keeping the column number picks (5, 4), and Down from there picks (4, 4) again.
    const Case cases[] = {
        {{4, 4}, Arrow::Left, Cell{4, 3}},    {{4, 4}, Arrow::Right, Cell{4, 5}},
        {{4, 0}, Arrow::Left, std::nullopt},  {{4, 8}, Arrow::Right, std::nullopt},
        {{0, 2}, Arrow::Left, std::nullopt},  // (0, 1) is a marked corner
        {{7, 6}, Arrow::Right, std::nullopt}, // so is (7, 7)
        {{4, 4}, Arrow::Up, Cell{5, 4}},      // even to odd: half a column right
        {{5, 4}, Arrow::Up, Cell{6, 4}},      // odd to even: half a column left
        {{5, 4}, Arrow::Down, Cell{4, 4}},    {{4, 4}, Arrow::Down, Cell{3, 4}},
        {{4, 8}, Arrow::Up, Cell{5, 7}}, // (5, 8) is marked
        {{4, 8}, Arrow::Down, Cell{3, 7}},    {{4, 0}, Arrow::Up, Cell{5, 0}},
        {{7, 1}, Arrow::Up, Cell{8, 2}},                                         // (8, 1) is marked
        {{1, 6}, Arrow::Down, Cell{0, 6}},    {{3, 0}, Arrow::Down, Cell{2, 1}}, // (2, 0) is marked
        {{8, 4}, Arrow::Up, std::nullopt},    {{0, 4}, Arrow::Down, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from) + " " + traytest::keyName(c.arrow));
        const std::vector<Cell> steps = cursorSteps(c.from, c.arrow);
        if (!c.to) {
            EXPECT_TRUE(steps.empty());
            continue;
        }
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps[0], *c.to);
        // Each candidate is checked, not just the first, since a piece that does not fit there may
        // move on to a later one.
        for (const Cell& s : steps)
            EXPECT_FALSE(isMarked(s.row, s.col)) << ::testing::PrintToString(s);
    }
    // The whole next row, nearest first, of two as near the left one.
    EXPECT_EQ(cursorSteps({4, 4}, Arrow::Up),
              (std::vector<Cell>{{5, 4}, {5, 3}, {5, 2}, {5, 5}, {5, 1}, {5, 6}, {5, 0}, {5, 7}}));
}

TEST(HexagonKeys, APieceSlidesAlongTheNextRowToStayOnTheField) {
    using tray::Arrow;
    using tray::Cell;
    const tray::Rules rules = trayRules(kW, kH);
    // Shape 24: four in a row, anchored on its left end.
    const BoxGrid bar = shapeGrid(24);
    // Anchored at column 5 the bar covers columns 5 to 8, so there is nowhere further right and
    // the cursor stays.
    EXPECT_EQ(tray::moveCursor(rules, bar, {4, 5}, Arrow::Right), (Cell{4, 5}));
    EXPECT_EQ(tray::moveCursor(rules, bar, {4, 4}, Arrow::Right), (Cell{4, 5}));
    // At (5, 5) the bar would need the marked (5, 8), so it takes (5, 4), which covers columns 4
    // to 7.
    EXPECT_EQ(tray::moveCursor(rules, bar, {4, 5}, Arrow::Up), (Cell{5, 4}));
    EXPECT_EQ(tray::moveCursor(rules, bar, {8, 3}, Arrow::Up), (Cell{8, 3}));
    EXPECT_EQ(tray::startCursor(rules, bar, {4, 4}), (Cell{4, 4}));
    // Row 8 ends at column 6, so the nearest start that leaves room for four cells is column 3.
    EXPECT_EQ(tray::startCursor(rules, bar, {8, 6}), (Cell{8, 3}));
}

TEST(HexagonKeys, EveryPlacementOnTheEmptyFieldIsReachedFromTheStart) {
    const tray::Rules rules = trayRules(kW, kH);
    for (int shape = 0; shape < kShapeCount; ++shape) {
        SCOPED_TRACE("shape " + std::to_string(shape));
        const BoxGrid grid = shapeGrid(shape);
        int placements = 0;
        for (int i = 0; i < kBoardCells; ++i) {
            const bool fits = !isMarked(i / 9, i % 9) &&
                              isPutQuarvosWithRowAndCol({}, grid, i / 9, i % 9, kW, kH);
            // The generic tray rule and the mode's own fit check must agree on each grid cell,
            // corners included.
            EXPECT_EQ(tray::liesOnField(rules, grid, {i / 9, i % 9}), fits) << i;
            placements += fits;
        }
        // Without a single placement the reachability check below would prove nothing.
        EXPECT_GT(placements, 0);
        // The starts are the centre and two opposite ends of the field, so reaching a placement
        // does not depend on where the cursor begins.
        for (const tray::Cell home : {tray::Cell{4, 4}, tray::Cell{0, 2}, tray::Cell{8, 6}})
            EXPECT_EQ(traytest::unreachable(rules, grid, home), std::vector<tray::Cell>{});
    }
}
