/*
 * Checks the tray game's rules with no drawing or input behind them: first the geometry and shadow
 * helpers, then whole games, then slot cycling by key. The game tests run on a tiny rule set of 2
 * x 3 cells. Each step passes a state and a move to apply, which returns a Step holding the next
 * state and the effects to show, so tests chain by feeding one result into the next call. Delayed
 * work such as clearing cells waits in the state's timeline, and a test has to take due moves out
 * and apply them itself. Several tests overwrite fields between moves to reach a position
 * directly.
 */
#include "modes/tray/TrayRules.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tray;

// A shadow is all or nothing: one occupied or missing target cell refuses the rest, even when an
// earlier cell in the list was free. The old shadow goes in either case.
TEST(TrayShadow, CastsWholeShadowOrNone) {
    // Any mode's cell array: cell 0 taken, cell 9 an old shadow.
    std::array<int, 10> board{};
    board[0] = 5;
    board[9] = 14;
    struct Case {
        const char* name;
        std::vector<ShadowCell> cells;
        bool ok;
    };
    const Case cases[] = {
        {"free", {{1, 4}, {2, 4}}, true},
        {"last cell over an occupied one", {{1, 4}, {0, 4}}, false},
        {"last cell off the board", {{1, 4}, {std::nullopt, 4}}, false},
        {"first cell off the board", {{std::nullopt, 4}, {1, 4}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on its own copy, since castShadow changes the array it is given.
        std::array<int, 10> b = board;
        EXPECT_EQ(castShadow(b, c.cells), c.ok);
        std::array<int, 10> expected{};
        // Cell 9 is left at 0 here, so a refused cast must still have wiped the old shadow. An
        // accepted one adds 14 at each target, the shadow value of colour 4.
        expected[0] = 5;
        if (c.ok)
            for (const ShadowCell& s : c.cells)
                expected[static_cast<std::size_t>(*s.boardCell)] = 14;
        EXPECT_EQ(b, expected);
    }
}

// The screen offset from the board is divided by the scale before the local offsets are added: (60
// - 10) / 0.5 = 100 and (70 - 20) / 0.5 = 100. With the cell at (68, 120) and the last offset of
// (35, 40) the result is (203, 260).
TEST(TrayShadow, BoardPointUnderAPieceCell) {
    // Board origin (10, 20) at scale 0.5; the piece at (60, 70), its cell at (68, 120) locally.
    EXPECT_EQ(boardPointUnder({60, 70}, {10, 20}, 0.5f, {68, 120}, {35, 40}),
              (Point{100 + 68 + 35, 100 + 120 + 40}));
}

// The reach is 120 and its edge is outside: at y 326 the touch is exactly 120 from slot 1 and
// misses, at 325.9 it hits. The touch at x 217 is 102 from slot 0 and 103 from slot 1, so it
// reaches both and goes to slot 1 only when slot 0 is hidden.
TEST(TrayPickUp, GoesToTheLowestNearSlotAndSkipsHidden) {
    const Point centres[] = {{115, 206}, {320, 206}, {525, 206}};
    const bool none[] = {false, false, false};
    const bool firstHidden[] = {true, false, false};
    struct Case {
        Point p;
        const bool* hidden;
        std::optional<int> slot;
    };
    const Case cases[] = {
        {{115, 206}, none, 0},
        {{217, 206}, none, 0},
        {{217, 206}, firstHidden, 1},
        {{320, 326}, none, std::nullopt},
        {{320, 325.9f}, none, 1},
        {{640, 206}, none, 2},
        {{320, 700}, none, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        // The case holds a bare pointer, so the span has to be given the length of the flag
        // arrays, one flag per slot.
        EXPECT_EQ(slotForTouch(c.p, centres, std::span(c.hidden, 3), 120), c.slot);
    }
}

TEST(TrayPickUp, SetIsUsedUpWhenNoSlotIsAvailable) {
    const int placed[] = {0, 0, 0};
    const int onePlaying[] = {0, 1, 0};
    EXPECT_TRUE(isSetUsedUp(placed));
    EXPECT_FALSE(isSetUsedUp(onePlaying));
}

// The bar's cell origins are at y 124, 186 and 248, so their middle with half a cell added is 216.
// Scaled by 0.5 and taken from the target (100, 100), the piece lands at (85, -8). A grid with no
// occupied cell has no centre, and the target comes back unchanged.
TEST(TrayCentring, CentresTheOccupiedCells) {
    // Cells 60 units at a pitch of 62: a vertical bar in column 0, rows 4..2.
    BoxGrid g{};
    for (int r = 2; r <= 4; ++r)
        g[boxIndex(r, 0)] = 1;
    std::array<Point, kBoxCells> origins;
    // Origins follow the box index, with five columns to a row.
    for (int i = 0; i < kBoxCells; ++i)
        origins[i] = {62.0f * static_cast<float>(i % 5), 62.0f * static_cast<float>(i / 5)};
    // Centre of their centres at (30, 186 + 30) in piece units.
    const Point pos = centredPosition({100, 100}, g, origins, 30, 30, 0.5f);
    EXPECT_FLOAT_EQ(pos.x, 100 - 30 * 0.5f);
    EXPECT_FLOAT_EQ(pos.y, 100 - 216 * 0.5f);
    EXPECT_EQ(centredPosition({7, 8}, BoxGrid{}, origins, 30, 30, 1), (Point{7, 8}));
}

namespace {

// A 2 x 3 toy mode: pieces drawn as single cells of colour draw % 7 + 1, fitting on any empty
// cell, the bottom row clearing when full; a key cursor stays where it is.
Rules toyRules() {
    return {.rows = 2,
            .cols = 3,
            .randomPiece =
                [](const Random& random) {
                    Piece piece;
                    piece.shapeType = random() % 7;
                    // The colour is one more than the shape because 0 marks an empty cell: a draw
                    // of 4 gives shape 4 with colour 5.
                    piece.grid[boxIndex(4, 0)] = piece.shapeType + 1;
                    return piece;
                },
            .isPiece = [](const Piece& piece) { return piece.shapeType < 7; },
            .isMarked = [](int, int) { return false; },
            .fits =
                [](std::span<const int> board, const BoxGrid&) {
                    // The piece's grid is ignored, so the toy game is lost only when no cell holds
                    // 0.
                    return std::find(board.begin(), board.end(), 0) != board.end();
                },
            .clearingPlan =
                [](std::span<const int> board) {
                    std::vector<Clearing> plan;
                    // Any positive value counts as full. Row 0 is the only row that can clear; its
                    // cells are listed left to right, each with the delay for its column.
                    if (board[0] > 0 && board[1] > 0 && board[2] > 0)
                        for (int c = 0; c < 3; ++c)
                            plan.push_back(
                                {0, c, board[static_cast<std::size_t>(c)], clearingDelay(c)});
                    return plan;
                },
            .cellsAt =
                [](const BoxGrid&, Cell anchor) {
                    // The anchor becomes a row-major index, so row 1, column 2 gives cell 5. There
                    // is no bounds check, so the anchor must lie on the board.
                    return std::vector<std::optional<int>>{anchor.row * 3 + anchor.col};
                },
            .cursorSteps = [](Cell, Arrow) { return std::vector<Cell>{}; }};
}

// Draws 0, 1, 2, ...
Random counter() {
    // The count lives inside the returned function, so each call to counter starts again from 0.
    return [next = 0]() mutable { return next++; };
}

// A game just started with the toy rules.
State started() {
    // Slots 0, 1 and 2 then hold shapes 0, 1 and 2 with colours 1, 2 and 3, which later tests rely
    // on.
    return apply(emptyState(toyRules()), Start{}, toyRules(), counter()).state;
}

} // namespace

TEST(TrayGame, StartDealsASetInSlotOrderFromTheGenerator) {
    const Step step = apply(emptyState(toyRules()), Start{}, toyRules(), counter());
    EXPECT_EQ(step.state.board, std::vector<int>(6, 0));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(step.state.tray[slot].shapeType, slot);
    EXPECT_EQ(step.state.available, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(step.effects.refilled, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(step.effects.slideIn);
    EXPECT_FALSE(isLocked(step.state.phase));
}

// Two generators with the same seed must stay in step. Comparing them after three draws also
// catches an extra draw that the shapes alone would not show.
TEST(TrayGame, WithoutAGeneratorOfItsOwnTheGameDrawsFromItsState) {
    State state = emptyState(toyRules());
    state.rng = Rng(5);
    Rng expected(5);
    const Step step = apply(state, Start{}, toyRules());
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(step.state.tray[slot].shapeType, expected.next() % 7);
    EXPECT_EQ(step.state.rng, expected) << "one draw a piece, taken from the state";
}

TEST(TrayGame, PickUpOnlyInPlayAndFromAnAvailableSlot) {
    struct Case {
        const char* name;
        Phase phase;
        std::array<int, 3> available;
        std::optional<int> slot;
        bool taken;
    };
    const Case cases[] = {
        {"an available slot", Phase::Playing, {1, 1, 1}, 1, true},
        {"no slot near", Phase::Playing, {1, 1, 1}, std::nullopt, false},
        {"a placed slot", Phase::Playing, {1, 0, 1}, 1, false},
        {"settling", Phase::Settling, {1, 1, 1}, 1, false},
        {"paused", Phase::Paused, {1, 1, 1}, 1, false},
        {"over", Phase::Over, {1, 1, 1}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State before = started();
        // Phase and availability are written straight into a started game, so each case differs
        // from a normal pick in just the condition it names.
        before.phase = c.phase;
        before.available = c.available;
        const Step step = apply(before, Pick{c.slot}, toyRules());
        EXPECT_EQ(step.effects.taken, c.taken);
        EXPECT_EQ(step.state.dragSlot, c.taken ? c.slot : std::nullopt);
        // The one case that succeeds asks for slot 1, which is why the expected piece can be read
        // from there.
        EXPECT_EQ(step.state.dragged, c.taken ? before.tray[1] : Piece{});
    }
}

TEST(TrayGame, PlacementClearsCellByCellAndTheTestWaitsForTheLastClearing) {
    const Rules rules = toyRules();
    State state = apply(started(), Pick{0}, rules).state;
    // The gap at cell 1 is the last one in the bottom row, so dropping there completes it.
    state.board = {3, 0, 5, 0, 0, 0};
    const Piece held = state.dragged;
    const ShadowCell under{1, held.grid[boxIndex(4, 0)]};

    state = apply(state, Hover{{under}}, rules).state;
    EXPECT_EQ(state.board[1], under.colour + kShadowOffset);

    // The generator returns 4, so the successor can be told apart from the dealt shapes 0 to 2. It
    // enters slot 0 at once, yet the slot stays unavailable until the whole set is used up.
    const Step placed = apply(state, Drop{{under}}, rules, [] { return 4; });
    EXPECT_EQ(placed.state.board, (std::vector<int>{3, under.colour, 5, 0, 0, 0}));
    EXPECT_EQ(placed.state.phase, Phase::Settling);
    EXPECT_EQ(placed.effects.placed, std::vector<int>{1});
    EXPECT_EQ(
        placed.effects.clearings,
        (std::vector<Clearing>{{0, 0, 3, 0.5f}, {0, 1, under.colour, 0.6f}, {0, 2, 5, 0.7f}}));
    // The clearings at their delays, then the end test, on the game's clock.
    std::vector<Timed<Move>> timed;
    // Entries are numbered in the order they were queued, 0 to 2 for the clearings and 3 for the
    // end test.
    for (std::uint64_t i = 0; i < 3; ++i)
        timed.push_back({clearingDelay(static_cast<int>(i)), i, ClearCell{0, static_cast<int>(i)}});
    timed.push_back({kTestAfterClearing, 3, Check{}});
    EXPECT_EQ(placed.state.timeline.pending, timed);
    EXPECT_EQ(placed.effects.dropped, std::optional<int>(0));
    EXPECT_EQ(placed.effects.refilled, std::vector<int>{0});
    EXPECT_EQ(placed.state.tray[0].shapeType, 4) << "the successor is drawn at once";
    EXPECT_EQ(placed.state.available, (std::array<int, 3>{0, 1, 1}));
    EXPECT_EQ(placed.state.dragSlot, std::nullopt);
    EXPECT_EQ(placed.state.dragged, held) << "kept after the drop";
    // If the end test came before the last clearing, it would judge a board still holding cells
    // about to vanish.
    EXPECT_GT(kTestAfterClearing, placed.effects.clearings.back().delay);

    State clearing = placed.state;
    // The clock is moved by hand past every queued entry. The loop ends when takeDue has nothing
    // left to give; the final Check is what returns the phase from Settling to Playing.
    clearing.timeline.now = 1.5;
    while (const std::optional<Move> due = clearing.timeline.takeDue())
        clearing = apply(clearing, *due, rules).state;
    EXPECT_EQ(clearing.board, std::vector<int>(6, 0));
    EXPECT_EQ(clearing.score, 30);
    EXPECT_EQ(clearing.phase, Phase::Playing);
}

// A refused drop queues nothing and leaves the slot available. An accepted drop from the only
// available slot deals a new set in the same step, and with no full row it queues just the end
// test.
TEST(TrayGame, PieceThatDoesNotFitGoesBackAndALastPlacementBringsANewSet) {
    const Rules rules = toyRules();
    State state = apply(started(), Pick{2}, rules).state;
    state.board = {1, 0, 0, 0, 0, 0};
    // Cell 0 is already taken, so the drop is refused although other cells are free.
    const Step refused = apply(state, Drop{{{0, 6}}}, rules);
    EXPECT_EQ(refused.state.board, state.board);
    EXPECT_EQ(refused.effects.dropped, std::optional<int>(2));
    EXPECT_TRUE(refused.state.timeline.empty());
    EXPECT_EQ(refused.state.available, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(refused.state.phase, Phase::Playing);

    state = refused.state;
    state.available = {0, 0, 1};
    state = apply(state, Pick{2}, rules).state;
    const Step last = apply(state, Drop{{{4, 6}}}, rules);
    // Stops the test here if the count is wrong, since the next lines index the first entry.
    ASSERT_EQ(last.state.timeline.pending.size(), 1u);
    EXPECT_EQ(last.state.timeline.pending[0].due, kTestAfterPlacing);
    EXPECT_EQ(last.state.timeline.pending[0].move, Move{Check{}});
    EXPECT_TRUE(last.effects.slideIn);
    EXPECT_EQ(last.state.available, (std::array<int, 3>{1, 1, 1}));
}

TEST(TrayGame, EndTestLooksOnlyAtThePiecesInPlay) {
    const Rules rules = toyRules();
    State state = started();
    state.board = {1, 1, 1, 1, 1, 1};
    state.phase = Phase::Settling;
    const Step over = apply(state, Check{}, rules);
    EXPECT_EQ(over.state.phase, Phase::Over);
    EXPECT_TRUE(over.effects.over);
    ASSERT_EQ(over.state.timeline.pending.size(), 1u);
    EXPECT_EQ(over.state.timeline.pending[0].due, kResultDelay) << "then the result screen";
    EXPECT_EQ(over.state.timeline.pending[0].move, Move{Finish{}});
    EXPECT_TRUE(apply(over.state, Finish{}, rules).effects.finished);

    // This goes back to the Settling state from before the loss. One free cell is enough for play
    // to go on.
    state.board[4] = 0;
    EXPECT_EQ(apply(state, Check{}, rules).state.phase, Phase::Playing);
    // The board still has a hole, but with no slot available there is no piece to try, so the same
    // check now ends the game.
    state.available = {0, 0, 0};
    EXPECT_TRUE(apply(state, Check{}, rules).effects.over) << "placed slots wait for the next set";
}

TEST(TrayGame, PauseAndResume) {
    const Rules rules = toyRules();
    const State paused = apply(started(), Pause{}, rules).state;
    EXPECT_EQ(paused.phase, Phase::Paused);
    EXPECT_TRUE(isLocked(paused.phase));
    EXPECT_EQ(apply(paused, Resume{}, rules).state.phase, Phase::Playing);
}

TEST(TrayGame, EveryPlayerMoveIsRefusedWhilePaused) {
    const Rules rules = toyRules();
    // A piece held over a free cell as the pause comes: no move may place it, shade the board or
    // pick another.
    State held = apply(started(), Pick{1}, rules).state;
    // Setting the phase directly leaves slot 1 in hand, so Hover, Drop and PutBack would each have
    // something to act on.
    held.phase = Phase::Paused;
    const Move moves[] = {Pick{0}, Hover{{{1, 3}}}, Drop{{{1, 3}}}, PutBack{}};
    for (const Move& move : moves) {
        SCOPED_TRACE(move.index());
        const Step step = apply(held, move, rules);
        // Comparing whole states also covers the timeline and the generator, so a refused move may
        // not queue work or use up a draw.
        EXPECT_EQ(step.state, held);
        EXPECT_FALSE(step.effects.taken);
        EXPECT_EQ(step.effects.dropped, std::nullopt);
        EXPECT_TRUE(step.effects.placed.empty());
    }
}

TEST(TrayGame, PutBackReturnsTheHeldPieceUnplaced) {
    const Rules rules = toyRules();
    State state = apply(started(), Pick{1}, rules).state;
    state.board = {2, 0, 0, 0, 0, 0};
    state = apply(state, Hover{{{1, 3}}}, rules).state;
    // Without a shadow on the board at this point, finding it gone after PutBack would prove
    // nothing.
    ASSERT_EQ(state.board[1], 3 + kShadowOffset);

    const Step back = apply(state, PutBack{}, rules);
    EXPECT_EQ(back.state.board, (std::vector<int>{2, 0, 0, 0, 0, 0})) << "the shadow goes";
    EXPECT_EQ(back.state.dragSlot, std::nullopt);
    EXPECT_EQ(back.effects.dropped, std::optional<int>(1));
    EXPECT_EQ(back.state.available, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(back.state.phase, Phase::Playing);
    EXPECT_TRUE(back.state.timeline.empty());
    EXPECT_TRUE(back.effects.placed.empty());

    // With nothing in hand, PutBack changes nothing and reports no dropped slot.
    const Step nothingHeld = apply(back.state, PutBack{}, rules);
    EXPECT_EQ(nothingHeld.state, back.state);
    EXPECT_EQ(nothingHeld.effects.dropped, std::nullopt);
}

// The search moves by step and wraps at both ends, passing over unavailable slots: from slot 0
// with slot 1 placed, forward gives 2. With nothing held it begins at slot 0 going forward and at
// slot 2 going back. The held slot is not an answer, so when it is the only one available the
// result is empty.
TEST(TrayKeys, TabAndShiftTabCycleThroughTheAvailableSlots) {
    struct Case {
        std::array<int, 3> available;
        std::optional<int> held;
        int step;
        std::optional<int> slot;
    };
    const Case cases[] = {
        {{1, 1, 1}, std::nullopt, 1, 0},
        {{1, 1, 1}, std::nullopt, -1, 2},
        {{0, 1, 1}, std::nullopt, 1, 1},
        {{1, 1, 0}, std::nullopt, -1, 1},
        {{1, 1, 1}, 0, 1, 1},
        {{1, 1, 1}, 2, 1, 0},
        {{1, 1, 1}, 0, -1, 2},
        {{1, 0, 1}, 0, 1, 2},
        {{1, 0, 1}, 2, -1, 0},
        {{0, 1, 0}, 1, 1, std::nullopt},
        {{0, 1, 0}, 1, -1, std::nullopt},
        {{0, 0, 0}, std::nullopt, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.available) + " held " +
                     ::testing::PrintToString(c.held) + " step " + std::to_string(c.step));
        EXPECT_EQ(cycleSlot(c.available, c.held, c.step), c.slot);
    }
}
