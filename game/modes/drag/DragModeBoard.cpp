#include "modes/drag/DragModeBoard.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Animation.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/ParticleSystem.h"

#include <cstdio>

namespace {

// The effects' fixed offsets for 60 x 60 cell pictures: half a cell to a flash's centre, and a
// cell's centre from the board origin (border 4 + half a cell).
constexpr float kHalfCell = 30;
constexpr float kCentreOffset = 34;
constexpr float kFlashFrameSeconds = 0.1f;
constexpr int kFirstFlashFrame = 20;
constexpr int kLastFlashFrame = 24;
constexpr float kParticleSeconds = 5;

} // namespace

DragModeBoard* DragModeBoard::create() {
    auto* board = new DragModeBoard();
    return finishCreate(board, board->init());
}

DragModeBoard::~DragModeBoard() {
    for (CellSprite* cell : cells)
        if (cell) cell->release();
}

bool DragModeBoard::init() {
    if (!initWithFile("bgDragMode.png")) return false;
    const qe::Size visible = qe::Director::instance().visibleSize();
    setPosition(visible.width / 2, getY(510));
    setScale(minRatio());
    const qe::Size content = contentSize();
    newSprite("DragModeFrame", content.width / 2, content.height / 2, this, 0, RatioNone);
    for (int i = 0; i < drag::kBoardCells; ++i) {
        CellSprite* cell = CellSprite::create();
        if (!cell) return false;
        cells[static_cast<std::size_t>(i)] = cell;
        const qe::Size size = cell->contentSize();
        const drag::Point origin = drag::boardCellOrigin(i / drag::kBoardSide, i % drag::kBoardSide,
                                                         size.width, size.height);
        cell->setPosition(origin.x, origin.y);
        addChild(cell);
    }
    cellSize = static_cast<int>(cells[0]->contentSize().width + drag::kCellGap);
    return true;
}

drag::BoardGrid DragModeBoard::values() const {
    drag::BoardGrid v{};
    for (std::size_t i = 0; i < cells.size(); ++i)
        v[i] = cells[i]->tag();
    return v;
}

void DragModeBoard::show(const drag::BoardGrid& v) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i]->tag() != v[i]) cells[i]->update(v[i]);
}

void DragModeBoard::refresh() {
    drag::BoardGrid v = values();
    drag::clearShadow(v);
    show(v);
}

CellSprite* DragModeBoard::getCellWithPos(qe::Vec2 point) const {
    const qe::Size size = cells[0]->contentSize();
    const std::optional<int> index = drag::boardCellAt({point.x, point.y}, size.width, size.height);
    if (!index) return nullptr;
    CellSprite* cell = cells[static_cast<std::size_t>(*index)];
    return cell->marked ? nullptr : cell;
}

std::vector<drag::ShadowCell> DragModeBoard::cellsUnder(const TrayPieceSprite* piece) const {
    const qe::Rect box = boundingBox();
    const qe::Size size = cells[0]->contentSize();
    std::vector<drag::ShadowCell> under =
        drag::cellsUnderPiece(piece->grid, {piece->positionX(), piece->positionY()},
                              {box.minX(), box.minY()}, scale(), size.width, size.height);
    for (drag::ShadowCell& c : under)
        if (c.boardCell && cells[static_cast<std::size_t>(*c.boardCell)]->marked)
            c.boardCell.reset();
    return under;
}

bool DragModeBoard::prepare(TrayPieceSprite* piece) {
    drag::BoardGrid v = values();
    const bool shown = drag::castShadow(v, cellsUnder(piece));
    show(v);
    return shown;
}

bool DragModeBoard::setQuarvos(TrayPieceSprite* piece) {
    for (const drag::ShadowCell& c : cellsUnder(piece)) {
        if (!c.boardCell) continue;
        CellSprite* cell = cells[static_cast<std::size_t>(*c.boardCell)];
        cell->update(c.colour);
        putEffect(cell);
    }
    return isEliminate();
}

bool DragModeBoard::isPutWithQuarvos(TrayPieceSprite* piece) {
    return drag::isPutWithQuarvos(values(), piece->grid);
}

nlohmann::json DragModeBoard::cellsState() const {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < drag::kBoardSide; ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int c = 0; c < drag::kBoardSide; ++c)
            row.push_back(cells[static_cast<std::size_t>(drag::boardIndex(r, c))]->tag());
        rows.push_back(row);
    }
    return rows;
}

void DragModeBoard::putEffect(CellSprite* cell) {
    std::snprintf(tmpStr, sizeof tmpStr, "cellDragMode%d.png", kFirstFlashFrame);
    qe::Sprite* flash = qe::Sprite::create(tmpStr);
    flash->setPosition(cell->position() + qe::Vec2(kHalfCell, kHalfCell));
    addChild(flash);
    std::vector<std::string> frames;
    for (int n = kFirstFlashFrame; n <= kLastFlashFrame; ++n) {
        std::snprintf(tmpStr, sizeof tmpStr, "cellDragMode%d.png", n);
        frames.emplace_back(tmpStr);
    }
    flash->runAction(qe::Sequence::create(
        {qe::Animate::create(qe::Animation::create(frames, kFlashFrameSeconds)),
         qe::RemoveSelf::create()}));
}

bool DragModeBoard::isEliminate() {
    const std::vector<drag::Clearing> plan = drag::clearingPlan(values());
    for (const drag::Clearing& c : plan) {
        eliminateEffect(c.row, c.col, c.colour, c.delay);
        CellSprite* cell = cells[static_cast<std::size_t>(drag::boardIndex(c.row, c.col))];
        cell->runAction(
            qe::Sequence::create({qe::DelayTime::create(c.delay), qe::CallFunc::create([cell] {
                                      cell->update(0);
                                      g_nScore += drag::kPointsPerCell;
                                  })}));
    }
    qe::Audio::instance().playEffect("eliminate.mp3", false, 1, 0, 1);
    return !plan.empty();
}

qe::Vec2 DragModeBoard::cellCentre(int row, int col) const {
    return {static_cast<float>(cellSize * col) + kCentreOffset,
            static_cast<float>(cellSize * row) + kCentreOffset};
}

void DragModeBoard::eliminateEffect(int row, int col, int colour, float delay) {
    constexpr float kFadeIn = 0.01f, kShown = 0.25f, kFadeOut = 0.25f, kGrow = 0.5f;
    const qe::Vec2 centre = cellCentre(row, col);

    qe::Sprite* large = qe::Sprite::create("cellDragMode.png");
    large->setPosition(centre);
    large->setScale(0.375f);
    large->setOpacity(0);
    addChild(large);
    large->runAction(qe::Sequence::create(
        {qe::DelayTime::create(delay), qe::FadeTo::create(kFadeIn, 255),
         qe::CallFunc::create([] { qe::Audio::instance().playEffect("success.mp3"); }),
         qe::DelayTime::create(kShown), qe::FadeTo::create(kFadeOut, 0)}));
    large->runAction(
        qe::Sequence::create({qe::DelayTime::create(delay + kFadeIn), qe::ScaleTo::create(kGrow, 1),
                              qe::RemoveSelf::create()}));

    qe::Sprite* small = qe::Sprite::create("cellDragMode.png");
    small->setPosition(centre);
    small->setScale(0.09375f);
    small->setOpacity(0);
    addChild(small);
    small->runAction(
        qe::Sequence::create({qe::DelayTime::create(delay), qe::FadeTo::create(kFadeIn, 255),
                              qe::DelayTime::create(kShown), qe::FadeTo::create(kFadeOut, 0)}));
    small->runAction(qe::Sequence::create(
        {qe::DelayTime::create(delay + kFadeIn),
         qe::CallFunc::create([this, row, col, colour] { showParticle(row, col, colour); }),
         qe::ScaleTo::create(kGrow, 0.375f), qe::RemoveSelf::create()}));
}

void DragModeBoard::showParticle(int row, int col, int colour) {
    if (colour < 1 || colour > 7) return;
    std::snprintf(tmpStr, sizeof tmpStr, "pub%d.plist", colour);
    qe::ParticleSystem* particles = showParticles(tmpStr, this, cellCentre(row, col), 0, RatioNone);
    particles->runAction(
        qe::Sequence::create({qe::DelayTime::create(kParticleSeconds), qe::RemoveSelf::create()}));
}
