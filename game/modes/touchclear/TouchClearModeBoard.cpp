/*
 * Turns moves already decided by the rules into sprites, labels and sounds. The sprite columns
 * have the same shape as the colours handed to show, and playCleared takes a group off them with
 * the rules' own removeGroup, so a row and column found in the game's state pick out the same cell
 * here. Screen points enter through toBoard, and the sprites, labels and effects live in unscaled
 * board units. The sweep empties the columns at once while its cells stay on as children until
 * their delay runs out.
 */
#include "modes/touchclear/TouchClearModeBoard.h"

#include "app/CellSprite.h"
#include "app/Create.h"
#include "app/Layout.h"
#include "app/RemovalEffect.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"

#include <string>

namespace {

using touchclear::cellCentre;
using touchclear::CellRef;

// The flying score's hop on the spot (its times are the rules').
constexpr float kHopHeight = 50;
// Where it flies, in design units from the top-right corner of the screen (RatioMin-scaled).
constexpr float kTargetFromRight = 120, kTargetFromTop = 135;

qe::Vec2 vec(Point p) {
    return {p.x, p.y};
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
    // The frame is a child and takes on the board's scale, hence RatioNone; scaling it again would
    // make it too small or too large.
    newSprite("DragModeFrame", content.width * 0.5f, content.height * 0.5f, this, 0, RatioNone);
    return true;
}

CellSprite* TouchClearModeBoard::generateCell(int colour) {
    CellSprite* cell = CellSprite::create();
    if (cell) cell->update(colour);
    return cell;
}

// Clearing the list together with the discards keeps later lookups and moves from reaching a
// discarded sprite.
void TouchClearModeBoard::discardCells() {
    for (const auto& column : columns)
        for (CellSprite* cell : column)
            cell->discard();
    columns.clear();
}

// Works in two passes: all sprites are made first, and placed and added only once none has failed,
// so a missing picture puts no part of the field on the board.
bool TouchClearModeBoard::show(const touchclear::Columns& colours) {
    discardCells();
    for (const touchclear::Column& plan : colours) {
        auto& column = columns.emplace_back();
        for (int colour : plan) {
            CellSprite* cell = generateCell(colour);
            if (!cell) return false;
            column.push_back(cell);
        }
    }
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (std::size_t j = 0; j < columns[i].size(); ++j) {
            CellSprite* cell = columns[i][j];
            // cellOrigin takes the row first: j, the place within the column, is the row and i is
            // the column.
            cell->setPosition(
                vec(touchclear::cellOrigin(static_cast<int>(j), static_cast<int>(i))));
            addChild(cell);
        }
    return true;
}

// Undoes the board's placing: takes off the lower-left corner of its box, then divides by its
// scale. With the corner at (20, 100) and scale 0.5, the screen point (51, 131) becomes (62, 62).
qe::Vec2 TouchClearModeBoard::toBoard(qe::Vec2 screenPoint) const {
    const qe::Rect box = boundingBox();
    return (screenPoint - box.origin) / scale();
}

// The answer is the sprite's index, which is its home in the game's columns, even if the sprite is
// drawn elsewhere at the moment. Where moving cells overlap, the first match wins, going left to
// right and bottom to top.
std::optional<CellRef> TouchClearModeBoard::cellUnder(qe::Vec2 screenPoint) const {
    const qe::Vec2 p = toBoard(screenPoint);
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (std::size_t j = 0; j < columns[i].size(); ++j)
            if (columns[i][j]->boundingBox().containsPoint(p))
                return CellRef{static_cast<int>(j), static_cast<int>(i)};
    return std::nullopt;
}

void TouchClearModeBoard::eliminateEffect(const touchclear::Removal& removal) {
    showRemovalEffect(this, {.picture = "cellDragMode.png",
                             .centre = vec(cellCentre(removal.cell.row, removal.cell.col)),
                             .colour = removal.colour,
                             .colours = touchclear::kColours,
                             .delay = removal.delay,
                             .withLargeFlash = removal.largeFlash});
}

Point TouchClearModeBoard::pointsTarget() const {
    const qe::Size visible = qe::Director::instance().visibleSize();
    const float f = minRatio();
    // The offsets are scaled to screen units first and converted to board units after, because the
    // label that flies there is a child of the board. On a 640 by 960 screen with ratio 1 the
    // screen point is (520, 825).
    const qe::Vec2 target =
        toBoard({visible.width - kTargetFromRight * f, visible.height - kTargetFromTop * f});
    return {target.x, target.y};
}

void TouchClearModeBoard::playCleared(std::span<const touchclear::Removal> removals,
                                      const touchclear::Cleared& cleared) {
    // The sprites are picked out before anything is removed, since removal shifts the indices the
    // removals refer to.
    std::vector<CellSprite*> gone;
    std::vector<CellRef> group;
    for (const touchclear::Removal& removal : removals) {
        gone.push_back(columns[static_cast<std::size_t>(removal.cell.col)]
                              [static_cast<std::size_t>(removal.cell.row)]);
        group.push_back(removal.cell);
    }
    touchclear::removeGroup(columns, std::span<const CellRef>(group));
    // gone[i] belongs to removals[i]. The effect is attached to the board, not to the cell, so it
    // outlives the discard that follows.
    for (std::size_t i = 0; i < gone.size(); ++i) {
        eliminateEffect(removals[i]);
        gone[i]->discard();
    }

    const qe::Vec2 from = vec(cellCentre(cleared.tapped.row, cleared.tapped.col));
    qe::Label* label = newLabelTTF(std::to_string(cleared.points), "fonts/font.ttf", 20, from.x,
                                   from.y, this, 0, RatioNone);
    // Hop plus flight lasts as long as the delay onTap gives the Arrive move, so the score rises
    // as the label vanishes. Change one timing and the other must follow.
    label->runAction(qe::Sequence::create({
        qe::JumpBy::create(touchclear::kHopSeconds, {0, 0}, kHopHeight, 1),
        qe::MoveTo::create(cleared.flightSeconds, vec(cleared.pointsTo)),
        qe::RemoveSelf::create(),
    }));
    qe::Audio::instance().playEffect("break.mp3", false, 1, 0, 1);

    // The destinations are indices after the removal, so this loop has to come after removeGroup.
    for (const touchclear::CellMove& move : cleared.moves) {
        CellSprite* cell =
            columns[static_cast<std::size_t>(move.to.col)][static_cast<std::size_t>(move.to.row)];
        // The cell may still be travelling from an earlier tap; without the stop, two moves would
        // pull it to different homes. The new move starts from wherever it is now.
        cell->stopAllActions();
        cell->runAction(qe::MoveTo::create(move.seconds,
                                           vec(touchclear::cellOrigin(move.to.row, move.to.col))));
    }
}

void TouchClearModeBoard::playSweep(std::span<const touchclear::Removal> removals) {
    for (const touchclear::Removal& removal : removals) {
        CellSprite* cell = columns[static_cast<std::size_t>(removal.cell.col)]
                                  [static_cast<std::size_t>(removal.cell.row)];
        eliminateEffect(removal);
        // Swept cells wait on the board, its children, for their turn.
        cell->runAction(qe::Sequence::create({qe::DelayTime::create(removal.delay),
                                              qe::CallFunc::create([cell] { cell->discard(); })}));
    }
    // From here on cellUnder finds nothing, and a later discardCells cannot discard the waiting
    // cells a second time.
    columns.clear();
}
