#pragma once
// What a Drop game has pending on its timeline, as the tests ask it.

#include "modes/drop/DropRules.h"

#include <optional>
#include <variant>

namespace droptest {

// Seconds from the game's clock until its pending Settle; nullopt when none is pending.
inline std::optional<double> settleIn(const drop::State& state) {
    for (const Timed<drop::Move>& t : state.timeline.pending)
        if (std::holds_alternative<drop::Settle>(t.move)) return t.due - state.timeline.now;
    return std::nullopt;
}

} // namespace droptest
