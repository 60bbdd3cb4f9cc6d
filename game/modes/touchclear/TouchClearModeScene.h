#pragma once
// The Touch-clear game screen; one screen plays one level. It opens with the level intro, puts
// the board in 1.5 s later, and turns taps into removals, each announced by a combo banner.
// 1 s after the cells of a tap have settled it checks for the end: when no group is left it
// locks the header, sweeps the board, shows and adds the bonus for the cells left, and opens
// the next level (goal reached: level + 1, the next goal, a fresh screen) or the result screen.
// The first check that finds the score above the goal shows the level-clear effect, once. An
// end check that comes while the game is paused takes effect when the pause ends.
//
// The screen is a view of its touchclear::State, which holds the whole game (the run of levels,
// the generator, the timed moves): it turns touches, keys and the pause into moves, makes the
// timed moves of the state's timeline as their time comes, hands them to touchclear::apply,
// publishes the score, level, goal, cells left and the latest gain to the game's globals (for
// the state dump and the result screen; nothing reads them back) and plays the effects. The
// game's clock runs on under the pause popup, as the game always has: the points still arrive
// and the end check still comes (and waits for the resume).
//
// Keys: the arrows move a cursor over the cells (Aim), Enter and Space tap the cell under it (the
// Tap a touch there makes). The cursor is drawn only while the keyboard focus is shown; a key
// while it is not drawn only brings it back (the first time to its start cell), so no key moves
// or taps where the player cannot see. Keys are not taken while the screen refuses touches.

#include "flow/GameScreen.h"
#include "modes/touchclear/TouchClearRules.h"

#include <string>

class TouchClearModeBoard;
class TouchClearScore;
class TouchClearScoreBoard;
namespace qe {
class Scene;
class Sprite;
struct KeyEvent;
struct Touch;
} // namespace qe

class TouchClearModeScene : public GameScreen {
public:
    // A scene holding a new game's screen (level 1, its generator taken from the launch's).
    static qe::Scene* createScene();
    static TouchClearModeScene* create();
    // The screen of a level of a game: the next level's, a saved game's or a test's. The intro
    // plays while the board is still to come; otherwise the board shows the state's cells.
    static TouchClearModeScene* create(touchclear::State game);
    // The saved game's screen (app/SavedGame.h: the mode's object), opened paused with its pause
    // popup; null, with the first problem found, when the object is not a game that can be
    // played.
    static qe::Scene* resumeScene(const nlohmann::json& game, std::string& problem);

    // Applies a move to the game, publishes the state and plays the effects; returns them.
    touchclear::Effects make(const touchclear::Move& move);

    // "columns", and "cursor": {"col", "row"} while the cursor is drawn, else null.
    nlohmann::json modeState() const override;

    // The game; changed only by make() and by the clock of its timeline.
    touchclear::State state;
    // Absent until the board comes in (and if its pictures are missing).
    TouchClearModeBoard* board = nullptr;
    TouchClearScoreBoard* scoreBoard = nullptr;
    // The cursor's picture, a child of the board over the cell it is on; created with the board.
    qe::Sprite* cursorMark = nullptr;
    // The latest removing tap's banner, or null.
    TouchClearScore* comboBanner = nullptr;

protected:
    bool gameLocked() const override { return touchclear::isLocked(state.phase); }
    bool gamePaused() const override {
        return state.phase == touchclear::Phase::Paused ||
               state.phase == touchclear::Phase::PausedAtEnd;
    }
    // A level's ending is not saved either: a game left during it comes back at its last move,
    // with the end check still to come, and ends the level again.
    bool gameOver() const override {
        return state.phase == touchclear::Phase::Ending || state.phase == touchclear::Phase::Over;
    }
    void makePause() override { make(touchclear::Pause{}); }
    void makeResume() override { make(touchclear::Resume{}); }
    void advanceTime(float dt) override;
    nlohmann::json savedGame() const override;

private:
    TouchClearModeScene() = default;
    bool init();
    // The touch listener, and the board showing the state's cells.
    void startBoard();
    template <class Screen> friend void listenToTouches(Screen*);
    bool onTouchBegan(const qe::Touch& touch);
    template <class Screen> friend void listenToKeys(Screen*, qe::Node*);
    bool onKey(const qe::KeyEvent& key);
    // A tap on the cell (none: a miss), its points flying to the header.
    bool tapCell(std::optional<touchclear::CellRef> cell);
    // Shows the cursor's picture over the cell it is on, where that cell is drawn (so it rides
    // along as the cell falls or shifts home), or hides it.
    void placeCursor();
    void update(float dt) override;
    // Whether the cursor is to be drawn: the board is in, the cursor is on a cell and the
    // keyboard focus is shown.
    bool cursorShown() const;
    // The globals the state dump and the other screens read: the score, level and goal always,
    // the cells left and the gain when the effects changed them (every one without effects).
    void publish(const touchclear::Effects* effects);
    void play(const touchclear::Effects& effects);
    void playCleared(const touchclear::Effects& effects);
};
