/*
 * Shows a Classic game on screen and turns timer ticks into moves. A tick calls make, which
 * applies the move to the game and comes back into play with the effects; play then updates just
 * the parts those effects name, whereas show redraws everything for a resumed game. heldControl
 * and repeatInterval link the input to the timers: a spawn clears the held control, and each
 * step's result sets the pace of the next. The piece exists from init on but joins the board only
 * in start.
 */
#include "modes/classic/ClassicModeBoard.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Animation.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/ProgressBar.h"

#include <string>
#include <vector>

namespace {

// The timers are scheduled, stopped and looked up by these names, so each use must pass the same
// one.
constexpr const char* kTouchDrop = "autoTouchDrop";
constexpr const char* kControl = "controlTetmino";
constexpr const char* kOrbit = "updateOrbit";
constexpr float kOrbitSeconds = 1.0f / 60;
constexpr float kEffectFrameSeconds = 0.1f;
constexpr int kEffectFrames = 4;
// The row-clear effect's centre above a row's lower edge: the border and half a cell.
constexpr float kEffectRise = 30;
// The well frame stands this far (design units) below design row 950.
constexpr float kBelowRow950 = 79.5f;
constexpr std::size_t kOrbits = 4;

void sound(const char* effect) {
    qe::Audio::instance().playEffect(effect);
}

} // namespace

ClassicModeBoard* ClassicModeBoard::create() {
    auto* board = new ClassicModeBoard();
    return finishCreate(board, board->init());
}

bool ClassicModeBoard::init() {
    if (!initWithFile("bgClassicMode.png")) return false;
    const qe::Size visible = qe::Director::instance().visibleSize();
    const float s = minRatio();
    setPosition(visible.width * 0.5f, getY(950) - kBelowRow950 * s);
    setScale(s);
    setAnchorPoint({0.5f, 0});

    curTetminos = TetminosSprite::create();
    if (!curTetminos) return false;

    // Makes one cell for either layer, or gives null on failure. Index 23 is row 23 / 10 = 2 and
    // column 23 % 10 = 3, so the cell stands at (130, 90).
    auto newCell = [this](int i, int value) {
        CellSprite* cell = CellSprite::create();
        if (!cell) return cell;
        const Point o = classic::cellOrigin(i / classic::kWellCols, i % classic::kWellCols);
        cell->setPosition(o.x, o.y);
        cell->update(value);
        addChild(cell);
        return cell;
    };
    // Children are added from back to front: these background cells, the markers, the live cells,
    // and the falling piece later in start. No pointers are kept here because the background does
    // not change.
    for (int i = 0; i < classic::kWellCells; ++i) {
        if (!newCell(i, classic::kBackgroundValue)) return false;
    }
    for (std::size_t k = 0; k < kOrbits; ++k) {
        qe::Sprite* orbit = qe::Sprite::create("classic_orbit.png");
        orbit->setPosition(classic::kWellBorder, classic::kWellBorder);
        orbit->setVisible(false);
        orbit->setAnchorPoint({0, 0});
        addChild(orbit);
        // The piece gets pointers to the markers, but they are children of the board and so are
        // placed in board units.
        curTetminos->orbits[k] = orbit;
    }
    for (int i = 0; i < classic::kWellCells; ++i) {
        // Live cells begin with 0, which is also what the zeroed shown array says, so the first
        // showWell compares against the truth.
        CellSprite* cell = newCell(i, 0);
        if (!cell) return false;
        cells[static_cast<std::size_t>(i)] = cell;
    }
    return true;
}

void ClassicModeBoard::showWell(const classic::WellGrid& values) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (shown[i] != values[i]) {
            // Has to change together with the cell; otherwise a later change would be taken for no
            // change and not drawn.
            shown[i] = values[i];
            cells[i]->update(values[i]);
        }
}

void ClassicModeBoard::start() {
    addChild(curTetminos.get());
    curTetminos->schedule([piece = curTetminos.get()](float dt) { piece->updateOrbit(dt); },
                          kOrbitSeconds, kOrbit);
}

void ClassicModeBoard::show(const classic::State& state) {
    showWell(state.well);
    showPreviews(state);
    speedLabel->setString(std::to_string(state.level));
    speedBar->setPercentage(state.barPercent);
    // Before the first spawn there is no piece to draw, and start is left for the end of the
    // opening.
    if (state.spawns == 0) return;
    const classic::FallingPiece& piece = state.piece;
    curTetminos->show(piece.shown);
    curTetminos->changeOrbit(piece.shapeType, piece.col, piece.row);
    start();
}

void ClassicModeBoard::showPreviews(const classic::State& state) {
    for (std::size_t i = 0; i < previews.size(); ++i) {
        previews[i]->show(state.previews[i].grid);
        previews[i]->setCenterPos(kPreviewCentres[i]);
    }
}

// The state is the one after the move. One move can carry several effects, and they are played in
// a fixed order: the glide, the landing, then the new piece.
void ClassicModeBoard::play(const classic::State& state, const classic::Effects& effects) {
    const classic::FallingPiece& piece = state.piece;
    if (effects.moved) {
        curTetminos->show(piece.shown);
        curTetminos->move(piece.col, piece.row);
    }
    if (effects.landed) {
        // The well takes over the landed blocks before the falling piece is cleared, so they do
        // not vanish in between.
        showWell(state.well);
        curTetminos->clear();
        for (const classic::ClearedRow& cleared : effects.clearedRows) {
            rowEffect(cleared.row);
            if (!cleared.levelUp) continue;
            sound("success.mp3");
            // This is the level after the whole move, so with several cleared rows the label shows
            // the final level at once.
            speedLabel->setString(std::to_string(state.level));
        }
        if (!effects.clearedRows.empty()) speedBar->setPercentage(state.barPercent);
        // Played on every landing, with or without cleared rows.
        sound("eliminate.mp3");
    }
    if (effects.spawned) {
        curTetminos->show(piece.shown);
        curTetminos->changeOrbit(piece.shapeType, piece.col, piece.row);
        curTetminos->move(piece.col, piece.row);
    }
    if (effects.previewsShown) showPreviews(state);
    if (effects.spawned) {
        // A new piece does not inherit the hold that brought the last one down: the touch drop
        // stops and heldControl is emptied, so a repeat timer still running only waits for the
        // next control.
        unschedule(kTouchDrop);
        // At the end the board stops for good: the outgoing scene still runs during the fade,
        // and a held control or finger must not land the piece that did not fit.
        if (effects.over) unscheduleControl();
        heldControl = classic::ControlNone;
    }
}

void ClassicModeBoard::autoTouchDrop(float /*dt*/) {
    // Set before the move, because a landing that spawns a piece resets heldControl inside make;
    // set afterwards, it would hold the new piece too.
    heldControl = classic::ControlDown;
    make(classic::Down{});
}

void ClassicModeBoard::rowEffect(int row) {
    sound("break.mp3");
    std::vector<std::string> frames;
    for (int n = 0; n < kEffectFrames; ++n)
        frames.push_back("classic_effect" + std::to_string(n) + ".png");
    // Row 5 gives 5 * 40 + 30 = 230, the middle of that row.
    qe::Sprite* effect =
        newSprite("classic_effect0", contentSize().width * 0.5f,
                  static_cast<float>(row) * classic::kCellPitch + kEffectRise, this, 0, RatioNone);
    // The sprite removes itself after four pictures, 0.4 s, so no pointer to it is kept.
    effect->runAction(qe::Sequence::create(
        {qe::Animate::create(qe::Animation::create(frames, kEffectFrameSeconds)),
         qe::RemoveSelf::create()}));
}

void ClassicModeBoard::controlTetmino(float /*dt*/) {
    switch (heldControl) {
    case classic::ControlLeft:
        controlStep(classic::Left{});
        break;
    case classic::ControlRight:
        controlStep(classic::Right{});
        break;
    case classic::ControlDown:
    case classic::ControlDown2:
        // Down leaves the current interval as it is, while the sideways and rotate steps choose it
        // anew each time.
        make(classic::Down{});
        break;
    case classic::ControlRotate:
        controlStep(classic::Rotate{});
        break;
    default:
        // With nothing held the timer keeps ticking at the short interval, so a newly held control
        // is picked up quickly.
        changeTimePrepare(classic::kRepeatRetry);
        break;
    }
}

void ClassicModeBoard::controlStep(const classic::Move& move) {
    changeTimePrepare(make(move).moved ? classic::kRepeatStep : classic::kRepeatRetry);
}

void ClassicModeBoard::changeTimePrepare(float interval) {
    // An unchanged interval leaves the running timer alone, so its wait is not started over. The
    // exact comparison works because the callers here pass the same constants.
    if (repeatInterval == interval) return;
    repeatInterval = interval;
    unschedule(kControl);
    schedule([this](float dt) { controlTetmino(dt); }, interval, kControl);
}

void ClassicModeBoard::scheduleTouchDrop() {
    schedule([this](float dt) { autoTouchDrop(dt); }, classic::kTouchDropStep, kTouchDrop);
}

void ClassicModeBoard::unscheduleTouchDrop() {
    unschedule(kTouchDrop);
}

bool ClassicModeBoard::isTouchDropScheduled() const {
    return isScheduled(kTouchDrop);
}

void ClassicModeBoard::unscheduleControl() {
    unschedule(kControl);
}

bool ClassicModeBoard::isControlScheduled() const {
    return isScheduled(kControl);
}
