#pragma once
// The game screen of a dragging mode: a board, the score board, three pieces in a tray below
// the board and the piece under the finger. A piece picked from its slot is held 350 units
// above the finger (less on screens too small for a finger to reach the bottom row so; see
// tray::holdAbove) with its shadow on the board; dropped where it fits it is placed, otherwise
// it returns to its slot. The three pieces come as a set: a new set slides in from the right
// once all three are placed. After every placement (0.5 s, or 1.5 s when lines cleared) the
// screen tests whether a piece left in the tray fits; if none does, the "noSpace" banner,
// "fail.mp3" and 1.5 s later the result screen.
//
// The score board's pause menu is the input lock: locked from a placement until the game-over
// test has passed, and while the pause popup is open.
//
// A mode supplies its board and its pieces; everything else is shared.

#include "app/StateSource.h"
#include "engine/core/Layer.h"
#include "modes/tray/TrayBoard.h"
#include "modes/tray/TrayPieceSprite.h"

#include <array>

class ScoreBoard;
namespace qe {
struct Touch;
}

class TrayModeScene : public qe::Layer, public StateSource {
public:
    // Slides the pieces of the three slots in from one screen width to the right (0.5 s); each
    // can be picked up at once.
    void nextQuarvos();
    // The test after a placement: unlocks when a piece still in the tray fits, else ends the game.
    void isGameOver();

    nlohmann::json modeState() const override;
    std::optional<bool> inputLocked() const override;

    TrayBoard* board = nullptr;
    ScoreBoard* scoreBoard = nullptr;
    std::array<TrayPieceSprite*, tray::kTraySlots> trayPieces{};
    // Its tag holds the slot it was copied from.
    TrayPieceSprite* dragPiece = nullptr;
    // 1 while the slot's piece may be picked up, 0 once it was placed.
    std::array<int, tray::kTraySlots> available{};

protected:
    TrayModeScene() = default;
    // Builds the screen and slides the first set in; false when the board or a piece cannot be
    // created (a picture is missing).
    bool init();
    virtual TrayBoard* createBoard() = 0;
    virtual TrayPieceSprite* createPiece() = 0;

private:
    template <class Screen> friend void listenToTouches(Screen*);
    bool onTouchBegan(const qe::Touch& touch);
    void onTouchMoved(const qe::Touch& touch);
    void onTouchEnded(const qe::Touch& touch);
    // Centres the piece under the finger above the touch and redraws its shadow.
    bool followFinger(const qe::Touch& touch);
    // The slot's centre in screen space.
    qe::Vec2 slotCentre(int slot) const;
    void showGameOver();
    float scaleFactor = 1;
    // How far above the finger the piece under it is centred (real units).
    float holdAbove = tray::kHoldAbove;
};
