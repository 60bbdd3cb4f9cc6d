/*
 * Builds the Drag piece's box and spaces its cells as on the board, without the border.
 */
#include "modes/drag/QuarvosSprite.h"

#include "app/Create.h"

QuarvosSprite* QuarvosSprite::create() {
    auto* piece = new QuarvosSprite();
    return finishCreate(piece, piece->initBox());
}

Point QuarvosSprite::cellOrigin(int row, int col, float w, float h) const {
    return drag::boxCellOrigin(row, col, w, h);
}
