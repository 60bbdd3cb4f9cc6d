/*
 * Checks the rules of the mode as plain values, with no screen and no frames run. A board is a
 * list of columns, each listed from the bottom up, and a CellRef names its row before its column.
 * The later tests hand a State and a move to apply and read back a Step: the new state, plus
 * effects saying what was removed, moved, scored or refused. Timed moves wait in the state's
 * timeline, so those tests set its clock by hand, take the due move and apply it. The launch
 * generator is shared between tests, so a test that depends on it seeds it first.
 */
#include "modes/touchclear/TouchClearRules.h"

#include "app/Random.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>

using namespace touchclear;

namespace {

// Counts over columns of unequal height. The sum is an int so that a difference of two counts
// compares with the signed number of removed cells.
int cellCount(const Columns& columns) {
    int n = 0;
    for (const Column& c : columns)
        n += static_cast<int>(c.size());
    return n;
}

} // namespace

TEST(TouchClearBoard, NewBoardIsFullAndPairedColumnsMatchOutsideTheirFirstCells) {
    for (unsigned seed : {0u, 1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        // generateColumns without an argument draws from the launch generator, so seeding here
        // fixes the board for this pass.
        launchRng() = Rng(seed);
        const Columns columns = generateColumns();
        ASSERT_EQ(columns.size(), 10u);
        for (const Column& column : columns) {
            ASSERT_EQ(column.size(), 10u);
            for (int colour : column) {
                EXPECT_GE(colour, 1);
                EXPECT_LE(colour, 7);
            }
        }
        // Each column of a pair keeps three cells of its own colour; on every other row the
        // pair shares the inserted cell.
        for (int pair = 0; pair < 5; ++pair) {
            const Column& left = columns[2 * pair];
            const Column& right = columns[2 * pair + 1];
            int differing = 0;
            // Rows are compared side by side. The two columns' own cells can agree by chance, so
            // three is an upper bound and not an exact count.
            for (int r = 0; r < 10; ++r)
                differing += left[r] != right[r] ? 1 : 0;
            EXPECT_LE(differing, 3) << "pair " << pair;
        }
        // This follows from the bound above: at most 3 of 10 rows differ, so at least 7 rows hold
        // two equal neighbours, and one such pair is enough for a move.
        EXPECT_FALSE(isRemovedAll(columns)) << "a new board always has moves";
    }
}

TEST(TouchClearBoard, SameSeedSameBoardAndTheDrawsContinue) {
    launchRng() = Rng(3);
    // The two calls must stay in this order, since each continues where the last left the
    // generator. Seeding again below rewinds it, and both boards must come out again in turn.
    const Columns first = generateColumns();
    const Columns second = generateColumns();
    launchRng() = Rng(3);
    EXPECT_EQ(generateColumns(), first);
    EXPECT_EQ(generateColumns(), second);
    EXPECT_NE(first, second) << "the next level's board comes from later draws";
}

TEST(TouchClearBoard, GroupTestCountsEdgeNeighboursOnly) {
    struct Case {
        const char* name;
        Columns columns;
        CellRef cell;
        bool removable;
    };
    // Each case isolates one direction or one edge of the board. The shorter columns matter
    // because a neighbour at the same row may not exist there: row 1 of {2, 1} has nothing beside
    // it in {2}, and the lookup must not run past that column's end.
    const Case cases[] = {
        {"lone cell", {{1}}, {0, 0}, false},
        {"pair above", {{1, 1}}, {0, 0}, true},
        {"pair below", {{2, 1, 1}}, {2, 0}, true},
        {"pair to the left", {{3}, {3}}, {0, 1}, true},
        {"pair to the right", {{3}, {3}}, {0, 0}, true},
        {"diagonal only", {{1, 2}, {2, 1}}, {0, 0}, false},
        {"the column to the right is shorter", {{2, 1}, {2}}, {1, 0}, false},
        {"the column to the left is shorter", {{4}, {5, 4}}, {1, 1}, false},
        {"other colours all round", {{2, 3, 2}, {3, 1, 3}, {2, 3, 2}}, {1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Columns are indexed by column first and then row, the reverse of the order in a CellRef.
        const int colour = c.columns[c.cell.col][c.cell.row];
        EXPECT_EQ(isRemovableSameCells(c.columns, c.cell.row, c.cell.col, colour), c.removable);
    }
}

TEST(TouchClearBoard, GroupIsTheWholeRegionInRemovalOrder) {
    // A U of colour 1 winding round a 2, and a 1 that only touches it diagonally.
    const Columns columns{{1, 1, 1}, {1, 2, 3}, {1, 1, 1}, {3, 3, 3, 1}};
    // The search starts at the top of the left arm, goes down it, crosses the bottom row and takes
    // the right arm. Within each column the expected cells run from the top down, so taking them
    // one by one never shifts a cell that is still to go.
    const std::vector<CellRef> group = groupInRemovalOrder(columns, 2, 0, 1);
    EXPECT_EQ(group,
              (std::vector<CellRef>{{2, 0}, {1, 0}, {0, 0}, {0, 1}, {2, 2}, {1, 2}, {0, 2}}));
    // The 1 at row 3 stands on a 3, and the column to its left has only three cells, so it is a
    // group of one.
    EXPECT_EQ(groupInRemovalOrder(columns, 3, 3, 1), (std::vector<CellRef>{{3, 3}}));
    EXPECT_TRUE(groupInRemovalOrder(columns, 0, 7, 1).empty()) << "off the board";
    EXPECT_TRUE(groupInRemovalOrder(columns, 0, 0, 2).empty()) << "another colour";
}

TEST(TouchClearBoard, TapRemovesTheGroupLetsCellsFallAndClosesUp) {
    struct Case {
        const char* name;
        Columns before;
        CellRef tap;
        int removed;
        Columns after;
    };
    // Columns left empty are erased, not kept as gaps. In the U, seven of nine cells go: both arms
    // vanish and the middle column keeps {2, 3}, which becomes column 0.
    const Case cases[] = {
        {"lone cell: nothing", {{1, 2}, {3}}, {0, 0}, 0, {{1, 2}, {3}}},
        {"a miss: nothing", {{1, 1}}, {0, 3}, 0, {{1, 1}}},
        {"cells above fall", {{4, 1, 1, 5, 6}, {2}}, {1, 0}, 2, {{4, 5, 6}, {2}}},
        {"a whole column goes, the rest close up", {{2}, {1, 1}, {3, 2}}, {0, 1}, 2, {{2}, {3, 2}}},
        {"across columns", {{1, 2}, {1, 3}, {1}}, {0, 2}, 3, {{2}, {3}}},
        {"the winding U", {{1, 1, 1}, {1, 2, 3}, {1, 1, 1}}, {2, 2}, 7, {{2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // tap edits the board in place and returns the number of cells removed, so each case works
        // on a copy and keeps the original for the count.
        Columns columns = c.before;
        EXPECT_EQ(tap(columns, c.tap.row, c.tap.col), c.removed);
        EXPECT_EQ(columns, c.after);
        // Guards against a return value that disagrees with the board, for example 9 - 2 = 7 for
        // the U.
        EXPECT_EQ(cellCount(c.before) - cellCount(columns), c.removed);
    }
}

TEST(TouchClearBoard, EndTest) {
    // True means that no two equal cells share an edge, not that the board is empty: a single cell
    // counts as finished, and so does a checkerboard. The failing variant changes one cell, the
    // top of the last column, which then matches the cell below it and the one to its left.
    EXPECT_TRUE(isRemovedAll({}));
    EXPECT_TRUE(isRemovedAll({{1, 2, 1}, {2, 1, 2}, {1, 2}}));
    EXPECT_TRUE(isRemovedAll({{1}}));
    EXPECT_FALSE(isRemovedAll({{1, 2, 1}, {2, 1, 2}, {1, 2, 2}}));
    EXPECT_FALSE(isRemovedAll({{5}, {5}}));
}

TEST(TouchClearScoring, GainsBonusesAndGoals) {
    // The gain is 5 n * n: 3 cells give 45, and 100 cells, a full board in one tap, give 50000.
    const std::pair<int, int> gains[] = {{2, 20},   {3, 45},    {4, 80},
                                         {10, 500}, {20, 2000}, {100, 50000}};
    for (auto [cells, gain] : gains)
        EXPECT_EQ(gainForCells(cells), gain) << cells;

    struct Bonus {
        int remain, bonus, shown;
    };
    // The bonus is 2000 - 20 n * n for n cells left. It reaches 0 at 10 and goes negative after
    // that (12 gives 2000 - 2880 = -880). The award on show stops at 0, so the two functions part
    // ways from 11 cells on.
    const Bonus bonuses[] = {{0, 2000, 2000}, {1, 1980, 1980}, {4, 1680, 1680}, {5, 1500, 1500},
                             {9, 380, 380},   {10, 0, 0},      {12, -880, 0}};
    for (const Bonus& b : bonuses) {
        EXPECT_EQ(remainBonus(b.remain), b.bonus) << b.remain;
        EXPECT_EQ(shownAward(b.remain), b.shown) << b.remain;
    }

    // The goal of level n is 500 n (n + 1), reached from the level before.
    const int goals[] = {1000, 3000, 6000, 10000, 15000};
    // The array starts at level 1, so goals[level] is the goal of the level after it: nextGoal(1)
    // is 3000, the goal of level 2.
    for (int level = 1; level < 5; ++level)
        EXPECT_EQ(nextGoal(level), goals[level]) << level;
}

TEST(TouchClearTiming, MovesAndTheSweep) {
    // A settling time is 0.15 s per step plus one further 0.15 s: 3 steps give 0.6 s, and 0 steps
    // still take 0.15 s.
    EXPECT_FLOAT_EQ(settleSeconds(0), 0.15f);
    EXPECT_FLOAT_EQ(settleSeconds(3), 0.6f);

    // The sweep's first cell waits 0.5 s, and each step of either argument adds 0.1 s: (2, 3)
    // gives 0.5 + 0.2 + 0.3.
    EXPECT_FLOAT_EQ(sweepDelay(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(sweepDelay(1, 0), 0.6f);
    EXPECT_FLOAT_EQ(sweepDelay(2, 3), 1.0f);

    // The argument is the columns' heights from left to right. The result is the last cell's delay
    // plus one second: two single cells give 0.6 + 1 = 1.6 s. With no cells it is 0, without the
    // wait or the extra second.
    const std::vector<int> none, one{1}, twoSingles{1, 1}, mixed{4, 1, 2};
    EXPECT_FLOAT_EQ(sweepSeconds(none), 0);
    EXPECT_FLOAT_EQ(sweepSeconds(one), 1.5f);
    EXPECT_FLOAT_EQ(sweepSeconds(twoSingles), 1.6f);
    // The left column's top cell goes last: 0.5 + 0.2 (two columns in) + 0.3 (fourth row).
    EXPECT_FLOAT_EQ(sweepSeconds(mixed), 2.0f);
}

// A level at play with these columns.
State playing(Columns columns) {
    // The other fields keep their defaults, which the tests below count on: a phase that takes
    // moves, no cursor, a score of 0 and the first level's goal of 1000.
    State state;
    state.columns = std::move(columns);
    return state;
}

TEST(TouchClearGame, DealDrawsTheBoardFromTheGivenGenerator) {
    // A counter instead of rand(): the board is the generator's, and rand() is left alone.
    int next = 0;
    // The counter is captured by reference, so setting next back to 0 restarts the same sequence.
    const Random counter = [&next] { return next++; };
    launchRng() = Rng(5);
    // Notes what the launch generator gives first after this seed, then seeds it again. Had Deal
    // drawn from it, the value read at the end would be a later one.
    const int expectedDraw = launchRng().next();
    launchRng() = Rng(5);
    const Step step = apply(State{}, Deal{}, counter);
    // The deal has used up numbers by now. Without this reset the board to compare with would come
    // from later ones.
    next = 0;
    EXPECT_EQ(step.state.columns, generateColumns(counter));
    EXPECT_EQ(launchRng().next(), expectedDraw);
    EXPECT_EQ(step.state.phase, Phase::Playing);
}

TEST(TouchClearGame, TapTakesTheGroupAndSendsEveryMovedCellHome) {
    // Column 0 loses its bottom pair (the rest falls two rows), column 1 empties (column 2
    // shifts one to the left, its top cell also falling one row).
    const State before = playing({{1, 1, 4, 5}, {1}, {1, 2, 3}});
    const Step step = apply(before, Tap{CellRef{0, 0}});
    EXPECT_TRUE(step.effects.taken);
    EXPECT_EQ(step.state.columns, (Columns{{4, 5}, {2, 3}}));
    // Removals name cells by their place before the tap, and the moves below by their place after
    // it. So (0, 2) is removed here although only two columns are left. Within column 0 the upper
    // cell goes first.
    EXPECT_EQ(step.effects.removals, (std::vector<Removal>{{{1, 0}, 1, 0, true},
                                                           {{0, 0}, 1, 0, true},
                                                           {{0, 1}, 1, 0, true},
                                                           {{0, 2}, 1, 0, true}}));
    ASSERT_TRUE(step.effects.cleared);
    const Cleared& cleared = *step.effects.cleared;
    EXPECT_EQ(cleared.cells, 4);
    EXPECT_EQ(cleared.points, 80);
    EXPECT_EQ(cleared.tapped, (CellRef{0, 0}));
    // The 4 and the 5 fall two rows at 0.15 s each, 0.3 s in all. The 2 and the 3 fall one row and
    // shift one column, and get the 0.15 s of the shift.
    EXPECT_EQ(cleared.moves, (std::vector<CellMove>{
                                 {{0, 0}, 0.3f}, {{1, 0}, 0.3f}, {{0, 1}, 0.15f}, {{1, 1}, 0.15f}}))
        << "a cell that shifts goes at the shift's pace";
    // The whole fall lasts settleSeconds(2) = 0.45 s, longer than the 0.3 s of its slowest cell,
    // because settling adds one step.
    EXPECT_FLOAT_EQ(cleared.fallSeconds, settleSeconds(2));
    EXPECT_FLOAT_EQ(cleared.shiftSeconds, settleSeconds(1));
    EXPECT_EQ(step.state.score, 0) << "the points count when they arrive";
    EXPECT_EQ(apply(step.state, Arrive{80}).state.score, 80);

    // Runs the plain board rule on a copy of the same columns, so that the rule and the game's Tap
    // cannot drift apart.
    Columns same = before.columns;
    EXPECT_EQ(tap(same, 0, 0), 4);
    EXPECT_EQ(same, step.state.columns) << "the tap rule is the game's";
}

TEST(TouchClearGame, TapsThatTakeNothingAndLockedPhases) {
    struct Case {
        const char* name;
        Phase phase;
        std::optional<CellRef> cell;
        bool taken;
    };
    // Taken means that the tap was accepted, not that it removed something. The locked cases aim
    // at (0, 0), part of a removable pair, so the phase alone can be the reason they are refused.
    const Case cases[] = {
        {"a lone cell", Phase::Playing, CellRef{0, 1}, true},
        {"a miss", Phase::Playing, std::nullopt, true},
        {"paused", Phase::Paused, CellRef{0, 0}, false},
        {"paused at the end", Phase::PausedAtEnd, CellRef{0, 0}, false},
        {"ending", Phase::Ending, CellRef{0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State before = playing({{3, 3}, {5}});
        before.phase = c.phase;
        const Step step = apply(before, Tap{c.cell});
        EXPECT_EQ(step.effects.taken, c.taken);
        // The whole state is compared, so a tap that removes nothing must also leave score,
        // counters, cursor and clock alone.
        EXPECT_EQ(step.state, before);
        EXPECT_FALSE(step.effects.cleared);
        EXPECT_TRUE(step.effects.removals.empty());
    }
}

TEST(TouchClearCursor, ArrowsStepOntoCellsThatExist) {
    const Columns columns{{1, 2, 3}, {4}, {5, 6}};
    struct Case {
        CellRef from;
        int dCol, dRow;
        std::optional<CellRef> to;
    };
    // The step is given as column then row, while a cell is row then column. Moving sideways keeps
    // the row if it can: from (1, 0) to a column one cell high the row drops to 0, and it is not
    // restored on the next step, as (0, 1) to (0, 2) shows.
    const Case cases[] = {
        {{0, 0}, 0, 1, CellRef{1, 0}},  {{2, 0}, 0, 1, std::nullopt}, // the column's top
        {{0, 0}, 0, -1, std::nullopt},  {{0, 0}, -1, 0, std::nullopt},
        {{1, 2}, 1, 0, std::nullopt},  // the right edge
        {{1, 0}, 1, 0, CellRef{0, 1}}, // a shorter column: its top cell
        {{0, 1}, 1, 0, CellRef{0, 2}},  {{1, 2}, -1, 0, CellRef{0, 1}},
        {{0, 1}, -1, 0, CellRef{0, 0}}, // the same row when the next column has it
        {{1, 2}, 0, 0, CellRef{1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.row << "," << c.from.col << " by " << c.dCol << "," << c.dRow);
        EXPECT_EQ(cursorStep(columns, c.from, c.dCol, c.dRow), c.to);
    }
    // The cursor starts at the bottom left. An empty board has no cell to start on, so the result
    // is empty too, and an Aim there is refused.
    EXPECT_EQ(cursorStart(columns), (CellRef{0, 0}));
    EXPECT_EQ(cursorStart(Columns{}), std::nullopt);
}

TEST(TouchClearCursor, AimBringsTheCursorThenMovesItAndIsRefusedWhileLocked) {
    const State board = playing({{1, 2}, {3}});
    // The direction of this first aim is ignored: with no cursor yet, a step to the right still
    // gives (0, 0).
    const Step first = apply(board, Aim{1, 0});
    EXPECT_TRUE(first.effects.taken);
    EXPECT_EQ(first.state.cursor, (CellRef{0, 0})) << "the first aim only brings it";
    EXPECT_EQ(first.state.columns, board.columns);
    const Step up = apply(first.state, Aim{0, 1});
    EXPECT_TRUE(up.effects.taken);
    EXPECT_EQ(up.state.cursor, (CellRef{1, 0}));
    // From (1, 0) the next column has one cell, so the cursor lands on its top, (0, 1).
    const Step right = apply(up.state, Aim{1, 0});
    EXPECT_EQ(right.state.cursor, (CellRef{0, 1}));
    const Step edge = apply(right.state, Aim{1, 0});
    EXPECT_FALSE(edge.effects.taken);
    EXPECT_EQ(edge.state, right.state);
    // An Aim of no steps counts as taken but leaves the state equal, unlike the refused step over
    // the edge, where taken is false.
    const Step still = apply(right.state, Aim{});
    EXPECT_TRUE(still.effects.taken);
    EXPECT_EQ(still.state, right.state);
    EXPECT_FALSE(apply(State{}, Aim{}).effects.taken) << "no cell to be on";
    for (Phase phase : {Phase::Paused, Phase::PausedAtEnd, Phase::Ending}) {
        State locked = right.state;
        locked.phase = phase;
        // In play this step would lead from (0, 1) to (0, 0), so the refusal comes from the phase
        // and not from the edge.
        const Step step = apply(locked, Aim{-1, 0});
        EXPECT_FALSE(step.effects.taken);
        EXPECT_EQ(step.state, locked);
    }
}

TEST(TouchClearCursor, RemovalsTakeItWithItsCellOrToTheNearestCellOfItsPlace) {
    struct Case {
        Columns columns;
        CellRef cursor, tapped;
        Columns after;
        std::optional<CellRef> cursorAfter;
    };
    // Two rules apply. A cursor whose cell survives follows that cell; one whose cell goes keeps
    // its place, cut back to what is left. In the last-column case (1, 1) loses its column, so the
    // column drops to 0 and the row stays 1. The cursor and the tapped cell are separate because a
    // removal can happen away from the cursor.
    const Case cases[] = {
        // Its cell goes: the cells above fall into its place.
        {{{1, 1, 2, 3}}, {0, 0}, {0, 0}, {{2, 3}}, CellRef{0, 0}},
        // Its column gets shorter: its top cell.
        {{{2, 1, 1}, {3}}, {2, 0}, {2, 0}, {{2}, {3}}, CellRef{0, 0}},
        // Its column empties: the next one closes up into its place.
        {{{4}, {1, 1}, {2, 3}}, {1, 1}, {1, 1}, {{4}, {2, 3}}, CellRef{1, 1}},
        // The last column empties: the new last one.
        {{{2, 3}, {1, 1}}, {1, 1}, {0, 1}, {{2, 3}}, CellRef{1, 0}},
        // Its cell stays: it falls as the cells below it go ...
        {{{1, 1, 3}, {4}}, {2, 0}, {0, 0}, {{3}, {4}}, CellRef{0, 0}},
        // ... shifts with its column ...
        {{{1, 1}, {3, 4}}, {1, 1}, {1, 0}, {{3, 4}}, CellRef{1, 0}},
        // ... or stays where nothing moved.
        {{{3, 4}, {1, 1, 5}}, {1, 0}, {0, 1}, {{3, 4}, {5}}, CellRef{1, 0}},
        // A lone cell: nothing goes.
        {{{1, 2}}, {1, 0}, {0, 0}, {{1, 2}}, CellRef{1, 0}},
        // The board empties.
        {{{1, 1}}, {1, 0}, {0, 0}, {}, std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        State before = playing(c.columns);
        before.cursor = c.cursor;
        const Step step = apply(before, Tap{c.tapped});
        EXPECT_EQ(step.state.columns, c.after);
        EXPECT_EQ(step.state.cursor, c.cursorAfter);
    }
    // The board {1, 2} has no pair, so the check ends the level and empties the columns the cursor
    // pointed into.
    State end = playing({{1, 2}});
    end.cursor = CellRef{1, 0};
    EXPECT_EQ(apply(end, Check{}).state.cursor, std::nullopt) << "swept with the cells";
}

TEST(TouchClearGame, EndCheckSweepsInPlayAndWaitsForTheEndOfAPause) {
    // The two 2s touch only diagonally, at (1, 0) and (0, 1), so no move is left and the check has
    // to end the level.
    const Columns finished{{1, 2}, {2}, {3}};
    // In play: the sweep, right column first, each from the bottom up.
    const Step ended = apply(playing(finished), Check{});
    EXPECT_EQ(ended.state.phase, Phase::Ending);
    EXPECT_TRUE(isLocked(ended.state.phase));
    EXPECT_TRUE(ended.state.columns.empty());
    EXPECT_EQ(ended.state.remain, 4);
    // These removals carry growing delays and a false last field, where a tap's have delay 0 and
    // true. The delay counts columns from the right and rows from the bottom: (1, 0) waits 0.5 +
    // 0.2 + 0.1 = 0.8 s.
    EXPECT_EQ(ended.effects.removals, (std::vector<Removal>{{{0, 2}, 3, 0.5f, false},
                                                            {{0, 1}, 2, 0.6f, false},
                                                            {{0, 0}, 1, 0.7f, false},
                                                            {{1, 0}, 2, 0.8f, false}}));
    ASSERT_TRUE(ended.effects.sweepSeconds);
    // The last delay, 0.8 s, plus one second.
    EXPECT_FLOAT_EQ(*ended.effects.sweepSeconds, 1.8f);
    EXPECT_TRUE(apply(ended.state, Check{}).effects.removals.empty()) << "ends once";

    // Paused: nothing moves until the resume, which ends the level.
    const State paused = apply(playing(finished), Pause{}).state;
    EXPECT_EQ(paused.phase, Phase::Paused);
    // A check that comes due in a pause is spent, so its outcome has to be remembered: PausedAtEnd
    // stands for it, and Resume then does what the check would have done.
    const Step missed = apply(paused, Check{});
    EXPECT_EQ(missed.state.phase, Phase::PausedAtEnd);
    EXPECT_EQ(missed.state.columns, finished);
    EXPECT_FALSE(missed.effects.sweepSeconds);
    const Step resumed = apply(missed.state, Resume{});
    // Whole states can be compared because the clock has not moved on either path.
    EXPECT_EQ(resumed.state, ended.state);
    EXPECT_EQ(resumed.effects.removals, ended.effects.removals);

    // Groups left: the check and a pause's end change nothing else.
    const State open = playing({{1, 1}});
    EXPECT_EQ(apply(open, Check{}).state, open);
    EXPECT_EQ(apply(apply(open, Pause{}).state, Resume{}).state, open);
}

TEST(TouchClearGame, ClearEffectOnceWhenTheScoreIsAboveTheGoal) {
    State state = playing({{1, 1}});
    // The score is set to the default goal exactly. The effect needs more than the goal, while
    // passing a level needs no more than the goal itself.
    state.score = 1000;
    EXPECT_FALSE(apply(state, Check{}).effects.clear) << "the goal itself is not above it";
    state.score = 1001;
    const Step first = apply(state, Check{});
    EXPECT_TRUE(first.effects.clear);
    // The fact that the effect was shown travels in the returned state, so the second check must
    // start from first.state. Starting from state would show it again.
    EXPECT_FALSE(apply(first.state, Check{}).effects.clear);
}

TEST(TouchClearGame, BonusAndTheLevelsEnd) {
    struct Case {
        int score, remain;
        int scoreAfter;
        Next next;
        int level, goal;
    };
    // Level 2 (goal 3000): the bonus counts only when positive; the total decides.
    const Case cases[] = {
        {2000, 1, 3980, Next::NextLevel, 3, 6000},
        {2900, 12, 2900, Next::Result, 2, 3000},
        {1000, 0, 3000, Next::NextLevel, 3, 6000},
        {999, 0, 2999, Next::Result, 2, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        State state;
        state.level = 2;
        state.goal = 3000;
        state.score = c.score;
        state.remain = c.remain;
        state.phase = Phase::Ending;
        // AddBonus must come before Finish, which judges the total it finds in the state.
        const State bonus = apply(state, AddBonus{}).state;
        EXPECT_EQ(bonus.score, c.scoreAfter);
        const Step end = apply(bonus, Finish{});
        EXPECT_EQ(end.effects.next, c.next);
        EXPECT_EQ(end.state.level, c.level);
        EXPECT_EQ(end.state.goal, c.goal);
    }
}

// The pending moves of a state, in the order they come.
std::vector<std::pair<double, Move>> pendingOf(const State& state) {
    // Copies the list in the order the timeline stores it, without sorting, so comparisons with it
    // depend on that order.
    std::vector<std::pair<double, Move>> out;
    for (const Timed<Move>& timed : state.timeline.pending)
        out.emplace_back(timed.due, timed.move);
    return out;
}

TEST(TouchClearTimeline, ANewGameDealsItsBoardFromItsOwnGenerator) {
    State game = newGame(Rng(5));
    EXPECT_EQ(pendingOf(game), (std::vector<std::pair<double, Move>>{{1.5, Deal{}}}));
    EXPECT_TRUE(awaitsDeal(game));
    // The launch generator gets another seed than the game, so a board dealt from it would not
    // match the one expected from seed 5.
    launchRng() = Rng(7);
    const Rng launch = launchRng();
    // takeDue hands out a move once the clock has reached its time, so the clock is set to the
    // deal's 1.5 s first.
    game.timeline.now = 1.5;
    const Step step = touchclear::apply(game, *game.timeline.takeDue());
    Rng same(5);
    // Drawing the expected board also advances the local generator. The next comparison needs
    // that, and it proves that the deal made just as many draws.
    EXPECT_EQ(step.state.columns, generateColumns(drawFrom(same)));
    EXPECT_EQ(step.state.rng, same) << "the game's generator moved on";
    EXPECT_EQ(launchRng(), launch) << "the launch's is the screen's to update";
    EXPECT_TRUE(step.effects.dealt);
    EXPECT_FALSE(awaitsDeal(step.state));
}

TEST(TouchClearTimeline, ATapsPointsArriveBeforeItsEndCheck) {
    State state = playing({{1, 1, 4, 5}, {1}, {1, 2, 3}});
    state.timeline.now = 2;
    // From the tapped cell's centre (34, 34) 480 right and 640 up: 800 units, one second.
    const Step step = apply(state, Tap{CellRef{0, 0}, {514, 674}});
    ASSERT_TRUE(step.effects.cleared);
    EXPECT_FLOAT_EQ(step.effects.cleared->flightSeconds, 1);
    EXPECT_EQ(step.effects.cleared->pointsTo, (Point{514, 674}));
    // The check: 1 s after the falls (two rows) and the shift (one column).
    const std::vector<std::pair<double, Move>> pending = pendingOf(step.state);
    ASSERT_EQ(pending.size(), 2u);
    // The points arrive at 2 + 0.5 + 1 = 3.5 s and the check comes at 2 + 1 + 0.45 + 0.3 = 3.75 s,
    // so here the check sees the new score. The times are sums of fractions, hence the tolerance.
    EXPECT_NEAR(pending[0].first, 2 + 0.5 + 1, 1e-6);
    EXPECT_EQ(pending[0].second, Move(Arrive{80}));
    EXPECT_NEAR(pending[1].first, 2 + 1 + 0.45 + 0.3, 1e-6);
    EXPECT_EQ(pending[1].second, Move(Check{}));
    EXPECT_EQ(step.state.gainCells, 4);

    // Due together, the points come first: they were given first.
    State tie = playing({{1, 1}, {2, 3}});
    // The target is the tapped cell's own centre, so the points have no distance to fly.
    tie = apply(tie, Tap{CellRef{0, 0}, cellCentre(0, 0)}).state;
    tie.timeline.now = 10;
    // Gives both moves the same time, already past on the clock, so that their order alone
    // decides. Each takeDue removes one move and returns it.
    tie.timeline.pending[0].due = tie.timeline.pending[1].due;
    EXPECT_EQ(tie.timeline.takeDue(), Move(Arrive{20}));
    EXPECT_EQ(tie.timeline.takeDue(), Move(Check{}));
}

TEST(TouchClearTimeline, TheEndingChainsTheBonusBannerTheBonusAndTheFinish) {
    struct Case {
        int score;
        Next next;
    };
    // One cell left: a bonus of 1980 on the way to the goal of 3000.
    for (const Case& c : {Case{1020, Next::NextLevel}, Case{1019, Next::Result}}) {
        SCOPED_TRACE(c.score);
        State state = playing({{1}});
        state.level = 2;
        state.goal = 3000;
        state.score = c.score;
        // Set beforehand so that the reset at the start of the next level can be seen.
        state.clearShown = true;
        state.timeline.now = 4;
        // The one pending move: due `after` seconds from now; made when due.
        const auto next = [&state](double after, const Move& expected) {
            EXPECT_EQ(state.timeline.pending.size(), 1u);
            const Timed<Move>& pending = state.timeline.pending.at(0);
            EXPECT_NEAR(pending.due, state.timeline.now + after, 1e-6);
            EXPECT_EQ(pending.move, expected);
            state.timeline.now = pending.due;
            return touchclear::apply(state, *state.timeline.takeDue());
        };
        Step step = touchclear::apply(state, Check{});
        state = step.state;
        EXPECT_EQ(state.phase, Phase::Ending);
        // 1.5 s is the sweep of a single cell, so the bonus banner waits until the board is gone.
        step = next(1.5, ShowBonus{});
        EXPECT_TRUE(step.effects.bonusShown);
        state = step.state;
        step = next(2.0, AddBonus{});
        state = step.state;
        EXPECT_EQ(state.score, c.score + 1980);
        step = next(0.5, Finish{});
        EXPECT_EQ(step.effects.next, c.next);
        state = step.state;
        if (c.next == Next::Result) {
            EXPECT_EQ(state.phase, Phase::Over);
            // After a failed level nothing is left to come due, so the game stays over.
            EXPECT_TRUE(state.timeline.empty());
            continue;
        }
        // The next level: at play, its board to come, the clear effect to show again.
        EXPECT_EQ(state.phase, Phase::Playing);
        EXPECT_EQ(state.level, 3);
        EXPECT_EQ(state.goal, goalOf(3));
        EXPECT_FALSE(state.clearShown);
        // The count of leftover cells is not reset with the level; it still holds the last sweep's
        // value.
        EXPECT_EQ(state.remain, 1);
        EXPECT_EQ(pendingOf(state),
                  (std::vector<std::pair<double, Move>>{{state.timeline.now + 1.5, Deal{}}}));
    }
}

TEST(TouchClearTimeline, OnlyMovesThatChangeTheGameAreSaved) {
    State state = playing({{1, 1}, {2}});
    state.cursor = CellRef{0, 0};
    State paused = state;
    paused.phase = Phase::Paused;
    struct Case {
        const char* name;
        // A reference, so the table reads the two states above; they must outlive it and stay
        // unchanged while the cases run.
        const State& from;
        Move move;
        bool changed;
    };
    // The changed flag differs from taken: a lone cell is taken but changes nothing. Nor is it a
    // comparison of states: the Check finds a pair left and leaves the state as it was, yet counts
    // as a change.
    const Case cases[] = {
        {"a removing tap", state, Tap{CellRef{0, 0}}, true},
        {"a lone cell", state, Tap{CellRef{0, 1}}, false},
        {"a miss", state, Tap{}, false},
        {"a refused tap", paused, Tap{CellRef{0, 0}}, false},
        {"an arrow", state, Aim{1, 0}, true},
        {"an arrow off the board", state, Aim{-1, 0}, false},
        {"the cursor shown where it is", state, Aim{}, false},
        {"the pause", state, Pause{}, true},
        {"a pause while paused", paused, Pause{}, false},
        {"the resume", paused, Resume{}, true},
        {"a timed move", state, Check{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(touchclear::apply(c.from, c.move).effects.changed, c.changed);
    }
}

TEST(TouchClearGeometry, CellCornersAndCentres) {
    EXPECT_EQ(cellOrigin(0, 0), (Point{4, 4}));
    // Corners lie 62 apart starting at 4, and a Point is x before y while the arguments are row
    // before column: x = 4 + 7 * 62 = 438 and y = 4 + 3 * 62 = 190. A centre is 30 further in both
    // directions.
    EXPECT_EQ(cellOrigin(3, 7), (Point{438, 190}));
    EXPECT_EQ(cellCentre(9, 9), (Point{592, 592}));
}

TEST(TouchClearLayout, IntroLinesAreCentredWithTheDigitsAfterTheWord) {
    // Zero still yields one digit, so a value of 0 would not leave its line without a number.
    EXPECT_EQ(digitsOf(0), std::vector<int>{0});
    EXPECT_EQ(digitsOf(12), (std::vector<int>{1, 2}));
    EXPECT_EQ(digitsOf(10000), (std::vector<int>{1, 0, 0, 0, 0}));

    struct Case {
        int value, pitch, wordWidth;
        float wordX;
        std::vector<float> digitXs;
    };
    const Case cases[] = {
        // Level 12: word 140..340, digits 340..420 and 420..500: the line spans 140..500.
        {12, 80, 200, 240, {380, 460}},
        // Goal 1000: word 165..315, digits from 315 to 475.
        {1000, 40, 150, 240, {335, 375, 415, 455}},
        // Odd halvings truncate: 3 digits of 25 (75 / 2 = 37, 25 / 2 = 12), word 101.
        {123, 25, 101, 283, {346, 371, 396}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const IntroLine line = introLine(c.value, c.pitch, c.wordWidth, 640);
        // All positions are centres. The word sits left of the middle by half the digits' width:
        // 320 - 80 = 240 for two digits of 80, and 320 - 37 = 283 in the odd case.
        EXPECT_FLOAT_EQ(line.wordX, c.wordX);
        EXPECT_EQ(line.digitXs, c.digitXs);
    }
}

TEST(TouchClearLayout, BannerPiecesTouchAndTheLineIsCentred) {
    const std::vector<float> widths{10, 20, 30};
    // The pieces total 60 of 100, so the line starts at 20. They cover 20 to 30, 30 to 50 and 50
    // to 80, and the results are the middles of those spans.
    EXPECT_EQ(lineCentres(widths, 100), (std::vector<float>{25, 40, 65}));
    const std::vector<float> one{50};
    EXPECT_EQ(lineCentres(one, 640), std::vector<float>{320});
}
