/*
 * Holds one constant row per mode and finds rows by EnterMode value. A lookup goes through one
 * search, and a value without a row falls back to a shared extra row, so callers get a usable
 * reference whatever the number. The current mode is that same lookup on g_nEnterMode, made afresh
 * at each call.
 */
#include "flow/GameModes.h"

#include "app/Globals.h"
#include "flow/help/ClassicModeHelpScene.h"
#include "flow/help/DragModeHelpScene.h"
#include "flow/help/DropModeHelpScene.h"
#include "flow/help/HexagonModeHelpScene.h"
#include "flow/help/TouchClearModeHelpScene.h"
#include "modes/classic/ClassicModeOptionScene.h"
#include "modes/classic/ClassicModeScene.h"
#include "modes/drag/DragModeScene.h"
#include "modes/drop/DropModeScene.h"
#include "modes/hexagon/HexagonModeScene.h"
#include "modes/touchclear/TouchClearModeScene.h"

#include <algorithm>
#include <iterator>

namespace {

// A member a row leaves out keeps its default from GameMode: Classic names no selectButton, so the
// mode selection does not offer it. Initializers must follow the order in which GameMode declares
// its members.
const GameMode kModes[] = {
    {.enterMode = kModeClassic,
     .name = "classic",
     .cellFamily = "cellClassicMode",
     .bestRow = 0,
     .gameScene = &ClassicModeScene::createScene,
     .resumeScene = &ClassicModeScene::resumeScene,
     .helpScene = &ClassicModeHelpScene::createScene,
     .settingsScene = &ClassicModeOptionScene::createScene,
     .startLayout = StartLayout::SpeedChoice,
     .pausePanel = PausePanel::ControlScheme,
     .events = {.start = 2, .pauseMenu = 5, .result = {3, 4}}},
    {.enterMode = kModeDrag,
     .name = "drag",
     .cellFamily = "cellDragMode",
     .bestRow = 1,
     .gameScene = &DragModeScene::createScene,
     .resumeScene = &DragModeScene::resumeScene,
     .helpScene = &DragModeHelpScene::createScene,
     .selectButton = "btnDragMode",
     .selectRow = 440},
    {.enterMode = kModeDrop,
     .name = "drop",
     .cellFamily = "cellDragMode",
     .bestRow = 2,
     .gameScene = &DropModeScene::createScene,
     .resumeScene = &DropModeScene::resumeScene,
     .helpScene = &DropModeHelpScene::createScene,
     .selectButton = "btnDropMode",
     .selectRow = 610},
    {.enterMode = kModeTouchClear,
     .name = "touchclear",
     .cellFamily = "cellDragMode",
     .bestRow = 3,
     .gameScene = &TouchClearModeScene::createScene,
     .resumeScene = &TouchClearModeScene::resumeScene,
     .helpScene = &TouchClearModeHelpScene::createScene,
     .selectButton = "btnTouchClearMode",
     .selectRow = 760,
     .reset = &touchClearReset,
     // A new game from level 1: g_nLevel may hold a Classic speed or the level of a game left
     // through the pause popup's menu.
     .startReset = &touchClearReset},
    {.enterMode = kModeHexagon,
     .name = "hexagon",
     .cellFamily = "cellHexagonMode",
     .bestRow = 4,
     .gameScene = &HexagonModeScene::createScene,
     .resumeScene = &HexagonModeScene::resumeScene,
     .helpScene = &HexagonModeHelpScene::createScene,
     .selectButton = "btnHexagonMode",
     .selectRow = 900,
     .restartFades = false},
};
// Checks the number of rows only; two rows with the same bestRow would still compile and share
// their scores.
static_assert(std::size(kModes) == kModeCount, "one best-score row per mode");

// What any other EnterMode gets (5, the mode selection's home button, among them).
const GameMode kOtherValues{.enterMode = -1,
                            .cellFamily = "cellClassicMode",
                            .bestRow = 0,
                            .gameScene = &ClassicModeScene::createScene,
                            .events = {.start = 2}};

} // namespace

// Points into the global table itself, so writing through it changes the stored scores. Drop, with
// bestRow 2, starts at entry 2 * kBestPlaces; the fallback row has bestRow 0 and so shares
// Classic's entries.
int* GameMode::bestScores() const {
    return g_aBestScore + bestRow * kBestPlaces;
}

// The fallback row is not in the span, so a loop over it meets real modes only.
std::span<const GameMode> gameModes() {
    return kModes;
}

namespace {

// Compares values instead of indexing, so a negative or too large number gives null rather than a
// read outside the table.
const GameMode* findRow(int enterMode) {
    const auto* row =
        std::find_if(std::begin(kModes), std::end(kModes),
                     [enterMode](const GameMode& m) { return m.enterMode == enterMode; });
    return row != std::end(kModes) ? row : nullptr;
}

} // namespace

bool isGameMode(int enterMode) {
    return findRow(enterMode) != nullptr;
}

// For 5 this returns the fallback, whose enterMode is -1 and not 5; isGameMode tells the two cases
// apart.
const GameMode& gameMode(int enterMode) {
    const GameMode* row = findRow(enterMode);
    return row ? *row : kOtherValues;
}

// A reference kept from here stays on the old row when g_nEnterMode changes.
const GameMode& currentMode() {
    return gameMode(g_nEnterMode);
}
