#include "flow/GameScreen.h"

#include "app/Globals.h"
#include "app/SavedGame.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Menu.h"
#include "flow/GameModes.h"
#include "flow/PausePopup.h"

namespace {

constexpr const char* kTimeline = "timeline";

} // namespace

void GameScreen::setHeader(qe::Node* header, qe::Menu* pauseMenu, std::vector<qe::Menu*> controls) {
    m_header = header;
    m_pauseMenu = pauseMenu;
    m_controls = std::move(controls);
    schedule([this](float dt) { advanceTime(dt); }, 0, kTimeline);
}

void GameScreen::onClickPause(qe::Ref* /*sender*/) {
    playButtonSound();
    openPause();
}

bool GameScreen::openPause() {
    if (gameLocked()) return false;
    PausePopup* popup = PausePopup::create();
    popup->setResumeAction(qe::CallFunc::create([this] { makeResume(); }));
    popup->setPosition(0, 0);
    m_header->addChild(popup, 0);
    makePause();
    return true;
}

void GameScreen::moveMade(bool changedSavedGame) {
    const bool locked = gameLocked();
    for (qe::Menu* menu : m_controls)
        menu->setEnabled(!locked);
    if (m_pauseMenu) m_pauseMenu->setEnabled(!locked);
    if (changedSavedGame && !gameOver()) writeSavedGame(currentMode().name, savedGame());
}
