// Per-call times of the rules every game step runs, for the modes besides Drag (DragRulesBench):
// Classic's fit test, turn and full-row scan; Drop's elimination pass and topple; Touch-clear's
// group search and tap; Hexagon's shadow, fit test and clearing plan. Inputs are fixed, busy
// boards (seeded), so the figures compare from run to run; all must stay far below a frame.

#include "modes/classic/ClassicRules.h"
#include "modes/drop/DropRules.h"
#include "modes/drop/DropSavedGame.h"
#include "modes/hexagon/HexagonRules.h"
#include "modes/touchclear/TouchClearRules.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

// --- Classic ----------------------------------------------------------------------------

// The lower half of the well filled but for one hole per row, so no row is full.
classic::WellGrid halfWell() {
    // The braces zero the whole well, so the rows from kWellRows / 2 on stay empty. Below them the
    // hole moves with the row: row 3 leaves column 3 at 0, and its column 0 gets 1 + 3 % 7 = 4.
    classic::WellGrid well{};
    for (int r = 0; r < classic::kWellRows / 2; ++r)
        for (int c = 0; c < classic::kWellCols; ++c)
            well[classic::wellIndex(r, c)] = c == r % classic::kWellCols ? 0 : 1 + (r + c) % 7;
    return well;
}

// One iteration makes kWellCols + 2 calls, for column arguments -2 to kWellCols - 1, so divide the
// reported time by that for the cost of one. The row is the first that halfWell() leaves empty.
void BM_ClassicFitsEveryColumn(benchmark::State& state) {
    const classic::WellGrid well = halfWell();
    const classic::BoxGrid piece = classic::shapeGrid(3);
    for (auto _ : state)
        for (int col = -2; col < classic::kWellCols; ++col)
            benchmark::DoNotOptimize(classic::fits(well, piece, col, classic::kWellRows / 2));
}

// Each turn starts from the previous result, so the input depends on the last iteration and the
// turn cannot be worked out once and reused.
void BM_ClassicRotate(benchmark::State& state) {
    classic::BoxGrid piece = classic::shapeGrid(5);
    for (auto _ : state) {
        piece = classic::rotate(piece, 1);
        benchmark::DoNotOptimize(piece);
    }
}

void BM_ClassicMarkFullRowsAndCompact(benchmark::State& state) {
    classic::WellGrid full = halfWell();
    // Fills the hole at column 2, which makes row 2 the one row without a 0.
    for (int c = 0; c < classic::kWellCols; ++c)
        full[classic::wellIndex(2, c)] = 1;
    for (auto _ : state) {
        // The well is compacted in place, so without a new copy only the first iteration would
        // have a full row. The copy counts in the measured time.
        classic::WellGrid well = full;
        benchmark::DoNotOptimize(classic::markFullRows(well));
        classic::compact(well);
        benchmark::DoNotOptimize(well);
    }
}

// --- Drop -------------------------------------------------------------------------------

drop::Columns dropColumns() {
    // Seeding here, not once at start-up, gives the same columns whichever benchmarks ran before.
    std::srand(5);
    drop::Columns columns;
    for (int c = 0; c < drop::kColumns; ++c)
        for (int r = 0; r < 8; ++r)
            columns[static_cast<std::size_t>(c)].push_back({1 + std::rand() % 3, false});
    return columns;
}

void BM_DropMarkGroups(benchmark::State& state) {
    const drop::Columns start = dropColumns();
    for (auto _ : state) {
        // Starts each pass from unmarked columns; copying them is timed too.
        drop::Columns columns = start;
        benchmark::DoNotOptimize(drop::markGroups(columns));
    }
}

void BM_DropNextTopple(benchmark::State& state) {
    // High and low columns alternate, so neighbours differ by 5 to 7: 9 beside 2, 2 beside 7, 7
    // beside 1.
    const drop::Heights heights{9, 2, 7, 1, 8, 3};
    for (auto _ : state)
        benchmark::DoNotOptimize(drop::nextTopple(heights));
}

// A full board just dropped on: the largest saved game, with its six Lands, NewLine and Settle.
drop::State droppedState() {
    drop::State state;
    state.columns = dropColumns();
    state.rng = Rng(5);
    state = drop::apply(drop::apply(std::move(state), drop::Start{}).state, drop::Drop{}).state;
    return state;
}

// What a Drop move costs the saved game before the store: the State as text.
void BM_DropSavedGameText(benchmark::State& state) {
    const drop::State game = droppedState();
    for (auto _ : state)
        benchmark::DoNotOptimize(drop::toJson(game).dump());
    state.counters["bytes"] = static_cast<double>(drop::toJson(game).dump().size());
}

// And what Continue costs: the text read and checked.
void BM_DropSavedGameRead(benchmark::State& state) {
    const std::string text = drop::toJson(droppedState()).dump();
    for (auto _ : state) {
        std::string problem;
        benchmark::DoNotOptimize(drop::fromJson(nlohmann::json::parse(text), problem));
    }
}

// --- Touch-clear ------------------------------------------------------------------------

touchclear::Columns clearColumns() {
    // Must come before generateColumns(), so that whatever it draws from std::rand repeats from
    // run to run.
    std::srand(3);
    return touchclear::generateColumns();
}

void BM_TouchClearGroup(benchmark::State& state) {
    const touchclear::Columns columns = clearColumns();
    // Read from the start cell itself, so the search begins on a matching cell.
    const int colour = columns[4][4];
    for (auto _ : state)
        benchmark::DoNotOptimize(touchclear::groupInRemovalOrder(columns, 4, 4, colour));
}

void BM_TouchClearTap(benchmark::State& state) {
    const touchclear::Columns start = clearColumns();
    for (auto _ : state) {
        // A tap may change the board, so each iteration taps a new copy of the same one.
        touchclear::Columns columns = start;
        benchmark::DoNotOptimize(touchclear::tap(columns, 0, 0));
    }
}

// --- Hexagon ----------------------------------------------------------------------------

constexpr float kHexW = hexagon::kCellWidth, kHexH = hexagon::kCellHeight;

hexagon::BoardGrid hexBoard() {
    std::srand(9);
    // Index i stands for row i / kBoardSide, column i % kBoardSide. Marked cells keep this 0 and
    // use up no random number; the others are 0 about one time in three, else 1 to 7.
    hexagon::BoardGrid board{};
    for (int i = 0; i < hexagon::kBoardCells; ++i)
        if (!hexagon::isMarked(i / hexagon::kBoardSide, i % hexagon::kBoardSide))
            board[static_cast<std::size_t>(i)] = std::rand() % 3 == 0 ? 0 : 1 + std::rand() % 7;
    return board;
}

void BM_HexagonShadow(benchmark::State& state) {
    // Kept across iterations, so from the second one on castShadow() meets the board as the
    // previous call left it.
    hexagon::BoardGrid board = hexBoard();
    const hexagon::BoxGrid piece = hexagon::shapeGrid(23);
    const auto origin = hexagon::boardCellOrigin(5, 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tray::castShadow(
            board, hexagon::cellsUnderPiece(piece, origin, {0, 0}, 1, kHexW, kHexH)));
        benchmark::DoNotOptimize(board);
    }
}

void BM_HexagonFitTest(benchmark::State& state) {
    const hexagon::BoardGrid board = hexBoard();
    const hexagon::BoxGrid piece = hexagon::shapeGrid(23);
    for (auto _ : state)
        benchmark::DoNotOptimize(hexagon::isPutWithQuarvos(board, piece, kHexW, kHexH));
}

void BM_HexagonClearingPlan(benchmark::State& state) {
    hexagon::BoardGrid board = hexBoard();
    // Overwrites every 0, including the marked cells that hexBoard() passed over.
    for (int& v : board)
        if (v == 0) v = 1; // every line full
    for (auto _ : state)
        benchmark::DoNotOptimize(hexagon::clearingPlan(board));
}

} // namespace

BENCHMARK(BM_ClassicFitsEveryColumn);
BENCHMARK(BM_ClassicRotate);
BENCHMARK(BM_ClassicMarkFullRowsAndCompact);
BENCHMARK(BM_DropMarkGroups);
BENCHMARK(BM_DropNextTopple);
BENCHMARK(BM_DropSavedGameText);
BENCHMARK(BM_DropSavedGameRead);
BENCHMARK(BM_TouchClearGroup);
BENCHMARK(BM_TouchClearTap);
BENCHMARK(BM_HexagonShadow);
BENCHMARK(BM_HexagonFitTest);
BENCHMARK(BM_HexagonClearingPlan);

BENCHMARK_MAIN();
