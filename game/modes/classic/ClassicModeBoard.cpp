#include "modes/classic/ClassicModeBoard.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Animation.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/ProgressBar.h"
#include "flow/GameScreens.h"
#include "flow/ResultScene.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kAutoDrop = "autoDrop";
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

void play(const char* effect) {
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

    auto newCell = [this](int i, int value) {
        CellSprite* cell = CellSprite::create();
        if (!cell) return cell;
        const Point o = classic::cellOrigin(i / classic::kWellCols, i % classic::kWellCols);
        cell->setPosition(o.x, o.y);
        cell->update(value);
        addChild(cell);
        return cell;
    };
    for (int i = 0; i < classic::kWellCells; ++i) {
        if (!newCell(i, classic::kBackgroundValue)) return false;
    }
    for (std::size_t k = 0; k < kOrbits; ++k) {
        qe::Sprite* orbit = qe::Sprite::create("classic_orbit.png");
        orbit->setPosition(classic::kWellBorder, classic::kWellBorder);
        orbit->setVisible(false);
        orbit->setAnchorPoint({0, 0});
        addChild(orbit);
        curTetminos->orbits[k] = orbit;
    }
    for (int i = 0; i < classic::kWellCells; ++i) {
        CellSprite* cell = newCell(i, 0);
        if (!cell) return false;
        cells[static_cast<std::size_t>(i)] = cell;
    }
    return true;
}

bool ClassicModeBoard::running() const {
    return pauseMenu && pauseMenu->isEnabled();
}

classic::WellGrid ClassicModeBoard::values() const {
    classic::WellGrid v{};
    for (std::size_t i = 0; i < cells.size(); ++i)
        v[i] = cells[i]->tag();
    return v;
}

void ClassicModeBoard::show(const classic::WellGrid& v) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i]->tag() != v[i]) cells[i]->update(v[i]);
}

void ClassicModeBoard::start() {
    pauseMenu->setEnabled(true);
    nextTetminos();
    addChild(curTetminos.get());
    curTetminos->schedule([piece = curTetminos.get()](float dt) { piece->updateOrbit(dt); },
                          kOrbitSeconds, kOrbit);
    dropInterval = classic::startDropInterval(g_nLevel);
    scheduleAutoDrop();
}

void ClassicModeBoard::scheduleAutoDrop() {
    schedule([this](float dt) { autoDrop(dt); }, dropInterval, kAutoDrop);
}

void ClassicModeBoard::nextTetminos() {
    ++spawns;
    curTetminos->generate(previews[0]);
    curTetminos->changeOrbit();
    curTetminos->move();
    previews[0]->generate(previews[1]);
    previews[1]->generate(previews[2]);
    previews[2]->generate();
    for (std::size_t i = 0; i < previews.size(); ++i)
        previews[i]->setCenterPos(kPreviewCentres[i]);
    unschedule(kAutoDrop);
    unschedule(kTouchDrop);
    if (isPossible())
        scheduleAutoDrop();
    else
        gameOver();
    heldControl = classic::ControlNone;
}

void ClassicModeBoard::gameOver() {
    // The board stops for good: the outgoing scene still runs during the fade, and a held
    // control or finger must not land the piece that did not fit and end the game twice.
    pauseMenu->setEnabled(false);
    unscheduleTouchDrop();
    unscheduleControl();
    replaceSceneFading(ResultScene::createScene());
}

void ClassicModeBoard::autoDrop(float /*dt*/) {
    softDropStep();
}

void ClassicModeBoard::autoTouchDrop(float dt) {
    heldControl = classic::ControlDown;
    autoDrop(dt);
}

bool ClassicModeBoard::isPossible() const {
    return classic::fits(values(), curTetminos->grid, curTetminos->nextCol, curTetminos->nextRow);
}

bool ClassicModeBoard::commitIfPossible() {
    if (!isPossible()) return false;
    curTetminos->update();
    curTetminos->move();
    return true;
}

void ClassicModeBoard::softDropStep() {
    if (!running()) return;
    curTetminos->onDown();
    if (!commitIfPossible()) fromTetminosToBoard();
}

void ClassicModeBoard::fromTetminosToBoard() {
    // The cells, not the grid: a forgotten proposal may have left the grid turned.
    classic::BoxGrid shown{};
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = curTetminos->cells[i]->tag();
    classic::WellGrid well = values();
    classic::land(well, shown, curTetminos->curCol, curTetminos->curRow);
    show(well);
    std::size_t orbit = 0;
    for (CellSprite* cell : curTetminos->cells) {
        if (cell->tag() <= 0) continue;
        cell->update(0);
        if (orbit < kOrbits) curTetminos->orbits[orbit++]->setVisible(false);
    }
    if (isRemoveSames()) {
        well = values();
        classic::compact(well);
        show(well);
    }
    play("eliminate.mp3");
    nextTetminos();
}

bool ClassicModeBoard::isRemoveSames() {
    classic::WellGrid well = values();
    const std::vector<int> full = classic::markFullRows(well);
    show(well);
    for (int row : full) {
        rowEffect(row);
        addScore();
    }
    return !full.empty();
}

void ClassicModeBoard::rowEffect(int row) {
    play("break.mp3");
    std::vector<std::string> frames;
    for (int n = 0; n < kEffectFrames; ++n)
        frames.push_back("classic_effect" + std::to_string(n) + ".png");
    qe::Sprite* effect =
        newSprite("classic_effect0", contentSize().width * 0.5f,
                  static_cast<float>(row) * classic::kCellPitch + kEffectRise, this, 0, RatioNone);
    effect->runAction(qe::Sequence::create(
        {qe::Animate::create(qe::Animation::create(frames, kEffectFrameSeconds)),
         qe::RemoveSelf::create()}));
}

void ClassicModeBoard::addScore() {
    g_nScore += classic::kPointsPerRow;
    classic::Speed speed{speedBar->percentage(), g_nLevel, dropInterval};
    if (classic::addRow(speed)) {
        play("success.mp3");
        g_nLevel = speed.level;
        speedLabel->setString(std::to_string(g_nLevel));
        dropInterval = speed.dropInterval;
    }
    speedBar->setPercentage(speed.barPercent);
}

void ClassicModeBoard::finalDrop() {
    if (!running()) return;
    curTetminos->onDown();
    if (!isPossible()) {
        fromTetminosToBoard();
        return;
    }
    do {
        curTetminos->update();
        curTetminos->move();
        curTetminos->onDown();
    } while (isPossible());
}

void ClassicModeBoard::controlTetmino(float /*dt*/) {
    switch (heldControl) {
    case classic::ControlLeft:
        onLeft();
        break;
    case classic::ControlRight:
        onRight();
        break;
    case classic::ControlDown:
    case classic::ControlDown2:
        softDropStep();
        break;
    case classic::ControlRotate:
        onRotate();
        break;
    default:
        changeTimePrepare(classic::kRepeatRetry);
        break;
    }
}

void ClassicModeBoard::controlStep() {
    changeTimePrepare(commitIfPossible() ? classic::kRepeatStep : classic::kRepeatRetry);
}

void ClassicModeBoard::onLeft() {
    curTetminos->onLeft();
    controlStep();
}

void ClassicModeBoard::onRight() {
    curTetminos->onRight();
    controlStep();
}

void ClassicModeBoard::onRotate() {
    curTetminos->onRotate();
    controlStep();
}

void ClassicModeBoard::changeTimePrepare(float interval) {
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

nlohmann::json ClassicModeBoard::wellState() const {
    nlohmann::json rows = nlohmann::json::array();
    const classic::WellGrid v = values();
    for (int r = 0; r < classic::kWellRows; ++r)
        rows.push_back(std::vector<int>(v.begin() + classic::wellIndex(r, 0),
                                        v.begin() + classic::wellIndex(r + 1, 0)));
    return rows;
}

nlohmann::json ClassicModeBoard::pieceState() const {
    return {{"shapeType", curTetminos->shapeType},
            {"grid", curTetminos->grid},
            {"col", curTetminos->curCol},
            {"row", curTetminos->curRow}};
}
