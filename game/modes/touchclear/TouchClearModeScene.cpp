/*
 * Runs one level on the screen. Touches, keys, pause call-backs and timed actions become moves for
 * make(), which replaces the state with the one touchclear::apply returns, copies it to the
 * globals and has play() start the pictures, sounds and further timers. Those timers feed later
 * moves back in: a removing tap leads to Arrive and Check, a sweep to AddBonus and Finish. The
 * globals carry the game from one screen to the next, so they are written before play() can open
 * another screen, whose init() reads them.
 */
#include "modes/touchclear/TouchClearModeScene.h"

#include "app/CellSprite.h"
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
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "flow/GameScreens.h"
#include "flow/ResultScene.h"
#include "modes/touchclear/ClearEffect.h"
#include "modes/touchclear/TouchClearBanners.h"
#include "modes/touchclear/TouchClearLevel.h"
#include "modes/touchclear/TouchClearModeBoard.h"
#include "modes/touchclear/TouchClearScoreBoard.h"

#include <array>
#include <string_view>

namespace tc = touchclear;

namespace {

// A call-back action that makes a move on the screen.
qe::CallFunc* moveLater(TouchClearModeScene* screen, tc::Move move) {
    // The move is captured by value, since the caller's temporary is gone when the timer fires.
    return qe::CallFunc::create([screen, move] { screen->make(move); });
}

// Pairs a key's name with the step it makes: the aim holds the column change first, then the row
// change.
struct Arrow {
    std::string_view key;
    tc::Aim aim;
};
// Rows count from the bottom.
constexpr std::array<Arrow, 4> kArrows = {{
    {"left", {-1, 0}},
    {"right", {1, 0}},
    {"up", {0, 1}},
    {"down", {0, -1}},
}};

// From a cell's lower-left corner (its position) to its centre.
constexpr float kToCentre = tc::kCentreOffset - tc::kBorder;

} // namespace

qe::Scene* TouchClearModeScene::createScene() {
    qe::Scene* scene = qe::Scene::create();
    if (TouchClearModeScene* layer = create()) scene->addChild(layer);
    return scene;
}

TouchClearModeScene* TouchClearModeScene::create() {
    auto* layer = new TouchClearModeScene();
    return finishCreate(layer, layer->init());
}

// Must set up scoreBoard before any move is made, because play() calls setLocked() on it for every
// move, even the Deal of startBoard().
bool TouchClearModeScene::init() {
    state.score = g_nScore;
    state.level = g_nLevel;
    state.goal = g_nGoalScore;
    state.remain = g_nRemainCount;
    qe::Audio::instance().playBackgroundMusic("game.wav", true);
    const qe::Size visible = qe::Director::instance().visibleSize();
    newSprite("bg", visible.width / 2, visible.height / 2, this, 0, RatioXY);
    newSprite("Lower-Leaves", visible.width / 2, getY(989), this, 0, RatioMin);
    runAction(qe::Sequence::create(
        {qe::DelayTime::create(tc::kBoardDelay), qe::CallFunc::create([this] { startBoard(); })}));
    scoreBoard = TouchClearScoreBoard::create();
    addChild(scoreBoard, 1);
    scoreBoard->onPaused = [this] { make(tc::Pause{}); };
    scoreBoard->onResumed = [this] { make(tc::Resume{}); };
    addChild(TouchClearLevel::create(), 0);
    newSprite("ads", 0, 0, this, 1, RatioXY)->setAnchorPoint({0, 2});
    return true;
}

// Touches are listened to before the board is known to work, so onTouchBegan() tests board itself.
// Keys and update() start only once cursorMark exists, which lets onKey() and placeCursor() use it
// untested.
void TouchClearModeScene::startBoard() {
    listenToTouches(this);
    TouchClearModeBoard* shown = TouchClearModeBoard::create();
    if (!shown) return;
    // Deals first because show() needs the new columns. The board pointer is still null here,
    // which play() tolerates since a Deal yields neither removals nor a sweep.
    make(tc::Deal{});
    if (!shown->show(state.columns)) return;
    board = shown;
    addChild(board, 0);
    cursorMark = newSprite("cursorTouchClear", 0, 0, board, 1, RatioNone);
    cursorMark->setVisible(false);
    listenToKeys(this, board);
    scheduleUpdate();
}

tc::Effects TouchClearModeScene::make(const tc::Move& move) {
    // The state is moved out here and is not to be read until the next line puts the new one in
    // its place.
    tc::Step step = tc::apply(std::move(state), move);
    state = std::move(step.state);
    g_nScore = state.score;
    g_nLevel = state.level;
    g_nGoalScore = state.goal;
    g_nRemainCount = state.remain;
    // Comes after the state and globals are stored: play() reads the new phase for the header, and
    // a screen it opens starts from the new score, level and goal.
    play(step.effects);
    return std::move(step.effects);
}

bool TouchClearModeScene::onTouchBegan(const qe::Touch& touch) {
    if (!board) return false;
    // A touch that hits no cell is still claimed while the level is being played; apply() refuses
    // it only when locked.
    return make(tc::Tap{board->cellUnder(touch.location)}).taken;
}

bool TouchClearModeScene::onKey(const qe::KeyEvent& key) {
    if (!key.isPress() || tc::isLocked(state.phase)) return false;
    const Arrow* arrow = nullptr;
    for (const Arrow& a : kArrows)
        if (key.name == a.key) arrow = &a;
    if (!arrow && key.name != "return" && key.name != "space") return false;
    bool taken = false;
    // Whether the player sees the cursor: its picture as last placed (the press itself has
    // already shown the focus; a touch hides the picture from the next frame on).
    if (!cursorMark->isVisible())
        taken = make(tc::Aim{}).taken;
    else if (arrow)
        taken = make(arrow->aim).taken;
    else
        taken = make(tc::Tap{state.cursor}).taken;
    // Updates the picture at once instead of at the next frame, so the next key press already
    // finds it visible or hidden as it should be.
    placeCursor();
    return taken;
}

bool TouchClearModeScene::cursorShown() const {
    return board && state.cursor && qe::KeyDispatcher::instance().focusShown();
}

void TouchClearModeScene::placeCursor() {
    const auto cell = [this]() -> const qe::Node* {
        if (!cursorShown()) return nullptr;
        const auto col = static_cast<std::size_t>(state.cursor->col);
        const auto row = static_cast<std::size_t>(state.cursor->row);
        // The indices come from the state but the nodes from the board, so they are checked
        // against the board's own columns before use.
        if (col >= board->columns.size() || row >= board->columns[col].size()) return nullptr;
        return board->columns[col][row];
    }();
    cursorMark->setVisible(cell != nullptr);
    // A cell's position is its lower-left corner, so the picture goes 34 - 4 = 30 units right and
    // up from it. Both are children of the board and share its coordinates.
    if (cell) cursorMark->setPosition(cell->position() + qe::Vec2(kToCentre, kToCentre));
}

// Catches changes that come without a move, such as a cell's picture travelling or the keyboard
// focus going away.
void TouchClearModeScene::update(float) {
    placeCursor();
}

// One call may start several effects: a Check can begin the sweep and show the level-clear effect
// together.
void TouchClearModeScene::play(const tc::Effects& effects) {
    if (effects.cleared) playCleared(effects);
    if (effects.sweepSeconds) {
        board->playSweep(effects.removals);
        // Times add up along the sequence. With a sweep of 1.5 s the bonus banner comes at 1.5 s,
        // AddBonus at 3.5 s and Finish at 4 s, so the bonus is in the score before Finish compares
        // it with the goal.
        scoreBoard->runAction(qe::Sequence::create({qe::DelayTime::create(*effects.sweepSeconds),
                                                    qe::CallFunc::create([this] { showBonus(); }),
                                                    qe::DelayTime::create(tc::kFinishDelay),
                                                    moveLater(this, tc::Finish{})}));
    }
    if (effects.clear) {
        addChild(ClearEffect::create());
        qe::Audio::instance().playEffect("clear.mp3", false, 1, 0, 1);
    }
    scoreBoard->setLocked(tc::isLocked(state.phase));
    if (effects.next == tc::Next::Result)
        replaceSceneFading(ResultScene::createScene());
    else if (effects.next == tc::Next::NextLevel)
        replaceSceneFading(createScene());
}

void TouchClearModeScene::playCleared(const tc::Effects& effects) {
    const tc::Cleared& cleared = *effects.cleared;
    g_nGainCube = cleared.cells;
    g_nGainScore = cleared.points;
    // The points join the score only when the board calls back with them, through an Arrive move.
    board->playCleared(effects.removals, cleared, [this](int points) { make(tc::Arrive{points}); });
    // Each removing tap schedules its own Check. With a longest fall of 2 rows and no shift it
    // comes after 1 + 0.45 + 0.15 = 1.6 s.
    runAction(qe::Sequence::create(
        {qe::DelayTime::create(tc::kCheckDelay), qe::DelayTime::create(cleared.fallSeconds),
         qe::DelayTime::create(cleared.shiftSeconds), moveLater(this, tc::Check{})}));
    // The old banner is moved away rather than removed when its time is up, so the pointer stays
    // usable until this line takes it off.
    if (comboBanner) comboBanner->removeFromParent();
    comboBanner = TouchClearScore::create();
    addChild(comboBanner);
    // Its text is gone by then; the empty layer waits off the screen for the next tap.
    comboBanner->runAction(qe::Sequence::create(
        {qe::DelayTime::create(tc::kBannerSeconds), qe::MoveTo::create(0, {-1000, -1000})}));
}

void TouchClearModeScene::showBonus() {
    TouchClearRemainScore* banner = TouchClearRemainScore::create();
    addChild(banner);
    banner->runAction(qe::Sequence::create(
        {qe::DelayTime::create(tc::kBonusDelay), moveLater(this, tc::AddBonus{}),
         qe::DelayTime::create(tc::kBonusShown), qe::RemoveSelf::create()}));
}

nlohmann::json TouchClearModeScene::modeState() const {
    nlohmann::json cursor = nullptr;
    if (cursorShown()) cursor = {{"col", state.cursor->col}, {"row", state.cursor->row}};
    // Gives an empty list until the board is in, even if columns have been dealt to the state.
    return {{"columns", board ? nlohmann::json(state.columns) : nlohmann::json::array()},
            {"cursor", cursor}};
}

std::optional<bool> TouchClearModeScene::inputLocked() const {
    return tc::isLocked(state.phase);
}

bool TouchClearModeScene::isPaused() const {
    return scoreBoard->isPaused();
}

// Opening the pause does not touch the phase here; that changes when onPaused makes a Pause move.
bool TouchClearModeScene::openPause() {
    return scoreBoard->openPause();
}
