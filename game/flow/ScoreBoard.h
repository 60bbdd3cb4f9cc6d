#pragma once
// The header of the Drag, Drop and Hexagon game screens: the running score and the mode's best,
// both counting towards their targets every 0.02 s, and the pause button. Its pause menu is the
// screen's input lock: a screen accepts touches only while pauseMenu is enabled.
//
// Creating a score board sets g_nScore to 0.

#include "engine/core/Layer.h"

namespace qe {
class Label;
class Menu;
class Ref;
} // namespace qe

class ScoreBoard : public qe::Layer {
public:
    static ScoreBoard* create();

    // Disables pauseMenu and controlMenu (if set). Not counted: one unLock undoes any number.
    void lock();
    // Enables controlMenu (if set), then pauseMenu.
    void unLock();
    bool isLocked() const;
    // Opens the pause popup over the board and locks; the popup's resume unlocks.
    void onClickPause(qe::Ref* item);

    // A second menu the owning screen may hand over once, locked and unlocked with pauseMenu.
    qe::Menu* controlMenu = nullptr;
    qe::Menu* pauseMenu = nullptr;
    // Each keeps the value now shown in its tag.
    qe::Label* scoreLabel = nullptr;
    qe::Label* bestLabel = nullptr;

private:
    ScoreBoard() = default;
    bool init();
};
