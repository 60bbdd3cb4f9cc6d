#include "modes/drag/QuarvosSprite.h"

#include "app/Create.h"

QuarvosSprite* QuarvosSprite::create() {
    auto* piece = new QuarvosSprite();
    return finishCreate(piece, piece->initBox());
}

void QuarvosSprite::onRotate() {
    grid = drag::onRotate(grid);
}

void QuarvosSprite::trim() {
    grid = drag::trim(grid);
}

Point QuarvosSprite::cellOrigin(int row, int col, float w, float h) const {
    return drag::boxCellOrigin(row, col, w, h);
}

void QuarvosSprite::drawRandom() {
    const drag::Piece piece = drag::randomPiece();
    shapeType = piece.shapeType;
    grid = piece.grid;
}
