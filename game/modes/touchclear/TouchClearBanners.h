#pragma once
// The Touch-clear banners: short lines of coloured text pieces, centred on the screen, that
// hold 1.5 s and fade out in 0.5 s. Each reads its globals once, when it is created; the game
// screen decides when the emptied layer itself goes.
//
// TouchClearScore, after a removing tap: "cleard <g_nGainCube> in a roll,gained <g_nGainScore>
// score".
// TouchClearRemainScore, at the end of a level: "<g_nRemainCount> cubes left" over
// "award <bonus> score", the bonus never shown below 0.

#include "engine/core/Layer.h"

class TouchClearScore : public qe::Layer {
public:
    static TouchClearScore* create();
    void displayScoreInEnglish();

private:
    TouchClearScore() = default;
};

class TouchClearRemainScore : public qe::Layer {
public:
    static TouchClearRemainScore* create();
    void displayScoreInEnglish();

private:
    TouchClearRemainScore() = default;
};
