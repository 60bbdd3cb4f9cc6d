/*
 * Builds the mode selection from the table of modes and turns a press into a screen change. Each
 * button carries its EnterMode as a tag, and one handler serves them all: it stores the tag in
 * g_nEnterMode, then fades to the title or the start screen.
 */
#include "flow/MainScene.h"

#include "app/Create.h"
#include "app/GameBridges.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/Director.h"
#include "flow/GameModes.h"
#include "flow/GameScreens.h"
#include "flow/MainScreen.h"
#include "flow/MenuParts.h"
#include "flow/StartScene.h"

#include <string>
#include <vector>

qe::Scene* MainScene::createScene() {
    return sceneWith(create());
}

MainScene* MainScene::create() {
    auto* layer = new MainScene();
    return finishCreate(layer, layer->init());
}

bool MainScene::init() {
    const float w = qe::Director::instance().visibleSize().width;
    addMenuBackground(this);
    newSprite("logo", w / 2, getY(30), this, 0, RatioMin);

    auto choice = [this](const std::string& stem, float x, float y, int enterMode) {
        qe::MenuItemSprite* item = newButtonLanguage(
            stem, x, y, [this](qe::Ref* sender) { onClickEnterMode(sender); }, RatioY);
        item->setTag(enterMode); // the EnterMode stored
        return item;
    };
    std::vector<qe::MenuItem*> items;
    // Rows without a selectButton are skipped, so Classic gets no button here. The others follow
    // table order, which puts Drag first.
    for (const GameMode& mode : gameModes())
        if (mode.selectButton)
            items.push_back(choice(mode.selectButton, w / 2, getY(mode.selectRow), mode.enterMode));
    // Taken before the home button is appended, so home can never become the item the focus starts
    // on.
    qe::MenuItem* firstMode = items.empty() ? nullptr : items.front();
    qe::MenuItem* home = choice("btnMain_Home", getX(50), getY(50), kModeHome);
    items.push_back(home);
    addMenu(this, items);
    addMenuFocus(this, firstMode, home);

    addAdsSprite(this);
    scheduleUpdate();
    GameBridges::initListener();
    return true;
}

void MainScene::update(float /*dt*/) {}

void MainScene::onClickEnterMode(qe::Ref* item) {
    playButtonSound();
    // Stored before the next scene is created, so currentMode() already gives the chosen row while
    // that scene is being built.
    g_nEnterMode = senderTag(item);
    replaceSceneFading(g_nEnterMode == kModeHome ? MainScreen::createScene()
                                                 : StartScene::createScene());
    // Analytics code of the choice: 9..12 for the modes, 13 for home.
    GameBridges::kxUM(g_nEnterMode + 8);
}
