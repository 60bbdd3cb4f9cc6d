#pragma once
// The header of the Drag, Drop and Hexagon game screens: the running score and the mode's best,
// both counting towards their targets every 0.02 s, and the pause button, which calls onPause
// after its click. Whether the button is enabled and what a pause does is the game screen's
// (flow/GameScreen.h).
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
// units): the "score" caption captionRise above it, the score counting from `score` (g_nScore is
// set to it; a resumed game's) and the mode's best at the left. Returns the score and the best
// label, each keeping the value it shows in its tag (for the view; the counting keeps its own) and
// counting towards g_nScore every 0.02 s.
std::pair<qe::Label*, qe::Label*> addScoreLabels(qe::Node* parent, float p, float captionRise,
                                                 int score = 0);

class ScoreBoard : public qe::Layer {
public:
    static ScoreBoard* create();
    // The counters show these values at once and count on from them (a saved game's board).
    void showCounters(int score, int best);

    // The pause button's press (null: nothing).
    std::function<void(qe::Ref*)> onPause;
    qe::Menu* pauseMenu = nullptr;
    // Each keeps the value now shown in its tag.
    qe::Label* scoreLabel = nullptr;
    qe::Label* bestLabel = nullptr;

private:
    ScoreBoard() = default;
    bool init();
};
