#include "modes/touchclear/TouchClearModeBoard.h"

#include "app/CellSprite.h"
#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "app/RemovalEffect.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using touchclear::cellCentre;

// The flying score: a hop on the spot, then towards the header at 800 board units a second.
constexpr float kHopSeconds = 0.5f, kHopHeight = 50, kFlightSpeed = 800;
// Where it flies, in design units from the top-right corner of the screen (RatioMin-scaled).
constexpr float kTargetFromRight = 120, kTargetFromTop = 135;

qe::Vec2 vec(Point p) {
    return {p.x, p.y};
}

int rowDistance(const CellSprite& cell, int row, int /*col*/) {
    return std::abs(cell.row - row);
}
int colDistance(const CellSprite& cell, int /*row*/, int col) {
    return std::abs(cell.col - col);
}

} // namespace

TouchClearModeBoard* TouchClearModeBoard::create() {
    auto* board = new TouchClearModeBoard();
    return finishCreate(board, board->init());
}

bool TouchClearModeBoard::init() {
    if (!initWithFile("bgDragMode.png")) return false;
    const qe::Size visible = qe::Director::instance().visibleSize();
    setPosition(visible.width * 0.5f, visible.height * 0.5f);
    setScale(minRatio());
    const qe::Size content = contentSize();
    newSprite("DragModeFrame", content.width * 0.5f, content.height * 0.5f, this, 0, RatioNone);

    const touchclear::Columns plan = touchclear::generateColumns();
    columns.assign(plan.size(), {});
    for (std::size_t i = 0; i < plan.size(); ++i)
        for (int colour : plan[i]) {
            CellSprite* cell = generateCell(colour);
            if (!cell) return false;
            columns[i].push_back(cell);
        }
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (std::size_t j = 0; j < columns[i].size(); ++j) {
            CellSprite* cell = columns[i][j];
            cell->updateRowAndCol(static_cast<int>(j), static_cast<int>(i));
            cell->setPosition(vec(touchclear::cellOrigin(cell->row, cell->col)));
            addChild(cell);
        }
    return true;
}

CellSprite* TouchClearModeBoard::generateCell(int colour) {
    CellSprite* cell = CellSprite::create();
    if (cell) cell->update(colour);
    return cell;
}

touchclear::Columns TouchClearModeBoard::colours() const {
    touchclear::Columns out;
    for (const auto& column : columns) {
        touchclear::Column& values = out.emplace_back();
        for (const CellSprite* cell : column)
            values.push_back(cell->tag());
    }
    return out;
}

qe::Vec2 TouchClearModeBoard::toBoard(qe::Vec2 screenPoint) const {
    const qe::Rect box = boundingBox();
    return (screenPoint - box.origin) / scale();
}

bool TouchClearModeBoard::isTouchWithPos(qe::Vec2 screenPoint) {
    const qe::Vec2 p = toBoard(screenPoint);
    for (const auto& column : columns)
        for (CellSprite* cell : column) {
            if (!cell->boundingBox().containsPoint(p)) continue;
            const int row = cell->row, col = cell->col, colour = cell->tag();
            if (!isRemovableSameCells(row, col, colour)) return false;
            removeAllSameCells(row, col, colour);
            return true;
        }
    return false;
}

bool TouchClearModeBoard::isRemovableSameCells(int row, int col, int colour) const {
    return touchclear::isRemovableSameCells(colours(), row, col, colour);
}

void TouchClearModeBoard::removeCell(int row, int col, int colour) {
    for (const touchclear::CellRef& c :
         touchclear::groupInRemovalOrder(colours(), row, col, colour))
        columns[static_cast<std::size_t>(c.col)][static_cast<std::size_t>(c.row)]->marked = true;
}

void TouchClearModeBoard::removeAllSameCells(int row, int col, int colour) {
    removeCell(row, col, colour);
    int removed = 0;
    for (auto& column : columns)
        for (auto j = static_cast<std::ptrdiff_t>(column.size()) - 1; j >= 0; --j) {
            CellSprite* cell = column[static_cast<std::size_t>(j)];
            if (!cell->marked) continue;
            column.erase(column.begin() + j);
            ++removed;
            eliminateEffect(cell->row, cell->col, cell->tag(), 0, true);
            cell->discard();
        }
    const int gain = touchclear::gainForCells(removed);
    g_nGainCube = removed;
    g_nGainScore = gain;

    const qe::Vec2 from = vec(cellCentre(row, col));
    qe::Label* label =
        newLabelTTF(std::to_string(gain), "fonts/font.ttf", 20, from.x, from.y, this, 0, RatioNone);
    const qe::Size visible = qe::Director::instance().visibleSize();
    const float f = minRatio();
    const qe::Vec2 target =
        toBoard({visible.width - kTargetFromRight * f, visible.height - kTargetFromTop * f});
    const float distance = (target - from).length();
    label->runAction(qe::Sequence::create({
        qe::JumpBy::create(kHopSeconds, {0, 0}, kHopHeight, 1),
        qe::MoveTo::create(distance / kFlightSpeed, target),
        qe::CallFunc::create([this, gain] { increaseScore(gain); }),
        qe::RemoveSelf::create(),
    }));
    qe::Audio::instance().playEffect("break.mp3", false, 1, 0, 1);
}

void TouchClearModeBoard::increaseScore(int amount) {
    g_nScore += amount;
}

void TouchClearModeBoard::eliminateEffect(int row, int col, int colour, float delay,
                                          bool withLargeFlash) {
    showRemovalEffect(this, {.picture = "cellDragMode.png",
                             .centre = vec(cellCentre(row, col)),
                             .colour = colour,
                             .colours = touchclear::kColours,
                             .delay = delay,
                             .withLargeFlash = withLargeFlash});
}

int TouchClearModeBoard::moveCellsHome(int (*distance)(const CellSprite& cell, int row, int col)) {
    int longest = 0;
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (std::size_t j = 0; j < columns[i].size(); ++j) {
            CellSprite* cell = columns[i][j];
            const int row = static_cast<int>(j), col = static_cast<int>(i);
            const int d = distance(*cell, row, col);
            if (d == 0) continue;
            cell->stopAllActions();
            cell->runAction(
                qe::MoveTo::create(static_cast<float>(d) * touchclear::kMoveSecondsPerCell,
                                   vec(touchclear::cellOrigin(row, col))));
            cell->updateRowAndCol(row, col);
            longest = std::max(longest, d);
        }
    return longest;
}

float TouchClearModeBoard::effectMoveV() {
    const int longest = moveCellsHome(rowDistance);
    touchclear::dropEmptyColumns(columns);
    return touchclear::settleSeconds(longest);
}

float TouchClearModeBoard::effectMoveH() {
    return touchclear::settleSeconds(moveCellsHome(colDistance));
}

bool TouchClearModeBoard::isRemovedAll() const {
    return touchclear::isRemovedAll(colours());
}

float TouchClearModeBoard::removeAllRemainCells() {
    std::vector<int> heights;
    int count = 0;
    const int last = static_cast<int>(columns.size()) - 1;
    for (int i = last; i >= 0; --i) {
        auto& column = columns[static_cast<std::size_t>(i)];
        for (std::size_t j = 0; j < column.size(); ++j) {
            CellSprite* cell = column[j];
            const float delay = touchclear::sweepDelay(last - i, static_cast<int>(j));
            eliminateEffect(cell->row, cell->col, cell->tag(), delay, false);
            // Swept cells wait on the board, its children, for their turn.
            cell->runAction(qe::Sequence::create(
                {qe::DelayTime::create(delay), qe::CallFunc::create([cell] { cell->discard(); })}));
            ++count;
        }
        heights.insert(heights.begin(), static_cast<int>(column.size()));
        column.clear();
    }
    columns.clear();
    g_nRemainCount = count;
    return touchclear::sweepSeconds(heights);
}
