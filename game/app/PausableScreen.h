#pragma once
// A game screen with a pause button. When the window loses the focus the game pauses as if the
// player had pressed that button, so a falling piece or a running clock never plays on unseen.

class PausableScreen {
public:
    virtual ~PausableScreen() = default;
    // True while the pause popup is open (from the moment it starts sliding in until it has
    // slid out and gone).
    virtual bool isPaused() const = 0;
    // Opens the pause popup as the pause button does (without the button's click), if the
    // button could be pressed now; false while the screen is locked or already paused.
    virtual bool openPause() = 0;
    // Paused, with the popup sliding out after Resume: the game pauses again once it has gone,
    // so the pause asked for now is not lost. Nothing while the popup is open.
    virtual void pauseAgainOnResume() = 0;
};

// Pauses the running scene's game screen: at once if it can be paused, else at the first frame
// in which it can (a settling animation or the opening holds the lock), unless it is paused or
// its scene has been replaced by then; a pause popup sliding out after Resume comes back as
// soon as it has gone. Nothing on screens without a pause.
void pauseRunningGame();
