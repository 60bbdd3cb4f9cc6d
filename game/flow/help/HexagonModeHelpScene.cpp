/*
 * Stacks a motionless Hexagon screen, the mask, and then the back button, title and explanation.
 */
#include "flow/help/HexagonModeHelpScene.h"

#include "app/Create.h"
#include "app/Layout.h"
#include "engine/core/Director.h"

qe::Scene* HexagonModeHelpScene::createScene() {
    return sceneWith(create());
}

HexagonModeHelpScene* HexagonModeHelpScene::create() {
    auto* layer = new HexagonModeHelpScene();
    return finishCreate(layer, layer->init());
}

bool HexagonModeHelpScene::init() {
    const qe::Size size = qe::Director::instance().visibleSize();
    const float w = size.width, s = minRatio();
    addMockScreen(this, size.height - 95 * s, 0);
    newSprite("bgHexagonMode", w / 2, getY(580), this, 0, RatioMin);
    addMask(this, 0);
    addBackButton(0);
    addTitle();
    // Placed relative to the board's centre, with offsets scaled by the same minimum ratio as the
    // board, so the explanation keeps its place on it when the screen shape changes.
    newSpriteLanguage("help_hexagon_mode_bg", w / 2 - 8 * s, getY(580) - 46 * s, this, 0, RatioMin);
    return true;
}
