/*
 * Runs one level on screen by passing touches, keys, pauses and due timed moves through make,
 * which has the rules compute the next state, publishes it and plays the resulting effects.
 * Nothing here alters the columns, score or phase directly; advanceTime only moves the timeline's
 * clock. The board may come later than the screen: init shows the intro while a deal is pending,
 * and the Deal move's effect then calls startBoard. When a level ends, play replaces the scene
 * with the result screen or with a fresh screen built from a copy of the state.
 */
#include "modes/touchclear/TouchClearModeScene.h"

#include "app/CellSprite.h"
#include "app/Create.h"
#include "app/Globals.h"
#include "app/KeyInput.h"
#include "app/Layout.h"
#include "app/Random.h"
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
#include "modes/touchclear/TouchClearSavedGame.h"
#include "modes/touchclear/TouchClearScoreBoard.h"

#include <array>
#include <string_view>

namespace tc = touchclear;

namespace {

// The step is given as columns, then rows, so left is one column down and up is one row up.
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
    return sceneWith(create());
}

TouchClearModeScene* TouchClearModeScene::create() {
    return create(tc::newGame(launchRng()));
}

// The state goes in before init runs, because init reads the score, level and goal and the pending
// deal from it.
TouchClearModeScene* TouchClearModeScene::create(tc::State game) {
    auto* layer = new TouchClearModeScene();
    layer->state = std::move(game);
    return finishCreate(layer, layer->init());
}

qe::Scene* TouchClearModeScene::resumeScene(const nlohmann::json& game, std::string& problem) {
    std::optional<tc::State> saved = tc::fromJson(game, problem);
    if (!saved) return nullptr;
    // forResume puts a paused game back to Playing. That matters for openPause below, as the rules
    // accept a Pause from no other phase.
    TouchClearModeScene* screen = create(tc::forResume(std::move(*saved)));
    if (!screen) {
        problem = "the game screen cannot be built";
        return nullptr;
    }
    // No move has been made yet, so the globals still hold whatever was there before; passing null
    // writes all of them, including the cells left and the latest gain.
    screen->publish(nullptr);
    screen->openPause();
    return sceneWith(screen);
}

bool TouchClearModeScene::init() {
    qe::Audio::instance().playBackgroundMusic("game.wav", true);
    const qe::Size visible = qe::Director::instance().visibleSize();
    newSprite("bg", visible.width / 2, visible.height / 2, this, 0, RatioXY);
    newSprite("Lower-Leaves", visible.width / 2, getY(989), this, 0, RatioMin);
    const bool dealt = !tc::awaitsDeal(state);
    // Has to exist before the first move is made, since publish writes to it without a check.
    scoreBoard = TouchClearScoreBoard::create({state.score, state.level, state.goal}, dealt);
    addChild(scoreBoard, 1);
    scoreBoard->onPause = [this](qe::Ref* sender) { onClickPause(sender); };
    setHeader(scoreBoard, scoreBoard->pauseMenu);
    if (dealt)
        startBoard();
    else
        addChild(TouchClearLevel::create(state.level, state.goal), 0);
    newSprite("ads", 0, 0, this, 1, RatioXY)->setAnchorPoint({0, 2});
    return true;
}

// Called from init when the state already has its cells, or from play once the Deal has been made.
void TouchClearModeScene::startBoard() {
    listenToTouches(this);
    TouchClearModeBoard* shown = TouchClearModeBoard::create();
    if (!shown || !shown->show(state.columns)) return;
    // The member is set only after show succeeds, so a non-null board is one with its cells in
    // place. On failure it stays null, and touches are turned down in onTouchBegan.
    board = shown;
    addChild(board, 0);
    cursorMark = newSprite("cursorTouchClear", 0, 0, board, 1, RatioNone);
    cursorMark->setVisible(false);
    listenToKeys(this, board);
    // Comes last because update leads to placeCursor, which uses the cursor picture without
    // checking it.
    scheduleUpdate();
}

tc::Effects TouchClearModeScene::make(const tc::Move& move) {
    // The state is moved into apply and is not usable until the next line puts the result back.
    tc::Step step = tc::apply(std::move(state), move);
    state = std::move(step.state);
    // The launch's games deal one after another from one generator.
    launchRng() = state.rng;
    // Published before the effects are played, because playing may open the result screen, which
    // reads these globals.
    publish(&step.effects);
    // Before the effects: the move that ends a level leaves the screen, which writes it then.
    moveMade(step.effects.changed);
    play(step.effects);
    return std::move(step.effects);
}

void TouchClearModeScene::advanceTime(float dt) {
    state.timeline.now += dt;
    // A move that ends the level opens the next screen: the rest is not this screen's.
    while (isRunning()) {
        // Asks again after each move, since a move can schedule another or clear the pending ones;
        // a list of due moves taken beforehand could go stale.
        const std::optional<tc::Move> move = state.timeline.takeDue();
        if (!move) return;
        make(*move);
    }
}

nlohmann::json TouchClearModeScene::savedGame() const {
    return tc::toJson(state);
}

void TouchClearModeScene::publish(const tc::Effects* effects) {
    g_nScore = state.score;
    g_nLevel = state.level;
    g_nGoalScore = state.goal;
    // The sweep is what counts the cells left, so without it this global keeps its earlier value.
    if (!effects || effects->sweepSeconds) g_nRemainCount = state.remain;
    if (!effects || effects->cleared) {
        g_nGainCube = state.gainCells;
        // The state keeps only the number of cells; the points come from the same gainForCells
        // that onTap used, so both agree.
        g_nGainScore = tc::gainForCells(state.gainCells);
    }
    scoreBoard->targets = {state.score, state.level, state.goal};
}

bool TouchClearModeScene::onTouchBegan(const qe::Touch& touch) {
    if (!board) return false;
    // A touch beside the cells is passed on as an empty tap. The rules still take it unless the
    // game is locked, so the touch is used up without changing the game.
    return tapCell(board->cellUnder(touch.location));
}

bool TouchClearModeScene::tapCell(std::optional<tc::CellRef> cell) {
    return make(tc::Tap{cell, board->pointsTarget()}).taken;
}

bool TouchClearModeScene::onKey(const qe::KeyEvent& key) {
    if (!key.isPress() || tc::isLocked(state.phase)) return false;
    const Arrow* arrow = nullptr;
    for (const Arrow& a : kArrows)
        if (key.name == a.key) arrow = &a;
    if (!arrow && key.name != "return" && key.name != "space") return false;
    // Whether the player sees the cursor: its picture as last placed (the press itself has
    // already shown the focus; a touch hides the picture from the next frame on).
    if (!cursorMark->isVisible()) return make(tc::Aim{}).taken;
    // An arrow that would leave the board is reported as not taken, and the cursor stays where it
    // is.
    if (arrow) return make(arrow->aim).taken;
    return tapCell(state.cursor);
}

bool TouchClearModeScene::cursorShown() const {
    return board && state.cursor && qe::KeyDispatcher::instance().focusShown();
}

void TouchClearModeScene::placeCursor() {
    const auto cell = [this]() -> const qe::Node* {
        if (!cursorShown()) return nullptr;
        const auto col = static_cast<std::size_t>(state.cursor->col);
        const auto row = static_cast<std::size_t>(state.cursor->row);
        // State and sprites are updated by separate calls, so a cursor outside the sprite columns
        // hides the picture instead of indexing past their end.
        if (col >= board->columns.size() || row >= board->columns[col].size()) return nullptr;
        return board->columns[col][row];
    }();
    cursorMark->setVisible(cell != nullptr);
    // Uses the sprite's present position, its lower-left corner, rather than its home, which is
    // what keeps the picture on a cell in motion.
    if (cell) cursorMark->setPosition(cell->position() + qe::Vec2(kToCentre, kToCentre));
}

void TouchClearModeScene::update(float) {
    placeCursor();
}

void TouchClearModeScene::play(const tc::Effects& effects) {
    // A new board has to be in before the cursor is placed further down.
    if (effects.dealt) startBoard();
    if (effects.cleared) playCleared(effects);
    if (effects.sweepSeconds && board) board->playSweep(effects.removals);
    if (effects.bonusShown) addChild(TouchClearRemainScore::create(state.remain));
    if (effects.clear) {
        addChild(ClearEffect::create());
        qe::Audio::instance().playEffect("clear.mp3", false, 1, 0, 1);
    }
    // In the frame of the move, before it is drawn (a timed move comes after the update).
    if (board) placeCursor();
    // Leaving comes last, after the other effects have been started. The next level gets a copy of
    // the state, already advanced by onFinish and with a Deal pending, so it opens with the intro.
    if (effects.next == tc::Next::Result)
        replaceSceneFading(ResultScene::createScene());
    else if (effects.next == tc::Next::NextLevel)
        replaceSceneFading(sceneWith(create(state)));
}

void TouchClearModeScene::playCleared(const tc::Effects& effects) {
    const tc::Cleared& cleared = *effects.cleared;
    board->playCleared(effects.removals, cleared);
    // A quick second tap replaces the banner at once; otherwise the two texts would overlap.
    if (comboBanner) comboBanner->removeFromParent();
    comboBanner = TouchClearScore::create(cleared.cells, cleared.points);
    addChild(comboBanner);
    // Its text is gone by then; the empty layer waits off the screen for the next tap.
    comboBanner->runAction(qe::Sequence::create(
        {qe::DelayTime::create(tc::kBannerSeconds), qe::MoveTo::create(0, {-1000, -1000})}));
}

nlohmann::json TouchClearModeScene::modeState() const {
    nlohmann::json cursor = nullptr;
    if (cursorShown()) cursor = {{"col", state.cursor->col}, {"row", state.cursor->row}};
    // Reports an empty list while there is no board, whatever the state holds.
    return {{"columns", board ? nlohmann::json(state.columns) : nlohmann::json::array()},
            {"cursor", cursor}};
}
