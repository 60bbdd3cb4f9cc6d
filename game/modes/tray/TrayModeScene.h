#pragma once
// The game screen of a dragging mode: a board, the score board, three pieces in a tray below
// the board and the piece under the finger. A piece picked from its slot is held 350 units
// above the finger (less on screens too small for a finger to reach the bottom row so; see
// tray::holdAbove) with its shadow on the board; dropped where it fits it is placed, otherwise
// it returns to its slot. The three pieces come as a set: a new set slides in from the right
// once all three are placed. After every placement (once its flashes or its lines' clearings are
// over) the screen tests whether a piece left in the tray fits; if none does, the "noSpace"
// banner, "fail.mp3" and 1.5 s later the result screen. Input is refused from a placement until
// that test has passed, while paused and once the game is over.
//
// Keys play as touches do: 1, 2, 3 (or Tab and Shift+Tab in turn) pick a tray piece, which
// floats just above the board cells it stands on, with the shadow a dragged piece there would
// cast; the arrows move it a
// cell at a time (keeping it on the field), Enter or Space let it go there, Esc puts it back in
// its slot. A key-held piece goes back to its slot when a touch reaches the screen. Keys are not
// taken while input is refused, nor while a finger holds a piece. A pause puts the piece held
// back in its slot; the rest of the touch that held it does nothing.
//
// The screen is a view of its tray::State: it turns touches, keys and the pause into moves and
// makes the timed moves of the State's timeline as they come due, hands them to tray::apply,
// publishes the score to g_nScore and plays the effects; the saved game is the State's
// (TraySavedGame.h). A mode supplies its board (with the mode's rules) and its pieces;
// everything else is shared.

#include "flow/GameScreen.h"
#include "modes/tray/TrayBoard.h"
#include "modes/tray/TrayPieceSprite.h"
#include "modes/tray/TrayRules.h"

#include <array>
#include <optional>
#include <string>

class ScoreBoard;
namespace qe {
struct KeyEvent;
struct Touch;
} // namespace qe

class TrayModeScene : public GameScreen {
public:
    // Applies a move to the game, publishes the score, shows the board and plays the effects;
    // returns them.
    tray::Effects make(const tray::Move& move);

    nlohmann::json modeState() const override;

    // The game; changed only by make().
    tray::State state;
    TrayBoard* board = nullptr;
    ScoreBoard* scoreBoard = nullptr;
    std::array<TrayPieceSprite*, tray::kTraySlots> trayPieces{};
    TrayPieceSprite* dragPiece = nullptr;
    // The board cell under the anchor cell (tray::anchorColumn) of the piece held by keys, while
    // one is; its slot is state.dragSlot.
    std::optional<tray::Cell> keyCursor;

protected:
    TrayModeScene() = default;
    bool gameLocked() const override { return tray::isLocked(state.phase); }
    bool gamePaused() const override { return state.phase == tray::Phase::Paused; }
    bool gameOver() const override { return state.phase == tray::Phase::Over; }
    // A piece held by a finger or by keys goes back to its slot first: the pause freezes the game
    // with nothing in hand, and the touch in progress does nothing more.
    void makePause() override;
    void makeResume() override { make(tray::Resume{}); }
    void advanceTime(float dt) override;
    nlohmann::json savedGame() const override;
    // Builds the screen, seeds the game's generator from the launch's and slides the first set
    // in; false when the board or a piece cannot be created (a picture is missing).
    bool init();
    // Builds the screen with the game of a saved game (TraySavedGame.h) and opens it paused
    // with its pause popup; a game saved while settling settles at once first. False, with what
    // is wrong in problem, when the saved game cannot be played.
    bool init(const nlohmann::json& saved, std::string& problem);
    virtual TrayBoard* createBoard() = 0;
    virtual TrayPieceSprite* createPiece() = 0;

private:
    template <class Screen> friend void listenToTouches(Screen*);
    bool onTouchBegan(const qe::Touch& touch);
    void onTouchMoved(const qe::Touch& touch);
    void onTouchEnded(const qe::Touch& touch);
    // Picks the slot's piece up: true when the game let it be taken, and then it is shown as
    // the piece held instead of in its slot.
    bool take(std::optional<int> slot);
    template <class Screen> friend void listenToKeys(Screen*, qe::Node*);
    // A key press: true when it was acted on.
    bool onKey(const qe::KeyEvent& key);
    bool pickByKey(int slot);
    // Stands the piece held by keys on keyCursor and casts its shadow from there.
    void followCursor();
    void putBack();
    // Centres the piece under the finger above the touch; the board cells under it.
    tray::ShadowCells followFinger(const qe::Touch& touch);
    // The slot's centre in screen space.
    qe::Vec2 slotCentre(int slot) const;
    // The screen's nodes, an empty game on them.
    bool build();
    void play(const tray::Effects& effects, bool changedSavedGame);
    // Slides the pieces of the three slots in from one screen width to the right (0.5 s).
    void nextQuarvos();
    tray::Rules rules;
    float scaleFactor = 1;
    // How far above the finger the piece under it is centred (real units).
    float holdAbove = tray::kHoldAbove;
    // Where the next piece picked by keys starts (see tray::startCursor): where the last one
    // was let go or put back, at first the cell nearest the board's centre (row rows / 2, column
    // (cols - 1) / 2, the anchor being a piece's top left cell).
    tray::Cell cursorHome;
};
