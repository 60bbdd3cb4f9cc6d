/*
 * Finds the pause button by name in the running scene's node tree and presses it, or switches
 * music and effects. The result tells the caller whether the key was used.
 */
#include "flow/GameKeys.h"

#include "engine/core/Director.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "flow/SoundSwitches.h"

#include <string_view>

namespace {

// Presses the pressable item of that name in a menu under node; false if there is none.
bool pressNamed(qe::Node* node, std::string_view name) {
    // Returns after the first matching item, so one key gives at most one button press.
    if (auto* menu = dynamic_cast<qe::Menu*>(node))
        for (qe::MenuItem* item : menu->pressableItems())
            if (item->name() == name) {
                menu->press(item);
                return true;
            }
    // Depth first: a match in an earlier child ends the search.
    for (qe::Node* child : node->children())
        if (pressNamed(child, name)) return true;
    return false;
}

} // namespace

bool onGameKey(const qe::KeyEvent& event) {
    qe::Scene* scene = qe::Director::instance().runningScene();
    // No key acts during a scene change, M included.
    if (!scene || qe::Director::instance().isInTransition()) return false;
    if (event.name == "escape" || event.name == "p") return pressNamed(scene, "btnPause");
    if (event.name == "m") {
        switchMusicAndSound();
        return true;
    }
    return false;
}
