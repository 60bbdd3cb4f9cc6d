#pragma once
// The Touch-clear tutorial: two pages to swipe through, each a still Touch-clear screen under
// the mask with its explanation, and two dots below them.

#include "flow/help/PagedHelpScene.h"

namespace qe {
class Scene;
}

class TouchClearModeHelpScene : public PagedHelpScene {
public:
    static qe::Scene* createScene();
    static TouchClearModeHelpScene* create();

    // Builds page p (0 or 1) in pageLayer, kPagePitch * W * p to the right of page 0.
    void showPanel(int p);

    static constexpr int kPages = 2;

private:
    TouchClearModeHelpScene();
    bool init();
};
