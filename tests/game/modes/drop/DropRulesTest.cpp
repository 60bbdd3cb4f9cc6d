/*
 * Tests the drop mode's rules as plain data: first the single rule functions, then whole moves
 * given to drop::apply. Boards are written as colour lists, bottom cell first, and a flood fill
 * written here is the second opinion on matching and marking. In the later tests a state and a
 * move go in and a Step comes back with the new state and the effects. Moves due later wait in the
 * state's timeline, which a helper advances by setting its clock. Tests that use the shared
 * launchRng seed it first, because its position outlives a test.
 */
#include "modes/drop/DropRules.h"

#include "PendingMoves.h"
#include "app/Random.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <set>

namespace {

using drop::Cell;
using drop::Columns;
using drop::Heights;

// Columns from colour lists, each bottom first.
Columns columnsOf(std::initializer_list<std::initializer_list<int>> colours) {
    // Columns beyond the lists stay empty: {{1}, {2, 3}} gives heights 1, 2, 0, 0, 0, 0. More
    // lists than the board has columns would index past its end.
    Columns c;
    std::size_t i = 0;
    for (const auto& column : colours) {
        for (int colour : column)
            c[i].push_back({colour, false});
        ++i;
    }
    return c;
}

// The size of the same-coloured group holding (row, col), by a plain flood fill over the grid:
// the independent answer the matching rule and the marking must agree with.
int groupSize(const Columns& c, int row, int col) {
    // The start cell must exist, as it is read without a bounds check. Neighbours need no check of
    // their own: isSameCell answers false outside the columns.
    const int colour = c[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)].colour;
    std::set<std::pair<int, int>> seen{{row, col}};
    std::vector<std::pair<int, int>> todo{{row, col}};
    while (!todo.empty()) {
        const auto [r, k] = todo.back();
        todo.pop_back();
        for (const auto& [dr, dk] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (drop::isSameCell(c, r + dr, k + dk, colour) && seen.insert({r + dr, k + dk}).second)
                todo.push_back({r + dr, k + dk});
        }
    }
    return static_cast<int>(seen.size());
}

// Random columns of random heights 0..9 in few colours, so groups of every size occur.
Columns randomColumns(int colours) {
    Columns c;
    for (auto& column : c) {
        const int height = launchRng().next() % 10;
        for (int r = 0; r < height; ++r)
            column.push_back({launchRng().next() % colours + 1, false});
    }
    return c;
}

int markedCount(const Columns& c) {
    int n = 0;
    for (const auto& column : c)
        for (const Cell& cell : column)
            n += cell.marked ? 1 : 0;
    return n;
}

TEST(DropRulesTest, LineShiftsAreCyclic) {
    const drop::Line start{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(drop::rotateLeft(start), (drop::Line{2, 3, 4, 5, 6, 1}));
    EXPECT_EQ(drop::rotateRight(start), (drop::Line{6, 1, 2, 3, 4, 5}));
    EXPECT_EQ(drop::rotateRight(drop::rotateLeft(start)), start);
    drop::Line left = start, right = start;
    for (int i = 0; i < 6; ++i) {
        left = drop::rotateLeft(left);
        right = drop::rotateRight(right);
        // A cycle of two or three shifts would also be back at the start after six, so the first
        // five results must differ from it.
        if (i < 5) {
            EXPECT_NE(left, start) << i;
        }
    }
    EXPECT_EQ(left, start);
    EXPECT_EQ(right, start);
}

// The fixed seed makes the 1200 draws repeatable. Seven distinct values within 1 to 7 mean that no
// colour was left out.
TEST(DropRulesTest, RandomLineDrawsEveryColourAndNeverEmpty) {
    launchRng() = Rng(4);
    std::set<int> seen;
    for (int n = 0; n < 200; ++n)
        for (int v : drop::randomLine()) {
            EXPECT_GE(v, 1);
            EXPECT_LE(v, 7);
            seen.insert(v);
        }
    EXPECT_EQ(seen.size(), 7u);
    // Drawn left to right from the shared generator.
    launchRng() = Rng(9);
    // Declarators are evaluated left to right, so first is the earlier draw. Seeding again replays
    // the same sequence through randomLine.
    const int first = launchRng().next() % 7 + 1, second = launchRng().next() % 7 + 1;
    launchRng() = Rng(9);
    const drop::Line line = drop::randomLine();
    EXPECT_EQ(line[0], first);
    EXPECT_EQ(line[1], second);
}

// The cases sit on the edges: row 2 is just above a column of two, column 6 just past the last,
// and colour 0 must not match in an empty column.
TEST(DropRulesTest, SameCellOnlyInsideTheColumns) {
    const Columns c = columnsOf({{3, 4}, {}, {}, {}, {}, {5}});
    struct Case {
        int row, col, colour;
        bool same;
    };
    for (const Case& k : {Case{0, 0, 3, true},
                          {1, 0, 4, true},
                          {1, 0, 3, false},
                          {2, 0, 4, false},
                          {-1, 0, 3, false},
                          {0, -1, 3, false},
                          {0, 6, 5, false},
                          {0, 5, 5, true},
                          {0, 1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << k.row << ',' << k.col << ' ' << k.colour);
        EXPECT_EQ(drop::isSameCell(c, k.row, k.col, k.colour), k.same);
    }
}

// Three joined cells are enough, counted from any cell of the group. In the L the 2s are at (2,0),
// (1,0) and (1,1); from (1,1) the third is two steps away, so checking direct neighbours alone
// would miss it.
TEST(DropRulesTest, MatchingShapes) {
    struct Case {
        const char* name;
        Columns columns;
        int row, col;
        bool removable;
    };
    const Case cases[] = {
        {"three stacked, from the top", columnsOf({{2, 2, 2}}), 2, 0, true},
        {"three stacked, from the middle", columnsOf({{2, 2, 2}}), 1, 0, true},
        {"three in a row, from the right end", columnsOf({{2}, {2}, {2}}), 0, 2, true},
        {"L: two stacked, one beside the upper", columnsOf({{1, 2, 2}, {1, 2}}), 2, 0, true},
        {"L, from the cell beside", columnsOf({{1, 2, 2}, {1, 2}}), 1, 1, true},
        {"corner cell of a bend", columnsOf({{2, 2}, {2}}), 0, 0, true},
        {"two alone", columnsOf({{2, 2}, {3}}), 1, 0, false},
        {"diagonal does not join", columnsOf({{2, 2}, {3, 5, 2}}), 1, 0, false},
        {"other colours between", columnsOf({{2, 3, 2}}), 2, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int colour =
            k.columns[static_cast<std::size_t>(k.col)][static_cast<std::size_t>(k.row)].colour;
        EXPECT_EQ(drop::isRemovableCell(k.columns, k.row, k.col, colour), k.removable);
    }
}

// n % 3 gives boards of two to four colours, for large groups as well as lone cells. Matching
// needs three cells, while removeCell marks a group of any size and returns how many it marked: a
// lone cell gives 1 yet is not removable.
TEST(DropRulesTest, MatchingAndMarkingAgreeWithAFloodFill) {
    launchRng() = Rng(1);
    for (int n = 0; n < 300; ++n) {
        const Columns c = randomColumns(2 + n % 3);
        for (int col = 0; col < drop::kColumns; ++col)
            for (int row = 0; row < static_cast<int>(c[static_cast<std::size_t>(col)].size());
                 ++row) {
                SCOPED_TRACE(testing::Message() << "board " << n << " cell " << row << ',' << col);
                const int colour =
                    c[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)].colour;
                const int size = groupSize(c, row, col);
                EXPECT_EQ(drop::isRemovableCell(c, row, col, colour), size >= 3);
                // Marking changes the board, so each start cell gets a fresh copy; otherwise
                // earlier marks would lower the later counts.
                Columns marked = c;
                ASSERT_EQ(drop::removeCell(marked, row, col, colour), size);
                ASSERT_EQ(markedCount(marked), size);
                EXPECT_EQ(drop::removeCell(marked, row, col, colour), 0) << "already marked";
            }
    }
}

// The five calls share one board, so the final count covers them together. Row 3 is the first
// place above the column of three.
TEST(DropRulesTest, MarkingOutsideOrOnAnotherColourMarksNothing) {
    Columns c = columnsOf({{1, 1, 1}});
    EXPECT_EQ(drop::removeCell(c, 0, -1, 1), 0);
    EXPECT_EQ(drop::removeCell(c, 0, 6, 1), 0);
    EXPECT_EQ(drop::removeCell(c, -1, 0, 1), 0);
    EXPECT_EQ(drop::removeCell(c, 3, 0, 1), 0);
    EXPECT_EQ(drop::removeCell(c, 0, 0, 2), 0);
    EXPECT_EQ(markedCount(c), 0);
}

// A Group reads as row, column, colour and size, starting from the top cell it was found at,
// leftmost column first. In the last case the 5 on top of column 1 touches the 5 at row 2 of
// column 0, which joins two more: four cells go, although a 3 covers those in column 0.
TEST(DropRulesTest, EliminationPassFindsGroupsReachingATop) {
    struct Case {
        const char* name;
        Columns columns;
        std::vector<drop::Group> groups;
        Columns unmarked;
    };
    const Case cases[] = {
        {"five cells, one group of 75 points",
         columnsOf({{4, 4, 4}, {4, 4}, {1}}),
         {{2, 0, 4, 5}},
         columnsOf({{}, {}, {1}})},
        {"a group buried under another colour stays",
         columnsOf({{4, 4, 4, 2}, {5}}),
         {},
         columnsOf({{4, 4, 4, 2}, {5}})},
        {"two separate groups",
         columnsOf({{3, 3, 3}, {1}, {6}, {6, 6}}),
         {{2, 0, 3, 3}, {0, 2, 6, 3}},
         columnsOf({{}, {1}})},
        {"one group reaching two tops counts once",
         columnsOf({{7, 7}, {7, 7}}),
         {{1, 0, 7, 4}},
         {}},
        {"a group under a top of its colour goes whole",
         columnsOf({{2, 5, 5, 5, 3}, {1, 1, 5}, {}, {}, {}, {2}}),
         {{2, 1, 5, 4}},
         columnsOf({{2, 3}, {1, 1}, {}, {}, {}, {2}})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Columns c = k.columns;
        EXPECT_EQ(drop::markGroups(c), k.groups);
        // Marked cells are still in their columns until they are erased here; erase_if keeps the
        // order of the rest, so the cells above a gap move down.
        for (auto& column : c)
            std::erase_if(column, [](const Cell& cell) { return cell.marked; });
        EXPECT_EQ(c, k.unmarked);
    }
    EXPECT_EQ((drop::Group{0, 0, 4, 5}.points()), 75);
}

// The result lists columns, and ties depend on the exact exchanges. For 0, 0, 2, 0, 2, 3, swapping
// a slot with any later, strictly taller one brings 5, then 4, then 2 to the front and leaves 3,
// 1, 0. A stable sort would give 5, 2, 4, 0, 1, 3 and so change which column topples first.
TEST(DropRulesTest, TallestFirstIsTheBoardsExchangeSort) {
    EXPECT_EQ(drop::tallestFirst({0, 0, 2, 0, 2, 3}), (std::array<int, 6>{5, 4, 2, 3, 1, 0}));
    // Equal heights are not swapped against each other, but an exchange with a taller one
    // still reorders them: 1 comes before 0 here.
    EXPECT_EQ(drop::tallestFirst({1, 1, 2, 0, 0, 0}), (std::array<int, 6>{2, 1, 0, 3, 4, 5}));
    EXPECT_EQ(drop::tallestFirst({4, 4, 4, 4, 4, 4}), (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
}

// A Topple reads as from, to and the drop, which must be at least two. With 0, 4, 2, 4, 4, 4,
// column 1 has drops of 4 and 2 and takes the larger. With 0, 0, 2, 0, 2, 3, column 5 stands just
// one above its neighbour, so column 4 sheds, ahead of column 2 by the tallestFirst order.
TEST(DropRulesTest, Toppling) {
    struct Case {
        const char* name;
        Heights heights;
        std::optional<drop::Topple> topple;
    };
    const Case cases[] = {
        {"the last column sheds onto its left neighbour", {3, 3, 3, 3, 3, 5}, {{5, 4, 2}}},
        {"a difference of one is not enough", {3, 3, 3, 3, 4, 4}, std::nullopt},
        {"equal drops go to the right", {1, 3, 1, 1, 1, 1}, {{1, 2, 2}}},
        {"the larger drop wins", {0, 4, 2, 4, 4, 4}, {{1, 0, 4}}},
        {"the right side alone", {5, 0, 5, 5, 5, 5}, {{0, 1, 5}}},
        {"the tallest column in the board's order first", {0, 0, 2, 0, 2, 3}, {{4, 3, 2}}},
        {"flat", {0, 0, 0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(drop::nextTopple(k.heights), k.topple);
    }
    EXPECT_FLOAT_EQ((drop::Topple{5, 4, 2}.seconds()), 5 * 0.015f);
    EXPECT_FLOAT_EQ((drop::Topple{5, 4, 2}.slideSeconds()), 2 * 0.015f);
}

// From heights 1, 4 column 1 sheds the 5 to the right, then the 4 as well, since equal drops go
// right. Column 2 now stands two above column 3 and passes the 4 on, which leaves 5 and 4 side by
// side.
TEST(DropRulesTest, ToppleMovesTheTopCellAndRepeatsUntilAtRest) {
    Columns c = columnsOf({{1}, {2, 3, 4, 5}});
    std::vector<Heights> steps;
    while (const std::optional<drop::Topple> t = drop::nextTopple(drop::heightsOf(c))) {
        // Fails the test instead of looping forever if toppling does not come to rest.
        ASSERT_LT(steps.size(), 10u);
        drop::applyTopple(c, *t);
        steps.push_back(drop::heightsOf(c));
    }
    EXPECT_EQ(steps,
              (std::vector<Heights>{{1, 3, 1, 0, 0, 0}, {1, 2, 2, 0, 0, 0}, {1, 2, 1, 1, 0, 0}}));
    EXPECT_EQ(c, columnsOf({{1}, {2, 3}, {5}, {4}}));
}

// A cell falls 11 rows less the column's height, and dropSeconds adds one row to the longest fall:
// with the lowest column at 5 that is 11 - 5 + 1 = 7. gravitySeconds adds one row in the same way.
TEST(DropRulesTest, DropTimingAndGameOver) {
    EXPECT_FLOAT_EQ(drop::dropSeconds({0, 0, 0, 0, 0, 0}), 12 * 0.015f);
    EXPECT_FLOAT_EQ(drop::dropSeconds({9, 5, 7, 9, 9, 9}), 7 * 0.015f);
    EXPECT_EQ(drop::rowsToFall(11), 0);
    EXPECT_FLOAT_EQ(drop::gravitySeconds(0), 0.015f);
    EXPECT_FLOAT_EQ(drop::gravitySeconds(3), 4 * 0.015f);
    EXPECT_FALSE(drop::isGameOver({9, 9, 9, 9, 9, 9}));
    EXPECT_TRUE(drop::isGameOver({0, 0, 10, 0, 0, 0}));
}

} // namespace

namespace {

// A game in play on these columns with this line.
drop::State playing(Columns columns, drop::Line line = {1, 2, 3, 4, 5, 6}) {
    // The phase stays at State's default, in which the buttons act; tests of other phases set it
    // afterwards.
    drop::State state;
    state.columns = std::move(columns);
    state.line = line;
    return state;
}

std::vector<int> colours(const std::vector<Cell>& column) {
    std::vector<int> out;
    for (const Cell& cell : column)
        out.push_back(cell.colour);
    return out;
}

// The game's next timed move, made when its time comes: the clock moves on to it.
drop::Step next(drop::State state) {
    // at(0) throws if nothing is pending. takeDue gives a move once the clock has reached its due
    // time, so the clock must be set first.
    state.timeline.now = state.timeline.pending.at(0).due;
    const drop::Move move = *state.timeline.takeDue();
    return drop::apply(std::move(state), move);
}

using droptest::settleIn;

} // namespace

// A draw becomes draw % 7 + 1. Start uses 0 to 5 and NewLine goes on with 6 to 11, so 6 gives 7
// and 7 wraps to 1; both calls must share the counter.
TEST(DropGame, StartAndNewLineDrawFromTheGivenGenerator) {
    int next = 0;
    const Random counter = [&next] { return next++; };
    const drop::Step start = drop::apply(drop::State{}, drop::Start{}, counter);
    EXPECT_EQ(start.state.line, (drop::Line{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(start.effects.lineShown);
    EXPECT_EQ(drop::apply(start.state, drop::NewLine{}, counter).state.line,
              (drop::Line{7, 1, 2, 3, 4, 5}));
}

// A Landing reads as row, column, rows to fall and colour: column 3, two high, gets its cell at
// row 2 after 9 rows. The cell joins the column at once with colour 0, so the heights already
// count it while its colour falls.
TEST(DropGame, DropPutsColourlessCellsThatTakeTheirColoursAsTheyLand) {
    const drop::State before = playing(columnsOf({{1, 2, 1, 2, 1, 2, 1, 2, 1}, {}, {}, {3, 4}}));
    const drop::Step dropped = drop::apply(before, drop::Drop{});
    EXPECT_EQ(dropped.state.phase, drop::Phase::Settling);
    EXPECT_EQ(dropped.state.line, before.line) << "the line comes back later";
    EXPECT_EQ(dropped.effects.landings, (std::vector<drop::Landing>{{9, 0, 2, 1},
                                                                    {0, 1, 11, 2},
                                                                    {0, 2, 11, 3},
                                                                    {2, 3, 9, 4},
                                                                    {0, 4, 11, 5},
                                                                    {0, 5, 11, 6}}));
    // Each Land after its fall, the NewLine with the longest, the first Settle a row later.
    std::vector<Timed<drop::Move>> timed;
    // Four landings and the NewLine share a due time of 11 rows. order and the stable sort keep
    // them as given, so the NewLine follows the last Land.
    std::uint64_t order = 0;
    for (const drop::Landing& l : dropped.effects.landings)
        timed.push_back({static_cast<float>(l.rows) * drop::kSecondsPerRow, order++,
                         drop::Land{l.row, l.col, l.colour}});
    timed.push_back({11 * drop::kSecondsPerRow, order++, drop::NewLine{}});
    timed.push_back({drop::dropSeconds({9, 0, 0, 2, 0, 0}), order++, drop::Settle{}});
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto& a, const auto& b) { return a.due < b.due; });
    EXPECT_EQ(dropped.state.timeline.pending, timed);
    EXPECT_EQ(colours(dropped.state.columns[3]), (std::vector<int>{3, 4, 0}));
    const drop::State landed = drop::apply(dropped.state, drop::Land{2, 3, 4}).state;
    EXPECT_EQ(colours(landed.columns[3]), (std::vector<int>{3, 4, 4}));
}

TEST(DropGame, ButtonsCountOnlyInPlay) {
    for (drop::Phase phase : {drop::Phase::Settling, drop::Phase::Paused, drop::Phase::Over}) {
        drop::State state = playing(columnsOf({{1}}));
        state.phase = phase;
        for (const drop::Move& move : {drop::Move{drop::ShiftLeft{}},
                                       drop::Move{drop::ShiftRight{}}, drop::Move{drop::Drop{}}}) {
            const drop::Step step = drop::apply(state, move);
            EXPECT_EQ(step.state, state);
            EXPECT_FALSE(step.effects.lineShown);
            EXPECT_TRUE(step.effects.landings.empty());
        }
    }
    const drop::State state = playing({});
    EXPECT_EQ(drop::apply(state, drop::ShiftLeft{}).state.line, drop::rotateLeft(state.line));
    EXPECT_EQ(drop::apply(state, drop::ShiftRight{}).state.line, drop::rotateRight(state.line));
}

// Follows a chain through three Settles. The first scores 4 x 15 = 60 and lets the 2 and the 3
// fall to rows 1 and 2, but topples nothing yet. The second finds no group and topples one cell.
// The third finds neither, schedules nothing and returns to Playing.
TEST(DropGame, SettlingRemovesThenTopplesThenRests) {
    // A group of four reaching column 0's top, with a 2 and a 3 above its 5 on column 1.
    drop::State state = playing(columnsOf({{1, 5, 5, 5}, {1, 5, 2, 3}, {}, {}}));
    state.phase = drop::Phase::Settling;
    const drop::Step pass = drop::apply(state, drop::Settle{});
    EXPECT_TRUE(pass.effects.passed);
    EXPECT_EQ(pass.effects.groups, (std::vector<drop::Group>{{3, 0, 5, 4}}));
    EXPECT_EQ(pass.state.score, 60);
    EXPECT_EQ(pass.effects.removals,
              (std::vector<drop::Removal>{{3, 0, 5}, {2, 0, 5}, {1, 0, 5}, {1, 1, 5}}));
    EXPECT_EQ(pass.effects.falls, (std::vector<drop::Fall>{{1, 1, 1}, {2, 1, 1}}));
    EXPECT_EQ(*settleIn(pass.state), drop::gravitySeconds(1) + drop::kFlashSeconds);
    EXPECT_EQ(colours(pass.state.columns[1]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pass.state.phase, drop::Phase::Settling);

    // Column 1 stands three above column 2: its top cell topples there.
    const drop::Step topple = next(pass.state);
    EXPECT_TRUE(topple.effects.groups.empty());
    EXPECT_EQ(topple.effects.topple, (drop::Topple{1, 2, 3}));
    EXPECT_EQ(*settleIn(topple.state), topple.effects.topple->seconds());
    EXPECT_EQ(drop::heightsOf(topple.state.columns), (Heights{1, 2, 1, 0, 0, 0}));

    const drop::Step rest = next(topple.state);
    EXPECT_TRUE(rest.effects.passed) << "a pass that finds nothing still sounds";
    EXPECT_FALSE(settleIn(rest.state));
    EXPECT_FALSE(rest.effects.over);
    EXPECT_EQ(rest.state.phase, drop::Phase::Playing);
}

// Colours 1 and 2 alternate like a chequerboard, so no neighbours match, and equal heights rule
// out a topple. The pass comes to rest, where a height of ten ends the game.
TEST(DropGame, TenCellsAtRestEndTheGame) {
    Columns columns;
    for (int col = 0; col < drop::kColumns; ++col)
        for (int row = 0; row < 10; ++row)
            columns[static_cast<std::size_t>(col)].push_back({1 + (row + col) % 2});
    drop::State state = playing(columns);
    state.phase = drop::Phase::Settling;
    const drop::Step end = drop::apply(state, drop::Settle{});
    EXPECT_TRUE(end.effects.over);
    EXPECT_EQ(end.state.phase, drop::Phase::Over);
    EXPECT_TRUE(drop::isLocked(end.state.phase));
}

// copy is advanced alongside the state's generator, so the order of the checks matters: its six
// draws must be made before the two are compared.
TEST(DropGame, WithoutAGeneratorStartAndNewLineDrawFromTheStates) {
    drop::State state;
    state.rng = Rng(9);
    Rng copy(9);
    const drop::Step start = drop::apply(state, drop::Start{});
    EXPECT_EQ(start.state.line, drop::randomLine(drawFrom(copy)));
    EXPECT_EQ(start.state.rng, copy) << "six draws on";
    EXPECT_EQ(drop::apply(start.state, drop::NewLine{}).state.line,
              drop::randomLine(drawFrom(copy)));
}

// Paused alone does not tell which phase was left, yet Resume must go back to the right one; a
// game that is over ignores both moves. The cases hold references, so the three states must
// outlive the array.
TEST(DropGame, APauseStopsPlayOrAChainAndResumeGoesBackToIt) {
    const drop::State resting = playing(columnsOf({{1}}));
    const drop::State dropped = drop::apply(resting, drop::Drop{}).state;
    drop::State over = resting;
    over.phase = drop::Phase::Over;
    struct Case {
        const char* name;
        const drop::State& state;
        drop::Phase paused, resumed;
    };
    const Case cases[] = {
        {"in play", resting, drop::Phase::Paused, drop::Phase::Playing},
        {"in a chain", dropped, drop::Phase::Paused, drop::Phase::Settling},
        {"over", over, drop::Phase::Over, drop::Phase::Over},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const drop::State paused = drop::apply(c.state, drop::Pause{}).state;
        EXPECT_EQ(paused.phase, c.paused);
        EXPECT_EQ(paused.timeline, c.state.timeline) << "the chain waits";
        EXPECT_EQ(drop::apply(paused, drop::Resume{}).state.phase, c.resumed);
    }
}
