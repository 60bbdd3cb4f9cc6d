#pragma once
// The Drop mode's game screen: the board under the score board, and four buttons: shift the
// line left, shift it right, and two that drop it. A drop locks the buttons (and the pause
// button) and starts a chain of settling steps, each scheduled on the score board after the
// previous one's animation: an elimination pass with its gravity (0.5 s more for the flashes),
// else a toppling step, until the board is at rest. Then the buttons come back on, or, with a
// column of ten, the "noSpace" banner, "fail.mp3" and 1.5 s later the result screen.
//
// Keys press the buttons: left and right shift the line, down or space drops it; refused while
// the buttons are locked.
//
// The screen is a view of its drop::State: it turns the buttons, the pause and its timers into
// moves, hands them to drop::apply, publishes the score to g_nScore and plays the effects.

#include "flow/GameScreen.h"
#include "modes/drop/DropRules.h"

#include <functional>

class DropModeBoard;
class ScoreBoard;
namespace qe {
class Menu;
class Ref;
class Scene;
struct KeyEvent;
} // namespace qe

class DropModeScene : public GameScreen {
public:
    // A scene holding a new screen (the scene alone if the screen cannot start).
    static qe::Scene* createScene();
    static DropModeScene* create();

    void onClickLeft(qe::Ref* sender);
    void onClickRight(qe::Ref* sender);
    void onClickDown(qe::Ref* sender);
    // A key press (see above); true when it was acted on.
    bool onKey(const qe::KeyEvent& key);
    // Applies a move to the game, publishes the score and plays the effects; returns them.
    drop::Effects make(const drop::Move& move);

    nlohmann::json modeState() const override;

    // The game; changed only by make().
    drop::State state;
    DropModeBoard* board = nullptr;
    // Also runs the screen's timed steps.
    ScoreBoard* scoreBoard = nullptr;
    // The four buttons, locked with the pause button.
    qe::Menu* controlMenu = nullptr;

protected:
    bool gameLocked() const override { return drop::isLocked(state.phase); }
    bool gamePaused() const override { return state.phase == drop::Phase::Paused; }
    bool gameOver() const override { return state.phase == drop::Phase::Over; }
    void makePause() override { make(drop::Pause{}); }
    void makeResume() override { make(drop::Resume{}); }
    void advanceTime(float dt) override;
    nlohmann::json savedGame() const override;

private:
    DropModeScene() = default;
    bool init();
    // Runs step on the score board after the delay.
    void later(float seconds, std::function<void()> step);
    void play(const drop::Effects& effects);
    void showGameOver();
};
