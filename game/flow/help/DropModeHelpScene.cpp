/*
 * Stacks a motionless Drop screen, the mask, and then the back button, title and explanation.
 */
#include "flow/help/DropModeHelpScene.h"

#include "app/Create.h"
#include "app/Layout.h"
#include "engine/core/Director.h"

qe::Scene* DropModeHelpScene::createScene() {
    return sceneWith(create());
}

DropModeHelpScene* DropModeHelpScene::create() {
    auto* layer = new DropModeHelpScene();
    return finishCreate(layer, layer->init());
}

bool DropModeHelpScene::init() {
    const qe::Size size = qe::Director::instance().visibleSize();
    const float w = size.width, s = minRatio();
    addMockScreen(this, size.height - 95 * s, 0);
    newSprite("bgDropMode", w / 2, getY(575), this, 0, RatioMin);
    // These are plain sprites, not menu items, so touching them does nothing. Columns 55 and 585
    // lie equally far from the middle of the 640-wide design.
    newSprite("btnLeft", getX(55), getY(970), this, 0, RatioMin);
    newSprite("btnRight", getX(585), getY(970), this, 0, RatioMin);
    newSprite("btnDown", getX(55), getY(860), this, 0, RatioMin);
    newSprite("btnDown", getX(585), getY(860), this, 0, RatioMin);
    // Added after the whole mock-up, control buttons included, so that all of it is dimmed.
    addMask(this, 0);
    addBackButton(0);
    addTitle();
    newSpriteLanguage("help_drop_mode_bg", w / 2, getY(575) + 139 * s, this, 0, RatioMin);
    return true;
}
