#pragma once
// The Drop mode's game screen: the board under the score board, and four buttons: shift the
// line left, shift it right, and two that drop it. A drop locks the buttons (and the pause
// button) and starts a chain of settling steps, each on the game's timeline after the previous
// one's animation: an elimination pass with its gravity (0.5 s more for the flashes), else a
// toppling step, until the board is at rest. Then the buttons come back on, or, with a column
// of ten, the "noSpace" banner, "fail.mp3" and 1.5 s later the result screen.
//
// Keys press the buttons: left and right shift the line, down or space drops it; refused while
// the buttons are locked.
//
// The screen is a view of its drop::State: it turns the buttons, the pause and the timed moves
// that come due into moves, hands them to drop::apply, publishes the score to g_nScore and the
// generator to launchRng(), plays the effects and saves the game (modes/drop/DropSavedGame.h,
// with the score board's counters). A saved game opens paused: its clock stands still until
// Resume, then the moves it had pending (a chain cut short) come due as they would have.

#include "flow/GameScreen.h"
#include "modes/drop/DropRules.h"

#include <string>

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
    // A scene holding a new game's screen (null if the screen cannot start).
    static qe::Scene* createScene();
    static DropModeScene* create();
    // The saved game's screen (the mode's object of app/SavedGame.h) in a scene, opened paused
    // with its pause popup; null, with what is wrong in problem, when it cannot be played.
    static qe::Scene* resumeScene(const nlohmann::json& game, std::string& problem);

    void onClickLeft(qe::Ref* sender);
    void onClickRight(qe::Ref* sender);
    void onClickDown(qe::Ref* sender);
    // A key press (see above); true when it was acted on.
    bool onKey(const qe::KeyEvent& key);
    // Applies a move to the game, publishes the score and plays the effects; returns them.
    drop::Effects make(const drop::Move& move);

    nlohmann::json modeState() const override;
    // The mode's object of the saved game: {"state": drop::toJson(state), "scoreBoard":
    // {"score", "best"}: the values the counters show}.
    nlohmann::json savedGame() const override;

    // The game; changed only by make() and the timeline's delivery.
    drop::State state;
    DropModeBoard* board = nullptr;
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

private:
    DropModeScene() = default;
    // A new game, or the saved one (its state and the score board's counters).
    struct Saved {
        drop::State state;
        int shownScore = 0, shownBest = 0;
    };
    bool init(const Saved* saved);
    void play(const drop::Effects& effects);
    void showGameOver();
};
