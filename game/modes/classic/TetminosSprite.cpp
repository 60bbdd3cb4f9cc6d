/*
 * Shows a piece box as sixteen cell sprites under one node and lines up the board's markers with
 * its occupied cells. show records the box that the marker methods and setCenterPos read, so it
 * must run before them. move glides the node, and updateOrbit brings the markers along.
 */
#include "modes/classic/TetminosSprite.h"

#include "app/Create.h"
#include "engine/core/ActionInterval.h"

namespace {

constexpr float kMoveSeconds = 0.1f;

// Takes col before row, the reverse of cellOrigin. The spawn place, col 4 and row 17, gives (170,
// 690).
qe::Vec2 wellPosition(int col, int row) {
    const Point p = classic::cellOrigin(row, col);
    return {p.x, p.y};
}

} // namespace

TetminosSprite* TetminosSprite::create() {
    auto* piece = new TetminosSprite();
    return finishCreate(piece, piece->init());
}

bool TetminosSprite::init() {
    if (!initWithFile("cellQuarvos.png")) return false;
    setAnchorPoint({0, 0});
    for (int i = 0; i < classic::kBoxCells; ++i) {
        CellSprite* cell = CellSprite::create();
        if (!cell) return false;
        cells[static_cast<std::size_t>(i)] = cell;
        const Point o = classic::boxCellOrigin(i / classic::kBoxSide, i % classic::kBoxSide);
        cell->setPosition(o.x, o.y);
        addChild(cell);
    }
    return true;
}

void TetminosSprite::show(const classic::BoxGrid& grid) {
    shown = grid;
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->update(grid[i]);
}

void TetminosSprite::move(int col, int row) {
    // The shared mover must be stopped before it gets a new destination.
    stopAllActions();
    // One mover for the piece's life: a fall step allocates nothing.
    if (!mover)
        mover = qe::MoveTo::create(kMoveSeconds, wellPosition(col, row));
    else
        mover->setDestination(wellPosition(col, row));
    runAction(mover.get());
}

template <class Fn> void TetminosSprite::forEachOrbit(Fn fn) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (shown[i] <= 0 || next == orbits.size()) continue;
        qe::Sprite* orbit = orbits[next++];
        if (orbit) fn(orbit, cells[i]->positionX() + positionX());
    }
}

void TetminosSprite::changeOrbit(int shapeType, int col, int row) {
    // The node is placed first because the markers' x is computed from its position.
    setPosition(wellPosition(col, row));
    const std::optional<classic::Rgb> colour = classic::orbitColour(shapeType);
    forEachOrbit([&colour](qe::Sprite* orbit, float x) {
        if (colour) orbit->setColor({colour->r, colour->g, colour->b});
        orbit->stopAllActions();
        orbit->setPosition(x, orbit->positionY());
        orbit->setVisible(true);
    });
}

void TetminosSprite::clear() {
    // Hiding comes before emptying, since forEachOrbit visits only the cells that shown marks as
    // occupied.
    forEachOrbit([](qe::Sprite* orbit, float) { orbit->setVisible(false); });
    show({});
}

void TetminosSprite::updateOrbit(float /*dt*/) {
    forEachOrbit([](qe::Sprite* orbit, float x) { orbit->setPosition(x, orbit->positionY()); });
}

void TetminosSprite::setCenterPos(qe::Vec2 point) {
    const qe::Size size = cells[0]->contentSize();
    const Point p =
        classic::centredPosition({point.x, point.y}, shown, size.width, size.height, scale());
    setPosition(p.x, p.y);
}
