#include "flow/MainScene.h"

#include "app/Create.h"
#include "app/GameBridges.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/Director.h"
#include "flow/GameScreens.h"
#include "flow/MainScreen.h"
#include "flow/MenuParts.h"
#include "flow/StartScene.h"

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

    struct Choice {
        const char* stem;
        float x, y;
        int tag; // the EnterMode stored
    };
    const Choice choices[] = {
        {"btnDragMode", w / 2, getY(440), kModeDrag},
        {"btnDropMode", w / 2, getY(610), kModeDrop},
        {"btnTouchClearMode", w / 2, getY(760), kModeTouchClear},
        {"btnHexagonMode", w / 2, getY(900), kModeHexagon},
        {"btnMain_Home", getX(50), getY(50), kModeHome},
    };
    std::vector<qe::MenuItem*> items;
    for (const Choice& c : choices) {
        qe::MenuItemSprite* item = newButtonLanguage(
            c.stem, c.x, c.y, [this](qe::Ref* sender) { onClickEnterMode(sender); }, RatioY);
        item->setTag(c.tag);
        items.push_back(item);
    }
    addMenu(this, items);

    addAdsSprite(this);
    scheduleUpdate();
    GameBridges::initListener();
    return true;
}

void MainScene::update(float /*dt*/) {}

void MainScene::onClickEnterMode(qe::Ref* item) {
    playButtonSound();
    g_nEnterMode = senderTag(item);
    replaceSceneFading(g_nEnterMode == kModeHome ? MainScreen::createScene()
                                                 : StartScene::createScene());
    // Analytics code of the choice: 9..12 for the modes, 13 for home.
    GameBridges::kxUM(g_nEnterMode + 8);
}
