#pragma once
// The Drag mode's piece: one of twelve shapes with its colour, drawn at random and turned by
// zero, one or two quarter turns; cells 2 units apart in a 5 x 5 box.

#include "modes/drag/DragRules.h"
#include "modes/tray/TrayPieceSprite.h"

class QuarvosSprite : public TrayPieceSprite {
public:
    // Null when a picture is missing.
    static QuarvosSprite* create();

    // One quarter turn of the grid (anticlockwise on screen) and trim; shown at the next update.
    void onRotate();
    // Moves the shape in the grid to the top-left of the box.
    void trim();

private:
    QuarvosSprite() = default;
    Point cellOrigin(int row, int col, float w, float h) const override;
    void drawRandom() override;
};
