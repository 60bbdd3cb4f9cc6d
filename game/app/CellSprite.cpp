#include "app/CellSprite.h"

#include "app/Create.h"
#include "engine/core/Texture.h"
#include "flow/GameModes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

// "<prefix><colour>.png" in a buffer of its own: pieces and boards redraw their cells on every
// step and shadow, and the names (cellDragMode12.png) are past a string's in-place size.
struct CellPicture {
    std::array<char, 48> name{};
    std::string_view view;
    CellPicture(const char* prefix, int colour) {
        const int n = std::snprintf(name.data(), name.size(), "%s%d.png", prefix, colour);
        view = {name.data(), n < 0 ? 0 : std::min(static_cast<std::size_t>(n), name.size() - 1)};
    }
};

} // namespace

CellSprite* CellSprite::create() {
    auto* cell = new CellSprite();
    return finishCreate(cell, cell->init());
}

bool CellSprite::init() {
    prefix = currentMode().cellFamily;
    if (!initWithFile(std::string(CellPicture(prefix, 0).view))) return false;
    setAnchorPoint({0, 0});
    setTag(0);
    return true;
}

void CellSprite::update(int colour) {
    // Looked up by the name in place: no string is made for a picture already loaded.
    setTexture(qe::TextureCache::instance().get(CellPicture(prefix, colour).view));
    setTag(colour);
}

void CellSprite::discard() {
    removeFromParent(true);
}
