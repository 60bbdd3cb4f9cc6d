#pragma once
// The Touch-clear header: four boxes (level and goal above, best and score below) left of the
// pause button, a view of the game's counters. Each value label polls its target (`targets`,
// which the game screen sets after every move) every 0.02 s and walks half the way there,
// showing the value it has reached in its tag too. The pause button calls onPause; the game
// screen enables its menu exactly while the game takes input (GameScreen).

#include "engine/core/Layer.h"

#include <functional>

namespace qe {
class Label;
class Menu;
class Ref;
class Sprite;
} // namespace qe

class TouchClearScoreBoard : public qe::Layer {
public:
    struct Counters {
        int score = 0, level = 1, goal = 0;
    };
    // A header showing these values from the start (the score plain, without its thousands'
    // commas), but for the goal, which counts up from -1 to its target unless `goalShown`.
    static TouchClearScoreBoard* create(const Counters& values, bool goalShown = false);

    // What the labels count to.
    Counters targets;
    // The pause button's click (null: nothing).
    std::function<void(qe::Ref*)> onPause;

    qe::Menu* pauseMenu = nullptr;
    qe::Label* scoreLabel = nullptr;
    qe::Label* bestLabel = nullptr;
    qe::Label* levelLabel = nullptr;
    qe::Label* goalLabel = nullptr;
    qe::Sprite* levelBox = nullptr;
    qe::Sprite* scoreBox = nullptr;
    qe::Sprite* bestBox = nullptr;
    qe::Sprite* goalBox = nullptr;
    qe::Label* levelTitle = nullptr;

private:
    TouchClearScoreBoard() = default;
    bool init(bool goalShown);
};
