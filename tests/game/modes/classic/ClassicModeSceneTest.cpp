#include "modes/classic/ClassicModeScene.h"

#include "ClassicFixture.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "flow/PausePopup.h"

#include <functional>

namespace classictest {
namespace {

using classic::ControlDown;
using classic::ControlDown2;
using classic::ControlLeft;
using classic::ControlRight;
using classic::ControlRotate;

class ClassicModeSceneTest : public ClassicFixture {
protected:
    PausePopup* pause() {
        screen->onClickPause(nullptr);
        return dynamic_cast<PausePopup*>(screen->getChildByTag(1000));
    }
    static void resume(PausePopup* popup) {
        popup->onClickGoOn(nullptr);
        seconds(0.35f);
    }
    // Where a control button's lower-left corner stands, or nullopt when it is off screen.
    std::optional<qe::Vec2> placeOf(int control) const {
        const auto& [pressed, normal] = screen->controlButtons[static_cast<std::size_t>(control)];
        EXPECT_EQ(pressed->position(), normal->position());
        if (normal->positionX() < 0) return std::nullopt;
        return normal->position();
    }
};

TEST_F(ClassicModeSceneTest, TheOpeningRefusesTouchesAndPlayBeginsAfterGo) {
    g_nSpeed = 4;
    std::srand(0);
    screen = run<ClassicModeScene>(ClassicModeScene::createScene());
    board = screen->board;
    EXPECT_EQ(traced("music"), std::vector<std::string>{"play game.wav loop"});
    EXPECT_EQ(traced("effect"), std::vector<std::string>{"ready.mp3"});
    EXPECT_EQ(g_nLevel, 4);
    EXPECT_EQ(board->speedLabel->string(), "4");
    EXPECT_EQ(g_nScore, 0);
    seconds(1.6f);
    auto& touches = qe::TouchDispatcher::instance();
    touches.touchBegan(wellCentre());
    EXPECT_FALSE(touches.hasClaimedTouch());
    touches.touchEnded(wellCentre());
    EXPECT_EQ(board->curTetminos->parent(), nullptr);
    seconds(0.1f);
    EXPECT_EQ(board->curTetminos->parent(), board);
    EXPECT_FLOAT_EQ(screen->state.dropInterval, 0.7f);
    touches.touchBegan(wellCentre());
    EXPECT_TRUE(touches.hasClaimedTouch());
    touches.touchEnded(wellCentre());
}

TEST_F(ClassicModeSceneTest, TheWellAndTheStripsFillTheScreen) {
    open();
    const qe::Rect well = board->boundingBox();
    EXPECT_FLOAT_EQ(well.minX(), 110);
    EXPECT_FLOAT_EQ(well.maxX(), 530);
    EXPECT_FLOAT_EQ(well.minY(), getY(950) - 79.5f);
    const qe::Sprite* left = screen->controlButtons[ControlLeft].second;
    EXPECT_FLOAT_EQ(left->boundingBox().size.width, 110) << "a strip wide";
    EXPECT_EQ(screen->controlButtons[ControlLeft].first->color(), (qe::Color3B{155, 155, 155}));
    EXPECT_EQ(left->color(), qe::Color3B::white());
}

TEST_F(ClassicModeSceneTest, ControlButtonsMoveWithTheSchemeChosenInThePause) {
    open();
    const float b = board->boundingBox().minY(), h = 110.0f / 159 * 160;
    EXPECT_EQ(placeOf(ControlLeft), qe::Vec2(0, b));
    EXPECT_EQ(placeOf(ControlRotate), qe::Vec2(0, b + h));
    EXPECT_EQ(placeOf(ControlRight), qe::Vec2(530, b));
    EXPECT_EQ(placeOf(ControlDown), qe::Vec2(530, b + h));
    EXPECT_EQ(placeOf(ControlDown2), std::nullopt);

    PausePopup* popup = pause();
    popup->onClickScreen(nullptr);
    EXPECT_EQ(placeOf(ControlDown), qe::Vec2(530, b + h)) << "applied on resume";
    resume(popup);
    EXPECT_EQ(screen->inputLocked(), false);
    EXPECT_EQ(placeOf(ControlLeft), std::nullopt);
    EXPECT_EQ(placeOf(ControlRight), std::nullopt);
    EXPECT_EQ(placeOf(ControlRotate), std::nullopt);
    EXPECT_EQ(placeOf(ControlDown), qe::Vec2(0, b));
    EXPECT_EQ(placeOf(ControlDown2), qe::Vec2(530, b));
}

TEST_F(ClassicModeSceneTest, AShortTapRotatesInTheTouchSchemeAndALongerTouchDoesNot) {
    g_nMode = 1;
    g_nClock = 1;
    open();
    const classic::FallingPiece* piece = place(3, 4, 10); // T
    touchDown(wellCentre());
    touchUp(wellCentre() + qe::Vec2(39, -39));
    EXPECT_EQ(piece->grid, classic::rotate(classic::shapeGrid(3), 1));
    EXPECT_EQ(piece->row, 10);

    const classic::BoxGrid turned = piece->grid;
    touchDown(wellCentre());
    seconds(0.25f);
    touchUp(wellCentre());
    EXPECT_EQ(piece->grid, turned) << "the held-finger drop has begun";
    EXPECT_EQ(piece->row, 8) << "one row per 0.1 s";
    seconds(0.3f);
    EXPECT_EQ(piece->row, 8) << "stops with the finger";
}

// Only a touch shorter than 0.1 s that began on the falling piece's turn turns it: a spawn lets
// go of the held-finger drop, which must not make a touch resting through a landing a tap.
TEST_F(ClassicModeSceneTest, ATouchThatIsNotAShortTapOnThisPiecesTurnDoesNotTurnIt) {
    g_nMode = 1;
    struct Case {
        const char* name;
        bool landsDuringTheTouch;
        std::function<void(ClassicModeScene*, qe::Vec2)> during;
    };
    const Case cases[] = {
        {"rests through a landing by the held-finger drop", true,
         [](ClassicModeScene*, qe::Vec2) { seconds(0.25f); }},
        {"short, across a landing by the automatic drop", true,
         [](ClassicModeScene* s, qe::Vec2) { s->board->autoDrop(0); }},
        {"long, after two column steps back to the start", false,
         [](ClassicModeScene*, qe::Vec2 p) {
             touchMove(p + qe::Vec2(-45, 0));
             touchMove(p);
             seconds(0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // The I resting on the floor lands at the next drop step; else the T in mid-well.
        const classic::FallingPiece* piece =
            c.landsDuringTheTouch ? place(4, 2, -3) : place(3, 4, 10);
        const qe::Vec2 p = wellCentre();
        touchDown(p);
        c.during(screen, p);
        if (c.landsDuringTheTouch) {
            ASSERT_GT(filledCells(), 0) << "landed";
        }
        const classic::BoxGrid before = piece->grid;
        touchUp(p);
        EXPECT_EQ(piece->grid, before);
    }
}

TEST_F(ClassicModeSceneTest, SidewaysTravelMovesAColumnPer40Units) {
    g_nMode = 1;
    open();
    const classic::FallingPiece* piece = place(5, 4, 10);
    const qe::Vec2 p = wellCentre();
    touchDown(p);
    touchMove(p + qe::Vec2(-30, 0));
    EXPECT_EQ(piece->col, 4);
    touchMove(p + qe::Vec2(-45, 0));
    touchMove(p + qe::Vec2(-90, 0));
    EXPECT_EQ(piece->col, 2);
    touchMove(p + qe::Vec2(-50, 0));
    EXPECT_EQ(piece->col, 3);
    touchUp(p + qe::Vec2(-50, 0));
    EXPECT_EQ(piece->grid, classic::shapeGrid(5));
}

TEST_F(ClassicModeSceneTest, ASwipeDownHardDropsWhenTheFingerLifts) {
    g_nMode = 1;
    open();
    const classic::FallingPiece* piece = place(4, 2, 15); // the I in row 18
    const qe::Vec2 p = wellCentre();
    touchDown(p);
    touchMove(p + qe::Vec2(10, -130));
    EXPECT_EQ(piece->row, 15) << "not before the lift";
    touchUp(p + qe::Vec2(10, -130));
    EXPECT_EQ(piece->row, -3) << "resting on the floor";
    EXPECT_EQ(filledCells(), 0) << "still falling";
}

TEST_F(ClassicModeSceneTest, TheButtonSchemeIgnoresGestures) {
    open();
    const classic::FallingPiece* piece = place(3, 4, 10);
    const qe::Vec2 p = wellCentre();
    touchDown(p);
    touchUp(p);
    touchDown(p);
    touchMove(p + qe::Vec2(-90, -200));
    touchUp(p + qe::Vec2(-90, -200));
    seconds(0.3f);
    EXPECT_EQ(piece->grid, classic::shapeGrid(3));
    EXPECT_EQ(std::pair(piece->col, piece->row), std::pair(4, 10));
    EXPECT_EQ(count("effect tap.mp3"), 0);
}

TEST_F(ClassicModeSceneTest, SlidingToAnotherButtonSwitchesTheHeldControl) {
    open();
    const classic::FallingPiece* piece = place(5, 4, 10);
    touchDown(buttonCentre(ControlRotate));
    touchMove(buttonCentre(ControlLeft));
    EXPECT_EQ(count("effect tap.mp3"), 2);
    EXPECT_EQ(board->heldControl, ControlLeft);
    EXPECT_TRUE(screen->controlButtons[ControlRotate].second->isVisible());
    EXPECT_FALSE(screen->controlButtons[ControlLeft].second->isVisible()) << "shown pressed";
    seconds(0.1f);
    EXPECT_LT(piece->col, 4);
    touchMove(wellCentre()); // off the buttons: nothing held
    const int col = piece->col;
    seconds(0.3f);
    EXPECT_EQ(piece->col, col);
    touchUp(wellCentre());
    for (const auto& [pressed, normal] : screen->controlButtons)
        EXPECT_TRUE(normal->isVisible());
}

TEST_F(ClassicModeSceneTest, WhilePausedTouchesDoNothing) {
    g_nMode = 1;
    open();
    const classic::FallingPiece* piece = place(3, 4, 10);
    pause();
    EXPECT_EQ(screen->inputLocked(), true);
    touchDown(wellCentre());
    touchUp(wellCentre());
    touchDown(buttonCentre(ControlDown));
    seconds(0.3f);
    touchUp(buttonCentre(ControlDown));
    EXPECT_EQ(piece->grid, classic::shapeGrid(3));
    EXPECT_EQ(piece->row, 10);
    EXPECT_EQ(count("effect tap.mp3"), 0);
}

TEST_F(ClassicModeSceneTest, PausedDuringTheOpeningThePlayWaitsForResume) {
    open(false);
    PausePopup* popup = pause();
    seconds(kOpening);
    EXPECT_EQ(board->curTetminos->parent(), board);
    EXPECT_EQ(screen->inputLocked(), true);
    const int row = screen->state.piece.row;
    seconds(2);
    EXPECT_EQ(screen->state.piece.row, row) << "no drops under the popup";
    resume(popup);
    EXPECT_EQ(screen->inputLocked(), false);
    seconds(1);
    EXPECT_EQ(screen->state.piece.row, row - 1);
}

TEST_F(ClassicModeSceneTest, ScoreAndBestCountUpTowardsTheScore) {
    g_aBestScore[0] = 25;
    open();
    EXPECT_EQ(screen->bestLabel->string(), "25");
    g_nScore = 40;
    std::vector<int> shown{screen->scoreLabel->tag()}, best{screen->bestLabel->tag()};
    for (int i = 0; i < 30; ++i) {
        frames(1);
        if (shown.back() != screen->scoreLabel->tag()) shown.push_back(screen->scoreLabel->tag());
        if (best.back() != screen->bestLabel->tag()) best.push_back(screen->bestLabel->tag());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 20, 30, 35, 37, 38, 39, 40}));
    EXPECT_EQ(best, (std::vector<int>{25, 32, 36, 38, 39, 40}));
    EXPECT_EQ(screen->scoreLabel->string(), "40");
    g_nScore = 0;
    seconds(0.2f);
    EXPECT_EQ(screen->bestLabel->tag(), 40) << "the best never goes down";
}

} // namespace
} // namespace classictest
