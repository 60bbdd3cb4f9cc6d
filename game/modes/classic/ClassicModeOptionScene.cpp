/*
 * Builds the Classic options screen and keeps its two settings in globals. A click writes g_nMode
 * or g_nClock at once and then calls showChoices, which derives the state of the four buttons from
 * the globals, so the screen needs no copy of the choices and leaving it needs no saving step.
 */
#include "modes/classic/ClassicModeOptionScene.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "flow/GameScreens.h"
#include "flow/MenuParts.h"
#include "flow/StartScene.h"

qe::Scene* ClassicModeOptionScene::createScene() {
    return sceneWith(create());
}

ClassicModeOptionScene* ClassicModeOptionScene::create() {
    auto* layer = new ClassicModeOptionScene();
    return finishCreate(layer, layer->init());
}

bool ClassicModeOptionScene::init() {
    const qe::Size size = qe::Director::instance().visibleSize();
    const float w = size.width, h = size.height;
    newSprite("bg", w / 2, h / 2, this, 0, RatioXY);
    qe::Sprite* board =
        newSpriteLanguage("classic_option_board", w / 2, getY(570), this, 0, RatioMin);

    auto handler = [this](void (ClassicModeOptionScene::*fn)(qe::Ref*)) {
        return [this, fn](qe::Ref* sender) { (this->*fn)(sender); };
    };
    // The x follows the screen height, not its width: at height 2272 the button stands 2 * 35 = 70
    // from the left.
    qe::MenuItem* backItem = newButton("classic_option_btnBack", h / 1136 * 35, getY(80),
                                       handler(&ClassicModeOptionScene::onClickBack), RatioY);
    qe::Menu* back = qe::Menu::create({backItem});
    back->setPosition(0, 0);
    addChild(back, 0);

    // Positions in the option board's own units, so they scale with it.
    buttonItem = newButtonHLanguage("btnButton", 150, 530,
                                    handler(&ClassicModeOptionScene::onClickButton), RatioNone);
    touchItem = newButtonHLanguage("btnTouch", 400, 530,
                                   handler(&ClassicModeOptionScene::onClickScreen), RatioNone);
    rightItem = newButtonHLanguage("classic_option_btnRight", 150, 200,
                                   handler(&ClassicModeOptionScene::onClickRight), RatioNone);
    leftItem = newButtonHLanguage("classic_option_btnLeft", 400, 200,
                                  handler(&ClassicModeOptionScene::onClickLeft), RatioNone);
    // Needs the four items above, and must run on entry because the globals may hold choices from
    // an earlier visit.
    showChoices();
    qe::Menu* options = qe::Menu::create({buttonItem, touchItem, rightItem, leftItem});
    options->setPosition(0, 0);
    board->addChild(options, 0);
    addMenuFocus(this, nullptr, backItem);

    newSpriteLanguage("option", w / 2, getY(80), this, 0, RatioY);
    return true;
}

// With g_nMode 1 and g_nClock 0 the touch and right buttons are disabled while the other two are
// enabled.
void ClassicModeOptionScene::showChoices() {
    buttonItem->setEnabled(g_nMode != 0);
    touchItem->setEnabled(g_nMode != 1);
    rightItem->setEnabled(g_nClock != 0);
    leftItem->setEnabled(g_nClock != 1);
}

void ClassicModeOptionScene::onClickBack(qe::Ref* /*sender*/) {
    playButtonSound();
    replaceSceneFading(StartScene::createScene());
}

void ClassicModeOptionScene::onClickButton(qe::Ref* /*sender*/) {
    playButtonSound();
    g_nMode = 0;
    showChoices();
}

void ClassicModeOptionScene::onClickScreen(qe::Ref* /*sender*/) {
    playButtonSound();
    // The game reads this global directly at each touch and keeps no copy of it in its state.
    g_nMode = 1;
    showChoices();
}

void ClassicModeOptionScene::onClickRight(qe::Ref* /*sender*/) {
    playButtonSound();
    // ClassicModeScene copies this value when a game is built, so a change counts from the next
    // game.
    g_nClock = 0;
    showChoices();
}

void ClassicModeOptionScene::onClickLeft(qe::Ref* /*sender*/) {
    playButtonSound();
    g_nClock = 1;
    showChoices();
}
