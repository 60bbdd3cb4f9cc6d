// The Drag mode's hot rules on a crowded board: the shadow (run on every touch move) and the fit
// test (run for each tray piece after every placement). Both must stay far below a 16 ms frame.

#include "modes/drag/DragRules.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace drag;
using tray::castShadow;

namespace {

constexpr float kCell = 60;

// About two thirds of the cells taken, with a free 3 x 3 block at rows 4..6, columns 4..6 and
// no full line, so the fit test of a large piece has many anchors to try.
BoardGrid crowdedBoard() {
    std::srand(11);
    BoardGrid b;
    for (int& v : b)
        v = std::rand() % 3 == 0 ? 0 : 1 + std::rand() % 7;
    for (int r = 0; r < kBoardSide; ++r)
        b[boardIndex(r, r)] = 0;
    for (int r = 4; r <= 6; ++r)
        for (int c = 4; c <= 6; ++c)
            b[boardIndex(r, c)] = 0;
    return b;
}

// The piece position (board scale 1, board origin at 0) whose box cell (4, 0) lies on board
// cell (row, col).
Point piecePosOver(int row, int col) {
    const Point board = boardCellOrigin(row, col, kCell, kCell);
    const Point box = boxCellOrigin(4, 0, kCell, kCell);
    return {board.x - box.x, board.y - box.y};
}

void prepare(benchmark::State& state, int row, int col, bool expectShown) {
    BoardGrid board = crowdedBoard();
    const BoxGrid piece = shapeGrid(11);
    const Point pos = piecePosOver(row, col);
    bool shown = false;
    for (auto _ : state) {
        shown = castShadow(board, cellsUnderPiece(piece, pos, {0, 0}, 1, kCell, kCell));
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(board);
    }
    if (shown != expectShown) state.SkipWithError("the board does not give the intended case");
}

void BM_PrepareShownNineCells(benchmark::State& state) {
    prepare(state, 6, 4, true);
}
void BM_PrepareRefused(benchmark::State& state) {
    prepare(state, 7, 4, false);
}

void BM_FitTestNoFitLargePiece(benchmark::State& state) {
    BoardGrid board = crowdedBoard();
    board[boardIndex(5, 5)] = 1; // the 3 x 3 block no longer fits anywhere
    const BoxGrid piece = shapeGrid(11);
    if (isPutWithQuarvos(board, piece)) state.SkipWithError("the large piece still fits");
    for (auto _ : state)
        benchmark::DoNotOptimize(isPutWithQuarvos(board, piece));
}

void BM_FitTestEveryShape(benchmark::State& state) {
    const BoardGrid board = crowdedBoard();
    for (auto _ : state)
        for (int s = 0; s < kShapeCount; ++s)
            benchmark::DoNotOptimize(isPutWithQuarvos(board, shapeGrid(s)));
    state.SetItemsProcessed(state.iterations() * kShapeCount);
}

} // namespace

BENCHMARK(BM_PrepareShownNineCells);
BENCHMARK(BM_PrepareRefused);
BENCHMARK(BM_FitTestNoFitLargePiece);
BENCHMARK(BM_FitTestEveryShape);
BENCHMARK_MAIN();
