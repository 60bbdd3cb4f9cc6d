#pragma once
// The Touch-clear banners: short lines of coloured text pieces, centred on the screen, that
// hold 1.5 s and fade out in 0.5 s. Each shows the numbers it is created with; the game screen
// decides when the emptied layer itself goes.
//
// TouchClearScore, after a removing tap: "cleard <cells> in a roll,gained <points> score".
// TouchClearRemainScore, at the end of a level: "<remain> cubes left" over "award <bonus>
// score", the bonus never shown below 0.

#include "engine/core/Layer.h"

class TouchClearScore : public qe::Layer {
public:
    static TouchClearScore* create(int cells, int points);
    void displayScoreInEnglish(int cells, int points);

private:
    TouchClearScore() = default;
};

class TouchClearRemainScore : public qe::Layer {
public:
    static TouchClearRemainScore* create(int remain);
    void displayScoreInEnglish(int remain);

private:
    TouchClearRemainScore() = default;
};
