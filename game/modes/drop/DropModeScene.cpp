#include "modes/drop/DropModeScene.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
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
// The removal flashes play this long after a pass before the next one.
constexpr float kFlashSeconds = 0.5f;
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
    scoreBoard->controlMenu = controls;

    newSprite("ads", 0, 0, this, 1, RatioXY)->setAnchorPoint({0, 2});
    return true;
}

void DropModeScene::later(float seconds, std::function<void()> step) {
    scoreBoard->runAction(qe::Sequence::create(
        {qe::DelayTime::create(seconds), qe::CallFunc::create(std::move(step))}));
}

void DropModeScene::onClickLeft(qe::Ref* /*sender*/) {
    playButtonSound();
    board->onLeft();
}

void DropModeScene::onClickRight(qe::Ref* /*sender*/) {
    playButtonSound();
    board->onRight();
}

void DropModeScene::onClickDown(qe::Ref* /*sender*/) {
    scoreBoard->lock();
    qe::Audio::instance().playEffect("eliminate.mp3", false, 1, 0, 1);
    later(board->onDown(), [this] { checkEliminate(); });
}

void DropModeScene::checkEliminate() {
    if (board->isEliminate()) {
        later(board->effectMoveV() + kFlashSeconds, [this] { checkEliminate(); });
        return;
    }
    const float topple = board->effectMoveH();
    if (topple > 0)
        later(topple, [this] { checkEliminate(); });
    else
        isGameOver();
}

void DropModeScene::isGameOver() {
    if (board->isGameOver())
        showGameOver();
    else
        scoreBoard->unLock();
}

void DropModeScene::showGameOver() {
    showNoSpaceBanner(this, board->positionY(), minRatio());
    later(kResultDelay, [] { replaceSceneFading(ResultScene::createScene()); });
}

nlohmann::json DropModeScene::modeState() const {
    return {{"columns", board->columnsState()}, {"line", board->line->values}};
}

std::optional<bool> DropModeScene::inputLocked() const {
    return scoreBoard->isLocked();
}
