/*
 * Shows the Drop game's columns as sprites and animates the effects of each move on them. The
 * lists in columns change at once, while actions bring the pictures to their new places
 * afterwards, so a cell's index is where it will come to rest and not where it is drawn. Effects
 * must be played in the order the game made them, since their rows refer to the columns as the
 * previous effects left them.
 */
#include "modes/drop/DropModeBoard.h"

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
#include <string>

namespace {

constexpr int kDesignY = 575;
constexpr const char* kFont = "fonts/font.ttf";
// The points label: from 30 units right of and above its cell's corner it hops once, then flies
// to the score board's score (design height 110 from the top) at a fixed speed.
constexpr float kPointsOffset = 30;
constexpr float kPointsHopSeconds = 0.5f;
constexpr float kPointsHopHeight = 50;
constexpr float kPointsSpeed = 800; // board units a second
constexpr float kScoreBelowTop = 110;
constexpr int kPointsZ = 1;
// A toppling cell first hops onto the neighbour column, half a pitch high.
constexpr float kHopSeconds = 0.03f;

void playEffect(const char* file) {
    qe::Audio::instance().playEffect(file, false, 1, 0, 1);
}

} // namespace

DropModeBoard* DropModeBoard::create() {
    auto* board = new DropModeBoard();
    return finishCreate(board, board->init());
}

bool DropModeBoard::init() {
    if (!initWithFile("bgDropMode.png")) return false;
    setPosition(qe::Director::instance().visibleSize().width * 0.5f, getY(kDesignY));
    setScale(minRatio());
    const qe::Size content = contentSize();
    newSprite("DropModeFrame", content.width / 2, content.height / 2, this, 0, RatioNone);
    line = LineSprite::create();
    if (!line) return false;
    addChild(line);
    // Taken from the line so that its cells and the board's share one grid; cell positions are
    // wrong before this is set.
    pitch = line->pitch;
    return true;
}

qe::Vec2 DropModeBoard::cellPosition(int row, int col) const {
    return {static_cast<float>(col * pitch + drop::kBorder),
            static_cast<float>(row * pitch + drop::kBorder)};
}

qe::Vec2 DropModeBoard::cellCentre(int row, int col) const {
    return {static_cast<float>(col * pitch + drop::kCentreOffset),
            static_cast<float>(row * pitch + drop::kCentreOffset)};
}

// The reference points into the column's vector and goes stale when cells are added to or erased
// from it. Row and column are not range checked.
CellSprite*& DropModeBoard::cellAt(int row, int col) {
    return columns[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

void DropModeBoard::showColumns(const drop::Columns& cells) {
    for (std::size_t col = 0; col < columns.size(); ++col) {
        for (CellSprite* cell : columns[col])
            cell->discard();
        columns[col].clear();
        for (const drop::Cell& c : cells[col]) {
            CellSprite* cell = CellSprite::create();
            cell->update(c.colour);
            // The list's size before the push is the new cell's row, so the first cell of a column
            // goes to row 0.
            cell->setPosition(
                cellPosition(static_cast<int>(columns[col].size()), static_cast<int>(col)));
            addChild(cell);
            columns[col].push_back(cell);
        }
    }
}

// Each cell is appended, so landing.row must equal the column's height at that moment; otherwise
// showColour would later look up the wrong cell by that row.
void DropModeBoard::playDrop(std::span<const drop::Landing> landings) {
    for (const drop::Landing& landing : landings) {
        line->onDown(landing.col, landing.rows);
        CellSprite* cell = CellSprite::create();
        cell->setPosition(cellPosition(landing.row, landing.col));
        addChild(cell);
        columns[static_cast<std::size_t>(landing.col)].push_back(cell);
    }
}

void DropModeBoard::showColour(int row, int col, int colour) {
    cellAt(row, col)->update(colour);
}

// Points come first because a group's top cell is looked up by its row before a topple or removal
// shifts the lists. The falls come last, as their rows count in the columns after the removals.
void DropModeBoard::playPass(const drop::Effects& effects) {
    for (const drop::Group& g : effects.groups)
        showPoints(cellAt(g.row, g.col), g.points());
    playEffect("eliminate.mp3");
    if (effects.topple) {
        const drop::Topple& topple = *effects.topple;
        // The sprite is fetched before applyTopple moves it to the other column, whose new top row
        // is then its goal. It hops across at its present height and slides down from there.
        CellSprite* cell = columns[static_cast<std::size_t>(topple.from)].back();
        drop::applyTopple(columns, topple);
        const int row = static_cast<int>(columns[static_cast<std::size_t>(topple.to)].size()) - 1;
        cell->runAction(qe::Sequence::create(
            {qe::JumpTo::create(kHopSeconds, {cellPosition(row, topple.to).x, cell->positionY()},
                                static_cast<float>(pitch / 2), 1),
             qe::MoveTo::create(topple.slideSeconds(), cellPosition(row, topple.to))}));
    }
    if (effects.removals.empty()) return;
    // Each erase lowers the index of the cells above it, so a row here counts in the column as
    // earlier removals left it. With rows 2 and 4 to go, taking 4 first keeps both numbers right.
    for (const drop::Removal& removal : effects.removals) {
        std::vector<CellSprite*>& column = columns[static_cast<std::size_t>(removal.col)];
        CellSprite* cell = column[static_cast<std::size_t>(removal.row)];
        column.erase(column.begin() + removal.row);
        eliminateEffect(removal.row, removal.col, removal.colour, 0);
        cell->discard();
    }
    playEffect("break.mp3");
    for (const drop::Fall& fall : effects.falls) {
        CellSprite* cell = cellAt(fall.row, fall.col);
        // An earlier hop or fall may still be running and would pull the cell towards an old
        // place.
        cell->stopAllActions();
        cell->runAction(qe::MoveTo::create(static_cast<float>(fall.rows) * drop::kSecondsPerRow,
                                           cellPosition(fall.row, fall.col)));
    }
}

// Reads only the position of t, so playPass may discard that cell right afterwards. The label is a
// child of the board, so the score's screen place is converted to board units. The hop ends where
// it began, so the flight is measured from there: 400 units take 0.5 s.
void DropModeBoard::showPoints(const CellSprite* t, int points) {
    const qe::Size visible = qe::Director::instance().visibleSize();
    const qe::Vec2 from = t->position() + qe::Vec2(kPointsOffset, kPointsOffset);
    qe::Label* label =
        newLabelTTF(std::to_string(points), kFont, 20, from.x, from.y, this, kPointsZ, RatioNone);
    const qe::Vec2 score =
        convertToNodeSpace({visible.width / 2, visible.height - kScoreBelowTop * minRatio()});
    label->runAction(
        qe::Sequence::create({qe::JumpBy::create(kPointsHopSeconds, {0, 0}, kPointsHopHeight, 1),
                              qe::MoveTo::create(from.distance(score) / kPointsSpeed, score),
                              qe::RemoveSelf::create()}));
}

void DropModeBoard::eliminateEffect(int row, int col, int colour, float delay) {
    showRemovalEffect(this, {.picture = "cellDragMode.png",
                             .centre = cellCentre(row, col),
                             .colour = colour,
                             .colours = drop::kColours,
                             .delay = delay});
}
