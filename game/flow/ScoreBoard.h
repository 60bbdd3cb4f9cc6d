#pragma once
// The header of the Drag, Drop and Hexagon game screens: the running score and the mode's best,
// both counting towards their targets every 0.02 s, and the pause button. Its pause menu is
// enabled while the game takes input: pausing disables it until the resume, and the game screen
// locks it while the game refuses input.
//
// Creating a score board sets g_nScore to 0.

#include "engine/core/Layer.h"

#include <functional>
#include <utility>

namespace qe {
class Label;
class Menu;
class Node;
class Ref;
} // namespace qe

// The score part of a game screen's header on parent, around the pause button's height p (real
// units): the "score" caption captionRise above it, the score counting from 0 (g_nScore is set
// to 0) and the mode's best at the left. Returns the score and the best label, each keeping the
// value it shows in its tag (for the view; the counting keeps its own) and counting towards
// g_nScore every 0.02 s.
std::pair<qe::Label*, qe::Label*> addScoreLabels(qe::Node* parent, float p, float captionRise);

class ScoreBoard : public qe::Layer {
public:
    static ScoreBoard* create();

    // Disables pauseMenu and controlMenu (if set). Not counted: one unLock undoes any number.
    void lock();
    // Enables controlMenu (if set), then pauseMenu.
    void unLock();
    bool isLocked() const;
    // lock() or unLock().
    void setLocked(bool locked);
    // The button's click, then openPause.
    void onClickPause(qe::Ref* item);
    // Unless locked: opens the pause popup over the board, locks and calls onPaused; the
    // popup's resume unlocks and then calls onResumed. False (and nothing done) while locked.
    bool openPause();
    bool isPaused() const;

    // What the game screen does once a pause has begun and once it has ended (null: nothing).
    std::function<void()> onPaused;
    std::function<void()> onResumed;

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
