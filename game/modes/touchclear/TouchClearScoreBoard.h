#pragma once
// The Touch-clear header: four boxes (level and goal above, best and score below) left of the
// pause button. Each value label polls its global every 0.02 s and walks half the way there,
// keeping the value it shows in its tag. Its pause menu is the game screen's input gate: taps
// count only while it is enabled; pausing disables it, and so does lock() at the end of a
// level, for good on this screen.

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
    static TouchClearScoreBoard* create();

    void lock();
    void unLock();
    bool isLocked() const;
    // Opens the pause popup over the header and locks; the popup's resume unlocks and then
    // calls onResumed.
    void onClickPause(qe::Ref* sender);

    // What the game screen does once a pause has ended (null: nothing).
    std::function<void()> onResumed;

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
    bool init();
};
