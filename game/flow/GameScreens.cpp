/*
 * Changes screens with one shared fade time, refusing a null scene.
 */
#include "flow/GameScreens.h"

#include "engine/core/Director.h"

bool replaceSceneFading(qe::Scene* scene) {
    if (!scene) return false;
    qe::Director::instance().replaceScene(scene, kFadeSeconds);
    return true;
}
