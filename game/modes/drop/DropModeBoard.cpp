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
    line->generate();
    addChild(line);
    pitch = line->pitch;
    return true;
}

drop::Columns DropModeBoard::values() const {
    drop::Columns v;
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (const CellSprite* cell : columns[i])
            v[i].push_back({cell->tag(), cell->marked});
    return v;
}

drop::Heights DropModeBoard::heights() const {
    return drop::heightsOf(columns);
}

qe::Vec2 DropModeBoard::cellPosition(int row, int col) const {
    return {static_cast<float>(col * pitch + drop::kBorder),
            static_cast<float>(row * pitch + drop::kBorder)};
}

qe::Vec2 DropModeBoard::cellCentre(int row, int col) const {
    return {static_cast<float>(col * pitch + drop::kCentreOffset),
            static_cast<float>(row * pitch + drop::kCentreOffset)};
}

void DropModeBoard::onLeft() {
    line->onLeft();
}

void DropModeBoard::onRight() {
    line->onRight();
}

float DropModeBoard::onDown() {
    const drop::Heights before = heights();
    // Read now: the line is regenerated as the last cells land, maybe before they take theirs.
    const drop::Line colours = line->values;
    int longest = 0;
    for (int i = 0; i < drop::kColumns; ++i) {
        const int row = before[static_cast<std::size_t>(i)];
        const int rows = line->onDown(row, i);
        longest = std::max(longest, rows);
        CellSprite* cell = CellSprite::create();
        cell->setPosition(cellPosition(row, i));
        cell->updateRowAndCol(row, i);
        addChild(cell);
        columns[static_cast<std::size_t>(i)].push_back(cell);
        const int colour = colours[static_cast<std::size_t>(i)];
        cell->runAction(qe::Sequence::create(
            {qe::DelayTime::create(static_cast<float>(rows) * drop::kSecondsPerRow),
             qe::CallFunc::create([cell, colour] { cell->update(colour); })}));
    }
    line->runAction(qe::Sequence::create(
        {qe::DelayTime::create(static_cast<float>(longest) * drop::kSecondsPerRow),
         qe::CallFunc::create([this] { line->generate(); })}));
    return drop::dropSeconds(before);
}

bool DropModeBoard::isEliminate() {
    drop::Columns v = values();
    const std::vector<drop::Group> groups = drop::markGroups(v);
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (std::size_t j = 0; j < columns[i].size(); ++j)
            columns[i][j]->marked = v[i][j].marked;
    for (const drop::Group& g : groups) {
        g_nScore += g.points();
        showPoints(columns[static_cast<std::size_t>(g.col)][static_cast<std::size_t>(g.row)],
                   g.points());
    }
    playEffect("eliminate.mp3");
    if (groups.empty()) return false;
    for (int i = 0; i < drop::kColumns; ++i) {
        std::vector<CellSprite*>& column = columns[static_cast<std::size_t>(i)];
        for (auto it = column.end(); it != column.begin();) {
            CellSprite* cell = *--it;
            if (!cell->marked) continue;
            it = column.erase(it);
            eliminateEffect(cell->row, i, cell->tag(), 0);
            cell->discard();
        }
    }
    playEffect("break.mp3");
    return true;
}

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

float DropModeBoard::effectMoveV() {
    int longest = 0;
    for (int i = 0; i < drop::kColumns; ++i) {
        const std::vector<CellSprite*>& column = columns[static_cast<std::size_t>(i)];
        for (int j = 0; j < static_cast<int>(column.size()); ++j) {
            CellSprite* cell = column[static_cast<std::size_t>(j)];
            const int rows = cell->row - j;
            if (rows == 0) continue;
            cell->stopAllActions();
            cell->runAction(qe::MoveTo::create(static_cast<float>(rows) * drop::kSecondsPerRow,
                                               cellPosition(j, i)));
            cell->updateRowAndCol(j, i);
            longest = std::max(longest, rows);
        }
    }
    return drop::gravitySeconds(longest);
}

float DropModeBoard::effectMoveH() {
    const std::optional<drop::Topple> topple = drop::nextTopple(heights());
    if (!topple) return 0;
    CellSprite* cell = columns[static_cast<std::size_t>(topple->from)].back();
    drop::applyTopple(columns, *topple);
    const int row = static_cast<int>(columns[static_cast<std::size_t>(topple->to)].size()) - 1;
    cell->updateRowAndCol(row, topple->to);
    cell->runAction(qe::Sequence::create(
        {qe::JumpTo::create(kHopSeconds, {cellPosition(row, topple->to).x, cell->positionY()},
                            static_cast<float>(pitch / 2), 1),
         qe::MoveTo::create(topple->slideSeconds(), cellPosition(row, topple->to))}));
    return topple->seconds();
}

bool DropModeBoard::isGameOver() const {
    return drop::isGameOver(heights());
}

nlohmann::json DropModeBoard::columnsState() const {
    nlohmann::json out = nlohmann::json::array();
    for (const std::vector<CellSprite*>& column : columns) {
        nlohmann::json values = nlohmann::json::array();
        for (const CellSprite* cell : column)
            values.push_back(cell->tag());
        out.push_back(values);
    }
    return out;
}
