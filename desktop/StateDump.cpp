#include "desktop/StateDump.h"

#include "engine/core/Director.h"
#include "engine/core/Keyboard.h"
#include "engine/core/MenuFocus.h"
#include "engine/core/MenuItem.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "game/app/NativeEntry.h"
#include "game/app/PausableScreen.h"
#include "game/app/SavedGame.h"
#include "game/app/StateSource.h"
#include "game/flow/GameModes.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace desktop {

nlohmann::json stateJson(nlohmann::json globals) {
    const qe::Director& director = qe::Director::instance();
    nlohmann::json state;
    // Milliseconds, as in the trace, without binary fractions trailing behind.
    state["time"] = std::round(director.totalTime() * 1000) / 1000;
    // A screen is a layer in a scene: the layer names the screen and describes its state.
    const qe::Scene* scene = director.runningScene();
    const qe::Node* layer = scene && !scene->children().empty() ? scene->children().front() : scene;
    state["scene"] = layer ? nlohmann::json(qe::className(*layer)) : nlohmann::json(nullptr);
    const qe::Size visible = director.visibleSize();
    state["visible"] = {static_cast<int>(visible.width), static_cast<int>(visible.height)};
    // The seed this launch deals from: the same seed deals the same games everywhere.
    state["seed"] = quarvos::launchOptions().seed;
    state["globals"] = std::move(globals);
    state["language"] = qe::spokenLanguage();
    // The button with the shown keyboard focus, by the picture stem the game named it after.
    const qe::MenuItem* focused = qe::MenuFocus::shownItem();
    state["focus"] = focused ? nlohmann::json(focused->name()) : nlohmann::json(nullptr);
    // What a tap or a key walks: it must not grow with the screens shown (scripts/soak).
    state["listeners"] = {{"touch", qe::TouchDispatcher::instance().entryCount()},
                          {"key", qe::KeyDispatcher::instance().entryCount()}};
    if (const auto* source = dynamic_cast<const StateSource*>(layer)) {
        if (const auto locked = source->inputLocked()) state["locked"] = *locked;
        state["mode"] = source->modeState();
    }
    if (const auto* pausable = dynamic_cast<const PausableScreen*>(layer))
        state["paused"] = pausable->isPaused();
    nlohmann::json saved = nlohmann::json::object();
    for (const GameMode& mode : gameModes())
        saved[mode.name] = hasSavedGame(mode.name);
    state["savedGames"] = std::move(saved);
    return state;
}

bool writeJsonFile(const std::string& path, const nlohmann::json& json, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << json.dump(2) << '\n';
    out.close();
    if (!out) {
        error = "quarvos: cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace desktop
