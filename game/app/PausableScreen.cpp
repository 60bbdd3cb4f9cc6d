#include "app/PausableScreen.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

constexpr const char* kPauseWhenFree = "pauseWhenFree";

} // namespace

void pauseRunningGame() {
    const qe::Scene* scene = qe::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return;
    // A screen is the one layer in its scene.
    qe::Node* layer = scene->children().front();
    auto* screen = dynamic_cast<PausableScreen*>(layer);
    if (!screen) return;
    if (screen->isPaused()) {
        screen->pauseAgainOnResume();
        return;
    }
    if (screen->openPause()) return;
    // The timer lives on the screen, so it ends with it.
    layer->schedule(
        [layer, screen](float) {
            if (screen->isPaused() || screen->openPause()) layer->unschedule(kPauseWhenFree);
        },
        0, kPauseWhenFree);
}
