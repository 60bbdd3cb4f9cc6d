#include "app/CellSprite.h"

#include "app/Create.h"
#include "flow/GameModes.h"

#include <string>

namespace {

std::string cellPicture(const char* prefix, int colour) {
    return prefix + std::to_string(colour) + ".png";
}

} // namespace

CellSprite* CellSprite::create() {
    auto* cell = new CellSprite();
    return finishCreate(cell, cell->init());
}

bool CellSprite::init() {
    prefix = currentMode().cellFamily;
    if (!initWithFile(cellPicture(prefix, 0))) return false;
    setAnchorPoint({0, 0});
    setTag(0);
    return true;
}

void CellSprite::update(int colour) {
    setTexture(cellPicture(prefix, colour));
    setTag(colour);
}

void CellSprite::discard() {
    removeFromParent(true);
}
