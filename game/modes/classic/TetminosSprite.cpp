#include "modes/classic/TetminosSprite.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "engine/core/ActionInterval.h"

namespace {

constexpr float kMoveSeconds = 0.1f;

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

void TetminosSprite::generate(const TetminosSprite* from) {
    nextCol = classic::kSpawnCol;
    nextRow = classic::kSpawnRow;
    if (from) {
        shapeType = from->shapeType;
        grid = from->grid;
    } else {
        // The turns are committed one by one; only the last state shows, so commit it once.
        const classic::Piece piece = classic::randomPiece(g_nClock);
        shapeType = piece.shapeType;
        grid = piece.grid;
    }
    update();
}

void TetminosSprite::update() {
    curCol = nextCol;
    curRow = nextRow;
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->update(grid[i]);
}

void TetminosSprite::before() {
    nextCol = curCol;
    nextRow = curRow;
    for (std::size_t i = 0; i < cells.size(); ++i)
        grid[i] = cells[i]->tag();
}

void TetminosSprite::onLeft() {
    before();
    --nextCol;
}

void TetminosSprite::onRight() {
    before();
    ++nextCol;
}

void TetminosSprite::onDown() {
    before();
    --nextRow;
}

void TetminosSprite::onRotate() {
    before();
    grid = classic::rotate(grid, g_nClock);
}

void TetminosSprite::trim() {
    grid = classic::trim(grid);
}

void TetminosSprite::move() {
    stopAllActions();
    runAction(qe::MoveTo::create(kMoveSeconds, wellPosition(curCol, curRow)));
}

template <class Fn> void TetminosSprite::forEachOrbit(Fn fn) {
    std::size_t next = 0;
    for (CellSprite* cell : cells) {
        if (cell->tag() <= 0 || next == orbits.size()) continue;
        qe::Sprite* orbit = orbits[next++];
        if (orbit) fn(orbit, cell->positionX() + positionX());
    }
}

void TetminosSprite::changeOrbit() {
    setPosition(wellPosition(curCol, curRow));
    const std::optional<classic::Rgb> colour = classic::orbitColour(shapeType);
    forEachOrbit([&colour](qe::Sprite* orbit, float x) {
        if (colour) orbit->setColor({colour->r, colour->g, colour->b});
        orbit->stopAllActions();
        orbit->setPosition(x, orbit->positionY());
        orbit->setVisible(true);
    });
}

void TetminosSprite::updateOrbit(float /*dt*/) {
    forEachOrbit([](qe::Sprite* orbit, float x) { orbit->setPosition(x, orbit->positionY()); });
}

void TetminosSprite::setCenterPos(qe::Vec2 point) {
    classic::BoxGrid shown{};
    for (std::size_t i = 0; i < cells.size(); ++i)
        shown[i] = cells[i]->tag();
    const qe::Size size = cells[0]->contentSize();
    const Point p =
        classic::centredPosition({point.x, point.y}, shown, size.width, size.height, scale());
    setPosition(p.x, p.y);
}
