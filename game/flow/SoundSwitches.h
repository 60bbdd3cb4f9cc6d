#pragma once
// The music and sound switches shown on screens and popups, and the M key's change of both.

namespace qe {
class MenuItemToggle;
}

// A screen or popup showing the switches implements this, so that a change made elsewhere (the
// M key) shows on it.
class SoundSwitches {
public:
    virtual ~SoundSwitches() = default;
    // Shows g_bMusic and g_bSound on its switches.
    virtual void showSwitches() = 0;
};

// Sets a pair of switch toggles (index 0 the "on" picture) to g_bMusic and g_bSound; a null
// toggle is left out.
void showSwitchStates(qe::MenuItemToggle* music, qe::MenuItemToggle* sound);

// Music and effects off together (those that are on), or both on again when both are off: each
// through switchMusic / switchSound, as its switch does (volume applied, choice stored). Then
// every SoundSwitches in the running scene shows the new state.
void switchMusicAndSound();
