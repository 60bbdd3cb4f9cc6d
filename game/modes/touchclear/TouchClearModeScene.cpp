#include "modes/touchclear/TouchClearModeScene.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "app/TouchInput.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "flow/GameScreens.h"
#include "flow/ResultScene.h"
#include "modes/touchclear/ClearEffect.h"
#include "modes/touchclear/TouchClearBanners.h"
#include "modes/touchclear/TouchClearLevel.h"
#include "modes/touchclear/TouchClearModeBoard.h"
#include "modes/touchclear/TouchClearScoreBoard.h"

namespace {

constexpr float kBoardDelay = 1.5f;
// After the cells of a tap have settled, before the end check.
constexpr float kCheckDelay = 1.0f;
constexpr float kBannerSeconds = 2.0f;
constexpr float kBonusDelay = 2.0f;
constexpr float kBonusShown = 0.5f;
constexpr float kFinishDelay = 2.5f;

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

bool TouchClearModeScene::init() {
    qe::Audio::instance().playBackgroundMusic("game.wav", true);
    const qe::Size visible = qe::Director::instance().visibleSize();
    newSprite("bg", visible.width / 2, visible.height / 2, this, 0, RatioXY);
    newSprite("Lower-Leaves", visible.width / 2, getY(989), this, 0, RatioMin);
    runAction(qe::Sequence::create(
        {qe::DelayTime::create(kBoardDelay), qe::CallFunc::create([this] { startBoard(); })}));
    scoreBoard = TouchClearScoreBoard::create();
    addChild(scoreBoard, 1);
    scoreBoard->onResumed = [this] {
        if (!endCheckMissed) return;
        endCheckMissed = false;
        isGameOver();
    };
    addChild(TouchClearLevel::create(), 0);
    newSprite("ads", 0, 0, this, 1, RatioXY)->setAnchorPoint({0, 2});
    return true;
}

void TouchClearModeScene::startBoard() {
    listenToTouches(this);
    board = TouchClearModeBoard::create();
    if (board) addChild(board, 0);
}

bool TouchClearModeScene::onTouchBegan(const qe::Touch& touch) {
    if (scoreBoard->isLocked() || !board) return false;
    if (!board->isTouchWithPos(touch.location)) return true;
    const float fall = board->effectMoveV();
    const float shift = board->effectMoveH();
    runAction(qe::Sequence::create({qe::DelayTime::create(kCheckDelay), qe::DelayTime::create(fall),
                                    qe::DelayTime::create(shift),
                                    qe::CallFunc::create([this] { isGameOver(); })}));
    if (comboBanner) comboBanner->removeFromParent();
    comboBanner = TouchClearScore::create();
    addChild(comboBanner);
    // Its text is gone by then; the empty layer waits off the screen for the next tap.
    comboBanner->runAction(qe::Sequence::create(
        {qe::DelayTime::create(kBannerSeconds), qe::MoveTo::create(0, {-1000, -1000})}));
    return true;
}

void TouchClearModeScene::isGameOver() {
    if (board->isRemovedAll()) {
        if (!scoreBoard->isLocked()) {
            scoreBoard->lock();
            const float sweep = board->removeAllRemainCells();
            scoreBoard->runAction(qe::Sequence::create(
                {qe::DelayTime::create(sweep), qe::CallFunc::create([this] { showBonus(); }),
                 qe::DelayTime::create(kFinishDelay),
                 qe::CallFunc::create([this] { finishLevel(); })}));
        } else {
            // Paused (or already ending, when no resume follows): nothing else would bring
            // the check back once the player resumes.
            endCheckMissed = true;
        }
    }
    if (g_nScore > g_nGoalScore && !clearShown) {
        clearShown = true;
        addChild(ClearEffect::create());
        qe::Audio::instance().playEffect("clear.mp3", false, 1, 0, 1);
    }
}

void TouchClearModeScene::showBonus() {
    TouchClearRemainScore* banner = TouchClearRemainScore::create();
    addChild(banner);
    banner->runAction(qe::Sequence::create(
        {qe::DelayTime::create(kBonusDelay), qe::CallFunc::create([this] { addBonus(); }),
         qe::DelayTime::create(kBonusShown), qe::RemoveSelf::create()}));
}

void TouchClearModeScene::addBonus() {
    const int bonus = touchclear::remainBonus(g_nRemainCount);
    if (bonus > 0) g_nScore += bonus;
}

void TouchClearModeScene::finishLevel() {
    if (g_nScore < g_nGoalScore) {
        replaceSceneFading(ResultScene::createScene());
        return;
    }
    const int level = g_nLevel;
    g_nLevel = level + 1;
    g_nGoalScore = touchclear::nextGoal(level);
    replaceSceneFading(createScene());
}

nlohmann::json TouchClearModeScene::modeState() const {
    return {{"columns", board ? nlohmann::json(board->colours()) : nlohmann::json::array()}};
}

std::optional<bool> TouchClearModeScene::inputLocked() const {
    return scoreBoard->isLocked();
}
