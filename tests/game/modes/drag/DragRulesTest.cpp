/*
 * Checks the drag mode's rules without drawing anything: the shape table and its rotation, the
 * mapping between points and cells, fitting a piece on the board, the clearing plan with its
 * points and delays, and the keyboard cursor. Grids are flat arrays with row 0 at the bottom, and
 * a value above zero marks an occupied cell. Helpers draw expected boxes as text, turn shapes and
 * write pieces onto boards, so most cases compare whole grids. Tests that need random numbers
 * reseed the shared launchRng() first, so they do not depend on the order in which they run.
 */
#include "modes/drag/DragRules.h"

#include "app/Random.h"
#include "tests/game/modes/tray/KeyPath.h"
#include "tests/game/modes/tray/TrayShapes.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

using namespace drag;

namespace {

using traytest::Cells;
using traytest::occupied;

// A box drawn top row (row 4) first, rows separated by '/', 'X' occupied.
BoxGrid picture(const std::string& rows, int colour = 1) {
    // Rows and columns that the text leaves out stay 0, so ".X/XX" sets just (4, 1), (3, 0) and
    // (3, 1). There is no range check: a text may have at most five rows of five characters.
    BoxGrid g{};
    int r = 4, c = 0;
    for (char ch : rows) {
        if (ch == '/') {
            --r;
            c = 0;
            continue;
        }
        // Any character other than 'X' and '/' leaves its cell empty but still advances the
        // column.
        if (ch == 'X') g[boxIndex(r, c)] = colour;
        ++c;
    }
    return g;
}

BoxGrid turned(int shapeType, int turns) {
    // With zero turns the table's grid comes back as it is, not trimmed, which matters for shape
    // 1.
    BoxGrid g = shapeGrid(shapeType);
    for (int t = 0; t < turns; ++t)
        g = onRotate(g);
    return g;
}

BoardGrid filledBoard(int value = 3) {
    // The default of 3 is simply a positive value, so the whole board counts as occupied.
    BoardGrid b;
    b.fill(value);
    return b;
}

int points(const BoardGrid& board) {
    // The plan has one entry per cell and line, so a cell where a full row and a full column cross
    // is paid twice.
    return static_cast<int>(clearingPlan(board).size()) * kPointsPerCell;
}

// Writes the piece onto the board the way the fit test maps it (anchor on row 4's first cell).
void placeAt(BoardGrid& board, const BoxGrid& piece, int row, int col) {
    // The anchor's column is subtracted below. For ".X/XX" it is 1, so placing at (5, 5) writes
    // (5, 5), (4, 4) and (4, 5). Nothing checks the edges here, so the piece must fit on the
    // board.
    const int k0 = traytest::topRowAnchor(piece);
    for (int n = 0; n < kBoxSide; ++n)
        for (int k = 0; k < kBoxSide; ++k)
            if (piece[boxIndex(4 - n, k)] > 0)
                board[boardIndex(row - n, col - k0 + k)] = piece[boxIndex(4 - n, k)];
}

} // namespace

TEST(DragShapes, TableCellsAndColours) {
    // The position in the table is the shape type; each entry gives the colour, then the occupied
    // (row, column) cells. Shape 1 is the one entry with nothing in column 0.
    const traytest::ShapeCase cases[kShapeCount] = {
        {7, {{4, 0}}},
        {1, {{4, 1}, {4, 2}}},
        {2, {{4, 1}, {3, 0}, {3, 1}}},
        {2, {{4, 0}, {3, 0}, {3, 1}}},
        {7, {{4, 0}, {4, 1}, {4, 2}}},
        {1, {{4, 0}, {3, 0}, {3, 1}, {3, 2}}},
        {7, {{4, 2}, {3, 0}, {3, 1}, {3, 2}}},
        {4, {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        {5, {{4, 0}, {4, 1}, {4, 2}, {3, 0}, {2, 0}}},
        {5, {{4, 0}, {4, 1}, {4, 2}, {3, 2}, {2, 2}}},
        {7, {{4, 0}, {4, 1}, {3, 0}, {3, 1}}},
        {4, {{4, 0}, {4, 1}, {4, 2}, {3, 0}, {3, 1}, {3, 2}, {2, 0}, {2, 1}, {2, 2}}},
    };
    traytest::expectShapeTable(cases, shapeGrid, shapeColour);
}

TEST(DragShapes, QuarterTurnMovesBottomLeftToBottomRight) {
    BoxGrid g{};
    g[boxIndex(0, 0)] = 1;
    g[boxIndex(4, 0)] = 2;
    // The turn is counterclockwise: (r, c) goes to (c, 4 - r), so (4, 0) lands on (0, 0). Two
    // different marks fix the direction, and four turns must restore the box because quarterTurn
    // does not trim.
    const BoxGrid t = quarterTurn(g);
    EXPECT_EQ(t[boxIndex(0, 4)], 1);
    EXPECT_EQ(t[boxIndex(0, 0)], 2);
    EXPECT_EQ(quarterTurn(quarterTurn(quarterTurn(quarterTurn(g)))), g);
}

TEST(DragShapes, TurnedAndTrimmedExamples) {
    struct Case {
        int shape, turns;
        const char* expected;
    };
    // Shape 5 turned once shows both steps: its cells go to (0, 0), (0, 1), (1, 1) and (2, 1), and
    // trimming lifts them two rows, which gives ".X/.X/XX".
    const Case cases[] = {
        {4, 1, "X/X/X"},     {5, 1, ".X/.X/XX"}, {5, 2, "XXX/..X"}, {3, 1, ".X/XX"},
        {7, 1, "X/X/X/X/X"}, {7, 2, "XXXXX"},    {1, 1, "X/X"},     {8, 2, "..X/..X/XXX"},
        {6, 1, "XX/.X/.X"},  {2, 2, "XX/X."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shape) + " turned " + std::to_string(c.turns));
        EXPECT_EQ(turned(c.shape, c.turns), picture(c.expected, shapeColour(c.shape)));
    }
}

TEST(DragShapes, EveryDrawIsInNormalFormExceptTheUnturnedPair) {
    for (int s = 0; s < kShapeCount; ++s) {
        // Zero to two turns are the ones a random piece can get, since its second draw is taken
        // modulo 3.
        for (int turns = 0; turns < 3; ++turns) {
            SCOPED_TRACE(std::to_string(s) + " turned " + std::to_string(turns));
            const BoxGrid g = turned(s, turns);
            // Turning and trimming must not push a cell out of the box or merge two cells.
            EXPECT_EQ(occupied(g).size(), occupied(shapeGrid(s)).size());
            const Cells cells = occupied(g);
            const bool row4 = std::ranges::any_of(cells, [](auto rc) { return rc.first == 4; });
            const bool col0 = std::ranges::any_of(cells, [](auto rc) { return rc.second == 0; });
            EXPECT_TRUE(row4);
            // Shape 1 comes from the table in columns 1 and 2, and the first turn trims it to
            // column 0.
            EXPECT_EQ(col0, !(s == 1 && turns == 0));
        }
    }
}

TEST(DragShapes, SymmetricShapesKeepTheirBox) {
    // The 2 x 2 and 3 x 3 blocks look the same after a quarter turn once they are trimmed back to
    // the corner.
    for (int s : {10, 11})
        EXPECT_EQ(turned(s, 1), shapeGrid(s)) << s;
    // The row of five stands upright after one turn and returns after two. Shape 1 would not pass
    // here, because trimming moves it a column to the left.
    for (int s : {0, 7, 10, 11})
        EXPECT_EQ(turned(s, 2), shapeGrid(s)) << s;
}

TEST(DragShapes, TrimMovesUpThenLeft) {
    // The cells (2, 2), (1, 2) and (1, 3) move up two rows and left two columns.
    EXPECT_EQ(trim(picture("...../...../..X../..XX.")), picture("X./XX"));
    // An empty box has no cell to bring to the edge, so trimming must end and return it unchanged.
    EXPECT_EQ(trim(BoxGrid{}), BoxGrid{});
}

TEST(DragShapes, RandomPieceDrawsShapeThenTurns) {
    for (unsigned seed : {0u, 1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        launchRng() = Rng(seed);
        // The raw draws are read ahead of the piece, to predict its shape and turns from them.
        const int shapeDraw = launchRng().next();
        const int turnDraw = launchRng().next();
        const int third = launchRng().next();
        // Seeding again rewinds the generator, so randomPiece() consumes the same draws. The third
        // one then shows where it stopped.
        launchRng() = Rng(seed);
        const Piece p = randomPiece();
        EXPECT_EQ(p.shapeType, shapeDraw % 12);
        EXPECT_EQ(p.grid, turned(shapeDraw % 12, turnDraw % 3));
        EXPECT_EQ(launchRng().next(), third) << "a piece takes exactly two draws";
    }
}

TEST(DragBoardGeometry, CellOriginsHaveBorderAndGaps) {
    EXPECT_EQ(boardCellOrigin(0, 0, 60, 60), (Point{4, 4}));
    // The board has a border of 4 and gaps of 2: x = 4 + 3 * (60 + 2) = 190 and y = 4 + 2 * (50 +
    // 2) = 108.
    EXPECT_EQ(boardCellOrigin(2, 3, 60, 50), (Point{190, 108}));
    // The box has the same gaps but no border: x = 1 * 62 and y = 4 * 62.
    EXPECT_EQ(boxCellOrigin(4, 1, 60, 60), (Point{62, 248}));
}

TEST(DragBoardGeometry, PointToCellEdgesInsideGapsOutside) {
    struct Case {
        Point p;
        std::optional<int> cell;
    };
    // With cells of 60, cell 0 spans 4 to 64 with both edges included, the gap runs up to 66, and
    // the last cell ends at 4 + 9 * 62 + 60 = 622.
    const Case cases[] = {
        {{4, 4}, 0},
        {{64, 64}, 0},
        {{64.5f, 30}, std::nullopt},
        {{65.9f, 30}, std::nullopt},
        {{66, 30}, 1},
        {{3.9f, 30}, std::nullopt},
        {{30, 622}, 90},
        {{622, 622}, 99},
        {{622.1f, 600}, std::nullopt},
        {{30, 624}, std::nullopt},
        {{-100, 30}, std::nullopt},
        {{315, 315}, boardIndex(5, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(boardCellAt(c.p, 60, 60), c.cell);
    }
}

TEST(DragBoardGeometry, PointToCellMatchesAScanOfTheCellBoxes) {
    // Width and height differ so that swapping the axes would show.
    const float w = 60, h = 50;
    // The scan starts before the border and runs past the far edges at 522 and 622. Both step
    // sizes are exact in binary, so the sums do not drift and points fall right on cell edges.
    for (float y = -3; y < 540; y += 0.5f) {
        for (float x = -3; x < 630; x += 3.25f) {
            std::optional<int> scanned;
            for (int i = 0; i < kBoardCells && !scanned; ++i) {
                const Point o = boardCellOrigin(i / kBoardSide, i % kBoardSide, w, h);
                // Cells lie two units apart, so at most one box can contain the point and stopping
                // at the first match loses nothing.
                if (x >= o.x && x <= o.x + w && y >= o.y && y <= o.y + h) scanned = i;
            }
            // An assertion ends the test at the first mismatch instead of reporting thousands of
            // points.
            ASSERT_EQ(boardCellAt({x, y}, w, h), scanned) << x << "," << y;
        }
    }
}

TEST(DragShadow, PieceAtBoardScaleMapsOntoTheCellsUnderIt) {
    // Board origin at (10, 20), scale 0.5; the piece's box cell (3, 0) over board cell (2, 3).
    const float scale = 0.5f;
    const Point origin{10, 20};
    const Point board = boardCellOrigin(2, 3, 60, 60);
    const Point box = boxCellOrigin(3, 0, 60, 60);
    // Board cell (2, 3) starts at (190, 128) and box cell (3, 0) at (0, 186), so the piece goes to
    // (105, -9). Box and board share the same spacing, so lining up one cell lines up the rest.
    const Point piecePos{origin.x + (board.x - box.x) * scale,
                         origin.y + (board.y - box.y) * scale};
    const auto cells = cellsUnderPiece(picture(".X/XX", 2), piecePos, origin, scale, 60, 60);
    ASSERT_EQ(cells.size(), 3u);
    // Box index order: row 3 first.
    EXPECT_EQ(cells[0].boardCell, boardIndex(2, 3));
    EXPECT_EQ(cells[1].boardCell, boardIndex(2, 4));
    EXPECT_EQ(cells[2].boardCell, boardIndex(3, 4));
    EXPECT_EQ(cells[0].colour, 2);
}

TEST(DragFit, WorkedAnchorExample) {
    // . X over X X anchored at (5, 5) takes (5, 5), (4, 4), (4, 5) and nothing else.
    const BoxGrid piece = shapeGrid(2);
    // Everything but the three cells is filled, so a fit proves that the piece needs no other
    // cell.
    BoardGrid board = filledBoard();
    for (int idx : {boardIndex(5, 5), boardIndex(4, 4), boardIndex(4, 5)})
        board[idx] = 0;
    EXPECT_TRUE(isPutQuarvosWithRowAndCol(board, piece, 5, 5));
    // Blocking the cells one at a time proves that each of them is really tested.
    for (int idx : {boardIndex(5, 5), boardIndex(4, 4), boardIndex(4, 5)}) {
        BoardGrid blocked = board;
        blocked[idx] = 1;
        EXPECT_FALSE(isPutQuarvosWithRowAndCol(blocked, piece, 5, 5)) << idx;
    }
    // One column to the left the piece would need (5, 4), (4, 3) and (4, 4), and the first two are
    // filled.
    EXPECT_FALSE(isPutQuarvosWithRowAndCol(board, piece, 5, 4));
}

TEST(DragFit, BoardEdgesAndNonPositiveValues) {
    const BoardGrid empty{};
    struct Case {
        const char* piece;
        int row, col;
        bool fits;
    };
    // The row given is that of the piece's top cells, so "X/X/X" needs row 2 or higher. ".X/XX"
    // reaches one column left of its anchor and cannot stand at column 0. Anchors off the board
    // must be refused too.
    const Case cases[] = {
        {"XXX", 0, 7, true},    {"XXX", 0, 8, false},  {"X/X/X", 2, 0, true},
        {"X/X/X", 1, 0, false}, {".X/XX", 9, 1, true}, {".X/XX", 9, 0, false},
        {"X", 9, 9, true},      {"X", 10, 0, false},   {"X", 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.piece) + " at " + std::to_string(c.row) + "," +
                     std::to_string(c.col));
        EXPECT_EQ(isPutQuarvosWithRowAndCol(empty, picture(c.piece), c.row, c.col), c.fits);
    }
    // Free means not above zero, so negative values do not block a piece.
    BoardGrid negative;
    negative.fill(-1);
    EXPECT_TRUE(isPutQuarvosWithRowAndCol(negative, picture("XXX"), 4, 4));
}

TEST(DragFit, UntrimmedPairBehavesLikeTheTrimmedOne) {
    // A fixed seed gives the same board in every run, with roughly a third of its cells filled.
    launchRng() = Rng(3);
    BoardGrid board;
    for (int& v : board)
        v = launchRng().next() % 3 == 0 ? 1 : 0;
    const BoxGrid untrimmed = shapeGrid(1);
    const BoxGrid trimmed = trim(untrimmed);
    // If the two boxes were equal, the comparisons below would prove nothing.
    ASSERT_NE(untrimmed, trimmed);
    // The anchor is the first occupied cell of the top row, so the pair's empty first column
    // cancels out and both boxes cover the same board cells.
    for (int r = 0; r < kBoardSide; ++r)
        for (int c = 0; c < kBoardSide; ++c)
            EXPECT_EQ(isPutQuarvosWithRowAndCol(board, untrimmed, r, c),
                      isPutQuarvosWithRowAndCol(board, trimmed, r, c));
    EXPECT_EQ(isPutWithQuarvos(board, untrimmed), isPutWithQuarvos(board, trimmed));
}

TEST(DragFit, EmptyBoardFitsEverythingOneEmptyCellOnlyTheSingle) {
    // The holes are the four corners and one inner cell, so a search that misses an edge row or
    // column is noticed.
    for (int hole : {0, 9, boardIndex(5, 5), 90, 99}) {
        BoardGrid board = filledBoard();
        board[static_cast<std::size_t>(hole)] = 0;
        for (int s = 0; s < kShapeCount; ++s) {
            for (int turns = 0; turns < 3; ++turns) {
                SCOPED_TRACE(std::to_string(hole) + ": " + std::to_string(s) + "/" +
                             std::to_string(turns));
                EXPECT_TRUE(isPutWithQuarvos(BoardGrid{}, turned(s, turns)));
                // The other shapes have at least two cells and cannot use a single hole.
                EXPECT_EQ(isPutWithQuarvos(board, turned(s, turns)), s == 0);
            }
        }
    }
    EXPECT_FALSE(isPutWithQuarvos(filledBoard(), shapeGrid(0)));
}

TEST(DragLines, PointsPerPlacement) {
    struct Case {
        const char* name;
        const char* piece;
        int row, col;
        std::vector<int> rows, cols; // lines full before the drop except under the piece
        int points;
    };
    const Case cases[] = {
        {"single completes one row", "X", 0, 9, {0}, {}, 100},
        {"single completes a row and a column crossing", "X", 3, 3, {3}, {3}, 200},
        {"vertical pair completes two rows", "X/X", 1, 0, {0, 1}, {}, 200},
        {"3 x 3 completes three rows and three columns",
         "XXX/XXX/XXX",
         2,
         0,
         {0, 1, 2},
         {0, 1, 2},
         600},
        {"pair leaves a hole in its row", "XX", 5, 5, {5}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxGrid piece = picture(c.piece, 4);
        // Marks the cells the piece will take. They are cut out of the full lines below, so that
        // the drop itself completes them.
        BoardGrid covered{};
        placeAt(covered, piece, c.row, c.col);
        BoardGrid before{};
        for (int r : c.rows)
            for (int j = 0; j < kBoardSide; ++j)
                before[boardIndex(r, j)] = 2;
        for (int col : c.cols)
            for (int j = 0; j < kBoardSide; ++j)
                before[boardIndex(j, col)] = 2;
        for (int i = 0; i < kBoardCells; ++i)
            if (covered[i] > 0) before[i] = 0;
        // The pair covers (5, 5) and (5, 6); this extra hole keeps row 5 incomplete after the
        // drop. It is tied to row 5, so another case worth 0 points would need a hole of its own.
        if (c.points == 0) before[boardIndex(5, 0)] = 0;
        // No line may be complete before the drop, or its points would be credited to the piece.
        ASSERT_EQ(points(before), 0);
        ASSERT_TRUE(isPutQuarvosWithRowAndCol(before, piece, c.row, c.col));
        BoardGrid after = before;
        placeAt(after, piece, c.row, c.col);
        // The 3 x 3 case completes six lines of ten cells, 60 entries at 10 points each, with the
        // nine shared cells counted twice.
        EXPECT_EQ(points(after), c.points);
    }
}

TEST(DragLines, PlanSweepsRowsLeftToRightAndColumnsBottomUp) {
    BoardGrid board{};
    for (int j = 0; j < kBoardSide; ++j) {
        board[boardIndex(6, j)] = 1;
        board[boardIndex(j, 2)] = 5;
    }
    // The crossing cell gets its own colour, to be recognised in the column's part of the plan.
    board[boardIndex(6, 2)] = 7;
    const std::vector<Clearing> plan = clearingPlan(board);
    // The lines cover 19 different cells, but the crossing one is listed in both.
    ASSERT_EQ(plan.size(), 20u);
    // Column 2 comes first (i = 2), then row 6 (i = 6).
    for (int j = 0; j < kBoardSide; ++j) {
        // The sum is made in double and narrowed once, because the entries are compared for exact
        // equality. Both lines start at 0.5, so they clear side by side.
        const float d = static_cast<float>(0.5 + 0.1 * j);
        EXPECT_EQ(plan[static_cast<std::size_t>(j)], (Clearing{j, 2, board[boardIndex(j, 2)], d}));
        EXPECT_EQ(plan[static_cast<std::size_t>(10 + j)],
                  (Clearing{6, j, board[boardIndex(6, j)], d}));
    }
    EXPECT_EQ(plan[6].colour, 7);
    EXPECT_FLOAT_EQ(plan.back().delay, 1.4f);
}

TEST(DragLines, EndTestComesAfterTheLastClearingOfAFullBoard) {
    BoardGrid full{};
    full.fill(1);
    const std::vector<Clearing> plan = clearingPlan(full);
    // Ten rows and ten columns of ten cells: each cell is listed twice.
    ASSERT_EQ(plan.size(), 200u);
    // Delays restart with every line, so even a full board ends at 0.5 + 9 * 0.1 = 1.4, before the
    // test at 1.5.
    const float last = std::ranges::max(plan, {}, &Clearing::delay).delay;
    EXPECT_FLOAT_EQ(last, 1.4f);
    EXPECT_FLOAT_EQ(tray::kTestAfterClearing, 1.5f);
    EXPECT_FLOAT_EQ(tray::kTestAfterPlacing, 0.5f);
}

TEST(DragLines, ShadowValuesCountAsOccupied) {
    BoardGrid board{};
    for (int j = 0; j < kBoardSide; ++j)
        board[boardIndex(0, j)] = j == 4 ? 14 : 1;
    // The 14 in column 4 neither breaks the row nor changes its worth: ten cells at 10 points.
    EXPECT_EQ(points(board), 100);
}

TEST(DragKeys, CursorKeepsThePieceOnTheBoard) {
    using tray::Arrow;
    using tray::Cell;
    const tray::Rules rules = trayRules();
    // Shape 0 a single cell; 11 a 3 x 3 block; 6 "..X" over "XXX", anchored on its top cell.
    struct Case {
        int shape;
        Cell from;
        Arrow arrow;
        Cell to;
    };
    // A move that would push any cell off the board leaves the cursor where it is. Shape 6 reaches
    // two columns left of its anchor and one row down, so column 2 and row 1 are its limits.
    const Case cases[] = {
        {0, {0, 0}, Arrow::Left, {0, 0}},   {0, {0, 0}, Arrow::Down, {0, 0}},
        {0, {0, 0}, Arrow::Up, {1, 0}},     {0, {0, 0}, Arrow::Right, {0, 1}},
        {0, {9, 9}, Arrow::Up, {9, 9}},     {0, {9, 9}, Arrow::Right, {9, 9}},
        {11, {5, 6}, Arrow::Right, {5, 7}}, {11, {5, 7}, Arrow::Right, {5, 7}},
        {11, {2, 3}, Arrow::Down, {2, 3}},  {11, {3, 3}, Arrow::Down, {2, 3}},
        {6, {5, 2}, Arrow::Left, {5, 2}},   {6, {1, 5}, Arrow::Down, {1, 5}},
        {6, {5, 9}, Arrow::Right, {5, 9}},  {6, {9, 2}, Arrow::Up, {9, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shape " + std::to_string(c.shape) + " from " +
                     ::testing::PrintToString(c.from) + " " + traytest::keyName(c.arrow));
        EXPECT_EQ(tray::moveCursor(rules, shapeGrid(c.shape), c.from, c.arrow), c.to);
    }
}

TEST(DragKeys, StartsOnTheNearestCellThatHoldsThePieceAndReachesEveryPlacement) {
    using tray::Cell;
    const tray::Rules rules = trayRules();
    const BoxGrid block = shapeGrid(11);
    EXPECT_EQ(tray::startCursor(rules, block, {5, 4}), (Cell{5, 4}));
    // The block hangs two rows below its anchor and extends two columns to the right, so (0, 0) is
    // moved up to row 2 and (9, 9) left to column 7.
    EXPECT_EQ(tray::startCursor(rules, block, {0, 0}), (Cell{2, 0}));
    EXPECT_EQ(tray::startCursor(rules, block, {9, 9}), (Cell{9, 7}));
    EXPECT_EQ(tray::startCursor(rules, shapeGrid(6), {5, 0}), (Cell{5, 2}));

    for (int shape = 0; shape < kShapeCount; ++shape) {
        BoxGrid grid = shapeGrid(shape);
        // The grid is turned in the loop's step, so the first pass sees the shape unturned.
        for (int turns = 0; turns < 3; ++turns, grid = onRotate(grid)) {
            SCOPED_TRACE("shape " + std::to_string(shape) + " turned " + std::to_string(turns));
            int placements = 0;
            for (int i = 0; i < kBoardCells; ++i) {
                // On an empty board nothing but the edges can refuse a piece, which is exactly
                // what liesOnField has to answer.
                const bool fits = isPutQuarvosWithRowAndCol({}, grid, i / 10, i % 10);
                EXPECT_EQ(tray::liesOnField(rules, grid, {i / 10, i % 10}), fits) << i;
                placements += fits;
            }
            // Without a single placement, the empty list of unreachable cells below would mean
            // nothing.
            EXPECT_GT(placements, 0);
            EXPECT_EQ(traytest::unreachable(rules, grid, {5, 4}), std::vector<Cell>{});
        }
    }
}
