#include "flow/GameScreens.h"

#include "app/Globals.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "modes/drag/DragModeScene.h"

namespace {

qe::Scene* notBuilt(const char* what, int enterMode) {
    qe::log(qe::LogPriority::Info, "flow", "%s of mode %d is not available yet", what, enterMode);
    return nullptr;
}

} // namespace

qe::Scene* createGameScene(int enterMode) {
    // Each mode's folder adds its case: kModeDrag, kModeDrop, kModeTouchClear, kModeHexagon, and
    // the Classic screen for every other value.
    switch (enterMode) {
    case kModeDrag:
        return DragModeScene::createScene();
    default:
        return notBuilt("game screen", enterMode);
    }
}

qe::Scene* createHelpScene(int enterMode) {
    if (enterMode < 0 || enterMode >= kModeCount) return nullptr;
    return notBuilt("tutorial", enterMode);
}

qe::Scene* createClassicOptionScene() {
    return notBuilt("options screen", kModeClassic);
}

bool replaceSceneFading(qe::Scene* scene) {
    if (!scene) return false;
    qe::Director::instance().replaceScene(scene, kFadeSeconds);
    return true;
}
