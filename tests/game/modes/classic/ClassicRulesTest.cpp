/*
 * Checks the classic mode's rules in two layers: the small functions on grids, speed, controls and
 * gestures, then whole moves passed through apply(). Both grids count rows from the bottom, and a
 * piece's col and row give its box's bottom-left corner, so a cell's place in the well is the box
 * position plus its place in the box. The move tests thread a State from one Step to the next and
 * hand in a counting generator where the drawn pieces matter. Timed moves are checked by setting
 * the timeline's clock by hand, so no real time passes. The process-wide launchRng() is reseeded
 * by the test that reads it.
 */
#include "modes/classic/ClassicRules.h"

#include "app/Random.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace classic {
namespace {

// A box drawn top row first ("X" occupied), filled with value v.
BoxGrid box(const std::vector<std::string>& rows, int v) {
    // Starts all zero, so short or missing rows in the drawing leave their cells empty. A drawing
    // may have at most four rows of four characters.
    BoxGrid g{};
    // The first string goes to box row 3: {".XX", "XX"} fills (3, 1), (3, 2), (2, 0) and (2, 1).
    for (std::size_t n = 0; n < rows.size(); ++n)
        for (std::size_t c = 0; c < rows[n].size(); ++c)
            if (rows[n][c] == 'X') g[boxIndex(3 - static_cast<int>(n), static_cast<int>(c))] = v;
    return g;
}

// Normal form means an occupied cell in the top box row and one in the leftmost column. An empty
// box has neither and gives false.
bool isNormalForm(const BoxGrid& g) {
    bool top = false, left = false;
    for (int i = 0; i < kBoxSide; ++i) {
        top = top || g[boxIndex(3, i)] != 0;
        left = left || g[boxIndex(i, 0)] != 0;
    }
    return top && left;
}

// Relies on a row's cells lying side by side from wellIndex(row, 0).
void fillRow(WellGrid& w, int row, int v = 1) {
    std::fill_n(w.begin() + wellIndex(row, 0), kWellCols, v);
}

TEST(ClassicRulesTest, ShapesAreFourCellsOfTheirValueInNormalForm) {
    for (int shape = 0; shape < kShapeCount; ++shape) {
        SCOPED_TRACE(shape);
        const BoxGrid g = shapeGrid(shape);
        // Cells hold shape + 1 because 0 stands for an empty cell: shape 6 is stored as 7.
        EXPECT_EQ(std::count(g.begin(), g.end(), shape + 1), 4);
        EXPECT_EQ(std::count(g.begin(), g.end(), 0), 12);
        EXPECT_TRUE(isNormalForm(g));
        // The first 2 * kBoxSide entries are the two lowest box rows. An unturned shape therefore
        // hangs from the top of its box, and its lowest cells sit at least two rows above the
        // piece's row.
        EXPECT_TRUE(std::all_of(g.begin(), g.begin() + 2 * kBoxSide, [](int v) { return v == 0; }))
            << "rows 0 and 1 stay empty";
    }
    EXPECT_EQ(shapeGrid(1), box({".XX", "XX"}, 2));
    EXPECT_EQ(shapeGrid(6), box({"XX", ".XX"}, 7));
    EXPECT_EQ(orbitColour(3), (Rgb{175, 128, 255}));
    // Indices past either end of the seven shapes give no colour instead of wrapping round.
    EXPECT_EQ(orbitColour(7), std::nullopt);
    EXPECT_EQ(orbitColour(-1), std::nullopt);
}

TEST(ClassicRulesTest, TurnsKeepTheTopLeftCornerOfTheShape) {
    const struct {
        const char* name;
        BoxGrid from;
        int clock;
        BoxGrid to;
    } cases[] = {
        {"T left", shapeGrid(3), 1, box({".X", "XX", ".X"}, 4)},
        {"T right", shapeGrid(3), 0, box({"X", "XX", "X"}, 4)},
        {"I left", shapeGrid(4), 1, box({"X", "X", "X", "X"}, 5)},
        {"I right", shapeGrid(4), 0, box({"X", "X", "X", "X"}, 5)},
        {"bar back left", box({"X", "X", "X", "X"}, 5), 1, shapeGrid(4)},
        {"bar back right", box({"X", "X", "X", "X"}, 5), 0, shapeGrid(4)},
        {"O left", shapeGrid(5), 1, shapeGrid(5)},
        {"O right", shapeGrid(5), 0, shapeGrid(5)},
        {"J right", shapeGrid(0), 0, box({"XX", "X", "X"}, 1)},
        {"J left", shapeGrid(0), 1, box({".X", ".X", "XX"}, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rotate(c.from, c.clock), c.to) << c.name;
}

// Normal form is checked after each turn as well as at the end, since a shape could drift off the
// corner in between and still come back on the fourth turn.
TEST(ClassicRulesTest, FourTurnsEitherWayGiveTheShapeBack) {
    for (int clock : {0, 1}) {
        for (int shape = 0; shape < kShapeCount; ++shape) {
            BoxGrid g = shapeGrid(shape);
            for (int i = 0; i < 4; ++i) {
                g = rotate(g, clock);
                EXPECT_TRUE(isNormalForm(g)) << shape << " turn " << i;
            }
            EXPECT_EQ(g, shapeGrid(shape)) << "shape " << shape << " clock " << clock;
        }
    }
}

TEST(ClassicRulesTest, TrimPushesToTheTopLeftAndLeavesAnEmptyBox) {
    // The square is drawn in box rows 1 and 0, columns 2 and 3, so it has to move two rows up and
    // two columns left to match the O.
    EXPECT_EQ(trim(box({"", "", "..XX", "..XX"}, 6)), shapeGrid(5));
    // With no occupied cell there is nothing to push against a side, and the box must come back as
    // it was.
    EXPECT_EQ(trim(BoxGrid{}), BoxGrid{});
}

TEST(ClassicRulesTest, RandomPieceDrawsTheShapeThenTheTurns) {
    for (unsigned seed : {0u, 1u, 42u}) {
        for (int clock : {0, 1}) {
            // The expected piece is worked out from the same seed first, then the generator is set
            // back so that randomPiece() sees the same sequence.
            launchRng() = Rng(seed);
            // The shape takes the first draw and the turns the second. Swapping them, or adding a
            // draw between, would change every seeded game. The remainder by 3 gives 0 to 2 turns,
            // never three.
            const int shape = launchRng().next() % 7;
            const int turns = launchRng().next() % 3;
            BoxGrid expected = shapeGrid(shape);
            for (int i = 0; i < turns; ++i)
                expected = rotate(expected, clock);
            launchRng() = Rng(seed);
            const Piece p = randomPiece(clock);
            EXPECT_EQ(p.shapeType, shape);
            EXPECT_EQ(p.grid, expected) << "seed " << seed << " clock " << clock;
        }
    }
}

TEST(ClassicRulesTest, FitsOnlyInsideTheWellOnEmptyCells) {
    WellGrid well{};
    // The one landed cell. The bar at (3, 3) covers rows 3 to 6 of column 3 and hits it, while at
    // row 6 it covers rows 6 to 9 and clears it.
    well[wellIndex(5, 3)] = 2;
    const BoxGrid bar = box({"X", "X", "X", "X"}, 5); // column 0, rows 0..3
    // Its cells are in box row 3, so at row 17 they reach well row 20, the top one, and at row 18
    // they would be outside. Only occupied cells count: the O at (8, -2) fits because its cells
    // fall in rows 0 and 1, columns 8 and 9, though the rest of its box hangs over the edge.
    const BoxGrid flat = shapeGrid(4);                // row 3, columns 0..3
    const struct {
        const char* name;
        BoxGrid piece;
        int col, row;
        bool fits;
    } cases[] = {
        {"spawn", flat, kSpawnCol, kSpawnRow, true},
        {"top row is 20", flat, 0, 17, true},
        {"above the well", flat, 0, 18, false},
        {"floor", bar, 0, 0, true},
        {"below the floor", bar, 0, -1, false},
        {"left edge", bar, 0, 7, true},
        {"left of the well", bar, -1, 7, false},
        {"right edge", flat, 6, 10, true},
        {"right of the well", flat, 7, 10, false},
        {"on a landed cell", bar, 3, 3, false},
        {"just above it", bar, 3, 6, true},
        {"box cells outside but empty", shapeGrid(5), 8, -2, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fits(well, c.piece, c.col, c.row), c.fits) << c.name;
}

TEST(ClassicRulesTest, FullRowsAreMarkedBottomFirstUpToTheFirstEmptyRow) {
    WellGrid well{};
    fillRow(well, 0, 3);
    // A single cell keeps row 1 from being empty, so the scan goes past it and still finds row 2.
    well[wellIndex(1, 4)] = 1;
    fillRow(well, 2, 4);
    fillRow(well, 4, 5); // above the empty row 3: not examined
    const std::vector<int> full = markFullRows(well);
    EXPECT_EQ(full, (std::vector<int>{0, 2}));
    // Marked rows keep their place and only change value. Taking them out is left to compact().
    for (int c = 0; c < kWellCols; ++c) {
        EXPECT_EQ(well[wellIndex(0, c)], kClearingValue);
        EXPECT_EQ(well[wellIndex(2, c)], kClearingValue);
        EXPECT_EQ(well[wellIndex(4, c)], 5);
    }
}

TEST(ClassicRulesTest, CompactionMovesTheRowsBetweenClearedOnesDownByOneAndTheRestByTwo) {
    WellGrid well{};
    fillRow(well, 0, 1);
    well[wellIndex(1, 2)] = 2; // between the two full rows
    fillRow(well, 2, 1);
    well[wellIndex(3, 7)] = 3;
    well[wellIndex(4, 0)] = 4;
    land(well, shapeGrid(4), 0, 17); // the well's top row comes down too
    // Marking has to come before compact(), which takes out the marked rows.
    EXPECT_EQ(markFullRows(well), (std::vector<int>{0, 2}));
    // Rows 0 and 2 go, so row 1 drops to 0, row 3 to 1, row 4 to 2 and row 20 to 18. The empty
    // rows from 5 to 19 do not stop the rows above them from coming down.
    compact(well);
    WellGrid expected{};
    expected[wellIndex(0, 2)] = 2;
    expected[wellIndex(1, 7)] = 3;
    expected[wellIndex(2, 0)] = 4;
    std::fill_n(expected.begin() + wellIndex(18, 0), 4, 5);
    EXPECT_EQ(well, expected);
}

TEST(ClassicRulesTest, LandWritesThePieceWhereItsBoxStands) {
    WellGrid well{};
    land(well, shapeGrid(3), 2, 0); // T: nub at box (3, 1), bar in box row 2
    EXPECT_EQ(well[wellIndex(3, 3)], 4);
    for (int c : {2, 3, 4})
        EXPECT_EQ(well[wellIndex(2, c)], 4);
    EXPECT_EQ(std::count(well.begin(), well.end(), 4), 4);
}

// Full rows needed at a level before the level goes up.
int rowsToLevelUp(int level) {
    // Starts with an empty bar. The count begins at 1 because the call that returns true has also
    // added a row.
    Speed speed{0, level, 0.5f};
    int rows = 1;
    while (!addRow(speed))
        ++rows;
    return rows;
}

TEST(ClassicRulesTest, TheSpeedBarNeedsJustOverTenRowsPerLevel) {
    // Ten times the level plus one gives the counts for levels 1, 2, 5 and 10, but level 3 takes
    // 30 rows, not 31.
    const struct { int level, rows; } cases[] = {{1, 11}, {2, 21}, {3, 30}, {5, 51}, {10, 101}};
    for (const auto& c : cases)
        EXPECT_EQ(rowsToLevelUp(c.level), c.rows) << "level " << c.level;

    Speed speed{95, 1, 1.0f};
    EXPECT_TRUE(addRow(speed)) << "past 100: the excess is dropped";
    EXPECT_FLOAT_EQ(speed.barPercent, 0);
    EXPECT_EQ(speed.level, 2);
    EXPECT_FLOAT_EQ(speed.dropInterval, 0.9f);
}

TEST(ClassicRulesTest, DropIntervalFallsByATenthPerLevelDownToATenth) {
    EXPECT_FLOAT_EQ(startDropInterval(1), 1.0f);
    EXPECT_FLOAT_EQ(startDropInterval(4), 0.7f);
    EXPECT_FLOAT_EQ(startDropInterval(10), 0.1f);
    Speed speed{100, 10, startDropInterval(10)};
    for (int i = 0; i < 3; ++i) {
        // Each level-up empties the bar, so it is filled again for the next row to raise the
        // level. The level climbs from 10 to 13 while the interval stays at its floor.
        speed.barPercent = 100;
        EXPECT_TRUE(addRow(speed));
        EXPECT_FLOAT_EQ(speed.dropInterval, kFastestDrop);
    }
    EXPECT_EQ(speed.level, 13);
}

TEST(ClassicRulesTest, ControlButtonsStandInTheStripsOfTheirScheme) {
    const float w = 640, h = 1136, m = 110, b = 100, bh = 120;
    // A control the scheme does not use is placed a whole screen to the left and below, out of
    // sight and out of reach.
    const Point off{-w, -h};
    const auto buttons = controlPlaces(0, w, h, m, b, bh);
    // Must stop the test here on an unknown scheme, because the lines below dereference the
    // optional.
    ASSERT_TRUE(buttons);
    EXPECT_EQ((*buttons)[ControlLeft], (Point{0, b}));
    EXPECT_EQ((*buttons)[ControlRotate], (Point{0, b + bh}));
    EXPECT_EQ((*buttons)[ControlRight], (Point{w - m, b}));
    EXPECT_EQ((*buttons)[ControlDown], (Point{w - m, b + bh}));
    EXPECT_EQ((*buttons)[ControlDown2], off);
    const auto touch = controlPlaces(1, w, h, m, b, bh);
    ASSERT_TRUE(touch);
    EXPECT_EQ(*touch, (std::array<Point, kControlCount>{off, off, {0, b}, {w - m, b}, off}));
    EXPECT_EQ(controlPlaces(2, w, h, m, b, bh), std::nullopt);
    EXPECT_EQ(controlPlaces(-1, w, h, m, b, bh), std::nullopt);
}

TEST(ClassicRulesTest, GesturesByTheirDistances) {
    // Sideways movement is judged before downward: (-25, -100) is a step left although it is also
    // long enough for a swipe. The limits themselves count, so 20 steps and 19.9 rests, and an
    // upward move of 80 is no gesture.
    const float s = 0.5f; // thresholds 20 sideways, 60 down, 20 for a tap
    const struct {
        float dx, dy;
        Gesture gesture;
    } cases[] = {
        {20, 0, Gesture::StepRight},    {-20, 0, Gesture::StepLeft}, {19.9f, 0, Gesture::Rest},
        {-25, -100, Gesture::StepLeft}, {0, -60, Gesture::Swipe},    {19, -80, Gesture::Swipe},
        {0, -59.9f, Gesture::Rest},     {0, 80, Gesture::Rest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gestureOf(c.dx, c.dy, s), c.gesture) << c.dx << ", " << c.dy;
    // Each axis is measured by itself: 19.9 on both passes, though the straight distance is about
    // 28. Here the limit is excluded, so a move of exactly 20 is no tap.
    EXPECT_TRUE(isTap({100, 100}, {119.9f, 80.1f}, s));
    EXPECT_FALSE(isTap({100, 100}, {120, 100}, s));
    EXPECT_FALSE(isTap({100, 100}, {100, 80}, s));
}

TEST(ClassicRulesTest, CentringUsesTheOccupiedCellsAtThePiecesScale) {
    // The O in the top-left of the box: cells' centres average (40, 120) in piece units.
    EXPECT_EQ(centredPosition({100, 100}, shapeGrid(5), 40, 40, 0.5f), (Point{80, 40}));
    // No cells means no average to centre on, so the given point comes back unchanged.
    EXPECT_EQ(centredPosition({100, 100}, BoxGrid{}, 40, 40, 0.5f), (Point{100, 100}));
    EXPECT_EQ(cellOrigin(2, 3), (Point{130, 90}));
}

} // namespace
} // namespace classic

namespace {

// Draws 0, 1, 2, ...
Random counter() {
    // The count lives in the returned closure: a new counter() starts at 0 again, while one kept
    // across several apply() calls goes on counting.
    return [next = 0]() mutable { return next++; };
}

// A game in play with an O (shape 5) falling at (col, row) and three I previews.
classic::State withO(int col, int row) {
    classic::State state;
    const classic::BoxGrid o = classic::shapeGrid(5);
    // The two boxes are the proposed one (grid) and the committed one (shown). They start equal,
    // as they are when no turn is left hanging.
    state.piece = {5, o, o, col, row};
    state.previews.fill({4, classic::shapeGrid(4)});
    return state;
}

void fillRow(classic::WellGrid& well, int row, std::initializer_list<int> gaps) {
    for (int c = 0; c < classic::kWellCols; ++c)
        if (std::find(gaps.begin(), gaps.end(), c) == gaps.end())
            well[static_cast<std::size_t>(classic::wellIndex(row, c))] = 1;
}

} // namespace

TEST(ClassicGame, DealAndStartTakeThePiecesFromTheGivenGenerator) {
    classic::State state;
    state.level = 4;
    // Shared by Deal and Start on purpose: Deal uses draws 0 to 5, so the preview drawn by Start
    // begins at 6.
    const Random random = counter();
    state = classic::apply(state, classic::Deal{}, random).state;
    // Draws 0, 1 (shape 0, one turn), 2, 3 (shape 2, no turn), 4, 5 (shape 4, two turns).
    EXPECT_EQ(state.previews[0], (classic::Piece{0, classic::rotate(classic::shapeGrid(0), 0)}));
    EXPECT_EQ(state.previews[1], (classic::Piece{2, classic::shapeGrid(2)}));
    const classic::Step start = classic::apply(state, classic::Start{}, random);
    EXPECT_TRUE(start.effects.spawned);
    EXPECT_EQ((classic::Piece{start.state.piece.shapeType, start.state.piece.shown}),
              state.previews[0]);
    EXPECT_EQ(std::pair(start.state.piece.col, start.state.piece.row),
              std::pair(classic::kSpawnCol, classic::kSpawnRow));
    // The queue moves up by one: the first preview becomes the falling piece, the second becomes
    // the first, and a new one is drawn at the end.
    EXPECT_EQ(start.state.previews[0], state.previews[1]);
    EXPECT_EQ(start.state.previews[2].shapeType, 6) << "the next draws";
    EXPECT_FLOAT_EQ(start.state.dropInterval, classic::startDropInterval(4));
}

TEST(ClassicGame, ABlockedTurnStaysAProposalUntilTheNextMove) {
    classic::State state = withO(0, 10);
    const classic::BoxGrid t = classic::shapeGrid(3);
    state.piece = {3, t, t, 0, 17};
    // Turned right, the T would fill column 0 in rows 18 to 20, so this cell alone blocks it.
    state.well[static_cast<std::size_t>(classic::wellIndex(18, 0))] = 1; // under the turned T
    const classic::Step turned = classic::apply(state, classic::Rotate{});
    EXPECT_FALSE(turned.effects.moved);
    EXPECT_EQ(turned.state.piece.grid, classic::rotate(t, 0)) << "the dump shows the proposal";
    EXPECT_EQ(turned.state.piece.shown, t);
    // The turned box would also fit at column 1. Only a move that starts again from the shown box
    // gives the unturned T there.
    const classic::Step right = classic::apply(turned.state, classic::Right{});
    EXPECT_TRUE(right.effects.moved);
    EXPECT_EQ(right.state.piece.grid, t) << "a new proposal starts from the committed box";
    EXPECT_EQ(right.state.piece.col, 1);
}

TEST(ClassicGame, LandingClearsRowsScoresAndBringsTheNextPiece) {
    classic::State state = withO(0, -2); // the O in rows 0 and 1
    // The O fills columns 0 and 1 in both rows. That completes row 0, while row 1 still lacks
    // column 9 and stays.
    fillRow(state.well, 0, {0, 1});
    fillRow(state.well, 1, {0, 1, 9});
    // A full bar makes the one cleared row raise the level, so score, level and drop interval are
    // all checked in a single landing.
    state.barPercent = 100;
    const classic::Step step = classic::apply(state, classic::Down{}, counter());
    EXPECT_TRUE(step.effects.landed);
    EXPECT_EQ(step.effects.clearedRows, (std::vector<classic::ClearedRow>{{0, true}}));
    EXPECT_EQ(step.state.score, 10);
    EXPECT_EQ(step.state.level, 2);
    EXPECT_FLOAT_EQ(step.state.barPercent, 0);
    EXPECT_FLOAT_EQ(step.state.dropInterval, 0.9f);
    // Row 1 came down: the O's top half and the row with its gap at column 9.
    for (int c = 0; c < classic::kWellCols; ++c)
        EXPECT_EQ(step.state.well[static_cast<std::size_t>(classic::wellIndex(0, c))], c < 2    ? 6
                                                                                       : c == 9 ? 0
                                                                                                : 1)
            << c;
    EXPECT_TRUE(step.effects.spawned);
    EXPECT_EQ(step.state.piece.shapeType, 4);
    EXPECT_EQ(step.state.previews[2].shapeType, 0) << "drawn from the generator";
    EXPECT_FALSE(step.effects.over);
}

TEST(ClassicGame, ANewPieceThatDoesNotFitEndsTheGame) {
    classic::State state = withO(0, -2);
    // Blocks the top row where the next I, whose cells are in box row 3, comes in. The landing O
    // completes no row, so nothing moves these cells away.
    for (int c = 3; c < 7; ++c)
        state.well[static_cast<std::size_t>(classic::wellIndex(20, c))] = 1;
    const classic::Step step = classic::apply(state, classic::Down{});
    EXPECT_TRUE(step.effects.over);
    EXPECT_EQ(step.state.phase, classic::Phase::Over);
    EXPECT_TRUE(classic::isLocked(step.state.phase));
}

TEST(ClassicGame, EveryPlayerMoveIsRefusedWhilePaused) {
    // An I (shape 4) away from the walls, free to move, turn and fall.
    classic::State paused = withO(4, 12);
    paused.piece = {4, classic::shapeGrid(4), classic::shapeGrid(4), 3, 12};
    paused.phase = classic::Phase::Paused;
    const classic::Move moves[] = {classic::Left{}, classic::Right{}, classic::Rotate{},
                                   classic::Down{}, classic::HardDrop{}};
    for (const classic::Move& move : moves) {
        SCOPED_TRACE(move.index());
        classic::State playing = paused;
        playing.phase = classic::Phase::Playing;
        // The same move has to change the state in play first. Otherwise an unchanged paused state
        // would prove nothing.
        ASSERT_NE(classic::apply(playing, move, counter()).state, playing) << "moves in play";
        const classic::Step step = classic::apply(paused, move, counter());
        EXPECT_EQ(step.state, paused);
        EXPECT_FALSE(step.effects.moved);
        EXPECT_FALSE(step.effects.landed);
    }
}

TEST(ClassicGame, DropsOnlyInPlayAndTheHardDropKeepsThePieceFalling) {
    classic::State state = withO(4, 12);
    // The O's lower cells are in box row 2, so it comes to rest with them in row 4, above this
    // cell: 4 - 2 gives the piece row 2.
    state.well[static_cast<std::size_t>(classic::wellIndex(3, 4))] = 1;
    for (classic::Phase phase : {classic::Phase::Paused, classic::Phase::Over}) {
        classic::State locked = state;
        locked.phase = phase;
        EXPECT_EQ(classic::apply(locked, classic::Down{}).state, locked);
        EXPECT_EQ(classic::apply(locked, classic::HardDrop{}).state, locked);
    }

    const classic::Step hard = classic::apply(state, classic::HardDrop{});
    EXPECT_TRUE(hard.effects.moved);
    EXPECT_FALSE(hard.effects.landed);
    EXPECT_EQ(hard.state.piece.row, 2) << "on the landed cell, still falling";
    // The first hard drop moves the piece without landing it, which leaves time to slide it. A
    // second one finds no way down and lands it.
    const classic::Step again = classic::apply(hard.state, classic::HardDrop{});
    EXPECT_TRUE(again.effects.landed) << "cannot go down at all: lands at once";
}

namespace {

// What waits on the game's timeline: each move with its due time.
std::vector<std::pair<double, classic::Move>> pending(const classic::State& state) {
    std::vector<std::pair<double, classic::Move>> out;
    for (const Timed<classic::Move>& timed : state.timeline.pending)
        out.emplace_back(timed.due, timed.move);
    return out;
}

// Advances the clock to `now` and makes the one move then due.
classic::Step makeDue(classic::State state, double now) {
    state.timeline.now = now;
    const std::optional<classic::Move> move = state.timeline.takeDue();
    // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void. On a miss
    // the default Move below is applied, and the test goes on as failed.
    EXPECT_TRUE(move.has_value()) << "a move is due at " << now;
    return classic::apply(std::move(state), move.value_or(classic::Move{}), counter());
}

} // namespace

TEST(ClassicGame, TheOpeningAndTheAutomaticDropAreTimedMovesThatKeepTheirBeat) {
    using classic::AutoDrop;
    using Pending = std::vector<std::pair<double, classic::Move>>;
    classic::State state;
    state.timeline.now = 2;
    state = classic::apply(state, classic::Deal{}, counter()).state;
    EXPECT_EQ(pending(state), (Pending{{2 + classic::kOpeningSeconds, classic::Start{}}}));

    // The frame the opening ends in began at 3.6: the beat (1 s at level 1) counts from there.
    state.timeline.now = 3.7;
    // Start is applied by hand next, so the one Deal scheduled is removed first or it would still
    // show among the pending moves.
    state.timeline.pending.clear();
    state = classic::apply(state, classic::Start{3.6}, counter()).state;
    // Built by the same additions as the rules make, because the due times are compared exactly.
    // With Start's 3.6 they are 4.6, 5.6 and 6.6; counting from the clock's 3.7 would give 4.7.
    const double first = 3.6 + 1.0, second = first + 1.0, third = second + 1.0;
    EXPECT_EQ(pending(state), (Pending{{first, AutoDrop{first}}}));
    const int row = state.piece.row;

    // Made late, a drop still leaves the next one a dropInterval after its own due time.
    state = makeDue(state, first + 0.05).state;
    EXPECT_EQ(state.piece.row, row - 1);
    EXPECT_EQ(pending(state), (Pending{{second, AutoDrop{second}}}));

    // Under the pause it drops nothing and keeps the beat.
    state.phase = classic::Phase::Paused;
    state = makeDue(state, second).state;
    EXPECT_EQ(state.piece.row, row - 1);
    EXPECT_EQ(pending(state), (Pending{{third, AutoDrop{third}}}));

    // A landing's new piece starts the beat again from now, at the new piece's speed.
    classic::State resting = withO(0, -2);
    // Takes over the waiting drop due at 6.6, which becomes the move that lands the O.
    resting.timeline = state.timeline;
    resting.dropInterval = 0.5f;
    // Slightly late on purpose: after a landing the next drop is due at 6.61 + 0.5 = 7.11, not at
    // 6.6 + 0.5.
    const double now = third + 0.01;
    const classic::Step landed = makeDue(resting, now);
    EXPECT_TRUE(landed.effects.landed);
    EXPECT_EQ(pending(landed.state), (Pending{{now + 0.5, AutoDrop{now + 0.5}}}));

    // A new piece that does not fit ends the game: nothing waits any more.
    classic::State last = withO(0, -2);
    last.timeline = landed.state.timeline;
    for (int c = 3; c < 7; ++c)
        last.well[static_cast<std::size_t>(classic::wellIndex(20, c))] = 1;
    const classic::Step over = makeDue(last, now + 0.5);
    EXPECT_TRUE(over.effects.over);
    EXPECT_TRUE(over.state.timeline.empty());
}
