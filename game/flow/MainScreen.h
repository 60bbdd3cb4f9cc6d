#pragma once
// The title screen: background, the logo dropping in on an elastic bounce, the rate, sound and
// more-apps buttons and the play button to the mode selection.

#include "engine/core/Layer.h"
#include "flow/SoundSwitches.h"

namespace qe {
class MenuItemSprite;
class Ref;
class Scene;
} // namespace qe

class MainScreen : public qe::Layer, public SoundSwitches {
public:
    static qe::Scene* createScene();
    static MainScreen* create();

    // Tags: 1 rate (store page), 3 sound switch, 4 more apps (developer page), 5 play.
    void onClickEnterMode(qe::Ref* item);
    void update(float dt) override;
    // The sound button follows g_bSound (there is no music switch here).
    void showSwitches() override { showSoundState(); }

    qe::MenuItemSprite* soundButton = nullptr;

private:
    MainScreen() = default;
    bool init();
    void showSoundState();
};
