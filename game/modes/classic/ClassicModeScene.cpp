/*
 * Runs a Classic game: it owns the rules' state and turns keys, touches and the board's timers
 * into moves. Each move goes through make, which applies it to state, copies score and level to
 * the globals and has the board play the effects; the board's timers reach the same make through a
 * hook set in init. Button touches and control keys meet in pressControl and releaseControl, which
 * work on the board's heldControl and repeat timer, while gestures in the touch scheme are read by
 * checkTouch and make their moves directly. Input and the automatic drop begin when the "Go!"
 * label has finished.
 */
#include "modes/classic/ClassicModeScene.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/KeyInput.h"
#include "app/Layout.h"
#include "app/TouchInput.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/ProgressBar.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "flow/PausePopup.h"
#include "flow/ScoreBoard.h"
#include "modes/classic/ClassicModeBoard.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace {

constexpr const char* kFont = "fonts/font.ttf";
constexpr int kPopupTag = 1000;
constexpr int kPopupZ = 1000;
// The well is 420 design units wide; the strips beside it share the rest.
constexpr float kWellWidth = 420;
// The preview panel's and the control buttons' picture widths, and the buttons' height.
constexpr float kPanelWidth = 142;
constexpr float kButtonWidth = 159;
constexpr float kButtonHeight = 160;
constexpr float kPreviewScale = 0.7f;
// The index is the control number: checkControl passes the index of a touched button straight to
// pressControl, so this order must stay that of the classic control constants.
constexpr std::array<const char*, 5> kButtonPictures{"btnLeft", "btnRight", "btnDown", "btnDown",
                                                     "btnRotate"};
constexpr float kOpeningFontSize = 60;

struct ControlKey {
    const char* key;
    int control;
};
constexpr std::array<ControlKey, 5> kControlKeys{{{"left", classic::ControlLeft},
                                                  {"right", classic::ControlRight},
                                                  {"up", classic::ControlRotate},
                                                  {"x", classic::ControlRotate},
                                                  {"down", classic::ControlDown}}};

qe::Size visible() {
    return qe::Director::instance().visibleSize();
}

nlohmann::json boxState(int shapeType, const classic::BoxGrid& grid) {
    return {{"shapeType", shapeType}, {"grid", grid}};
}

} // namespace

qe::Scene* ClassicModeScene::createScene() {
    qe::Scene* scene = qe::Scene::create();
    if (ClassicModeScene* layer = create()) scene->addChild(layer);
    return scene;
}

ClassicModeScene* ClassicModeScene::create() {
    auto* layer = new ClassicModeScene();
    return finishCreate(layer, layer->init());
}

bool ClassicModeScene::init() {
    qe::Audio::instance().playBackgroundMusic("game.wav", true);
    qe::Audio::instance().playEffect("ready.mp3");
    // The starting level comes from g_nSpeed; state must hold the level and the rotation direction
    // before Deal is made below.
    g_nLevel = g_nSpeed;
    state.level = g_nLevel;
    state.clock = g_nClock;

    const qe::Size size = visible();
    s = minRatio();
    // The width left on each side of the well: 110 on a 640 x 1136 screen, where s = 1, and 430 on
    // 1280 x 1136, where s is still 1.
    strip = (size.width - kWellWidth * s) / 2;
    newSprite("bg", size.width / 2, size.height / 2, this, 0, RatioXY);
    board = ClassicModeBoard::create();
    if (!board) return false;
    addChild(board, 0);
    board->make = [this](const classic::Move& move) { return make(move); };
    // The board's anchor is at its bottom, so this is the lower edge of the well frame; the side
    // panels and buttons are placed from it.
    wellBottom = board->boundingBox().minY();

    qe::Menu* pauseMenu = qe::Menu::create({newButton(
        "btnPause", size.width - 50 * s, size.height - 95 * s,
        [this](qe::Ref* sender) { onClickPause(sender); }, RatioMin)});
    pauseMenu->setPosition(0, 0);
    addChild(pauseMenu, 0);
    board->pauseMenu = pauseMenu;

    addHeader();
    addSpeedPanel();
    if (!addPreviewPanel()) return false;
    // Comes after the panels because make drives board->pauseMenu and play writes to the previews,
    // the speed label and the bar.
    make(classic::Deal{});
    addControlButtons();
    addOpening();
    // With anchor y 2 the picture's top edge lies one picture height below the origin, so it
    // stands under the visible screen.
    newSprite("ads", 0, 0, this, 1, RatioXY)->setAnchorPoint({0, 2});
    return true;
}

void ClassicModeScene::addHeader() {
    const float p = visible().height - 95 * s; // the pause button's y
    std::tie(scoreLabel, bestLabel) = addScoreLabels(this, p, 40 * s);
}

void ClassicModeScene::addSpeedPanel() {
    const float x = strip / 2;
    newLabelTTF("Speed", kFont, 20, x, wellBottom + 810 * s, this, 0, RatioMin);
    board->speedLabel = newLabelTTF(std::to_string(g_nLevel), kFont, 40, x, wellBottom + 770 * s,
                                    this, 0, RatioMin);
    newSprite("classic_speed_board", x, wellBottom + 600 * s, this, 0, RatioMin);
    // Fills upward from the bottom as the rows toward the next level clear.
    qe::ProgressBar* bar = qe::ProgressBar::create(qe::Sprite::create("classic_speed_bar.png"));
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPosition(x, wellBottom + 600 * s);
    bar->setPercentage(0);
    bar->setScale(s);
    addChild(bar, 0);
    board->speedBar = bar;
}

bool ClassicModeScene::addPreviewPanel() {
    qe::Sprite* panel =
        newSprite("classic_next", visible().width - strip, wellBottom + 810 * s, this, 0, RatioMin);
    // Its top-left corner meets the well's right edge; it fills the right strip.
    panel->setScale(strip / kPanelWidth);
    panel->setAnchorPoint({0, 1});
    for (std::size_t i = 0; i < board->previews.size(); ++i) {
        TetminosSprite* piece = TetminosSprite::create();
        if (!piece) return false;
        piece->setScale(kPreviewScale);
        // As children of the panel the previews share its scale, so kPreviewCentres stays in
        // picture units whatever the strip's width.
        panel->addChild(piece);
        board->previews[i] = piece;
    }
    return true;
}

void ClassicModeScene::addControlButtons() {
    const qe::Size size = visible();
    auto button = [&](const char* stem, bool pressed) {
        qe::Sprite* sprite = newSprite(stem, -size.width, -size.height, this, 0, RatioNone);
        if (pressed) {
            const qe::Color3B c = sprite->color();
            // Darkens each channel by 100, so 255 becomes 155. This needs channels of at least
            // 100: 90 would wrap around to 246.
            sprite->setColor({static_cast<std::uint8_t>(c.r - 100),
                              static_cast<std::uint8_t>(c.g - 100),
                              static_cast<std::uint8_t>(c.b - 100)});
        }
        sprite->setScale(strip / sprite->contentSize().width);
        sprite->setAnchorPoint({0, 0});
        return sprite;
    };
    // The normal images come later and cover the pressed ones; hiding one shows it pressed.
    for (std::size_t i = 0; i < controlButtons.size(); ++i)
        controlButtons[i].first = button(kButtonPictures[i], true);
    for (std::size_t i = 0; i < controlButtons.size(); ++i)
        controlButtons[i].second = button(kButtonPictures[i], false);
    changeControl();
}

void ClassicModeScene::changeControl() {
    const qe::Size size = visible();
    // The last argument is the height of a button scaled to the strip's width: a strip of 110
    // gives 110 / 159 * 160, about 111.
    const auto places = classic::controlPlaces(g_nMode, size.width, size.height, strip, wellBottom,
                                               strip / kButtonWidth * kButtonHeight);
    if (!places) return;
    for (std::size_t i = 0; i < controlButtons.size(); ++i) {
        const qe::Vec2 at{(*places)[i].x, (*places)[i].y};
        controlButtons[i].first->setPosition(at);
        controlButtons[i].second->setPosition(at);
    }
}

// Both labels start together, out to the left of the board and shrunk to almost nothing, then jump
// to its centre and grow. "Ready!" is gone after 0.77 s and "Go!" reaches the centre at 0.92 s, so
// they do not overlap; play begins at about 1.67 s.
void ClassicModeScene::addOpening() {
    const qe::Size boardSize = board->contentSize();
    const qe::Vec2 centre{boardSize.width / 2, boardSize.height / 2};
    auto label = [&](const char* text) {
        return newLabelTTF(text, kFont, kOpeningFontSize, -2 * boardSize.width,
                           boardSize.height / 2, board, 0, RatioNone);
    };
    label("Ready!")->runAction(qe::Sequence::create(
        {qe::ScaleTo::create(0.01f, 0.001f), qe::MoveTo::create(0.01f, centre),
         qe::ScaleTo::create(0.25f, 1), qe::DelayTime::create(0.5f), qe::RemoveSelf::create()}));
    label("Go!")->runAction(qe::Sequence::create({
        qe::ScaleTo::create(0.01f, 0.001f),
        qe::DelayTime::create(0.9f),
        qe::MoveTo::create(0.01f, centre),
        qe::ScaleTo::create(0.25f, 1),
        qe::DelayTime::create(0.5f),
        qe::CallFunc::create([this] {
            // Input is connected only now, so touches and keys cannot move the piece during the
            // opening.
            listenToTouches(this);
            listenToKeys(this, board);
        }),
        qe::CallFunc::create([this] {
            // Paused during the opening, the game waits for the popup's resume.
            make(classic::Start{});
            board->start(state.dropInterval);
        }),
        qe::RemoveSelf::create(),
    }));
}

qe::Vec2 ClassicModeScene::local(const qe::Touch& touch) const {
    return convertToNodeSpace(touch.location);
}

bool ClassicModeScene::onTouchBegan(const qe::Touch& touch) {
    if (*inputLocked()) return false;
    const qe::Vec2 p = local(touch);
    touchStart = p;
    lastTouch = p;
    touchStartTime = qe::Director::instance().totalTime();
    // Taken before checkControl, whose immediate first step can already land the piece and bring
    // on the next.
    touchStartSpawns = board->spawns;
    checkControl(p);
    // The held-finger soft drop: its first step comes 0.1 s after the touch began.
    if (g_nMode == 1) board->scheduleTouchDrop();
    return true;
}

void ClassicModeScene::onTouchMoved(const qe::Touch& touch) {
    if (*inputLocked()) return;
    const qe::Vec2 p = local(touch);
    if (checkControl(p))
        lastTouch = p; // a finger on a button makes no gesture
    else if (g_nMode == 1)
        checkTouch(p, false);
}

void ClassicModeScene::onTouchEnded(const qe::Touch& touch) {
    if (*inputLocked()) return;
    const qe::Vec2 p = local(touch);
    if (g_nMode == 1) checkTouch(p, true);
    // No button held, and a touch shorter than the held-finger drop's step that began on this
    // piece's turn: a spawn lets go of the held control, which must not turn the next piece.
    const double held = qe::Director::instance().totalTime() - touchStartTime;
    const bool tap = g_nMode == 1 && board->heldControl == classic::ControlNone &&
                     board->spawns == touchStartSpawns && held < classic::kTouchDropStep &&
                     classic::isTap({touchStart.x, touchStart.y}, {p.x, p.y}, s);
    // tap is settled first because it reads heldControl, which letGo clears; the other way round,
    // a short press on a button in the touch scheme would also rotate the piece.
    letGo();
    if (tap) make(classic::Rotate{});
}

void ClassicModeScene::onTouchCancelled(const qe::Touch& /*touch*/) {
    letGo();
}

bool ClassicModeScene::onKey(const qe::KeyEvent& key) {
    // Releases are handled even while input is locked, so a key let go then does not stay held.
    // Only the control key pressed last counts: with left and then right down, lifting left
    // changes nothing.
    if (!key.isPress()) {
        if (key.name == heldKey) {
            heldKey.clear();
            releaseControl();
        }
        return false;
    }
    if (*inputLocked()) return false;
    if (key.name == "space") {
        make(classic::HardDrop{});
        return true;
    }
    const auto it = std::find_if(kControlKeys.begin(), kControlKeys.end(),
                                 [&key](const ControlKey& k) { return key.name == k.key; });
    if (it == kControlKeys.end()) return false;
    heldKey = key.name;
    pressControl(it->control);
    return true;
}

// Shows every normal image rather than just the held one's, because a spawn clears heldControl
// without bringing its button back.
void ClassicModeScene::releaseControl() {
    for (const auto& [pressed, normal] : controlButtons)
        normal->setVisible(true);
    // pressControl asks for kRepeatStep next; were that value still here, changeTimePrepare would
    // return early and no repeat would start.
    board->repeatInterval = classic::kRepeatRetry;
    board->heldControl = classic::ControlNone;
    board->unscheduleControl();
}

void ClassicModeScene::letGo() {
    releaseControl();
    board->unscheduleTouchDrop();
}

void ClassicModeScene::pressControl(int control) {
    const int held = board->heldControl;
    if (control == held) return;
    qe::Audio::instance().playEffect("tap.mp3");
    if (held >= 0) controlButtons[static_cast<std::size_t>(held)].second->setVisible(true);
    board->heldControl = control;
    controlButtons[static_cast<std::size_t>(control)].second->setVisible(false);
    // If the timer already runs, as when a finger slides from one button to another, its next tick
    // picks up the new control.
    if (!board->isControlScheduled()) {
        // The first step at once, then one every 0.1 s while held.
        board->changeTimePrepare(classic::kRepeatStep);
        // Runs after the scheduling so that a blocked first step can shorten the interval to 0.01
        // s; in the other order the 0.1 s would win.
        board->controlTetmino(0);
    }
}

bool ClassicModeScene::checkControl(qe::Vec2 p) {
    int hit = classic::ControlNone;
    // Stops at the first match, so the lower index wins where boxes overlap; this relies on
    // ControlNone being negative. A button hidden to look pressed is still tested.
    for (std::size_t i = 0; i < controlButtons.size() && hit < 0; ++i)
        if (controlButtons[i].second->boundingBox().containsPoint(p)) hit = static_cast<int>(i);
    const int held = board->heldControl;
    if (hit < 0) {
        // A scheduled repeat keeps ticking idle until the touch ends.
        if (held >= 0) controlButtons[static_cast<std::size_t>(held)].second->setVisible(true);
        board->heldControl = classic::ControlNone;
        return false;
    }
    pressControl(hit);
    return true;
}

void ClassicModeScene::checkTouch(qe::Vec2 p, bool ended) {
    // Measured from the last point used up, not from the start of the touch, so one drag can give
    // many steps.
    const qe::Vec2 d = p - lastTouch;
    switch (classic::gestureOf(d.x, d.y, s)) {
    case classic::Gesture::StepLeft:
    case classic::Gesture::StepRight:
        board->unscheduleTouchDrop();
        if (d.x < 0)
            make(classic::Left{});
        else
            make(classic::Right{});
        lastTouch = p; // also when blocked: each 40 units of travel is one column
        break;
    case classic::Gesture::Swipe:
        // The hard drop comes only when the finger is lifted.
        if (ended) {
            make(classic::HardDrop{});
            lastTouch = p;
        }
        board->unscheduleTouchDrop();
        break;
    // A side step or a spawn stops the held-finger drop; the next small movement of the finger
    // brings it back, with a fresh 0.1 s wait.
    case classic::Gesture::Rest:
        if (ended)
            board->unscheduleTouchDrop();
        else if (!board->isTouchDropScheduled())
            board->scheduleTouchDrop();
        break;
    }
}

void ClassicModeScene::onClickPause(qe::Ref* /*sender*/) {
    playButtonSound();
    openPause();
}

// The popup's presence is the pause flag, so no other child of this layer may carry its tag.
bool ClassicModeScene::isPaused() const {
    return getChildByTag(kPopupTag) != nullptr;
}

bool ClassicModeScene::openPause() {
    if (*inputLocked()) return false;
    PausePopup* popup = PausePopup::create();
    // The popup may have switched the control scheme.
    popup->setResumeAction(qe::CallFunc::create([this] {
        make(classic::Resume{});
        changeControl();
    }));
    popup->setPosition(0, 0);
    // A control still held by a key (the pause key pressed while it is down) would go on moving
    // and turning the piece under the popup, as the rules let those moves through when paused.
    if (!heldKey.empty()) {
        heldKey.clear();
        releaseControl();
    }
    make(classic::Pause{});
    addChild(popup, kPopupZ, kPopupTag);
    return true;
}

classic::Effects ClassicModeScene::make(const classic::Move& move) {
    // state is moved out here and must not be read until the next line puts the result back.
    classic::Step step = classic::apply(std::move(state), move);
    state = std::move(step.state);
    // Copied before play, because a lost game makes play create the result scene at once.
    g_nScore = state.score;
    g_nLevel = state.level;
    board->play(state, step.effects);
    board->pauseMenu->setEnabled(!classic::isLocked(state.phase));
    return std::move(step.effects);
}

// Describes the running game as JSON, with the well cut into rows from the bottom up: row 2 takes
// the values at indices 20 to 29, and the end of the last row is the end of the grid.
nlohmann::json ClassicModeScene::modeState() const {
    nlohmann::json well = nlohmann::json::array();
    for (int r = 0; r < classic::kWellRows; ++r)
        well.push_back(std::vector<int>(state.well.begin() + classic::wellIndex(r, 0),
                                        state.well.begin() + classic::wellIndex(r + 1, 0)));
    nlohmann::json previews = nlohmann::json::array();
    for (const classic::Piece& piece : state.previews)
        previews.push_back(boxState(piece.shapeType, piece.grid));
    nlohmann::json piece = boxState(state.piece.shapeType, state.piece.grid);
    piece["col"] = state.piece.col;
    piece["row"] = state.piece.row;
    return {{"well", well},
            {"piece", piece},
            {"previews", previews},
            {"dropInterval", state.dropInterval}};
}

// Always holds a value, which is why the handlers above dereference it without a test.
std::optional<bool> ClassicModeScene::inputLocked() const {
    return classic::isLocked(state.phase);
}
