#pragma once
// The cell of every board and piece: a picture from the mode's family ("cellClassicMode",
// "cellDragMode" or "cellHexagonMode", chosen from g_nEnterMode at creation and kept), showing
// colour number n as "<prefix><n>.png". The node's tag is the colour shown (for the view: the
// game's state lives in each mode's State). The anchor is the lower-left corner, so the position
// is the cell's lower-left corner.
//
// Ownership: creation takes one reference besides the autoreleased one, so a cell taken off its
// parent stays alive. The owner that created a cell gives that reference back when it is done
// with it for good: discard() (off the parent and released), or release() on cells it still
// holds, at the latest in its own destructor; a cell never given back leaks.

#include "engine/core/Sprite.h"

class CellSprite : public qe::Sprite {
public:
    // Null if the family's colour-0 picture is missing.
    static CellSprite* create();

    // Shows colour number `colour` (no range check) and stores it in the tag.
    void update(int colour);
    using qe::Sprite::update; // the per-frame update(float) stays reachable
    // Removes the cell from its parent (with clean-up) and gives back the creation reference.
    void discard();

    const char* prefix = nullptr;

private:
    CellSprite() = default;
    bool init();
};

// The picture family of a mode: "cellClassicMode" for 0 and any value outside 1..4,
// "cellDragMode" for 1..3, "cellHexagonMode" for 4.
const char* cellPrefixForMode(int enterMode);
