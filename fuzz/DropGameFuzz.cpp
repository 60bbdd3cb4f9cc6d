// libFuzzer target: Drop's saved-game reader (modes/drop/DropSavedGame.h) on whatever JSON the
// input holds. A game it refuses must name its problem; a game it accepts must write back to
// the same state and play on by the rules without a fault (the sanitizers watch): its pending
// moves as they come due, frame by frame, then drops (for a while: a lucky game may go on).

#include "modes/drop/DropSavedGame.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json game = nlohmann::json::parse(data, data + size, nullptr, false);
    if (game.is_discarded()) return 0;
    std::string problem;
    const std::optional<drop::State> read = drop::fromJson(game, problem);
    if (!read) {
        if (problem.empty()) std::abort();
        return 0;
    }
    if (drop::fromJson(drop::toJson(*read), problem) != read) std::abort();
    drop::State state = drop::apply(*read, drop::Resume{}).state;
    for (int frame = 0; frame < 20000 && state.phase != drop::Phase::Over; ++frame) {
        state.timeline.now += 1.0 / 60;
        while (std::optional<drop::Move> move = state.timeline.takeDue())
            state = drop::apply(std::move(state), *move).state;
        if (state.phase == drop::Phase::Playing) state = drop::apply(state, drop::Drop{}).state;
    }
    return 0;
}
