#include "flow/PausePopup.h"

#include "app/Create.h"
#include "app/GameBridges.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "app/SavedGame.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuFocus.h"
#include "engine/core/Sprite.h"
#include "flow/GameModes.h"
#include "flow/GameScreens.h"
#include "flow/MainScene.h"
#include "flow/MenuParts.h"
#include "flow/SoundSwitches.h"

#include <vector>

namespace {

constexpr float kSlideSeconds = 0.3f;
constexpr std::uint8_t kShadeAlpha = 200;

// Item positions inside the panel picture; the taller panel with the control scheme moves
// everything up.
struct PanelLayout {
    const char* picture;
    float goOnY, restartY, menuY, switchesY;
};
constexpr PanelLayout kShortPanel{"pauseBg", 495, 365, 235, 90};
constexpr PanelLayout kSchemePanel{"pauseBoard", 650, 520, 390, 250};
constexpr float kItemX = 270, kButtonX = 145, kTouchX = 395, kSchemeY = 110;
constexpr float kMusicX = 200, kSoundX = 340;

} // namespace

bool hasPausePopup(const qe::Node& opener) {
    for (const qe::Node* child : opener.children())
        if (dynamic_cast<const PausePopup*>(child)) return true;
    return false;
}

PausePopup* PausePopup::create() {
    auto* popup = new PausePopup();
    return finishCreate(popup, popup->init());
}

void PausePopup::setResumeAction(qe::CallFunc* action) {
    resumeAction = action;
}

bool PausePopup::init() {
    const qe::Size size = qe::Director::instance().visibleSize();
    const float w = size.width, h = size.height;
    const bool schemeChoice = currentMode().pausePanel == PausePanel::ControlScheme;
    const PanelLayout& layout = schemeChoice ? kSchemePanel : kShortPanel;

    shade = qe::LayerColor::create({0, 0, 0, 0}, w, h);
    shade->setPosition(0, 0);
    shade->runAction(qe::FadeTo::create(kSlideSeconds, kShadeAlpha));
    addChild(shade, 0);

    // Starts one screen height above its place and slides down into it.
    panel = newSprite(layout.picture, w / 2, getY(535) + h, this, 0, RatioMin);
    panel->runAction(qe::MoveBy::create(kSlideSeconds, {0, -h}));

    auto handler = [this](void (PausePopup::*fn)(qe::Ref*)) {
        return [this, fn](qe::Ref* item) { (this->*fn)(item); };
    };
    qe::MenuItem* goOn = newButtonLanguage("btnGoOn", kItemX, layout.goOnY,
                                           handler(&PausePopup::onClickGoOn), RatioNone);
    std::vector<qe::MenuItem*> items{
        goOn,
        newButtonLanguage("btnRestart", kItemX, layout.restartY,
                          handler(&PausePopup::onClickRestart), RatioNone),
        newButtonLanguage("btnMenu", kItemX, layout.menuY, handler(&PausePopup::onClickMenu),
                          RatioNone),
    };
    if (schemeChoice) {
        buttonItem = newButtonHLanguage("btnButton", kButtonX, kSchemeY,
                                        handler(&PausePopup::onClickButton), RatioNone);
        touchItem = newButtonHLanguage("btnTouch", kTouchX, kSchemeY,
                                       handler(&PausePopup::onClickScreen), RatioNone);
        // The scheme in use shows disabled, i.e. its "_hi" picture.
        buttonItem->setEnabled(g_nMode != 0);
        touchItem->setEnabled(g_nMode != 1);
        items.push_back(buttonItem);
        items.push_back(touchItem);
    }
    qe::MenuItemToggle* music =
        newToggleButton("btnMusicOn", "btnMusicOff", kMusicX, layout.switchesY,
                        handler(&PausePopup::onClickMusic), RatioNone);
    qe::MenuItemToggle* sound =
        newToggleButton("btnSoundOn", "btnSoundOff", kSoundX, layout.switchesY,
                        handler(&PausePopup::onClickSound), RatioNone);
    musicToggle = music;
    soundToggle = sound;
    showSwitches();
    items.push_back(music);
    items.push_back(sound);

    menu = addMenu(panel, items);
    // Esc and P resume, as they paused.
    addMenuFocus(this, goOn, goOn)->bind("p", goOn);
    return true;
}

void PausePopup::onClickGoOn(qe::Ref* /*item*/) {
    // Once: a second press while the panel slides out would click and slide again.
    menu->setEnabled(false);
    m_closing = true;
    playButtonSound();
    const float h = qe::Director::instance().visibleSize().height;
    panel->runAction(qe::Sequence::create({
        qe::MoveBy::create(kSlideSeconds, {0, -h}),
        qe::CallFunc::create([this] { close(); }),
    }));
    shade->runAction(qe::FadeTo::create(kSlideSeconds, 0));
}

void PausePopup::close() {
    // The popup may hold the last reference through its parent; it stays alive (and so does
    // the resume action) until the end of the frame.
    retain();
    autorelease();
    removeFromParent(true);
    // In the same step as the removal, so the opener's menus are enabled the moment it goes.
    if (resumeAction) resumeAction->execute();
}

void PausePopup::onClickRestart(qe::Ref* /*item*/) {
    playButtonSound();
    const GameMode& mode = currentMode();
    mode.reset();
    // A new game: the one given up is not to be continued.
    dropSavedGame(mode.name);
    qe::Scene* game = mode.gameScene();
    if (!game) return;
    if (mode.restartFades)
        replaceSceneFading(game);
    else
        qe::Director::instance().replaceScene(game);
}

void PausePopup::onClickMenu(qe::Ref* /*item*/) {
    playButtonSound();
    const GameMode& mode = currentMode();
    mode.reset();
    qe::Audio::instance().playBackgroundMusic("main.wav", true);
    replaceSceneFading(MainScene::createScene());
    if (mode.events.pauseMenu) GameBridges::kxUM(mode.events.pauseMenu);
}

void PausePopup::onClickButton(qe::Ref* /*item*/) {
    playButtonSound();
    g_nMode = 0;
    buttonItem->setEnabled(false);
    touchItem->setEnabled(true);
}

void PausePopup::onClickScreen(qe::Ref* /*item*/) {
    playButtonSound();
    g_nMode = 1;
    buttonItem->setEnabled(true);
    touchItem->setEnabled(false);
}

void PausePopup::showSwitches() {
    showSwitchStates(musicToggle, soundToggle);
}

void PausePopup::onClickMusic(qe::Ref* /*item*/) {
    playButtonSound();
    switchMusic();
}

void PausePopup::onClickSound(qe::Ref* /*item*/) {
    // The click sounds at the old volume, before the switch.
    playButtonSound();
    switchSound();
}
