/*
 * Closes a finished game and offers what comes next. The bulk of the work happens once, in init():
 * the final g_nScore is ranked in the current mode's best scores, the labels are built from the
 * updated table, and the result is saved. Each button handler resets the mode; retry and menu then
 * fade to another scene, while review starts no scene change itself.
 */
#include "flow/ResultScene.h"

#include "app/Create.h"
#include "app/GameBridges.h"
#include "app/Globals.h"
#include "app/Language.h"
#include "app/Layout.h"
#include "app/SavedGame.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "flow/FlowRules.h"
#include "flow/GameModes.h"
#include "flow/GameScreens.h"
#include "flow/MainScene.h"
#include "flow/MenuParts.h"

#include <span>

namespace {

constexpr const char* kFont = "fonts/font.ttf";
constexpr qe::Color3B kCaptionColour{1, 244, 255};

} // namespace

qe::Scene* ResultScene::createScene() {
    return sceneWith(create());
}

ResultScene* ResultScene::create() {
    auto* layer = new ResultScene();
    return finishCreate(layer, layer->init());
}

bool ResultScene::init() {
    const qe::Size size = qe::Director::instance().visibleSize();
    const float w = size.width, h = size.height;
    qe::Audio::instance().playEffect("fail.mp3");
    // The game is over: nothing is left to continue.
    dropSavedGame(currentMode().name);

    newSprite("bg", w / 2, h / 2, this, 0, RatioXY);
    newLabelTTF("GAME OVER", kFont, 52, w / 2, getY(140), this, 0, RatioY);
    newLabelTTF("SCORE", kFont, 40, w / 2, getY(220), this, 0, RatioY)->setColor(kCaptionColour);
    newLabelTTF(addDotsToInt(g_nScore), kFont, 40, w / 2, getY(270), this, 0, RatioNone);
    // Positions inside the box are in its picture's units, so they scale with it.
    qe::Sprite* box = newSprite("resultBg", w / 2, getY(470), this, 0, RatioY);
    const float mid = box->contentSize().width / 2;
    newLabelTTF("BEST SCORES", kFont, 32, mid, 160, box, 0, RatioNone);

    // The span copies nothing: what enterBestScore() writes through it is what the rows below
    // read, so it has to run before them.
    const std::span<int, kBestPlaces> best(currentMode().bestScores(), kBestPlaces);
    if (enterBestScore(best, g_nScore)) newSprite("newRecord", w / 2, getY(330), this, 0, RatioY);

    // A kBestPlaces above three would leave null captions at the end, so a longer table needs more
    // entries here.
    const char* const ranks[kBestPlaces] = {N_("1ST:"), N_("2ND:"), N_("3RD:")};
    for (int place = 0; place < kBestPlaces; ++place) {
        // Rows go down by 35: captions at 110, 75 and 40, their numbers at 105, 70 and 35.
        const float step = 35 * static_cast<float>(place);
        // Captions end 50 left of the middle and numbers begin 50 right of it, so both columns
        // stay aligned however wide the text is.
        newLabelTTF(ranks[place], kFont, 30, mid - 50, 110 - step, box, 0, RatioNone)
            ->setAnchorPoint({1, 0.5f});
        newLabelTTF(addDotsToInt(best[static_cast<std::size_t>(place)]), kFont, 30, mid + 50,
                    105 - step, box, 0, RatioNone)
            ->setAnchorPoint({0, 0.5f});
    }

    qe::MenuItem* retry = newButtonLanguage(
        "btnRestart", w / 2, getY(660), [this](qe::Ref* item) { onClickRetry(item); }, RatioY);
    qe::MenuItem* menu = newButtonLanguage(
        "btnMenu", w / 2, getY(790), [this](qe::Ref* item) { onClickBack(item); }, RatioY);
    addMenu(this, {retry, menu,
                   newButtonLanguage(
                       "btnWriteReview", w / 2, getY(920),
                       [this](qe::Ref* item) { onClickReview(item); }, RatioY)});
    addMenuFocus(this, retry, menu);

    // After the ranking, so a score that just entered the table is part of what is saved.
    saveGameInfo();
    for (const int code : currentMode().events.result)
        if (code) GameBridges::kxUM(code);
    addAdsSprite(this);
    return true;
}

void ResultScene::onClickRetry(qe::Ref* /*item*/) {
    playButtonSound();
    // Before gameScene(), so the new screen is built on a mode already reset.
    currentMode().reset();
    replaceSceneFading(currentMode().gameScene());
}

void ResultScene::onClickBack(qe::Ref* /*item*/) {
    playButtonSound();
    qe::Audio::instance().playBackgroundMusic("main.wav", true);
    currentMode().reset();
    replaceSceneFading(MainScene::createScene());
}

void ResultScene::onClickReview(qe::Ref* /*item*/) {
    currentMode().reset();
    playButtonSound();
    GameBridges::showRateUs();
}
