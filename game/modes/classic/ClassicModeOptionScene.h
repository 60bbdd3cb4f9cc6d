#pragma once
// The Classic options: the control scheme g_nMode (0 on-screen buttons, 1 touch gestures) and
// the rotation direction g_nClock (0 clockwise, 1 anticlockwise), each a pair of buttons of
// which the one in force is disabled. Both values live for the process only. The back button
// returns to the start screen.

#include "engine/core/Layer.h"

namespace qe {
class MenuItem;
class Ref;
class Scene;
} // namespace qe

class ClassicModeOptionScene : public qe::Layer {
public:
    static qe::Scene* createScene();
    static ClassicModeOptionScene* create();

    void onClickBack(qe::Ref* sender);
    void onClickButton(qe::Ref* sender);
    void onClickScreen(qe::Ref* sender);
    void onClickRight(qe::Ref* sender);
    void onClickLeft(qe::Ref* sender);

    qe::MenuItem* buttonItem = nullptr; // "btnButton": on-screen buttons
    qe::MenuItem* touchItem = nullptr;  // "btnTouch": touch gestures
    qe::MenuItem* leftItem = nullptr;   // "classic_option_btnLeft": anticlockwise
    qe::MenuItem* rightItem = nullptr;  // "classic_option_btnRight": clockwise

private:
    ClassicModeOptionScene() = default;
    bool init();
    // Disables the button of each value in force and enables its partner.
    void showChoices();
};
