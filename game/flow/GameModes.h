#pragma once
// The table of modes: everything the menus, the start, pause and result screens and the cells do
// differently per mode, one row per EnterMode. Screens ask the row of g_nEnterMode
// (currentMode()) instead of testing the number, so a new mode is one row in GameModes.cpp plus
// its folder under modes/ (and its tutorial under flow/help/).

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>

namespace qe {
class Scene;
}

// The start screen's layout.
enum class StartLayout {
    Titled,      // the mode's title picture "title<EnterMode>" above the start button
    SpeedChoice, // the speed strip, the start button below it and a settings button
};

// The pause panel.
enum class PausePanel {
    Short,         // "pauseBg": resume, restart, menu and the switches
    ControlScheme, // "pauseBoard", taller, with the on-screen buttons / touch gestures choice
};

// Analytics codes a mode sends through GameBridges::kxUM; 0 sends nothing.
struct ModeEvents {
    int start = 0;               // after the start screen has opened the game
    int pauseMenu = 0;           // after the pause popup's menu button
    std::array<int, 2> result{}; // in order, when the result screen opens
};

using SceneFactory = qe::Scene* (*)();
// A game screen from the mode's object of a saved game (app/SavedGame.h), opened paused with its
// pause popup; null, with what is wrong in problem, for a saved game that cannot be played.
using ResumeFactory = qe::Scene* (*)(const nlohmann::json& game, std::string& problem);

struct GameMode {
    int enterMode = 0;                // the value of g_nEnterMode; -1 in the row of other values
    const char* name = "";            // lower case, one word ("touchclear")
    const char* cellFamily = "";      // the CellSprite pictures "<family><value>.png"
    int bestRow = 0;                  // the mode's row of g_aBestScore and of the stored keys
    SceneFactory gameScene = nullptr; // a new game screen (restart, retry, the start button)
    ResumeFactory resumeScene = nullptr; // the saved game's screen (Continue); null: none
    SceneFactory helpScene = nullptr; // its tutorial; null: the help button does nothing
    SceneFactory settingsScene = nullptr; // the settings button's screen; null: none
    // The mode-selection button (language picture) and its design row; null: not offered there.
    const char* selectButton = nullptr;
    int selectRow = 0;
    StartLayout startLayout = StartLayout::Titled;
    PausePanel pausePanel = PausePanel::Short;
    // Run on the globals before anything leaves a game of the mode: pause restart and menu,
    // result retry, menu and review. Never null; the default keeps every global.
    void (*reset)() = [] {};
    // Run by the start button (not by the tutorial hand-over's start) before the game opens.
    void (*startReset)() = [] {};
    // The pause popup's restart fades to the new game; false replaces the scene at once.
    bool restartFades = true;
    ModeEvents events{};

    // The mode's three best scores in g_aBestScore, highest first.
    int* bestScores() const;
};

// The rows of the modes (EnterMode 0 to 4), in EnterMode order.
std::span<const GameMode> gameModes();
// Whether the EnterMode has a row of its own.
bool isGameMode(int enterMode);
// The row of an EnterMode, or the row every other value takes (Classic's game screen, cells and
// best scores, but the titled start screen, the short pause panel, no tutorial, no settings).
const GameMode& gameMode(int enterMode);
// gameMode(g_nEnterMode).
const GameMode& currentMode();
