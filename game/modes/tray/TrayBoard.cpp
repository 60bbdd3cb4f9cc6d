#include "modes/tray/TrayBoard.h"

#include "app/Globals.h"
#include "app/Layout.h"
#include "app/RemovalEffect.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Animation.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"

#include <string>

namespace {

constexpr float kFlashFrameSeconds = 0.1f;
constexpr int kFirstFlashFrame = 20;
constexpr int kLastFlashFrame = 24;

} // namespace

bool TrayBoard::initBoard(const Look& boardLook) {
    look = boardLook;
    if (!initWithFile(look.background)) return false;
    const qe::Size visible = qe::Director::instance().visibleSize();
    setPosition(visible.width / 2, getY(510));
    setScale(minRatio());
    const qe::Size content = contentSize();
    newSprite(look.frame, content.width / 2, content.height / 2, this, 0, RatioNone);
    cells.reserve(static_cast<std::size_t>(look.rows * look.cols));
    for (int row = 0; row < look.rows; ++row) {
        for (int col = 0; col < look.cols; ++col) {
            CellSprite* cell = CellSprite::create();
            if (!cell) return false;
            cells.push_back(cell);
            cell->updateRowAndCol(row, col);
            const qe::Size size = cell->contentSize();
            const Point origin = cellOrigin(row, col, size.width, size.height);
            cell->setPosition(origin.x, origin.y);
            addChild(cell);
        }
    }
    return true;
}

CellSprite* TrayBoard::cellAt(int row, int col) const {
    return cells[static_cast<std::size_t>(row * look.cols + col)];
}

void TrayBoard::readValues(std::span<int> out) const {
    for (std::size_t i = 0; i < cells.size(); ++i)
        out[i] = cells[i]->tag();
}

void TrayBoard::show(std::span<const int> values) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i]->tag() != values[i]) cells[i]->update(values[i]);
}

void TrayBoard::refresh() {
    std::vector<int> values(cells.size());
    readValues(values);
    tray::clearShadow(values);
    show(values);
}

bool TrayBoard::prepare(TrayPieceSprite* piece) {
    std::vector<int> values(cells.size());
    readValues(values);
    const bool shown = tray::castShadow(values, cellsUnder(piece));
    show(values);
    return shown;
}

bool TrayBoard::setQuarvos(TrayPieceSprite* piece) {
    for (const tray::ShadowCell& c : cellsUnder(piece)) {
        if (!c.boardCell) continue;
        CellSprite* cell = cells[static_cast<std::size_t>(*c.boardCell)];
        cell->update(c.colour);
        putEffect(cell);
    }
    return isEliminate();
}

nlohmann::json TrayBoard::cellsState() const {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < look.rows; ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int c = 0; c < look.cols; ++c) {
            const CellSprite* cell = cellAt(r, c);
            row.push_back(cell->marked ? -1 : cell->tag());
        }
        rows.push_back(row);
    }
    return rows;
}

void TrayBoard::putEffect(CellSprite* cell) {
    auto frame = [cell](int n) { return cell->prefix + std::to_string(n) + ".png"; };
    qe::Sprite* flash = qe::Sprite::create(frame(kFirstFlashFrame));
    flash->setPosition(cell->position() + look.flashOffset);
    addChild(flash);
    std::vector<std::string> frames;
    for (int n = kFirstFlashFrame; n <= kLastFlashFrame; ++n)
        frames.push_back(frame(n));
    flash->runAction(qe::Sequence::create(
        {qe::Animate::create(qe::Animation::create(frames, kFlashFrameSeconds)),
         qe::RemoveSelf::create()}));
}

bool TrayBoard::isEliminate() {
    const std::vector<tray::Clearing> plan = clearingPlan();
    for (const tray::Clearing& c : plan) {
        eliminateEffect(c.row, c.col, c.colour, c.delay);
        CellSprite* cell = cellAt(c.row, c.col);
        cell->runAction(
            qe::Sequence::create({qe::DelayTime::create(c.delay), qe::CallFunc::create([cell] {
                                      cell->update(0);
                                      g_nScore += tray::kPointsPerCell;
                                  })}));
    }
    qe::Audio::instance().playEffect("eliminate.mp3", false, 1, 0, 1);
    return !plan.empty();
}

void TrayBoard::eliminateEffect(int row, int col, int colour, float delay) {
    showRemovalEffect(this, {.picture = std::string(cells[0]->prefix) + ".png",
                             .centre = cellCentre(row, col),
                             .colour = colour,
                             .colours = 7,
                             .delay = delay,
                             .sound = "success.mp3",
                             .soundBeforeFadeIn = look.soundBeforeFadeIn});
}
