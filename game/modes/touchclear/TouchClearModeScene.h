#pragma once
// The Touch-clear game screen; one screen plays one level. It opens with the level intro, puts
// the board in 1.5 s later, and turns taps into removals, each announced by a combo banner.
// 1 s after the cells of a tap have settled it checks for the end: when no group is left it
// locks the header, sweeps the board, shows and adds the bonus for the cells left, and opens
// the next level (goal reached: level + 1, the next goal, a fresh screen) or the result screen.
// The first check that finds the score above the goal shows the level-clear effect, once. An
// end check that comes while the game is paused takes effect when the pause ends.
//
// The screen is a view of its touchclear::State: it turns touches, keys, the pause and its
// timers into moves, hands them to touchclear::apply, publishes the score, level, goal and cells
// left to the game's globals and plays the effects.
//
// Keys: the arrows move a cursor over the cells (Aim), Enter and Space tap the cell under it (the
// Tap a touch there makes). The cursor is drawn only while the keyboard focus is shown; a key
// while it is not drawn only brings it back (the first time to its start cell), so no key moves
// or taps where the player cannot see. Keys are not taken while the screen refuses touches.

#include "app/PausableScreen.h"
#include "app/StateSource.h"
#include "engine/core/Layer.h"
#include "modes/touchclear/TouchClearRules.h"

class TouchClearModeBoard;
class TouchClearScore;
class TouchClearScoreBoard;
namespace qe {
class Scene;
class Sprite;
struct KeyEvent;
struct Touch;
} // namespace qe

class TouchClearModeScene : public qe::Layer, public StateSource, public PausableScreen {
public:
    // A scene holding a new screen.
    static qe::Scene* createScene();
    static TouchClearModeScene* create();

    // Applies a move to the level, publishes the state and plays the effects; returns them.
    touchclear::Effects make(const touchclear::Move& move);

    // "columns", and "cursor": {"col", "row"} while the cursor is drawn, else null.
    nlohmann::json modeState() const override;
    std::optional<bool> inputLocked() const override;
    bool isPaused() const override;
    bool openPause() override;

    // The level's game, from the globals at creation; changed only by make().
    touchclear::State state;
    // Absent during the first 1.5 s (and if its pictures are missing).
    TouchClearModeBoard* board = nullptr;
    TouchClearScoreBoard* scoreBoard = nullptr;
    // The cursor's picture, a child of the board over the cell it is on; created with the board.
    qe::Sprite* cursorMark = nullptr;
    // The latest removing tap's banner, or null.
    TouchClearScore* comboBanner = nullptr;

private:
    TouchClearModeScene() = default;
    bool init();
    // The touch listener and the board, 1.5 s after creation.
    void startBoard();
    template <class Screen> friend void listenToTouches(Screen*);
    bool onTouchBegan(const qe::Touch& touch);
    template <class Screen> friend void listenToKeys(Screen*, qe::Node*);
    bool onKey(const qe::KeyEvent& key);
    // Shows the cursor's picture over the cell it is on, where that cell is drawn (so it rides
    // along as the cell falls or shifts home), or hides it.
    void placeCursor();
    void update(float dt) override;
    // Whether the cursor is to be drawn: the board is in, the cursor is on a cell and the
    // keyboard focus is shown.
    bool cursorShown() const;
    void play(const touchclear::Effects& effects);
    void playCleared(const touchclear::Effects& effects);
    void showBonus();
};
