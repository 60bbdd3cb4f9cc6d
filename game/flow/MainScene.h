#pragma once
// The mode selection: a button for every mode whose row offers one (Drag, Drop, Touch-clear and
// Hexagon; the tag is the EnterMode) leads to that mode's start screen, the home button (tag 5)
// back to the title. The only screen that writes g_nEnterMode.

#include "engine/core/Layer.h"

namespace qe {
class Ref;
class Scene;
} // namespace qe

class MainScene : public qe::Layer {
public:
    static qe::Scene* createScene();
    static MainScene* create();

    void onClickEnterMode(qe::Ref* item);
    void update(float dt) override;

private:
    MainScene() = default;
    bool init();
};
