// The Classic game's share of saving after every move: the state written as its JSON text, and
// read back and checked. The store's write itself is SavedGameBench's.

#include "modes/classic/ClassicSavedGame.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A game well under way: pieces landed, a piece falling, the drop pending.
classic::State midGame() {
    classic::State state;
    state.rng = Rng(3);
    state.level = 9;
    state = classic::apply(state, classic::Deal{}).state;
    for (int n = 0; n < 400 && state.phase != classic::Phase::Over; ++n) {
        state.timeline.now += 0.05;
        while (std::optional<classic::Move> due = state.timeline.takeDue())
            state = classic::apply(std::move(state), *due).state;
        if (n % 7 == 0 && state.spawns > 0)
            state = classic::apply(std::move(state), classic::Left{}).state;
    }
    return state;
}

void BM_ClassicStateToText(benchmark::State& bench) {
    const classic::State state = midGame();
    for (auto _ : bench)
        benchmark::DoNotOptimize(classic::toJson(state).dump());
    bench.counters["bytes"] = static_cast<double>(classic::toJson(state).dump().size());
}
BENCHMARK(BM_ClassicStateToText);

void BM_ClassicStateFromText(benchmark::State& bench) {
    const std::string text = classic::toJson(midGame()).dump();
    std::string problem;
    for (auto _ : bench)
        benchmark::DoNotOptimize(classic::fromJson(nlohmann::json::parse(text), problem));
}
BENCHMARK(BM_ClassicStateFromText);

} // namespace

BENCHMARK_MAIN();
