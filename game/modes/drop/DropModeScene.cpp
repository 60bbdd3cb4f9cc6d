/*
 * Runs the Drop game on screen. Buttons, keys and the moves that fall due on the game's timeline
 * all go through make, which applies the move to the state, keeps the shared generator and score
 * in step, and plays the resulting effects on the board. advanceTime drives the timeline, which is
 * how a chain goes on without input. A saved game takes another path: resumeScene checks it, and
 * init shows its state directly without playing a move.
 */
#include "modes/drop/DropModeScene.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/KeyInput.h"
#include "app/Layout.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "flow/GameScreens.h"
#include "flow/NoSpaceBanner.h"
#include "flow/ResultScene.h"
#include "flow/ScoreBoard.h"
#include "modes/drop/DropModeBoard.h"
#include "modes/drop/DropSavedGame.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Design grid: the two rows of buttons at the screen's sides.
constexpr int kLeftX = 55;
constexpr int kRightX = 585;
constexpr int kShiftY = 970;
constexpr int kDownY = 860;
constexpr float kResultDelay = 1.5f;

qe::Size visible() {
    return qe::Director::instance().visibleSize();
}

} // namespace

qe::Scene* DropModeScene::createScene() {
    return sceneWith(create());
}

DropModeScene* DropModeScene::create() {
    auto* layer = new DropModeScene();
    return finishCreate(layer, layer->init(nullptr));
}

// The saved data is checked in full before a screen is built, and each refusal leaves its reason
// in problem. best is read only once score is good, so the reason names the first bad counter.
qe::Scene* DropModeScene::resumeScene(const nlohmann::json& game, std::string& problem) {
    if (!game.is_object() || !game.contains("state")) {
        problem = "the game has no state";
        return nullptr;
    }
    std::optional<drop::State> state = drop::fromJson(game["state"], problem);
    if (!state) return nullptr;
    const auto counters = game.find("scoreBoard");
    // A missing scoreBoard or key becomes a null value and fails the integer test. The value is
    // compared as a long long, so 2147483648 is refused rather than cut down to an int.
    const auto shown = [&](const char* key) -> std::optional<int> {
        const nlohmann::json v = counters != game.end() && counters->is_object()
                                     ? counters->value(key, nlohmann::json())
                                     : nlohmann::json();
        if (!v.is_number_integer() || v.get<long long>() < 0 ||
            v.get<long long>() > std::numeric_limits<int>::max()) {
            problem = std::string("scoreBoard ") + key + " is not a count";
            return std::nullopt;
        }
        return v.get<int>();
    };
    const std::optional<int> score = shown("score");
    const std::optional<int> best = score ? shown("best") : std::nullopt;
    if (!best) return nullptr;
    const Saved saved{std::move(*state), *score, *best};
    auto* layer = new DropModeScene();
    // init copies what it needs from saved, which lives only until this function returns.
    qe::Scene* scene = sceneWith(finishCreate(layer, layer->init(&saved)));
    if (!scene) problem = "the screen cannot be built";
    return scene;
}

bool DropModeScene::init(const Saved* saved) {
    qe::Audio::instance().playBackgroundMusic("game.wav", true);

    const qe::Size size = visible();
    newSprite("bg", size.width / 2, size.height / 2, this, 0, RatioXY);
    newSprite("Lower-Leaves", size.width / 2, getY(989), this, 0, RatioMin);
    board = DropModeBoard::create();
    if (!board) return false;
    addChild(board, 0);
    scoreBoard = ScoreBoard::create();
    addChild(scoreBoard, 1);
    scoreBoard->onPause = [this](qe::Ref* sender) { onClickPause(sender); };

    const auto down = [this](qe::Ref* sender) { onClickDown(sender); };
    qe::Menu* controls = qe::Menu::create({
        newButton(
            "btnLeft", getX(kLeftX), getY(kShiftY), [this](qe::Ref* s) { onClickLeft(s); },
            RatioMin),
        newButton(
            "btnRight", getX(kRightX), getY(kShiftY), [this](qe::Ref* s) { onClickRight(s); },
            RatioMin),
        newButton("btnDown", getX(kLeftX), getY(kDownY), down, RatioMin),
        newButton("btnDown", getX(kRightX), getY(kDownY), down, RatioMin),
    });
    controls->setPosition(0, 0);
    addChild(controls);
    controlMenu = controls;
    setHeader(scoreBoard, scoreBoard->pauseMenu, {controls});

    listenToKeys(this, board);

    newSprite("ads", 0, 0, this, 1, RatioXY)->setAnchorPoint({0, 2});
    if (!saved) {
        // A new game goes on from the launch's generator. Start goes through make like other
        // moves, so the board must already exist here.
        state.rng = launchRng();
        make(drop::Start{});
        return true;
    }
    state = saved->state;
    // The launch's generator takes over the saved one, so a game started later deals on from this
    // game's draws.
    launchRng() = state.rng;
    g_nScore = state.score;
    scoreBoard->showCounters(saved->shownScore, saved->shownBest);
    board->showColumns(state.columns);
    // In the middle of a drop the line has gone down until its NewLine.
    const bool lineGone =
        std::any_of(state.timeline.pending.begin(), state.timeline.pending.end(),
                    [](const auto& t) { return std::holds_alternative<drop::NewLine>(t.move); });
    if (lineGone)
        board->line->showGone(state.line);
    else
        board->line->show(state.line);
    showPause();
    return true;
}

void DropModeScene::onClickLeft(qe::Ref* /*sender*/) {
    playButtonSound();
    make(drop::ShiftLeft{});
}

void DropModeScene::onClickRight(qe::Ref* /*sender*/) {
    playButtonSound();
    make(drop::ShiftRight{});
}

// No button sound here: play sounds the drop when there are landings, so a press that lands
// nothing stays quiet.
void DropModeScene::onClickDown(qe::Ref* /*sender*/) {
    make(drop::Drop{});
}

bool DropModeScene::onKey(const qe::KeyEvent& key) {
    // False for releases, for locked input and, below, for other keys tells the caller that the
    // key was not used.
    if (!key.isPress() || *inputLocked()) return false;
    if (key.name == "left")
        onClickLeft(nullptr);
    else if (key.name == "right")
        onClickRight(nullptr);
    else if (key.name == "down" || key.name == "space")
        onClickDown(nullptr);
    else
        return false;
    return true;
}

// The state is moved into apply and is not usable until the next line stores the new one. So move
// must not refer to something inside state. The new state is stored before play, which reads its
// line.
drop::Effects DropModeScene::make(const drop::Move& move) {
    drop::Step step = drop::apply(std::move(state), move);
    state = std::move(step.state);
    // The launch's games deal one after another from one generator.
    launchRng() = state.rng;
    g_nScore = state.score;
    play(step.effects);
    moveMade();
    // effects is a member of step, so without the move it would be copied.
    return std::move(step.effects);
}

// One move may carry several effects. The landings come before the landed colour, which needs
// their cells to exist, and the pass comes after both.
void DropModeScene::play(const drop::Effects& effects) {
    if (effects.lineShown) board->line->show(state.line);
    if (!effects.landings.empty()) {
        qe::Audio::instance().playEffect("eliminate.mp3", false, 1, 0, 1);
        board->playDrop(effects.landings);
    }
    if (effects.landed)
        board->showColour(effects.landed->row, effects.landed->col, effects.landed->colour);
    if (effects.passed) board->playPass(effects);
    if (effects.over) showGameOver();
}

void DropModeScene::showGameOver() {
    showNoSpaceBanner(this, board->positionY(), minRatio());
    // The result scene is built when the wait is over, not now.
    scoreBoard->runAction(qe::Sequence::create(
        {qe::DelayTime::create(kResultDelay),
         qe::CallFunc::create([] { replaceSceneFading(ResultScene::createScene()); })}));
}

nlohmann::json DropModeScene::modeState() const {
    // Reading a constant object by key requires the key to exist, so toJson must go on writing
    // columns and line.
    const nlohmann::json saved = drop::toJson(state);
    return {{"columns", saved["columns"]}, {"line", saved["line"]}};
}

void DropModeScene::advanceTime(float dt) {
    // Paused, the clock stands still: a resumed chain goes on from where it was saved.
    if (state.phase == drop::Phase::Paused) return;
    state.timeline.now += dt;
    // One long frame can make several moves due. make replaces the state each time, so the next
    // look at the timeline also sees what the last move scheduled. takeDue hands the move out of
    // the state, which make requires.
    while (std::optional<drop::Move> move = state.timeline.takeDue())
        make(*move);
}

// The tags carry the counters' numbers, stored beside the state's own score. resumeScene looks up
// these same keys and refuses a game that lacks one.
nlohmann::json DropModeScene::savedGame() const {
    return {{"state", drop::toJson(state)},
            {"scoreBoard",
             {{"score", scoreBoard->scoreLabel->tag()}, {"best", scoreBoard->bestLabel->tag()}}}};
}
