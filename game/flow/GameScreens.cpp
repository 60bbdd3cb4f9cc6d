#include "flow/GameScreens.h"

#include "app/Globals.h"
#include "engine/core/Director.h"
#include "flow/help/ClassicModeHelpScene.h"
#include "flow/help/DragModeHelpScene.h"
#include "flow/help/DropModeHelpScene.h"
#include "flow/help/HexagonModeHelpScene.h"
#include "flow/help/TouchClearModeHelpScene.h"
#include "modes/classic/ClassicModeOptionScene.h"
#include "modes/classic/ClassicModeScene.h"
#include "modes/drag/DragModeScene.h"
#include "modes/drop/DropModeScene.h"
#include "modes/hexagon/HexagonModeScene.h"
#include "modes/touchclear/TouchClearModeScene.h"

qe::Scene* createGameScene(int enterMode) {
    // Classic is also the screen for every value outside 1..4.
    switch (enterMode) {
    case kModeDrag:
        return DragModeScene::createScene();
    case kModeHexagon:
        return HexagonModeScene::createScene();
    case kModeDrop:
        return DropModeScene::createScene();
    case kModeTouchClear:
        return TouchClearModeScene::createScene();
    default:
        return ClassicModeScene::createScene();
    }
}

qe::Scene* createHelpScene(int enterMode) {
    switch (enterMode) {
    case kModeClassic:
        return ClassicModeHelpScene::createScene();
    case kModeDrag:
        return DragModeHelpScene::createScene();
    case kModeDrop:
        return DropModeHelpScene::createScene();
    case kModeTouchClear:
        return TouchClearModeHelpScene::createScene();
    case kModeHexagon:
        return HexagonModeHelpScene::createScene();
    default:
        return nullptr;
    }
}

qe::Scene* createClassicOptionScene() {
    return ClassicModeOptionScene::createScene();
}

bool replaceSceneFading(qe::Scene* scene) {
    if (!scene) return false;
    qe::Director::instance().replaceScene(scene, kFadeSeconds);
    return true;
}
