#pragma once
// The Drag tutorial: a still Drag screen under the mask, its header 100 design units lower
// than the other tutorials' (as the Drag screen's own is), with the explanation over the board.

#include "flow/help/HelpScene.h"

namespace qe {
class Scene;
}

class DragModeHelpScene : public HelpScene {
public:
    static qe::Scene* createScene();
    static DragModeHelpScene* create();

private:
    DragModeHelpScene() = default;
    bool init();
};
