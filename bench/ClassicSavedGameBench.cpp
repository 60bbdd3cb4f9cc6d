// The Classic game's share of saving after every move: the state written as its JSON text, read
// back and checked; and the whole write of a changed saved game into its store (app/SavedGame.h:
// temporary file, sync, rename) in a temporary folder.

#include "app/SavedGame.h"
#include "engine/core/KeyValueStore.h"
#include "modes/classic/ClassicSavedGame.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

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

// Every write changes the text (the piece moves), so each one goes to the disk.
void BM_ClassicSavedGameWrite(benchmark::State& bench) {
    // A fresh folder for every run of the loop (the library runs it more than once).
    static int runs = 0;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("classic-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::create_directories(folder);
    qe::KeyValueStore::instance().setFolder(folder.string());
    classic::State state = midGame();
    for (auto _ : bench) {
        state.piece.col ^= 1;
        writeSavedGame("classic", classic::toJson(state));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ClassicSavedGameWrite)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
