#pragma once
// The Classic game as its saved game keeps it (app/SavedGame.h): the whole classic::State as
// readable JSON, which is all the screen needs to draw it again (the well, the falling piece,
// the previews, the score label, the speed label and bar):
//   {"well": 21 rows of 10 values, row 0 first,
//    "piece": {"shapeType", "grid", "shown", "col", "row"},
//    "previews": 3 {"shapeType", "grid"}, "score", "level", "dropInterval", "barPercent",
//    "clock", "phase": "playing" | "paused", "spawns",
//    "rng": {"table": 31 words, "front", "rear"},
//    "timeline": {"now", "nextOrder", "pending": [{"due", "order", "move"}]}}
// where a pending move is {"type": "start"} or {"type": "autoDrop", "due"}.
//
// Reading checks everything a damaged or made-up file could get wrong and names the first
// problem: values, shapes and turns, a piece that does not fit, a full row (it would have been
// cleared), the speed out of its range, a negative score, an over game (never saved), a
// generator that no seed gives, timed moves out of order or further off than they can be.

#include "modes/classic/ClassicRules.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace classic {

nlohmann::json toJson(const State& state);
// The state, or nullopt with the first problem in `problem`.
std::optional<State> fromJson(const nlohmann::json& json, std::string& problem);

} // namespace classic
