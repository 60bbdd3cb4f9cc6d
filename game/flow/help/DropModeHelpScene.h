#pragma once
// The Drop tutorial: a still Drop screen with its board and control buttons under the mask,
// with the explanation over the board.

#include "flow/help/HelpScene.h"

namespace qe {
class Scene;
}

class DropModeHelpScene : public HelpScene {
public:
    static qe::Scene* createScene();
    static DropModeHelpScene* create();

private:
    DropModeHelpScene() = default;
    bool init();
};
