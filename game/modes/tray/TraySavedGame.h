#pragma once
// The tray game as a saved game keeps it (app/SavedGame.h): readable JSON written after every
// move and read back by Continue, which checks everything before a game is played from it.

#include "modes/tray/TrayRules.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tray {

// The game as a saved game keeps it (readable JSON): "board" as rows (row 0 first, -1 on marked
// cells), "tray" (each slot's "shapeType", "grid" and "available"), "dragged" (the piece held
// last, as the state dump shows it), "score", "phase" ("playing", "settling" or "paused"),
// "rng" ({"table", "front", "rear"}), "clock", "nextOrder" and "pending" (each move's "due",
// "order" and "move": "clearCell" with its "row" and "col", or "check"). A piece held by a
// finger or keys is not kept: the saved game has it back in its slot, without its shadow. A
// game that is over is never saved.
nlohmann::json toJson(const State& state, const Rules& rules);
// The state a saved game holds, or the first thing wrong with it in problem: a cell value, a
// piece the mode cannot deal, a tray, the score, the phase, a full line not clearing, the
// generator, the clock or a pending move out of range or not matching the phase.
std::optional<State> fromJson(const nlohmann::json& saved, const Rules& rules,
                              std::string& problem);

} // namespace tray
