/*
 * Builds the two tutorial pages and the dots that select them. init first creates the menu and the
 * page layer, because showPanel hangs each picture on pageLayer and addDot puts its dot in that
 * menu; swiping and the move from page to page are left to PagedHelpScene.
 */
#include "flow/help/TouchClearModeHelpScene.h"

#include "app/Create.h"
#include "app/Layout.h"
#include "engine/core/Director.h"
#include "flow/help/HelpRules.h"

qe::Scene* TouchClearModeHelpScene::createScene() {
    return sceneWith(create());
}

TouchClearModeHelpScene* TouchClearModeHelpScene::create() {
    auto* layer = new TouchClearModeHelpScene();
    return finishCreate(layer, layer->init());
}

// The dots stand at design columns 290 and 350, evenly about 320, the middle of the 640-unit
// design width.
TouchClearModeHelpScene::TouchClearModeHelpScene() : PagedHelpScene(kPages, 290, 60) {}

bool TouchClearModeHelpScene::init() {
    addSwipeListener();
    // Above the pages, which are whole screens.
    qe::Menu* menu = addBackButton(1);
    addPageLayer();
    for (int p = 0; p < kPages; ++p) {
        showPanel(p);
        addDot(menu, "help_touch_clear_mode_circle", p, getY(1040));
    }
    addPageMark("help_touch_clear_mode_circle_sel", getY(1040));
    addTitle();
    return true;
}

void TouchClearModeHelpScene::showPanel(int p) {
    const qe::Size size = qe::Director::instance().visibleSize();
    const float w = size.width, h = size.height, s = minRatio();
    // Shifts the whole page, so the same layout sums serve either page.
    const float d = pageOffset(p, w);
    addMockScreen(pageLayer, h - 95 * s, d);
    if (p == 0) {
        newSprite("help_touch_clear_mode_board0", d + w / 2, h / 2, pageLayer, 0, RatioMin);
        addMask(pageLayer, d);
        newSpriteLanguage("help_touch_clear_mode_bg0", d + w / 2, h / 2 + 236 * s, pageLayer, 0,
                          RatioMin);
    } else {
        newSprite("bgDragMode", d + w / 2, h / 2, pageLayer, 0, RatioMin);
        addMask(pageLayer, d);
        newSpriteLanguage("help_touch_clear_mode_bg1", d + w / 2 - 11 * s, h / 2 - 99 * s,
                          pageLayer, 0, RatioMin);
    }
}
