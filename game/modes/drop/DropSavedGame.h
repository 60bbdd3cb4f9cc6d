#pragma once
// The Drop game as a saved game keeps it (app/SavedGame.h): the whole drop::State as JSON a
// person can read, and back, checked. The object:
//   {"columns": 6 lists of colours bottom first (0: a cell whose colour is still falling),
//    "line": 6 colours, "score": n, "phase": "playing" | "settling" | "paused",
//    "rng": {"table": 31 words, "front": i, "rear": j},
//    "clock": seconds, "nextOrder": n,
//    "pending": [{"due": seconds, "order": n, "move": "land", "row": r, "col": c, "colour": k},
//                {"due": ..., "order": ..., "move": "newLine"}, {... "move": "settle"}]}
// A finished game is never saved, so "over" is not a phase here.

#include "modes/drop/DropRules.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace drop {

// The longest wait any rule asks for: a pass whose cells fall from the line's row, then the
// flashes. A pending move due further from the clock than this cannot come from a game.
inline constexpr double kLongestDelay = gravitySeconds(kLineRow) + kFlashSeconds;

nlohmann::json toJson(const State& state);
// The state the object holds, or nullopt with the first thing wrong with it in problem: a
// missing or mistyped field, a colour, column height or phase out of range, a negative score,
// a generator that no seed gives, a pending move that cannot be (out of time, on no colourless
// cell, out of order), or a board and timeline that do not go together (a colourless cell no
// Land is coming to, a chain without its Settle, a column of ten at rest).
std::optional<State> fromJson(const nlohmann::json& json, std::string& problem);

} // namespace drop
