#pragma once
// The cell of every board and piece: a picture from the mode's family ("cellClassicMode",
// "cellDragMode" or "cellHexagonMode": the current mode's cellFamily at creation, then kept),
// showing colour number n as "<prefix><n>.png". The node's tag is the colour shown (for the view:
// the game's state lives in each mode's State). The anchor is the lower-left corner, so the
// position is the cell's lower-left corner.
//
// Ownership: as any node, a cell lives while its parent (or a qe::RefPtr) holds it; the boards and
// pieces keep plain pointers to their child cells, valid until discard().

#include "engine/core/Sprite.h"

class CellSprite : public qe::Sprite {
public:
    // Null if the family's colour-0 picture is missing.
    static CellSprite* create();

    // Shows colour number `colour` (no range check) and stores it in the tag.
    void update(int colour);
    using qe::Sprite::update; // the per-frame update(float) stays reachable
    // Removes the cell from its parent, with clean-up: the owner's last use of its pointer.
    void discard();

    const char* prefix = nullptr;

private:
    CellSprite() = default;
    bool init();
};
