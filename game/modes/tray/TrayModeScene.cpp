#include "modes/tray/TrayModeScene.h"

#include "app/Layout.h"
#include "app/TouchInput.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "flow/GameScreens.h"
#include "flow/NoSpaceBanner.h"
#include "flow/ResultScene.h"
#include "flow/ScoreBoard.h"

namespace {

constexpr int kSlotFirstX = 115;
constexpr int kSlotSpacing = 205;
constexpr int kSlotY = 930;
constexpr float kPickUpRadius = 120;
constexpr float kTrayScale = 0.5f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kTestAfterPlacing = 0.5f;
// The last clearing comes 1.4 s after the placement.
constexpr float kTestAfterClearing = 1.5f;
constexpr float kResultDelay = 1.5f;

qe::Size visible() {
    return qe::Director::instance().visibleSize();
}

nlohmann::json pieceState(const TrayPieceSprite* piece) {
    return {{"shapeType", piece->shapeType},
            {"grid", piece->grid},
            {"x", piece->positionX()},
            {"y", piece->positionY()}};
}

} // namespace

bool TrayModeScene::init() {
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
    scoreBoard = ScoreBoard::create();
    addChild(scoreBoard, 1);

    for (int i = 0; i < tray::kTraySlots; ++i) {
        TrayPieceSprite* piece = createPiece();
        if (!piece) return false;
        piece->setScale(scaleFactor * kTrayScale);
        piece->generate();
        piece->setCenterPos(slotCentre(i) + qe::Vec2(size.width, 0));
        addChild(piece, 0);
        trayPieces[static_cast<std::size_t>(i)] = piece;
    }
    dragPiece = createPiece();
    if (!dragPiece) return false;
    dragPiece->setScale(scaleFactor);
    dragPiece->setPosition(size.width / 2, size.height / 2);
    addChild(dragPiece, 1);

    newSprite("ads", 0, 0, this, 1, RatioXY)->setAnchorPoint({0, 2});
    nextQuarvos();
    return true;
}

qe::Vec2 TrayModeScene::slotCentre(int slot) const {
    return {getX(kSlotFirstX + kSlotSpacing * slot), getY(kSlotY)};
}

void TrayModeScene::nextQuarvos() {
    for (std::size_t i = 0; i < trayPieces.size(); ++i) {
        trayPieces[i]->runAction(qe::MoveBy::create(kSlideSeconds, {-visible().width, 0}));
        available[i] = 1;
    }
}

bool TrayModeScene::followFinger(const qe::Touch& touch) {
    dragPiece->setCenterPos(touch.location + qe::Vec2(0, holdAbove));
    return board->prepare(dragPiece);
}

bool TrayModeScene::onTouchBegan(const qe::Touch& touch) {
    if (scoreBoard->isLocked()) return false;
    std::array<Point, tray::kTraySlots> centres{};
    std::array<bool, tray::kTraySlots> hidden{};
    for (int i = 0; i < tray::kTraySlots; ++i) {
        const qe::Vec2 c = slotCentre(i);
        centres[static_cast<std::size_t>(i)] = {c.x, c.y};
        hidden[static_cast<std::size_t>(i)] = !trayPieces[static_cast<std::size_t>(i)]->isVisible();
    }
    const std::optional<int> slot = tray::slotForTouch(
        {touch.location.x, touch.location.y}, centres, hidden, kPickUpRadius * scaleFactor);
    if (!slot || available[static_cast<std::size_t>(*slot)] == 0) return false;
    TrayPieceSprite* piece = trayPieces[static_cast<std::size_t>(*slot)];
    piece->setVisible(false);
    dragPiece->generate(piece);
    dragPiece->setCenterPos(touch.location + qe::Vec2(0, holdAbove));
    dragPiece->setTag(*slot);
    return true;
}

void TrayModeScene::onTouchMoved(const qe::Touch& touch) {
    followFinger(touch);
}

void TrayModeScene::onTouchEnded(const qe::Touch& touch) {
    const qe::Size size = visible();
    const auto slot = static_cast<std::size_t>(dragPiece->tag());
    if (followFinger(touch)) {
        scoreBoard->lock();
        const bool cleared = board->setQuarvos(dragPiece);
        scoreBoard->runAction(qe::Sequence::create(
            {qe::DelayTime::create(cleared ? kTestAfterClearing : kTestAfterPlacing),
             qe::CallFunc::create([this] { isGameOver(); })}));
        available[slot] = 0;
        TrayPieceSprite* next = trayPieces[slot];
        // A piece placed while its set was still sliding in must not be carried on by the slide.
        next->stopAllActions();
        next->generate();
        next->setCenterPos(slotCentre(static_cast<int>(slot)) + qe::Vec2(size.width, 0));
    }
    trayPieces[slot]->setVisible(true);
    dragPiece->setPosition(-size.width, -size.height);

    // Placed pieces wait off-screen to the right, but so does a set still sliding in: the flags
    // tell a used-up set.
    if (tray::isSetUsedUp(available)) nextQuarvos();
}

void TrayModeScene::isGameOver() {
    // The pieces in play: a placed slot's successor waits for the next set.
    for (std::size_t i = 0; i < trayPieces.size(); ++i) {
        if (available[i] != 0 && board->isPutWithQuarvos(trayPieces[i])) {
            scoreBoard->unLock();
            return;
        }
    }
    showGameOver();
}

void TrayModeScene::showGameOver() {
    showNoSpaceBanner(this, board->positionY(), scaleFactor);
    scoreBoard->runAction(qe::Sequence::create(
        {qe::DelayTime::create(kResultDelay),
         qe::CallFunc::create([] { replaceSceneFading(ResultScene::createScene()); })}));
}

nlohmann::json TrayModeScene::modeState() const {
    nlohmann::json slots = nlohmann::json::array();
    for (std::size_t i = 0; i < trayPieces.size(); ++i) {
        nlohmann::json piece = pieceState(trayPieces[i]);
        piece["available"] = available[i];
        slots.push_back(piece);
    }
    return {{"board", board->cellsState()}, {"tray", slots}, {"dragPiece", pieceState(dragPiece)}};
}

std::optional<bool> TrayModeScene::inputLocked() const {
    return scoreBoard->isLocked();
}
