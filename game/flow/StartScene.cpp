/*
 * Builds the start screen of the current mode in one of two layouts and turns its buttons into
 * scene changes. init picks the layout; each layout makes its own pictures and bottom row, then
 * hands them to addButtons, which puts Continue in front when there is a game to resume. In the
 * speed-choice layout the x of speedLayer is the strip's whole state: drags and digit keys move
 * that layer, and setSpeedValue derives g_nSpeed from where it stands. The first-time tutorial is
 * tied in through kxv_guide, which onClickStart sets, the next start screen's init reads and
 * oneUpdate clears.
 */
#include "flow/StartScene.h"

#include "app/Create.h"
#include "app/GameBridges.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "app/SavedGame.h"
#include "app/TouchInput.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Keyboard.h"
#include "engine/core/MenuFocus.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "flow/FlowRules.h"
#include "flow/GameModes.h"
#include "flow/GameScreens.h"
#include "flow/MainScene.h"
#include "flow/MenuParts.h"
#include "flow/SoundSwitches.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kEffectFrames = 8;
// The Continue button's design rows in the two layouts.
constexpr int kContinueRowTitled = 420;
constexpr int kContinueRowSpeed = 655;
// Eight pictures at this pace make one loop of 0.8 s.
constexpr float kFrameSeconds = 0.1f;
// The bottom row's buttons are spaced by the width: on a screen taller than the design they
// shrink with the width too, or Classic's five would overlap.
constexpr Ratio kRowRatio = RatioMin;

// Loops the eight pictures "<family>0.png" to "<family>7.png" on the sprite forever.
void loopFrames(qe::Sprite* sprite, const std::string& family) {
    std::vector<std::string> files;
    for (int i = 0; i < kEffectFrames; ++i)
        files.push_back(family + std::to_string(i) + ".png");
    sprite->runAction(qe::RepeatForever::create(
        qe::Animate::create(qe::Animation::create(files, kFrameSeconds))));
}

qe::Size visible() {
    return qe::Director::instance().visibleSize();
}

// k: the design-to-real factor of the speed strip's spacing and sizes.
float stripFactor() {
    // Taken from the height alone, like the RatioY that the strip's numbers and board are made
    // with, so spacing and pictures grow together.
    return visible().height / kDesignHeight;
}

} // namespace

qe::Scene* StartScene::createScene() {
    return sceneWith(create());
}

StartScene* StartScene::create() {
    // init runs while the arguments are evaluated, so finishCreate receives the built layer
    // together with its success flag.
    auto* layer = new StartScene();
    return finishCreate(layer, layer->init());
}

bool StartScene::init() {
    const float w = visible().width;
    addMenuBackground(this);
    newSprite("logo", w / 2, getY(180), this, 0, RatioMin);

    if (currentMode().startLayout == StartLayout::SpeedChoice)
        addClassicVariant();
    else
        addModeVariant();

    addAdsSprite(this);
    // The flag is read once, here, so setting it later does nothing to a screen already built.
    // onClickStart sets it on the way to the tutorial, and the start screen opened after that
    // finds it.
    if (kxv_guide != 0) scheduleOnce([this](float delta) { oneUpdate(delta); }, 0.5f, "oneUpdate");
    return true;
}

// The bottom row holds four buttons 160 design units apart, at columns 80, 240, 400 and 560.
void StartScene::addModeVariant() {
    const float w = visible().width;
    newSpriteLanguage(numbered("title", g_nEnterMode), w / 2, getY(600), this, 0, RatioMin);
    // The looping picture shares row 775 with the start button below; move one and the other has
    // to follow.
    loopFrames(newSprite("btnStartEffects0", w / 2, getY(775), this, 0, RatioY), "btnStartEffects");

    qe::MenuItemToggle* music = musicSwitch(getX(80));
    qe::MenuItemToggle* sound = soundSwitch(getX(240));
    qe::MenuItem* start = startButton(getY(775));
    addButtons(start,
               {music, sound,
                newButton(
                    "btnHelp", getX(400), getY(975), [this](qe::Ref* item) { onClickHelp(item); },
                    kRowRatio)},
               homeButton());
}

// The bottom row holds five buttons here, 120 design units apart: columns 80, 200, the middle of
// the screen, 440 and 560.
void StartScene::addClassicVariant() {
    const float w = visible().width;
    // Only this layout listens to touches, so the touch handlers can use speedBoard and speedLayer
    // unchecked; both stay null in the other layout.
    listenToTouches(this);
    qe::KeyListener* speedKeys = qe::KeyListener::create();
    // A key release gives false before chooseSpeedByKey is reached, so one press does not choose
    // the speed a second time when the key comes up.
    speedKeys->onKey = [this](const qe::KeyEvent& event) {
        return event.isPress() && chooseSpeedByKey(event.name);
    };
    qe::KeyDispatcher::instance().addListener(speedKeys, this);

    newSpriteLanguage("classic_speed", w / 2, getY(380), this, 0, RatioMin);
    // Has to exist before addSpeedStrip, which takes the numbers' y from it. Its box is also the
    // area in which onTouchBegan lets a drag begin.
    speedBoard = newSprite("boardSpeedEffects0", w / 2, getY(535), this, 0, RatioY);
    loopFrames(speedBoard, "boardSpeedEffects");
    loopFrames(newSprite("btnStartEffects0", w / 2, getY(795), this, 0, RatioY), "btnStartEffects");

    qe::MenuItemToggle* music = musicSwitch(getX(80));
    qe::MenuItemToggle* sound = soundSwitch(getX(200));
    qe::MenuItem* start = startButton(getY(795));
    addButtons(start,
               {music, sound,
                newButton(
                    "btnSettings", w / 2, getY(975),
                    [this](qe::Ref* item) { onClickSettings(item); }, kRowRatio),
                newButton(
                    "btnHelp", getX(440), getY(975), [this](qe::Ref* item) { onClickHelp(item); },
                    kRowRatio)},
               homeButton());
    addSpeedStrip();
}

// Stands 5 design units right of the middle, scaled by the height as the picture itself is.
// continueButton uses the same offset, so the two line up.
qe::MenuItem* StartScene::startButton(float y) {
    const float w = visible().width, h = visible().height;
    return newButtonH(
        "btnStart", w / 2 + 5 * h / kDesignHeight, y, [this](qe::Ref* item) { onClickStart(item); },
        RatioY);
}

qe::MenuItem* StartScene::continueButton(float y) {
    const GameMode& mode = currentMode();
    // A mode without a resumeScene gets no button even when a saved game exists, because
    // onClickContinue calls resumeScene without testing it.
    if (!mode.resumeScene || !hasSavedGame(mode.name)) return nullptr;
    const float w = visible().width, h = visible().height;
    return newButtonH(
        "btnContinue", w / 2 + 5 * h / kDesignHeight, y,
        [this](qe::Ref* item) { onClickContinue(item); }, RatioY);
}

void StartScene::addButtons(qe::MenuItem* start, std::vector<qe::MenuItem*> items,
                            qe::MenuItem* home) {
    // In the free band above the start button: between the logo and the title, or between the
    // speed strip and the start button.
    const bool speedChoice = currentMode().startLayout == StartLayout::SpeedChoice;
    // Null when there is nothing to resume; the list and the focus below both allow for that.
    continueItem = continueButton(getY(speedChoice ? kContinueRowSpeed : kContinueRowTitled));
    startItem = start;
    std::vector<qe::MenuItem*> all;
    if (continueItem) all.push_back(continueItem);
    all.push_back(start);
    all.insert(all.end(), items.begin(), items.end());
    all.push_back(home);
    addMenu(this, all);
    // Kept in a member because onClickContinue has to move the main item to Start when the saved
    // game turns out to be unplayable.
    focus = addMenuFocus(this, continueItem ? continueItem : start, home);
}

qe::MenuItem* StartScene::homeButton() {
    return newButton(
        "btnHome", getX(560), getY(975), [this](qe::Ref* item) { onClickHome(item); }, kRowRatio);
}

// Index 0 is the "on" picture, shown while the switch is on.
qe::MenuItemToggle* StartScene::musicSwitch(float x) {
    qe::MenuItemToggle* toggle = newToggleButton(
        "btnMusicOn", "btnMusicOff", x, getY(975), [this](qe::Ref* item) { onClickMusic(item); },
        kRowRatio);
    // Kept so that showSwitches can reach the toggle when the M key changes the setting.
    musicToggle = toggle;
    // The sound toggle is not made yet at this point, so null leaves it out.
    showSwitchStates(musicToggle, nullptr);
    return toggle;
}

qe::MenuItemToggle* StartScene::soundSwitch(float x) {
    qe::MenuItemToggle* toggle = newToggleButton(
        "btnSoundOn", "btnSoundOff", x, getY(975), [this](qe::Ref* item) { onClickSound(item); },
        kRowRatio);
    soundToggle = toggle;
    showSwitchStates(nullptr, soundToggle);
    return toggle;
}

void StartScene::addSpeedStrip() {
    const float k = stripFactor();
    speedLayer = qe::Layer::create();
    for (int i = 0; i < kSpeedNumbers; ++i) {
        // Index i stands for speed i + 1. The x is in speedLayer's space, so moving the layer
        // moves all the numbers and their spacing stays fixed.
        speedNumbers[static_cast<std::size_t>(i)] =
            newSprite(numbered("numberSpeed", i), speedNumberX(i, k), speedBoard->positionY(),
                      speedLayer, 0, RatioY);
    }
    // The layer goes to the centre minus the chosen number's own x, which puts that number on the
    // centre. Speeds count from 1 and indexes from 0: for speed 3 it is the number at index 2.
    speedLayer->setPosition(visible().width / 2 - speedNumberX(g_nSpeed - 1, k), 0);
    // Comes after the layer is placed, since the scales depend on its x.
    updateSpeed();
    addChild(speedLayer, 0);
}

void StartScene::updateSpeed() {
    const float k = stripFactor(), centre = visible().width / 2;
    for (qe::Sprite* number : speedNumbers) {
        // The layer's x plus the number's x is the number's place on the screen. With the centre
        // at 320, the layer at 100 and a number at 150, d is 70; numbers equally far to the left
        // and right get the same size.
        const float d = std::fabs(centre - (speedLayer->positionX() + number->positionX()));
        number->setScale(speedNumberScale(d, k));
    }
}

// Ends a drag in progress, so further moves and the release of that finger are ignored and cannot
// replace the speed chosen by key.
bool StartScene::chooseSpeedByKey(const std::string& key) {
    // The length is tested first, so an empty name is never indexed and longer key names are
    // turned away.
    if (key.size() != 1 || key[0] < '0' || key[0] > '9') return false;
    // The key 7 gives '7' - '0' = 7, while 0 stands for the last number of the strip.
    const int speed = key[0] == '0' ? kSpeedNumbers : key[0] - '0';
    // The strip put where a drag would have left that number, then snapped as a drag's end is.
    dragging = false;
    speedLayer->setPosition(visible().width / 2 - speedNumberX(speed - 1, stripFactor()),
                            speedLayer->positionY());
    setSpeedValue();
    return true;
}

void StartScene::setSpeedValue() {
    const float k = stripFactor(), centre = visible().width / 2;
    // Works from the layer's position alone, so a drag and a key press end in the same way.
    const int index = nearestSpeedIndex(speedLayer->positionX(), centre, k);
    // During a drag g_nSpeed keeps its old value; it changes here, once the strip is snapped.
    g_nSpeed = index + 1;
    speedLayer->setPosition(centre - speedNumberX(index, k), speedLayer->positionY());
    updateSpeed();
}

bool StartScene::onTouchBegan(const qe::Touch& touch) {
    dragging = false;
    // Converted to this layer's space, the one speedBoard's box is in, as the board is its child.
    const qe::Vec2 p = convertToNodeSpace(touch.location);
    if (speedBoard->boundingBox().containsPoint(p)) {
        dragging = true;
        // Both starting points are kept so that each move is worked out from the beginning of the
        // drag and no rounding adds up.
        touchStartX = p.x;
        layerStartX = speedLayer->positionX();
    }
    return dragging;
}

void StartScene::onTouchMoved(const qe::Touch& touch) {
    if (!dragging) return;
    // The layer moves as far as the finger has. Begun at 300 with the layer at -50, a finger now
    // at 340 gives 340 - 50 - 300 = -10, which is 40 to the right.
    const float x = convertToNodeSpace(touch.location).x + layerStartX - touchStartX;
    speedLayer->setPosition(x, speedLayer->positionY());
    updateSpeed();
}

void StartScene::onTouchEnded(const qe::Touch& /*touch*/) {
    if (!dragging) return;
    dragging = false;
    setSpeedValue();
}

// While kxguide gives 0 for the mode, Start leads to the tutorial instead of the game. The flag
// set here makes the start screen that follows the tutorial go on into the game by itself.
void StartScene::onClickStart(qe::Ref* /*item*/) {
    if (GameBridges::kxguide(g_nEnterMode) == 0) {
        kxHelp();
        kxv_guide = 1;
        return;
    }
    openGame(true);
}

void StartScene::onClickContinue(qe::Ref* /*item*/) {
    playButtonSound();
    const GameMode& mode = currentMode();
    // Handed to resumeScene and then, if no scene comes back, to setSavedGameAside as the reason.
    std::string problem = "no saved game";
    const std::optional<nlohmann::json> game = readSavedGame(mode.name);
    // Without a readable game resumeScene is not called and scene is null, so both kinds of
    // failure go on below.
    if (qe::Scene* scene = game ? mode.resumeScene(*game, problem) : nullptr) {
        replaceSceneFading(scene);
        return;
    }
    if (game) setSavedGameAside(mode.name, problem);
    // Start is all there is now.
    continueItem->setVisible(false);
    // The item remains in the menu, so it is disabled as well as hidden.
    continueItem->setEnabled(false);
    continueItem = nullptr;
    // Continue was the main item until now; the keyboard focus must not stay on a button that is
    // gone from view.
    focus->setMain(startItem);
}

void StartScene::kxPlay() {
    openGame(false);
}

void StartScene::openGame(bool fromStartButton) {
    playButtonSound();
    const GameMode& mode = currentMode();
    // Runs before gameScene builds the new screen below. The way in from the tutorial skips it.
    if (fromStartButton) mode.startReset();
    // A new game: the saved one is gone (the new game saves itself from its first move).
    dropSavedGame(mode.name);
    // The start event is reported only when the scene change was accepted and the mode has such an
    // event.
    if (replaceSceneFading(mode.gameScene()) && mode.events.start)
        GameBridges::kxUM(mode.events.start);
}

void StartScene::oneUpdate(float /*delta*/) {
    kxPlay();
    // Cleared so that the next start screen waits for the player again.
    kxv_guide = 0;
}

void StartScene::kxHelp() {
    playButtonSound();
    // A mode may have no tutorial; then only the button sound is played.
    if (const SceneFactory help = currentMode().helpScene) replaceSceneFading(help());
}

void StartScene::onClickHelp(qe::Ref* /*item*/) {
    kxHelp();
}

void StartScene::onClickSettings(qe::Ref* /*item*/) {
    playButtonSound();
    if (const SceneFactory settings = currentMode().settingsScene) replaceSceneFading(settings());
}

void StartScene::onClickHome(qe::Ref* /*item*/) {
    playButtonSound();
    replaceSceneFading(MainScene::createScene());
}

void StartScene::showSwitches() {
    showSwitchStates(musicToggle, soundToggle);
}

void StartScene::onClickMusic(qe::Ref* /*item*/) {
    playButtonSound();
    switchMusic();
}

// The button sound is asked for under the old setting, before switchSound changes it.
void StartScene::onClickSound(qe::Ref* /*item*/) {
    playButtonSound();
    switchSound();
}

void StartScene::onClickRateUs(qe::Ref* /*item*/) {
    playButtonSound();
    GameBridges::showRateUs();
}
