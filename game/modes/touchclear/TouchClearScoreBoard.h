#pragma once
// The Touch-clear header: four boxes (level and goal above, best and score below) left of the
// pause button. Each value label polls its global every 0.02 s and walks half the way there,
// showing the value it has reached in its tag too. Its pause menu is enabled while the game takes
// input: pausing disables it until the resume, and the game screen locks it while the game refuses
// input (paused, or the level ending).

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
    // lock() or unLock().
    void setLocked(bool locked);
    // The button's click, then openPause.
    void onClickPause(qe::Ref* sender);
    // Unless locked: opens the pause popup over the header, locks and calls onPaused; the
    // popup's resume unlocks and then calls onResumed. False (and nothing done) while locked.
    bool openPause();
    bool isPaused() const;

    // What the game screen does once a pause has begun and once it has ended (null: nothing).
    std::function<void()> onPaused;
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
