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
#include "flow/GameScreens.h"
#include "flow/ResultScene.h"
#include "flow/ScoreBoard.h"
#include "modes/classic/ClassicModeBoard.h"
#include "modes/classic/ClassicSavedGame.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace {

constexpr const char* kFont = "fonts/font.ttf";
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

// The control a key holds; ControlNone for a key that holds none.
int keyControl(const std::string& name) {
    const auto it = std::find_if(kControlKeys.begin(), kControlKeys.end(),
                                 [&name](const ControlKey& k) { return name == k.key; });
    return it == kControlKeys.end() ? classic::ControlNone : it->control;
}

qe::Size visible() {
    return qe::Director::instance().visibleSize();
}

nlohmann::json boxState(int shapeType, const classic::BoxGrid& grid) {
    return {{"shapeType", shapeType}, {"grid", grid}};
}

} // namespace

qe::Scene* ClassicModeScene::createScene() {
    return sceneWith(create());
}

ClassicModeScene* ClassicModeScene::create(const classic::State* saved) {
    auto* layer = new ClassicModeScene();
    return finishCreate(layer, layer->init(saved));
}

qe::Scene* ClassicModeScene::resumeScene(const nlohmann::json& game, std::string& problem) {
    const std::optional<classic::State> saved = classic::fromJson(game, problem);
    if (!saved) return nullptr;
    qe::Scene* scene = sceneWith(create(&*saved));
    if (!scene) problem = "the screen could not be built";
    return scene;
}

bool ClassicModeScene::init(const classic::State* saved) {
    qe::Audio::instance().playBackgroundMusic("game.wav", true);
    if (saved) {
        state = *saved;
        // The popup's Pause comes next.
        state.phase = classic::Phase::Playing;
    } else {
        qe::Audio::instance().playEffect("ready.mp3");
        state.level = g_nSpeed;
        state.clock = g_nClock;
        state.rng = launchRng();
    }
    g_nLevel = state.level;

    const qe::Size size = visible();
    s = minRatio();
    strip = (size.width - kWellWidth * s) / 2;
    newSprite("bg", size.width / 2, size.height / 2, this, 0, RatioXY);
    board = ClassicModeBoard::create();
    if (!board) return false;
    addChild(board, 0);
    board->make = [this](const classic::Move& move) { return make(move); };
    wellBottom = board->boundingBox().minY();

    qe::Menu* pauseMenu = qe::Menu::create({newButton(
        "btnPause", size.width - 50 * s, size.height - 95 * s,
        [this](qe::Ref* sender) { onClickPause(sender); }, RatioMin)});
    pauseMenu->setPosition(0, 0);
    addChild(pauseMenu, 0);
    setHeader(this, pauseMenu);

    addHeader();
    addSpeedPanel();
    if (!addPreviewPanel()) return false;
    if (saved)
        board->show(state);
    else
        make(classic::Deal{});
    addControlButtons();
    if (!saved)
        addOpening();
    else if (state.spawns > 0)
        listen();
    newSprite("ads", 0, 0, this, 1, RatioXY)->setAnchorPoint({0, 2});
    if (saved) openPause();
    return true;
}

void ClassicModeScene::listen() {
    listenToTouches(this);
    listenToKeys(this, board);
}

void ClassicModeScene::addHeader() {
    const float p = visible().height - 95 * s; // the pause button's y
    std::tie(scoreLabel, bestLabel) = addScoreLabels(this, p, 40 * s, state.score);
}

void ClassicModeScene::addSpeedPanel() {
    const float x = strip / 2;
    newLabelTTF("Speed", kFont, 20, x, wellBottom + 810 * s, this, 0, RatioMin);
    board->speedLabel = newLabelTTF(std::to_string(state.level), kFont, 40, x, wellBottom + 770 * s,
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
        // classic::Start ends the opening here (kOpeningSeconds).
        qe::RemoveSelf::create(),
    }));
}

qe::Vec2 ClassicModeScene::local(const qe::Touch& touch) const {
    return convertToNodeSpace(touch.location);
}

bool ClassicModeScene::onTouchBegan(const qe::Touch& touch) {
    if (gameLocked()) return false;
    touchSwallowed = false;
    const qe::Vec2 p = local(touch);
    touchStart = p;
    lastTouch = p;
    touchStartTime = qe::Director::instance().totalTime();
    touchStartSpawns = state.spawns;
    checkControl(p);
    // The held-finger soft drop: its first step comes 0.1 s after the touch began.
    if (g_nMode == 1) board->scheduleTouchDrop();
    return true;
}

void ClassicModeScene::onTouchMoved(const qe::Touch& touch) {
    if (gameLocked() || touchSwallowed) return;
    const qe::Vec2 p = local(touch);
    if (checkControl(p))
        lastTouch = p; // a finger on a button makes no gesture
    else if (g_nMode == 1)
        checkTouch(p, false);
}

void ClassicModeScene::onTouchEnded(const qe::Touch& touch) {
    if (gameLocked() || touchSwallowed) return;
    const qe::Vec2 p = local(touch);
    if (g_nMode == 1) checkTouch(p, true);
    // No button held, and a touch shorter than the held-finger drop's step that began on this
    // piece's turn: a spawn lets go of the held control, which must not turn the next piece.
    const double held = qe::Director::instance().totalTime() - touchStartTime;
    const bool tap = g_nMode == 1 && board->heldControl == classic::ControlNone &&
                     state.spawns == touchStartSpawns && held < classic::kTouchDropStep &&
                     classic::isTap({touchStart.x, touchStart.y}, {p.x, p.y}, s);
    letGo();
    if (tap) make(classic::Rotate{});
}

void ClassicModeScene::onTouchCancelled(const qe::Touch& /*touch*/) {
    if (!touchSwallowed) letGo();
}

bool ClassicModeScene::onKey(const qe::KeyEvent& key) {
    if (!key.isPress()) {
        if (key.name != heldKey) return false;
        heldKey.clear();
        // A finger may have taken over another control since: that one stays held. With none
        // held (a landing let go) the release ends the idle repeat, so the next press steps at
        // once.
        const int held = board->heldControl;
        if (held == classic::ControlNone || held == keyControl(key.name)) releaseControl();
        return false;
    }
    if (gameLocked()) return false;
    if (key.name == "space") {
        make(classic::HardDrop{});
        return true;
    }
    const int control = keyControl(key.name);
    if (control == classic::ControlNone) return false;
    heldKey = key.name;
    pressControl(control);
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

void ClassicModeScene::makePause() {
    // Whatever a finger or a key holds is let go and stays so: the key's release and the rest of
    // the finger's touch do nothing, so no repeat or held-finger drop runs on after Resume.
    heldKey.clear();
    letGo();
    touchSwallowed = true;
    make(classic::Pause{});
}

void ClassicModeScene::makeResume() {
    make(classic::Resume{});
    changeControl();
}

// The clock runs under the pause too, as the drop's timer did: the drops due then do nothing
// but keep their beat, and the opening's Start still comes.
void ClassicModeScene::advanceTime(float dt) {
    const double frameStart = state.timeline.now;
    state.timeline.now += dt;
    while (std::optional<classic::Move> move = state.timeline.takeDue()) {
        if (auto* start = std::get_if<classic::Start>(&*move)) start->since = frameStart;
        make(*move);
    }
}

classic::Effects ClassicModeScene::make(const classic::Move& move) {
    classic::Step step = classic::apply(std::move(state), move);
    state = std::move(step.state);
    launchRng() = state.rng;
    g_nScore = state.score;
    g_nLevel = state.level;
    const bool starting = std::holds_alternative<classic::Start>(move);
    if (starting) listen();
    board->play(state, step.effects);
    if (starting) board->start();
    // A piece's fall by a row is not written (the frames of a game left alone allocate
    // nothing): the next move or the screen's leaving writes it.
    const bool fell = (std::holds_alternative<classic::Down>(move) ||
                       std::holds_alternative<classic::AutoDrop>(move)) &&
                      !step.effects.landed;
    unsavedFall = fell && (unsavedFall || step.effects.moved);
    moveMade(!fell);
    if (step.effects.over) replaceSceneFading(ResultScene::createScene());
    return std::move(step.effects);
}

void ClassicModeScene::onExit() {
    if (unsavedFall) moveMade();
    GameScreen::onExit();
}

nlohmann::json ClassicModeScene::savedGame() const {
    return classic::toJson(state);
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
