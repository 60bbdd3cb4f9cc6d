#pragma once
// The Hexagon tutorial: a still Hexagon screen under the mask, with the explanation over the
// board.

#include "flow/help/HelpScene.h"

namespace qe {
class Scene;
}

class HexagonModeHelpScene : public HelpScene {
public:
    static qe::Scene* createScene();
    static HexagonModeHelpScene* create();

private:
    HexagonModeHelpScene() = default;
    bool init();
};
