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
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "flow/GameScreens.h"
#include "flow/NoSpaceBanner.h"
#include "flow/ResultScene.h"
#include "flow/ScoreBoard.h"
#include "modes/drop/DropModeBoard.h"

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
    qe::Scene* scene = qe::Scene::create();
    if (DropModeScene* layer = create()) scene->addChild(layer);
    return scene;
}

DropModeScene* DropModeScene::create() {
    auto* layer = new DropModeScene();
    return finishCreate(layer, layer->init());
}

bool DropModeScene::init() {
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
    make(drop::Start{});
    return true;
}

void DropModeScene::later(float seconds, std::function<void()> step) {
    scoreBoard->runAction(qe::Sequence::create(
        {qe::DelayTime::create(seconds), qe::CallFunc::create(std::move(step))}));
}

void DropModeScene::onClickLeft(qe::Ref* /*sender*/) {
    playButtonSound();
    make(drop::ShiftLeft{});
}

void DropModeScene::onClickRight(qe::Ref* /*sender*/) {
    playButtonSound();
    make(drop::ShiftRight{});
}

void DropModeScene::onClickDown(qe::Ref* /*sender*/) {
    make(drop::Drop{});
}

bool DropModeScene::onKey(const qe::KeyEvent& key) {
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

drop::Effects DropModeScene::make(const drop::Move& move) {
    drop::Step step = drop::apply(std::move(state), move);
    state = std::move(step.state);
    g_nScore = state.score;
    play(step.effects);
    return std::move(step.effects);
}

void DropModeScene::play(const drop::Effects& effects) {
    if (effects.lineShown) board->line->show(state.line);
    if (!effects.landings.empty()) {
        qe::Audio::instance().playEffect("eliminate.mp3", false, 1, 0, 1);
        board->playDrop(
            effects.landings,
            [this](const drop::Landing& l) {
                make(drop::Land{l.row, l.col, l.colour});
                board->showColour(
                    l.row, l.col,
                    state.columns[static_cast<std::size_t>(l.col)][static_cast<std::size_t>(l.row)]
                        .colour);
            },
            *effects.newLineAfter, [this] { make(drop::NewLine{}); });
    }
    if (effects.passed) board->playPass(effects);
    if (effects.settleAfter) later(*effects.settleAfter, [this] { make(drop::Settle{}); });
    if (effects.over) showGameOver();
    moveMade();
}

void DropModeScene::showGameOver() {
    showNoSpaceBanner(this, board->positionY(), minRatio());
    later(kResultDelay, [] { replaceSceneFading(ResultScene::createScene()); });
}

nlohmann::json DropModeScene::modeState() const {
    nlohmann::json columns = nlohmann::json::array();
    for (const std::vector<drop::Cell>& column : state.columns) {
        nlohmann::json colours = nlohmann::json::array();
        for (const drop::Cell& cell : column)
            colours.push_back(cell.colour);
        columns.push_back(colours);
    }
    return {{"columns", columns}, {"line", state.line}};
}

void DropModeScene::advanceTime(float /*dt*/) {}

nlohmann::json DropModeScene::savedGame() const {
    return modeState();
}
