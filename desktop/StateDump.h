#pragma once
// The state JSON (docs: automation.md): game time, the running screen, the visible size, the
// game's globals and what the screen's layer tells through StateSource.

#include <nlohmann/json.hpp>
#include <string>

namespace desktop {

// The state now; globals is the game's "globals" object.
nlohmann::json stateJson(nlohmann::json globals);

// Writes json to path; false with a one-line reason if it cannot.
bool writeJsonFile(const std::string& path, const nlohmann::json& json, std::string& error);

} // namespace desktop
