#pragma once
// The Drag mode's piece: one of twelve shapes with its colour (drag::randomPiece draws it); cells
// 2 units apart in a 5 x 5 box.

#include "modes/drag/DragRules.h"
#include "modes/tray/TrayPieceSprite.h"

class QuarvosSprite : public TrayPieceSprite {
public:
    // Null when a picture is missing.
    static QuarvosSprite* create();

private:
    QuarvosSprite() = default;
    Point cellOrigin(int row, int col, float w, float h) const override;
};
