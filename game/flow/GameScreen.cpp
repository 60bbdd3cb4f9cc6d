/*
 * Runs the frame step and the pause cycle around a mode's game. setHeader() installs a per-frame
 * callback; the moves a mode reports through moveMade() raise a save flag, which that callback or
 * onExit() consumes. Pausing goes from openPause() to showPause(), whose resume action ends the
 * cycle and may start it again.
 */
#include "flow/GameScreen.h"

#include "app/Globals.h"
#include "app/SavedGame.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Menu.h"
#include "flow/GameModes.h"
#include "flow/PausePopup.h"

#include <utility>

namespace {

constexpr const char* kTimeline = "timeline";

} // namespace

void GameScreen::setHeader(qe::Node* header, qe::Menu* pauseMenu, std::vector<qe::Menu*> controls) {
    m_header = header;
    m_pauseMenu = pauseMenu;
    m_controls = std::move(controls);
    schedule(
        [this](float dt) {
            advanceTime(dt);
            saveIfDue();
        },
        0, kTimeline);
}

void GameScreen::onClickPause(qe::Ref* /*sender*/) {
    playButtonSound();
    openPause();
}

bool GameScreen::openPause() {
    if (gameLocked()) return false;
    showPause();
    return true;
}

void GameScreen::showPause() {
    PausePopup* popup = PausePopup::create();
    popup->setResumeAction(qe::CallFunc::create([this] {
        // Cleared first: showPause() below stores its new popup here, and a later reset would lose
        // it.
        m_popup = nullptr;
        makeResume();
        // Paused again at once: Pause is taken from wherever Resume left the game.
        if (std::exchange(m_pauseAgain, false)) showPause();
    }));
    popup->setPosition(0, 0);
    m_header->addChild(popup, 0);
    m_popup = popup;
    makePause();
}

void GameScreen::pauseAgainOnResume() {
    if (m_popup && m_popup->isClosing()) m_pauseAgain = true;
}

void GameScreen::moveMade(bool changedSavedGame) {
    const bool locked = gameLocked();
    for (qe::Menu* menu : m_controls)
        menu->setEnabled(!locked);
    if (m_pauseMenu) m_pauseMenu->setEnabled(!locked);
    // ORed, so a move that changes nothing saved cannot cancel the write an earlier move asked
    // for.
    m_saveDue = m_saveDue || changedSavedGame;
}

void GameScreen::saveIfDue() {
    if (!m_saveDue) return;
    m_saveDue = false;
    if (!gameOver()) writeSavedGame(currentMode().name, savedGame());
}

void GameScreen::onExit() {
    // Quitting, or leaving through the pause popup's menu, keeps the last move too.
    saveIfDue();
    qe::Layer::onExit();
}
