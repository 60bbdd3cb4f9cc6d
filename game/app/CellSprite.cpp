#include "app/CellSprite.h"

#include "app/Create.h"
#include "app/Globals.h"

#include <cstdio>

const char* cellPrefixForMode(int enterMode) {
    switch (enterMode) {
    case kModeDrag:
    case kModeDrop:
    case kModeTouchClear:
        return "cellDragMode";
    case kModeHexagon:
        return "cellHexagonMode";
    default:
        return "cellClassicMode";
    }
}

CellSprite* CellSprite::create() {
    auto* cell = new CellSprite();
    return finishCreate(cell, cell->init());
}

bool CellSprite::init() {
    prefix = cellPrefixForMode(g_nEnterMode);
    std::snprintf(tmpStr, sizeof tmpStr, "%s%d.png", prefix, 0);
    if (!initWithFile(tmpStr)) return false;
    setAnchorPoint({0, 0});
    setTag(0);
    // Kept besides the parent's, so a cell lifted off its board stays alive (see the header).
    retain();
    return true;
}

void CellSprite::update(int colour) {
    std::snprintf(tmpStr, sizeof tmpStr, "%s%d.png", prefix, colour);
    setTexture(tmpStr);
    setTag(colour);
}

void CellSprite::discard() {
    removeFromParent(true);
    release();
}
