#pragma once
// How a screen describes itself to the automation driver's state dump: a game screen's layer
// implements this, and the driver asks the running scene's layer for it. The game knows nothing
// else of files or dumps.

#include <nlohmann/json.hpp>
#include <optional>

class StateSource {
public:
    virtual ~StateSource() = default;
    // The screen's "mode" object (board, pieces, ...).
    virtual nlohmann::json modeState() const = 0;
    // True while the screen refuses input (its pause menu is disabled); nullopt on screens
    // without one.
    virtual std::optional<bool> inputLocked() const { return std::nullopt; }
};

// The "globals" object of the dump: every game global by its name.
nlohmann::json globalsState();
