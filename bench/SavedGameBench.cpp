// What saving a game after a move costs: on the frame, the mode's object written out as JSON and
// compared with the last one, and when it changed, handed to the writer; off the frame, the
// durable write of its store file (temporary file, two syncs, a link and a rename). A move that
// changes nothing saved costs the comparison alone.

#include "app/SavedGame.h"
#include "engine/core/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <string>

namespace {

// A game of the size of the largest saved game: a Touch-clear board of 10 columns of 10 cells
// with its pending timed moves.
nlohmann::json sampleGame(int score) {
    nlohmann::json columns = nlohmann::json::array();
    for (int c = 0; c < 10; ++c) {
        nlohmann::json column = nlohmann::json::array();
        for (int r = 0; r < 10; ++r)
            column.push_back((c * 7 + r * 3) % 5 + 1);
        columns.push_back(column);
    }
    nlohmann::json pending = nlohmann::json::array();
    for (int i = 0; i < 8; ++i)
        pending.push_back({{"due", 1.5 + i}, {"order", i}, {"move", {{"type", "ClearCell"}}}});
    return {{"columns", columns}, {"score", score}, {"timeline", pending}};
}

// The game's store in a fresh folder (under the system's temporary folder, so on the disk the
// machine's programs write to).
class SavedGameFolder {
public:
    SavedGameFolder() {
        m_path = std::filesystem::temp_directory_path() /
                 ("quarvos-bench-" + std::to_string(std::random_device{}()));
        qe::KeyValueStore::instance().setFolder(m_path.string());
    }
    ~SavedGameFolder() {
        finishSavedGameWrites();
        qe::KeyValueStore::instance().setFolder("");
        std::filesystem::remove_all(m_path);
    }

private:
    std::filesystem::path m_path;
};

// The frame's part: the writer coalesces what it has not written yet.
void BM_SaveAChangedGameOnTheFrame(benchmark::State& state) {
    const SavedGameFolder folder;
    int score = 0;
    for (auto _ : state)
        writeSavedGame("touchclear", sampleGame(++score));
}
BENCHMARK(BM_SaveAChangedGameOnTheFrame)->Unit(benchmark::kMicrosecond);

// The whole write, waited for: what the writer's thread spends per change.
void BM_SaveAChangedGameToTheDisk(benchmark::State& state) {
    const SavedGameFolder folder;
    int score = 0;
    for (auto _ : state) {
        writeSavedGame("touchclear", sampleGame(++score));
        finishSavedGameWrites();
    }
}
BENCHMARK(BM_SaveAChangedGameToTheDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveAnUnchangedGame(benchmark::State& state) {
    const SavedGameFolder folder;
    const nlohmann::json game = sampleGame(1);
    writeSavedGame("touchclear", game);
    for (auto _ : state)
        writeSavedGame("touchclear", game);
}
BENCHMARK(BM_SaveAnUnchangedGame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
