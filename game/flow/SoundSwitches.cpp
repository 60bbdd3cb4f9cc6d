/*
 * Sets switch pictures from the two sound globals, and changes both globals together, walking the
 * running scene's node tree to refresh the switches there.
 */
#include "flow/SoundSwitches.h"

#include "app/Globals.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"

namespace {

void showOn(qe::Node* node) {
    if (auto* switches = dynamic_cast<SoundSwitches*>(node)) switches->showSwitches();
    for (qe::Node* child : node->children())
        showOn(child);
}

} // namespace

void showSwitchStates(qe::MenuItemToggle* music, qe::MenuItemToggle* sound) {
    if (music) music->setSelectedIndex(g_bMusic ? 0 : 1);
    if (sound) sound->setSelectedIndex(g_bSound ? 0 : 1);
}

void switchMusicAndSound() {
    // Music on and effects off give false, so only music is switched; both off give true, so both
    // are.
    const bool on = !g_bMusic && !g_bSound;
    if (g_bMusic != on) switchMusic();
    if (g_bSound != on) switchSound();
    if (qe::Scene* scene = qe::Director::instance().runningScene()) showOn(scene);
}
