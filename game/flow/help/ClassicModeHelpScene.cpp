/*
 * Fills the paged tutorial with four pictures and their dots; swiping and page changes come from
 * PagedHelpScene.
 */
#include "flow/help/ClassicModeHelpScene.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/Director.h"
#include "flow/help/HelpRules.h"

#include <string>

qe::Scene* ClassicModeHelpScene::createScene() {
    return sceneWith(create());
}

ClassicModeHelpScene* ClassicModeHelpScene::create() {
    auto* layer = new ClassicModeHelpScene();
    return finishCreate(layer, layer->init());
}

// The dots stand at design columns 245, 295, 345 and 395, centred on 320, the middle of the
// 640-wide design.
ClassicModeHelpScene::ClassicModeHelpScene() : PagedHelpScene(kPages, 245, 50) {}

bool ClassicModeHelpScene::init() {
    const qe::Size size = qe::Director::instance().visibleSize();
    const float w = size.width, h = size.height;
    addSwipeListener();
    newSprite("bg", w / 2, h / 2, this, 0, RatioXY);
    // The dots join the back button's menu, so it is kept.
    qe::Menu* menu = addBackButton(0);
    addTitle();
    // Creates pageLayer, which must exist before the pictures are added to it.
    addPageLayer();
    for (int i = 0; i < kPages; ++i)
        newSpriteLanguage(numbered("help_classic_mode_bg", i), pageOffset(i, w) + w / 2, h / 2,
                          pageLayer, 0, RatioY);
    for (int i = 0; i < kPages; ++i)
        addDot(menu, "help_classic_mode_circle", i, getY(1000));
    addPageMark("help_classic_mode_circle_sel", getY(1000));
    return true;
}
