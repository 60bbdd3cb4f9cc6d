#pragma once
// The Classic mode's game screen: the header (score, best score, pause button), the speed panel
// in the left strip, the preview panel in the right strip, the well, and the control buttons
// over the strips. A "Ready!"/"Go!" opening of about 1.67 s comes first; touches count from its
// end.
//
// Two control schemes by g_nMode: 0 on-screen buttons (left, right, rotate, down), each acting
// at once and repeating while held; 1 touch gestures (drag sideways to move, hold to drop a row
// per 0.1 s, swipe down 120 units and lift to drop hard, tap to rotate) with two side buttons
// that hold soft drops.
//
// Keys play as the controls do, in either scheme: left, right, up or x and down press the
// left, right, rotate and down controls as a finger on their buttons does (a step at once, then
// the button's repeat until the key is let go), space drops the piece hard as a swipe does.
//
// Touches and keys are refused and drops stop while the game is paused or over; the pause lets
// go of every control a finger or a key holds, and the rest of that touch (its moves and its
// lift, after Resume too) does nothing. A key's release lets go only of the control it holds.
//
// The screen is a view of its classic::State (flow/GameScreen.h): it turns its controls,
// gestures and the pause into moves, makes the timed moves of the game's timeline (the end of
// the opening, the automatic drop) when they are due, hands them to classic::apply, publishes
// the score and level to the game's globals, has the board play the effects and opens the result
// screen when the game is over. The held control, its repeat and the held-finger drop are input
// state, kept by the screen and the board's timers.
//
// A saved game (modes/classic/ClassicSavedGame.h) opens drawn as it was, without the opening,
// paused with its pause popup.

#include "flow/GameScreen.h"
#include "modes/classic/ClassicRules.h"

#include <array>
#include <string>
#include <utility>

class ClassicModeBoard;
namespace qe {
class Label;
class Ref;
class Scene;
class Sprite;
struct KeyEvent;
struct Touch;
} // namespace qe

class ClassicModeScene : public GameScreen {
public:
    // A scene holding a new screen; null if the screen cannot start.
    static qe::Scene* createScene();
    // A new game, or the saved one given.
    static ClassicModeScene* create(const classic::State* saved = nullptr);
    // The saved game's screen (GameModes.h's ResumeFactory).
    static qe::Scene* resumeScene(const nlohmann::json& game, std::string& problem);

    // Puts the control buttons where the scheme in g_nMode wants them.
    void changeControl();
    // The buttons under a finger at p (screen space): presses, switches or lets go of the held
    // control; true when p is on a button.
    bool checkControl(qe::Vec2 p);
    // The touch scheme's gestures for the finger at p.
    void checkTouch(qe::Vec2 p, bool ended);
    // A key press or release (see above); true when the press was acted on.
    bool onKey(const qe::KeyEvent& key);

    // Applies a move to the game, publishes the score, level and generator, has the board play
    // the effects, asks for the game to be saved (GameScreen::moveMade) unless the piece only
    // fell a row (those rows are written with the next move, or as the screen leaves), and
    // opens the result screen when it is over; returns the effects.
    classic::Effects make(const classic::Move& move);

    nlohmann::json modeState() const override;

    // The game; changed only by make(), its clock by advanceTime().
    classic::State state;
    ClassicModeBoard* board = nullptr;
    // Per control code (left, right, down, second down, rotate): the pressed and normal images.
    std::array<std::pair<qe::Sprite*, qe::Sprite*>, 5> controlButtons{};
    qe::Vec2 lastTouch;
    qe::Vec2 touchStart;
    // When the running touch began (game seconds) and the game's spawn count then.
    double touchStartTime = 0;
    int touchStartSpawns = 0;
    // Each keeps the number shown in its tag.
    qe::Label* scoreLabel = nullptr;
    qe::Label* bestLabel = nullptr;

protected:
    bool gameLocked() const override { return classic::isLocked(state.phase); }
    bool gamePaused() const override { return state.phase == classic::Phase::Paused; }
    bool gameOver() const override { return state.phase == classic::Phase::Over; }
    // Lets go of every held control and swallows the touch in progress, then Pause.
    void makePause() override;
    // Resume, then the control scheme the popup may have switched.
    void makeResume() override;
    void advanceTime(float dt) override;
    nlohmann::json savedGame() const override;
    // Quitting keeps the rows the piece fell since the last move written.
    void onExit() override;

private:
    ClassicModeScene() = default;
    bool init(const classic::State* saved);
    // Touches and keys count from here: the end of the opening, or at once in a resumed game.
    void listen();
    void addHeader();
    void addSpeedPanel();
    bool addPreviewPanel();
    void addControlButtons();
    void addOpening();
    template <class Screen> friend void listenToTouches(Screen*);
    bool onTouchBegan(const qe::Touch& touch);
    void onTouchMoved(const qe::Touch& touch);
    void onTouchEnded(const qe::Touch& touch);
    // The finger left without a gesture (the touch was taken away).
    void onTouchCancelled(const qe::Touch& touch);
    // Presses a control as a finger arriving on its button does: "tap.mp3", the button shown
    // pressed and its first step at once, unless a repeat is already ticking (then the step
    // comes with its next tick). Nothing when the control is already held.
    void pressControl(int control);
    // Lets go of the held control: no button pressed, no repeat.
    void releaseControl();
    // Lets go of every control: releaseControl, and no held-finger drop.
    void letGo();
    qe::Vec2 local(const qe::Touch& touch) const;
    // The key whose press holds a control (bare name), empty when none.
    std::string heldKey;
    // The touch in progress came through a pause: its moves and its end do nothing.
    bool touchSwallowed = false;
    // The piece fell since the last move that asked for a write.
    bool unsavedFall = false;
    // Layout: the scale, the strips' width and the well's bottom edge.
    float s = 1;
    float strip = 0;
    float wellBottom = 0;
};
