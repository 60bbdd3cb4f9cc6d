#pragma once
// What every game screen shares, whatever its mode: the pause, the lock of its menus, the
// timeline of its game's timed moves and the saved game. The mode's screen keeps its game as a
// value (its State) and answers from it whether the game is paused or refuses input; nothing
// here reads a menu or a node to know that.
//
// - The pause: openPause() (the pause button, Esc and P, a focus loss) opens the pause popup on
//   the header unless the game refuses input, and makes the mode's Pause move; the popup's
//   resume makes Resume once it has slid out. A focus loss while it slides out opens it again
//   right after that Resume, so the game never runs unseen.
// - The lock: after every move the header's menus are enabled exactly while the game takes
//   input (the control menus first, then the pause button).
// - Time: every frame the mode advances its game's clock by the frame time and makes the timed
//   moves that are due (app/Timeline.h).
// - Saving: the game in progress is written (app/SavedGame.h) once in every frame that made a
//   move, after the frame's timed moves (so a chain of moves due together costs one write),
//   and when the screen leaves; never once it is over. The result screen drops it.
//
// A mode's screen derives from this, builds itself, calls setHeader() once and moveMade() at
// the end of each make().

#include "app/PausableScreen.h"
#include "app/StateSource.h"
#include "engine/core/Layer.h"

#include <vector>

namespace qe {
class Menu;
class Ref;
} // namespace qe
class PausePopup;

class GameScreen : public qe::Layer, public StateSource, public PausableScreen {
public:
    // True while the game's phase is Paused: from the pause popup's opening until it has slid
    // out.
    bool isPaused() const override { return gamePaused(); }
    // Unless the game refuses input (paused included): opens the pause popup over the header
    // and makes the Pause move; false (nothing done) otherwise.
    bool openPause() override;
    // Whether the game refuses input (the state dump's "locked").
    std::optional<bool> inputLocked() const override { return gameLocked(); }
    void pauseAgainOnResume() override;
    // The pause button: its click, then openPause().
    void onClickPause(qe::Ref* sender);

protected:
    // The mode's answers, from its State.
    virtual bool gameLocked() const = 0;
    virtual bool gamePaused() const = 0;
    virtual bool gameOver() const = 0;
    virtual void makePause() = 0;
    virtual void makeResume() = 0;
    // Advances the game's clock by dt seconds and makes the timed moves that are due.
    virtual void advanceTime(float dt) = 0;
    // The mode's object of the saved game (app/SavedGame.h).
    virtual nlohmann::json savedGame() const = 0;

    // Opens the pause popup over the header and makes the Pause move, whatever the lock: a
    // saved game opens paused, even in the middle of its timed moves.
    void showPause();
    // Once, when the screen is built: the node the pause popup opens on, the pause button's menu
    // and the menus locked with it (none: only the pause button). Starts the timeline.
    void setHeader(qe::Node* header, qe::Menu* pauseMenu, std::vector<qe::Menu*> controls = {});
    // At the end of every make(): the menus follow the lock, and the game is to be saved unless
    // the move changed nothing a saved game keeps (a finger's shadow: no saving, no allocation).
    void moveMade(bool changedSavedGame = true);
    void onExit() override;

private:
    // Writes the game if a move since the last write asks for it.
    void saveIfDue();

    bool m_saveDue = false;
    // The popup open on the header (sliding in, open or sliding out), null when none.
    PausePopup* m_popup = nullptr;
    // A pause came while the popup slid out: it opens again once Resume is made.
    bool m_pauseAgain = false;
    qe::Node* m_header = nullptr;
    qe::Menu* m_pauseMenu = nullptr;
    std::vector<qe::Menu*> m_controls;
};
