#pragma once
// The Touch-clear level-clear effect: a light fading in and turning 150 degrees, the word
// "clear" pulsing and a burst of stars at the screen's centre; after 1 s light and word shrink
// towards the top-right corner and stay there until the screen is replaced.

#include "engine/core/Layer.h"

class ClearEffect : public qe::Layer {
public:
    static ClearEffect* create();

private:
    ClearEffect() = default;
    void init();
};
