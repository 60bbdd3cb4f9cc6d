#pragma once
// The intro every Touch-clear level screen opens with: "level" and the level's digits, and
// below them "goal" and the goal's digits half a second later, fly in from the right as two
// centred lines, hold and are gone 2 s after creation.

#include "engine/core/Layer.h"

class TouchClearLevel : public qe::Layer {
public:
    static TouchClearLevel* create(int level, int goal);

private:
    TouchClearLevel() = default;
    void init(int level, int goal);
};
