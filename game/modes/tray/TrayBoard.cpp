/*
 * Draws a game's board values on a grid of cell sprites and runs the short effects of a placement
 * over them. `initBoard` has to succeed first: it fills `cells` and `shown`, which the other
 * methods index without checks, and keeps the look the effects read later. It asks the mode's
 * subclass for the geometry through virtual calls.
 */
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

constexpr int kFirstFlashFrame = 20;

} // namespace

bool TrayBoard::initBoard(const Look& boardLook) {
    look = boardLook;
    if (!initWithFile(look.background)) return false;
    const qe::Size visible = qe::Director::instance().visibleSize();
    setPosition(visible.width / 2, getY(510));
    setScale(minRatio());
    const qe::Size content = contentSize();
    // Children inherit the board's scale, so the frame takes no ratio of its own; one here would
    // scale it twice.
    newSprite(look.frame, content.width / 2, content.height / 2, this, 0, RatioNone);
    cells.reserve(static_cast<std::size_t>(look.rows * look.cols));
    // Row by row, so that a cell's place in `cells` is row * cols + col: with 8 columns, row 2,
    // col 3 is 19.
    for (int row = 0; row < look.rows; ++row) {
        for (int col = 0; col < look.cols; ++col) {
            CellSprite* cell = CellSprite::create();
            if (!cell) return false;
            cells.push_back(cell);
            const qe::Size size = cell->contentSize();
            const Point origin = cellOrigin(row, col, size.width, size.height);
            cell->setPosition(origin.x, origin.y);
            addChild(cell);
        }
    }
    // New cells count as showing 0, so the first show updates just the cells with another value.
    shown.assign(cells.size(), 0);
    return true;
}

// `values` needs an entry for each cell, as the loop runs over the cells and not over the span.
void TrayBoard::show(std::span<const int> values) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (shown[i] != values[i]) {
            shown[i] = values[i];
            cells[i]->update(values[i]);
        }
}

void TrayBoard::playPlacement(std::span<const int> placed,
                              std::span<const tray::Clearing> clearings) {
    for (int index : placed)
        putEffect(cells[static_cast<std::size_t>(index)]);
    for (const tray::Clearing& c : clearings)
        eliminateEffect(c.row, c.col, c.colour, c.delay);
    // Sounds once per placement, whether or not a line was cleared.
    qe::Audio::instance().playEffect("eliminate.mp3", false, 1, 0, 1);
}

void TrayBoard::putEffect(CellSprite* cell) {
    auto frame = [cell](int n) { return cell->prefix + std::to_string(n) + ".png"; };
    qe::Sprite* flash = qe::Sprite::create(frame(kFirstFlashFrame));
    // The flash is a child of the board, not of the cell, so its place is worked out in board
    // units.
    flash->setPosition(cell->position() + look.flashOffset);
    addChild(flash);
    std::vector<std::string> frames;
    for (int n = kFirstFlashFrame; n < kFirstFlashFrame + tray::kPlacingFlashFrames; ++n)
        frames.push_back(frame(n));
    flash->runAction(qe::Sequence::create(
        {qe::Animate::create(qe::Animation::create(frames, tray::kPlacingFlashFrameSeconds)),
         qe::RemoveSelf::create()}));
}

void TrayBoard::eliminateEffect(int row, int col, int colour, float delay) {
    // The first cell's picture family stands for the whole board. The delay is passed on, so
    // clearings started together play one after another as their delays differ.
    showRemovalEffect(this, {.picture = std::string(cells[0]->prefix) + ".png",
                             .centre = cellCentre(row, col),
                             .colour = colour,
                             .colours = 7,
                             .delay = delay,
                             .sound = "success.mp3",
                             .soundBeforeFadeIn = look.soundBeforeFadeIn});
}
