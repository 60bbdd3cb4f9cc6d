#pragma once
// A Touch-clear game as the mode's object of its saved game (app/SavedGame.h): the whole State
// as readable JSON, and the reader that checks every field of one before it is played.
//
//   {"level": 2, "goal": 3000, "score": 1120, "remain": 6, "gainCells": 3,
//    "phase": "playing" | "paused" | "pausedAtEnd", "clearShown": false,
//    "columns": [[colour, ...] bottom first, ...] left first,
//    "cursor": null | {"col": c, "row": r},
//    "rng": {"table": [31 words], "front": f, "rear": r},
//    "clock": seconds, "nextOrder": n,
//    "pending": [{"due": seconds, "order": k, "move": "deal" | "check" | {"arrive": points}}]}
//
// A level's ending is never saved (the screen writes none then), so its phases and its timed
// moves are not in the format.

#include "modes/touchclear/TouchClearRules.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace touchclear {

nlohmann::json toJson(const State& state);
// The game the object holds, or none with the first problem found in `problem`: a field missing
// or of another type, a cell, column, level, goal, score, cursor, phase, generator or timed move
// out of range, or a game that could not have been played to this point (a goal that is not the
// level's, the clear effect shown below the goal, no group left and no end check to come, a
// board still to come beside a board, timed moves out of their order).
std::optional<State> fromJson(const nlohmann::json& game, std::string& problem);

} // namespace touchclear
