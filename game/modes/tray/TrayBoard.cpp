#include "modes/tray/TrayBoard.h"

#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Animation.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/ParticleSystem.h"

#include <cstdio>
#include <string>

namespace {

constexpr float kFlashFrameSeconds = 0.1f;
constexpr int kFirstFlashFrame = 20;
constexpr int kLastFlashFrame = 24;
constexpr float kParticleSeconds = 5;

} // namespace

TrayBoard::~TrayBoard() {
    for (CellSprite* cell : cells)
        cell->release();
}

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
            const tray::Point origin = cellOrigin(row, col, size.width, size.height);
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
    std::snprintf(tmpStr, sizeof tmpStr, "%s%d.png", cell->prefix, kFirstFlashFrame);
    qe::Sprite* flash = qe::Sprite::create(tmpStr);
    flash->setPosition(cell->position() + look.flashOffset);
    addChild(flash);
    std::vector<std::string> frames;
    for (int n = kFirstFlashFrame; n <= kLastFlashFrame; ++n) {
        std::snprintf(tmpStr, sizeof tmpStr, "%s%d.png", cell->prefix, n);
        frames.emplace_back(tmpStr);
    }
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
    constexpr float kFadeIn = 0.01f, kShown = 0.25f, kFadeOut = 0.25f, kGrow = 0.5f;
    const qe::Vec2 centre = cellCentre(row, col);
    std::snprintf(tmpStr, sizeof tmpStr, "%s.png", cells[0]->prefix);
    const std::string picture = tmpStr;

    qe::Sprite* large = qe::Sprite::create(picture);
    large->setPosition(centre);
    large->setScale(0.375f);
    large->setOpacity(0);
    addChild(large);
    qe::FiniteTimeAction* sound =
        qe::CallFunc::create([] { qe::Audio::instance().playEffect("success.mp3"); });
    qe::FiniteTimeAction* fadeIn = qe::FadeTo::create(kFadeIn, 255);
    large->runAction(
        qe::Sequence::create({qe::DelayTime::create(delay), look.soundBeforeFadeIn ? sound : fadeIn,
                              look.soundBeforeFadeIn ? fadeIn : sound,
                              qe::DelayTime::create(kShown), qe::FadeTo::create(kFadeOut, 0)}));
    large->runAction(
        qe::Sequence::create({qe::DelayTime::create(delay + kFadeIn), qe::ScaleTo::create(kGrow, 1),
                              qe::RemoveSelf::create()}));

    qe::Sprite* small = qe::Sprite::create(picture);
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

void TrayBoard::showParticle(int row, int col, int colour) {
    if (colour < 1 || colour > 7) return;
    std::snprintf(tmpStr, sizeof tmpStr, "pub%d.plist", colour);
    qe::ParticleSystem* particles = showParticles(tmpStr, this, cellCentre(row, col), 0, RatioNone);
    particles->runAction(
        qe::Sequence::create({qe::DelayTime::create(kParticleSeconds), qe::RemoveSelf::create()}));
}
