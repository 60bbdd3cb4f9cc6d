#pragma once
// What every tutorial screen shares: the back button to the mode's start screen, the title, and
// the still mock-up of a game screen (background and score board with fixed values) with the
// mask that dims it under the explanation picture.

#include "engine/core/Layer.h"

namespace qe {
class Menu;
class Node;
class Ref;
} // namespace qe

class HelpScene : public qe::Layer {
public:
    // Back to a new start screen of the mode in g_nEnterMode.
    void onClickBack(qe::Ref* item);

protected:
    HelpScene() = default;
    // The back button alone in a menu at (0, 0), added at z; returns the menu (page dots join it).
    // The keyboard focus starts on it, and Esc presses it.
    qe::Menu* addBackButton(int z);
    void addTitle();
};

// The mock-up's background and score board inside parent, shifted right by dx (a page's offset),
// with the pause button at real height pauseY.
void addMockScreen(qe::Node* parent, float pauseY, float dx);
// The full-screen mask over a mock-up, shifted right by dx.
void addMask(qe::Node* parent, float dx);
