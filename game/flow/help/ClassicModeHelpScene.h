#pragma once
// The Classic tutorial: four picture pages to swipe through, with four dots below them.

#include "flow/help/PagedHelpScene.h"

namespace qe {
class Scene;
}

class ClassicModeHelpScene : public PagedHelpScene {
public:
    static qe::Scene* createScene();
    static ClassicModeHelpScene* create();

    static constexpr int kPages = 4;

private:
    ClassicModeHelpScene();
    bool init();
};
