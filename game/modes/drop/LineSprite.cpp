/*
 * Builds the row of cells once and then reuses them: show puts them back opaque in the row, onDown
 * sends a single cell down, and showGone leaves them in the row unseen. A cell dropped by onDown
 * stays below and transparent until show or showGone is called.
 */
#include "modes/drop/LineSprite.h"

#include "app/Create.h"
#include "engine/core/ActionInterval.h"

namespace {

constexpr float kFadeOutSeconds = 0.01f;

} // namespace

LineSprite* LineSprite::create() {
    auto* line = new LineSprite();
    return finishCreate(line, line->init());
}

bool LineSprite::init() {
    if (!initWithFile("cellQuarvos.png")) return false;
    setAnchorPoint({0, 0});
    for (int i = 0; i < drop::kColumns; ++i) {
        CellSprite* cell = CellSprite::create();
        if (!cell) return false;
        cells[static_cast<std::size_t>(i)] = cell;
        const float w = cell->contentSize().width;
        cell->setPosition((w + drop::kCellGap) * static_cast<float>(i), 0);
        addChild(cell);
    }
    pitch = static_cast<int>(cells[0]->contentSize().width + drop::kCellGap);
    setPosition(drop::kBorder, static_cast<float>(drop::kLineRow * pitch + drop::kBorder));
    return true;
}

void LineSprite::show(const drop::Line& colours) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        CellSprite* cell = cells[i];
        // Stopping comes first: a fall still running from onDown would otherwise go on moving and
        // fading the cell after the reset.
        cell->stopAllActions();
        cell->update(colours[i]);
        cell->setOpacity(255);
        cell->setPosition(cell->positionX(), 0);
    }
}

void LineSprite::showGone(const drop::Line& colours) {
    show(colours);
    for (CellSprite* cell : cells)
        cell->setOpacity(0);
}

void LineSprite::onDown(int col, int rows) {
    const float fall = static_cast<float>(rows);
    // The fade starts once the fall has ended. With rows = 3 the cell takes 0.045 s to reach y =
    // -3 * pitch.
    cells[static_cast<std::size_t>(col)]->runAction(qe::Sequence::create(
        {qe::MoveTo::create(fall * drop::kSecondsPerRow,
                            {static_cast<float>(col * pitch), -fall * static_cast<float>(pitch)}),
         qe::FadeTo::create(kFadeOutSeconds, 0)}));
}
