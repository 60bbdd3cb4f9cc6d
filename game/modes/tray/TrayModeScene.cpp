#include "modes/tray/TrayModeScene.h"

#include "app/Globals.h"
#include "app/KeyInput.h"
#include "app/Layout.h"
#include "app/Random.h"
#include "app/TouchInput.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "flow/GameModes.h"
#include "flow/GameScreens.h"
#include "flow/NoSpaceBanner.h"
#include "flow/ResultScene.h"
#include "flow/ScoreBoard.h"
#include "modes/tray/TraySavedGame.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr int kSlotFirstX = 115;
constexpr int kSlotSpacing = 205;
constexpr int kSlotY = 930;
constexpr float kPickUpRadius = 120;
constexpr float kTrayScale = 0.5f;
constexpr float kSlideSeconds = 0.5f;
// How far (board units) a key-held piece floats above the cells it stands on, so that its
// shadow shows below it as under a dragged piece. Less than the way from the point that picks
// the cell under a piece cell to the top of that cell's box on either board (29 on Drag's, 40
// on Hexagon's), so it picks the same cells.
constexpr float kKeyLift = 18;

qe::Size visible() {
    return qe::Director::instance().visibleSize();
}

nlohmann::json pieceState(const tray::Piece& piece, const TrayPieceSprite* sprite) {
    return {{"shapeType", piece.shapeType},
            {"grid", piece.grid},
            {"x", sprite->positionX()},
            {"y", sprite->positionY()}};
}

} // namespace

bool TrayModeScene::init() {
    if (!build()) return false;
    state.rng = launchRng();
    make(tray::Start{});
    return true;
}

bool TrayModeScene::init(const nlohmann::json& saved, std::string& problem) {
    if (!build()) {
        problem = "the game screen cannot be built";
        return false;
    }
    std::optional<tray::State> loaded = tray::fromJson(saved, rules, problem);
    if (!loaded) return false;
    state = std::move(*loaded);
    // The pause popup opens below, whatever the phase saved.
    if (state.phase == tray::Phase::Paused) state.phase = tray::Phase::Playing;
    g_nScore = state.score;
    // The best as it stood when the game was saved: at least the game's own score.
    scoreBoard->showCounters(state.score, std::max(currentMode().bestScores()[0], state.score));
    board->show(state.board);
    const qe::Size size = visible();
    for (int slot = 0; slot < tray::kTraySlots; ++slot) {
        TrayPieceSprite* piece = trayPieces[static_cast<std::size_t>(slot)];
        const tray::BoxGrid& grid = state.tray[static_cast<std::size_t>(slot)].grid;
        piece->show(grid);
        // A placed slot's successor waits off the screen for the next set.
        piece->setCenterPos(
            slotCentre(slot) +
                qe::Vec2(state.available[static_cast<std::size_t>(slot)] != 0 ? 0 : size.width, 0),
            grid);
    }
    dragPiece->show(state.dragged.grid);
    dragPiece->setPosition(-size.width, -size.height);
    // A game saved while its placement settled: the rest of the settling at once, without its
    // flashes (the cells clear, the end test runs).
    while (state.phase == tray::Phase::Settling && !state.timeline.empty()) {
        state.timeline.now = std::max(state.timeline.now, state.timeline.pending.front().due);
        make(*state.timeline.takeDue());
    }
    if (state.phase == tray::Phase::Playing) openPause();
    return true;
}

bool TrayModeScene::build() {
    listenToTouches(this);

    qe::Audio::instance().playBackgroundMusic("game.wav", true);

    const qe::Size size = visible();
    scaleFactor = minRatio();
    newSprite("bg", size.width / 2, size.height / 2, this, 0, RatioXY);
    newSprite("Lower-Leaves", size.width / 2, getY(989), this, 0, RatioMin);
    board = createBoard();
    if (!board) return false;
    addChild(board, 0);
    holdAbove = tray::holdAbove(
        board->boundingBox().minY() + board->bottomRowReach() * board->scale(), scaleFactor);
    rules = board->rules();
    state = tray::emptyState(rules);
    cursorHome = {rules.rows / 2, (rules.cols - 1) / 2};
    listenToKeys(this, board);
    scoreBoard = ScoreBoard::create();
    addChild(scoreBoard, 1);
    scoreBoard->onPause = [this](qe::Ref* sender) { onClickPause(sender); };
    setHeader(scoreBoard, scoreBoard->pauseMenu);

    for (TrayPieceSprite*& piece : trayPieces) {
        piece = createPiece();
        if (!piece) return false;
        piece->setScale(scaleFactor * kTrayScale);
        addChild(piece, 0);
    }
    dragPiece = createPiece();
    if (!dragPiece) return false;
    dragPiece->setScale(scaleFactor);
    dragPiece->setPosition(size.width / 2, size.height / 2);
    addChild(dragPiece, 1);

    newSprite("ads", 0, 0, this, 1, RatioXY)->setAnchorPoint({0, 2});
    return true;
}

qe::Vec2 TrayModeScene::slotCentre(int slot) const {
    return {getX(kSlotFirstX + kSlotSpacing * slot), getY(kSlotY)};
}

tray::Effects TrayModeScene::make(const tray::Move& move) {
    tray::Step step = tray::apply(std::move(state), move, rules);
    state = std::move(step.state);
    // The launch's later games deal on from this one's generator.
    launchRng() = state.rng;
    g_nScore = state.score;
    board->show(state.board);
    // A saved game has a piece held back in its slot without its shadow: picking a piece up,
    // moving it and putting it back change nothing saved.
    const bool changedSavedGame = !std::holds_alternative<tray::Pick>(move) &&
                                  !std::holds_alternative<tray::Hover>(move) &&
                                  !std::holds_alternative<tray::PutBack>(move);
    play(step.effects, changedSavedGame);
    return std::move(step.effects);
}

void TrayModeScene::play(const tray::Effects& effects, bool changedSavedGame) {
    const qe::Size size = visible();
    if (!effects.placed.empty()) board->playPlacement(effects.placed, effects.clearings);
    for (int slot : effects.refilled) {
        TrayPieceSprite* next = trayPieces[static_cast<std::size_t>(slot)];
        const tray::BoxGrid& grid = state.tray[static_cast<std::size_t>(slot)].grid;
        // A piece placed while its set was still sliding in must not be carried on by the slide.
        next->stopAllActions();
        next->show(grid);
        next->setCenterPos(slotCentre(slot) + qe::Vec2(size.width, 0), grid);
    }
    if (effects.dropped) {
        trayPieces[static_cast<std::size_t>(*effects.dropped)]->setVisible(true);
        dragPiece->setPosition(-size.width, -size.height);
    }
    if (effects.slideIn) nextQuarvos();
    if (effects.over) showNoSpaceBanner(this, board->positionY(), scaleFactor);
    if (effects.finished) replaceSceneFading(ResultScene::createScene());
    moveMade(changedSavedGame);
}

void TrayModeScene::nextQuarvos() {
    for (TrayPieceSprite* piece : trayPieces)
        piece->runAction(qe::MoveBy::create(kSlideSeconds, {-visible().width, 0}));
}

// The piece is moved first, because cellsUnder() works from its new position.
tray::ShadowCells TrayModeScene::followFinger(const qe::Touch& touch) {
    dragPiece->setCenterPos(touch.location + qe::Vec2(0, holdAbove), state.dragged.grid);
    return board->cellsUnder(state.dragged.grid, dragPiece->position());
}

bool TrayModeScene::take(std::optional<int> slot) {
    // An empty slot is passed on as it is; it is read below only after the game has said that the
    // piece was taken.
    if (!make(tray::Pick{slot}).taken) return false;
    trayPieces[static_cast<std::size_t>(*slot)]->setVisible(false);
    dragPiece->show(state.dragged.grid);
    return true;
}

bool TrayModeScene::onTouchBegan(const qe::Touch& touch) {
    // Comes before the slots are examined: putting the piece back frees its slot, so this same
    // touch can pick it up again.
    if (keyCursor) putBack();
    std::array<Point, tray::kTraySlots> centres{};
    std::array<bool, tray::kTraySlots> hidden{};
    for (int i = 0; i < tray::kTraySlots; ++i) {
        const qe::Vec2 c = slotCentre(i);
        centres[static_cast<std::size_t>(i)] = {c.x, c.y};
        // An empty dragSlot equals no index, so with nothing held no slot counts as hidden.
        hidden[static_cast<std::size_t>(i)] = state.dragSlot == i;
    }
    const std::optional<int> slot = tray::slotForTouch(
        {touch.location.x, touch.location.y}, centres, hidden, kPickUpRadius * scaleFactor);
    if (!take(slot)) return false;
    // Only the position is set here; the shadow comes with the first Hover, when the finger moves.
    dragPiece->setCenterPos(touch.location + qe::Vec2(0, holdAbove), state.dragged.grid);
    return true;
}

void TrayModeScene::onTouchMoved(const qe::Touch& touch) {
    // A touch whose piece a pause put back moves nothing to its end.
    if (state.dragSlot) make(tray::Hover{followFinger(touch)});
}

void TrayModeScene::onTouchEnded(const qe::Touch& touch) {
    if (state.dragSlot) make(tray::Drop{followFinger(touch)});
}

bool TrayModeScene::onKey(const qe::KeyEvent& key) {
    // A finger holding a piece keeps it.
    if (!key.isPress() || tray::isLocked(state.phase) || (state.dragSlot && !keyCursor))
        return false;
    const std::string& name = key.name;
    // With three slots this accepts '1' to '3' and turns them into 0 to 2. The length test keeps
    // out longer key names.
    if (name.size() == 1 && name[0] >= '1' && name[0] < '1' + tray::kTraySlots)
        return pickByKey(name[0] - '1');
    if (name == "tab" || name == "shift+tab") {
        const std::optional<int> slot =
            tray::cycleSlot(state.available, state.dragSlot, name == "tab" ? 1 : -1);
        return slot && pickByKey(*slot);
    }
    // The keys below act on a piece held by keys, so they are left alone when there is none.
    if (!keyCursor) return false;
    if (name == "escape") {
        putBack();
        return true;
    }
    if (name == "return" || name == "space") {
        // The cursor is cleared before the drop, whether or not the piece fits, and its cell is
        // kept as the start for the next piece.
        cursorHome = *std::exchange(keyCursor, std::nullopt);
        make(tray::Drop{board->cellsUnder(state.dragged.grid, dragPiece->position())});
        return true;
    }
    static constexpr std::pair<std::string_view, tray::Arrow> kArrows[] = {
        {"left", tray::Arrow::Left},
        {"right", tray::Arrow::Right},
        {"up", tray::Arrow::Up},
        {"down", tray::Arrow::Down}};
    for (const auto& [arrowName, arrow] : kArrows) {
        if (name != arrowName) continue;
        const tray::Cell to = tray::moveCursor(rules, state.dragged.grid, *keyCursor, arrow);
        // An arrow that cannot move the piece makes no move and reports the key as not acted on.
        if (to == *keyCursor) return false;
        keyCursor = to;
        followCursor();
        return true;
    }
    return false;
}

bool TrayModeScene::pickByKey(int slot) {
    if (keyCursor && state.dragSlot == slot) return false;
    // Tested before the held piece is put back, so that pressing the key of an empty slot leaves
    // that piece in hand.
    if (state.available[static_cast<std::size_t>(slot)] == 0) return false;
    // This also stores the old cursor as cursorHome, so the new piece starts from where the last
    // one stood.
    if (keyCursor) putBack();
    if (!take(slot)) return false;
    keyCursor = tray::startCursor(rules, state.dragged.grid, cursorHome);
    followCursor();
    return true;
}

void TrayModeScene::followCursor() {
    // The piece's anchor cell drawn over the cursor's board cell, at the board's scale, lifted.
    const CellSprite* target =
        board->cells[static_cast<std::size_t>(keyCursor->row * rules.cols + keyCursor->col)];
    const CellSprite* anchor = dragPiece->cells[static_cast<std::size_t>(
        tray::boxIndex(tray::kBoxSide - 1, tray::anchorColumn(state.dragged.grid)))];
    const qe::Rect box = board->boundingBox();
    // Solves for the piece's corner. In y, with the board's edge at 400, the target at 100, both
    // scales 0.5 and the anchor at 60, it is 400 + 118 * 0.5 - 60 * 0.5 = 429, which puts the
    // anchor at 459: 59 above the board's edge, lift included.
    dragPiece->setPosition(qe::Vec2(box.minX(), box.minY()) +
                           (target->position() + qe::Vec2(0, kKeyLift)) * board->scale() -
                           anchor->position() * dragPiece->scale());
    make(tray::Hover{board->cellsUnder(state.dragged.grid, dragPiece->position())});
}

void TrayModeScene::putBack() {
    if (keyCursor) cursorHome = *std::exchange(keyCursor, std::nullopt);
    make(tray::PutBack{});
}

void TrayModeScene::makePause() {
    if (state.dragSlot) putBack();
    make(tray::Pause{});
}

nlohmann::json TrayModeScene::modeState() const {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < rules.rows; ++r) {
        nlohmann::json row = nlohmann::json::array();
        // Marked cells are reported as -1, which keeps them apart from the empty cells' 0.
        for (int c = 0; c < rules.cols; ++c)
            row.push_back(rules.isMarked(r, c)
                              ? -1
                              : state.board[static_cast<std::size_t>(r * rules.cols + c)]);
        rows.push_back(row);
    }
    nlohmann::json slots = nlohmann::json::array();
    for (std::size_t i = 0; i < trayPieces.size(); ++i) {
        // The grid comes from the game and the position from the sprite, so a piece still sliding
        // in reports where it is at that moment.
        nlohmann::json piece = pieceState(state.tray[i], trayPieces[i]);
        piece["available"] = state.available[i];
        slots.push_back(piece);
    }
    nlohmann::json cursor = nullptr;
    if (keyCursor && state.dragSlot)
        cursor = {{"slot", *state.dragSlot}, {"row", keyCursor->row}, {"col", keyCursor->col}};
    return {{"board", rows},
            {"tray", slots},
            {"dragPiece", pieceState(state.dragged, dragPiece)},
            {"cursor", cursor}};
}

void TrayModeScene::advanceTime(float dt) {
    // Nothing is pending while paused (a pause opens only in play), so the clock need not stop.
    state.timeline.now += dt;
    while (const std::optional<tray::Move> due = state.timeline.takeDue())
        make(*due);
}

nlohmann::json TrayModeScene::savedGame() const {
    return tray::toJson(state, rules);
}
