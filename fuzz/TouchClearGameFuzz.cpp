// Touch-clear's saved-game reader (touchclear::fromJson) on any JSON: it never crashes, names a
// problem whenever it refuses a game, and a game it accepts writes out as one it accepts again
// and plays on by the rules without a fault (the sanitizers watch): its pending moves as they
// come due, frame by frame, and a tap on every column in turn while it takes input.

#include "modes/touchclear/TouchClearSavedGame.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json saved = nlohmann::json::parse(data, data + size, nullptr, false);
    if (saved.is_discarded()) return 0;
    std::string problem;
    const std::optional<touchclear::State> read = touchclear::fromJson(saved, problem);
    if (!read) {
        if (problem.empty()) __builtin_trap();
        return 0;
    }
    if (!touchclear::fromJson(touchclear::toJson(*read), problem)) __builtin_trap();
    touchclear::State state = touchclear::apply(*read, touchclear::Resume{}).state;
    for (int frame = 0; frame < 6000 && state.phase != touchclear::Phase::Over; ++frame) {
        state.timeline.now += 1.0 / 60;
        while (std::optional<touchclear::Move> move = state.timeline.takeDue())
            state = touchclear::apply(std::move(state), *move).state;
        // A tap on a cell the board has, as a touch on the board makes one.
        const std::size_t col = static_cast<std::size_t>(frame / 30) % 10;
        if (state.phase == touchclear::Phase::Playing && frame % 30 == 0 &&
            col < state.columns.size() && !state.columns[col].empty()) {
            const touchclear::CellRef cell{0, static_cast<int>(col)};
            state = touchclear::apply(std::move(state), touchclear::Tap{cell, {0, 0}}).state;
        }
    }
    return 0;
}
