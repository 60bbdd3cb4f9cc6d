/*
 * Stacks a motionless Drag screen, the mask, and then the controls and explanation, all as
 * children of one layer.
 */
#include "flow/help/DragModeHelpScene.h"

#include "app/Create.h"
#include "app/Layout.h"
#include "engine/core/Director.h"

qe::Scene* DragModeHelpScene::createScene() {
    return sceneWith(create());
}

DragModeHelpScene* DragModeHelpScene::create() {
    auto* layer = new DragModeHelpScene();
    return finishCreate(layer, layer->init());
}

bool DragModeHelpScene::init() {
    const qe::Size size = qe::Director::instance().visibleSize();
    const float w = size.width, s = minRatio();
    addMockScreen(this, size.height - 195 * s, 0);
    newSprite("bgDragMode", w / 2, getY(510), this, 0, RatioMin);
    // What is added before the mask is dimmed by it; the back button, title and explanation follow
    // so that they stay bright.
    addMask(this, 0);
    addBackButton(0);
    addTitle();
    newSpriteLanguage("help_drag_mode_bg", w / 2, getY(510) - 144 * s, this, 0, RatioMin);
    return true;
}
