/*
 * Checks how the Classic screen turns touches, keys and the pause popup into moves, along with its
 * opening, layout and score labels. Input goes in through the touch and key dispatchers, reaches
 * the screen, and shows up as a held control on the board and as a changed falling piece in the
 * state. g_nMode picks the scheme, 0 for buttons and 1 for touch gestures, and is set before
 * open() so that the screen starts in it. Since open() stops the automatic drop, a piece that
 * changes rows in these tests was moved by the input under test, except where a test opens the
 * screen without that stop.
 */
#include "modes/classic/ClassicModeScene.h"

#include "ClassicFixture.h"
#include "app/Random.h"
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
    // Pauses through the screen's own handler and looks for the popup among its children; nullptr
    // when none is there. Callers keep the popup, since resume() and the scheme change act on it.
    PausePopup* pause() {
        screen->onClickPause(nullptr);
        for (qe::Node* child : screen->children())
            if (auto* popup = dynamic_cast<PausePopup*>(child)) return popup;
        return nullptr;
    }
    // The 0.35 s lets the screen take input again before the test goes on. It is game time as
    // well, so a test that counts drops or repeats after a resume has to allow for it.
    static void resume(PausePopup* popup) {
        popup->onClickGoOn(nullptr);
        seconds(0.35f);
    }
    // Where a control button's lower-left corner stands, or nullopt when it is off screen.
    std::optional<qe::Vec2> placeOf(int control) const {
        // The first image of a pair is the pressed one, the second the normal one. Both must stand
        // at the same place, or the button would jump when pressed.
        const auto& [pressed, normal] = screen->controlButtons[static_cast<std::size_t>(control)];
        EXPECT_EQ(pressed->position(), normal->position());
        if (normal->positionX() < 0) return std::nullopt;
        return normal->position();
    }
};

// Opened by hand, because open() clears the traces and the opening's music and sound are part of
// what is checked. The two waits, to 1.6 s and to 1.7 s, lie on either side of the start of play
// at about 1.67 s, so the same touch is refused at first and claimed afterwards.
TEST_F(ClassicModeSceneTest, TheOpeningRefusesTouchesAndPlayBeginsAfterGo) {
    g_nSpeed = 4;
    launchRng() = Rng(0);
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
    // The level shortens the interval: 1.0 s at level 1, 0.9 s at level 2, and 0.7 s at level 4
    // here.
    EXPECT_FLOAT_EQ(screen->state.dropInterval, 0.7f);
    touches.touchBegan(wellCentre());
    EXPECT_TRUE(touches.hasClaimedTouch());
    touches.touchEnded(wellCentre());
}

// The opening ends as the frame's animations step, before its timers: the automatic drop's
// beat counts that whole frame, so at speed 1 the first drop comes 59 frames later, then one
// every 60 frames.
TEST_F(ClassicModeSceneTest, TheFirstDropCountsTheFrameTheOpeningEndsIn) {
    // open() is not used because it would stop the automatic drop that is measured here.
    launchRng() = Rng(0);
    screen = run<ClassicModeScene>(ClassicModeScene::createScene());
    // Ends right after the frame that spawned the piece, and that frame is the first of the beat's
    // 60. With 58 more the count is 59 and the piece has not moved; the next frame completes the
    // beat.
    while (screen->state.spawns == 0)
        frames(1);
    const int row = screen->state.piece.row;
    frames(58);
    EXPECT_EQ(screen->state.piece.row, row);
    frames(1);
    EXPECT_EQ(screen->state.piece.row, row - 1);
    frames(59);
    EXPECT_EQ(screen->state.piece.row, row - 1);
    frames(1);
    EXPECT_EQ(screen->state.piece.row, row - 2);
}

TEST_F(ClassicModeSceneTest, TheWellAndTheStripsFillTheScreen) {
    open();
    const qe::Rect well = board->boundingBox();
    // The well is 420 units wide between two strips of 110, which makes 640 across. The button
    // check below relies on the same strip width.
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
    // h is the height of a button scaled to the strip: 160 * 110 / 159, about 110.7. The second
    // button of a strip stands that far above the first, directly on top of it.
    const float b = board->boundingBox().minY(), h = 110.0f / 159 * 160;
    EXPECT_EQ(placeOf(ControlLeft), qe::Vec2(0, b));
    EXPECT_EQ(placeOf(ControlRotate), qe::Vec2(0, b + h));
    EXPECT_EQ(placeOf(ControlRight), qe::Vec2(530, b));
    EXPECT_EQ(placeOf(ControlDown), qe::Vec2(530, b + h));
    EXPECT_EQ(placeOf(ControlDown2), std::nullopt);

    PausePopup* popup = pause();
    // Only chooses the other scheme; the buttons stay where they are until the popup is closed. In
    // the touch scheme just the two down buttons remain, one in each strip.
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
    // Mode 1 is the touch scheme. The clock value is the turning direction, the same number that
    // rotate() takes as its second argument below.
    g_nMode = 1;
    g_nClock = 1;
    open();
    const classic::FallingPiece* piece = place(3, 4, 10); // T
    touchDown(wellCentre());
    // A lift 39 units away on both axes is still a tap, just short of the 40 that make a column
    // step. The touch lasts a single frame, well under 0.1 s.
    touchUp(wellCentre() + qe::Vec2(39, -39));
    EXPECT_EQ(piece->grid, classic::rotate(classic::shapeGrid(3), 1));
    EXPECT_EQ(piece->row, 10);

    const classic::BoxGrid turned = piece->grid;
    touchDown(wellCentre());
    // Together with the frame in touchDown() this passes the steps at 0.1 s and 0.2 s but not the
    // one at 0.3 s, so the piece goes from row 10 to row 8.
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
    // The lambda runs between touch down and lift and is handed the screen, because each case
    // opens a new one.
    struct Case {
        const char* name;
        bool landsDuringTheTouch;
        std::function<void(ClassicModeScene*, qe::Vec2)> during;
    };
    // Each case rules out the tap for a different reason. The first touch is long and its piece
    // has landed, the second is short but its piece has landed, and the third ends where it began,
    // on the same piece, but has lasted too long.
    const Case cases[] = {
        {"rests through a landing by the held-finger drop", true,
         [](ClassicModeScene*, qe::Vec2) { seconds(0.25f); }},
        {"short, across a landing by the automatic drop", true,
         [](ClassicModeScene* s, qe::Vec2) { s->make(classic::Down{}); }},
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
        // Taken after the landing: the pointer now reads the new piece, and that is the one the
        // lift must leave unturned.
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
    // 30 units are less than a column. At 45 the piece takes the first step, to column 3, and at
    // 90 the second, to column 2; going back from 90 to 50 is 40 units to the right and returns
    // one column.
    touchMove(p + qe::Vec2(-30, 0));
    EXPECT_EQ(piece->col, 4);
    touchMove(p + qe::Vec2(-45, 0));
    touchMove(p + qe::Vec2(-90, 0));
    EXPECT_EQ(piece->col, 2);
    touchMove(p + qe::Vec2(-50, 0));
    EXPECT_EQ(piece->col, 3);
    touchUp(p + qe::Vec2(-50, 0));
    // The finger has moved columns, so its lift is no tap, however short the touch.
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
    // Far enough both ways to be two column steps and a hard drop in the touch scheme.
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
    // One click for each button the finger comes onto, whether by pressing it or by sliding to it.
    EXPECT_EQ(count("effect tap.mp3"), 2);
    EXPECT_EQ(board->heldControl, ControlLeft);
    EXPECT_TRUE(screen->controlButtons[ControlRotate].second->isVisible());
    EXPECT_FALSE(screen->controlButtons[ControlLeft].second->isVisible()) << "shown pressed";
    seconds(0.1f);
    EXPECT_LT(piece->col, 4);
    touchMove(wellCentre()); // off the buttons: nothing held
    // Read after the finger has left the buttons, so that steps made while the left button was
    // held do not count.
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
    // After place(), so that the tap, the held finger and the down button below would each have a
    // piece in mid-well to change.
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

// Each key holds its control from its press to its release, as a finger on the button does,
// in both schemes (the touch scheme has no left, right or rotate button on screen).
TEST_F(ClassicModeSceneTest, KeysHoldTheControlsInEitherScheme) {
    struct Case {
        const char* key;
        float held; // seconds between press and release
        int col, row, turns, taps;
    };
    // The T stands at (4, 10); a held control steps at once, then every 0.1 s.
    const Case cases[] = {
        {"left", 0, 3, 10, 0, 1},
        {"right", 0.25f, 7, 10, 0, 1},
        {"up", 0, 4, 10, 1, 1},
        {"x", 0.25f, 4, 10, 3, 1},
        {"down", 0.25f, 4, 7, 0, 1},
        // Hard: to the floor, still falling; no button, no click.
        {"space", 0.25f, 4, -2, 0, 0},
    };
    for (int scheme : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " in scheme " + std::to_string(scheme));
            g_nMode = scheme;
            g_nClock = scheme; // both turning directions
            open();
            const classic::FallingPiece* piece = place(3, 4, 10);
            EXPECT_TRUE(keyDown(c.key));
            seconds(c.held);
            keyUp(c.key);
            // Longer than two repeats, so a control that outlived its key would move the piece
            // past the expected place.
            seconds(0.3f);
            EXPECT_EQ(std::pair(piece->col, piece->row), std::pair(c.col, c.row))
                << "stops with the release";
            // The expected shape is built with the same direction as g_nClock, one turn per step,
            // since three turns one way differ from three the other way for a T.
            classic::BoxGrid turned = classic::shapeGrid(3);
            for (int t = 0; t < c.turns; ++t)
                turned = classic::rotate(turned, scheme);
            EXPECT_EQ(piece->shown, turned);
            EXPECT_EQ(filledCells(), 0) << "still falling";
            EXPECT_EQ(count("effect tap.mp3"), c.taps);
            EXPECT_FALSE(board->isControlScheduled());
            for (const auto& [pressed, normal] : screen->controlButtons)
                EXPECT_TRUE(normal->isVisible());
        }
    }
}

TEST_F(ClassicModeSceneTest, AKeyHeldShowsItsButtonPressedAndASecondKeyTakesOver) {
    open();
    const classic::FallingPiece* piece = place(5, 4, 10);
    keyDown("left");
    EXPECT_EQ(piece->col, 3) << "at once";
    EXPECT_FALSE(screen->controlButtons[ControlLeft].second->isVisible()) << "shown pressed";
    frames(1);
    keyDown("right");
    EXPECT_EQ(board->heldControl, ControlRight);
    EXPECT_TRUE(screen->controlButtons[ControlLeft].second->isVisible());
    EXPECT_FALSE(screen->controlButtons[ControlRight].second->isVisible());
    EXPECT_EQ(count("effect tap.mp3"), 2);
    // The right key has taken the hold over, so this release must neither stop the repeat nor
    // change which button is shown pressed.
    keyUp("left"); // not the key that holds
    seconds(0.35f);
    EXPECT_GT(piece->col, 3) << "right still held";
    keyUp("right");
    const int col = piece->col;
    seconds(0.3f);
    EXPECT_EQ(piece->col, col);
    EXPECT_TRUE(screen->controlButtons[ControlRight].second->isVisible());
}

// A new piece lets go of the held control, as it does for a held button; the key's release
// then ends the idle repeat, so the next key steps at once again.
TEST_F(ClassicModeSceneTest, AKeyHeldThroughALandingLeavesTheNextPieceAlone) {
    open();
    // At row -3 no step down is left, so the press of the down key lands the piece before any
    // frame has passed.
    place(4, 2, -3); // the I on the floor lands at the first step
    keyDown("down");
    ASSERT_GT(filledCells(), 0) << "landed";
    // The state keeps its falling piece in one place, so this reference reads the piece that has
    // just spawned.
    const classic::FallingPiece& next = screen->state.piece;
    seconds(0.3f);
    EXPECT_EQ(next.row, classic::kSpawnRow);
    keyUp("down");
    frames(1);
    keyDown("left");
    EXPECT_EQ(next.col, classic::kSpawnCol - 1) << "at once";
    keyUp("left");
}

TEST_F(ClassicModeSceneTest, APauseLetsGoOfTheControlAKeyHolds) {
    open();
    const classic::FallingPiece* piece = place(5, 4, 10);
    keyDown("right");
    PausePopup* popup = pause();
    seconds(0.5f);
    EXPECT_EQ(piece->col, 5) << "no steps under the popup";
    EXPECT_TRUE(screen->controlButtons[ControlRight].second->isVisible()) << "not shown pressed";
    // The key is still down here. Neither the resume nor the time after it may bring the move
    // back; only the release and new press further down do.
    resume(popup);
    seconds(0.3f);
    EXPECT_EQ(piece->col, 5) << "a new press is needed";
    keyUp("right");
    keyDown("right");
    EXPECT_EQ(piece->col, 6);
    keyUp("right");
}

// A finger holding a control (or, in the touch scheme, resting to drop) when the game pauses is
// let go: nothing moves under the popup, and the rest of its touch does nothing, whether it is
// lifted under the popup or after Resume (a lift there would otherwise be a turning tap).
TEST_F(ClassicModeSceneTest, APauseLetsGoOfWhatAFingerHoldsAndSwallowsTheRestOfItsTouch) {
    struct Case {
        const char* name;
        int scheme;
        bool onWell; // else on the scheme's control button
        int control;
        bool liftAfterResume;
    };
    const Case cases[] = {
        {"rotate", 0, false, ControlRotate, false},
        {"left", 0, false, ControlLeft, true},
        {"right", 0, false, ControlRight, false},
        {"down", 0, false, ControlDown, true},
        {"resting finger", 1, true, classic::ControlNone, false},
        {"resting finger lifted after resume", 1, true, classic::ControlNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nMode = c.scheme;
        open();
        const classic::FallingPiece* piece = place(3, 4, 10);
        const qe::Vec2 at = c.onWell ? wellCentre() : buttonCentre(c.control);
        touchDown(at);
        PausePopup* popup = pause();
        // Copied after the press, which has already turned or moved the piece in the button cases.
        // From here on nothing may change.
        const classic::FallingPiece before = *piece;
        seconds(0.5f);
        EXPECT_EQ(*piece, before) << "nothing under the popup";
        EXPECT_EQ(board->heldControl, classic::ControlNone);
        EXPECT_FALSE(board->isControlScheduled());
        // The resting finger of the touch scheme has a drop timer of its own, apart from the
        // control repeat, so both have to be stopped.
        EXPECT_FALSE(board->isTouchDropScheduled());
        for (const auto& [pressed, normal] : screen->controlButtons)
            EXPECT_TRUE(normal->isVisible()) << "none shown pressed";
        if (!c.liftAfterResume) touchUp(at);
        resume(popup);
        // A finger that stayed down through the pause moves again on the same spot. This must not
        // take hold of the button under it a second time.
        touchMove(at);
        seconds(0.3f);
        if (c.liftAfterResume) touchUp(at);
        seconds(0.3f);
        EXPECT_EQ(piece->col, before.col);
        EXPECT_EQ(piece->shown, before.shown);
        EXPECT_EQ(piece->row, before.row) << "the drop was stopped by hand";
        EXPECT_FALSE(board->isControlScheduled());
    }
}

// Each hold belongs to what made it: a key's release does not let go of the control a finger
// has taken over since.
TEST_F(ClassicModeSceneTest, AKeyReleaseLetsGoOnlyOfWhatItsKeyHolds) {
    open();
    const classic::FallingPiece* piece = place(3, 4, 10);
    keyDown("left");
    EXPECT_EQ(piece->col, 3);
    touchDown(buttonCentre(ControlRight));
    EXPECT_EQ(board->heldControl, ControlRight);
    keyUp("left");
    EXPECT_EQ(board->heldControl, ControlRight) << "the finger still holds it";
    seconds(0.35f);
    // The first step right only brings the piece back from column 3 to 4, so a column beyond 4
    // shows that the finger's control went on repeating after the key's release.
    EXPECT_GT(piece->col, 4);
    touchUp(buttonCentre(ControlRight));
    const int col = piece->col;
    seconds(0.3f);
    EXPECT_EQ(piece->col, col);
}

TEST_F(ClassicModeSceneTest, KeysAreRefusedWhenTouchesAreAndOtherKeysAreLeftAlone) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        // Asked of the screen itself, not through the dispatcher: the pause popup in front takes
        // the arrows and space for its own focus.
        bool direct;
        std::vector<const char*> keys;
    };
    const std::vector<const char*> ours{"left", "right", "up", "x", "down", "space"};
    const Case cases[] = {
        {"during the opening", [this] { open(false); }, false, ours},
        {"paused",
         [this] {
             open();
             pause();
         },
         true, ours},
        {"over",
         [this] {
             open();
             // Sets the phase alone: the well is still empty and the piece in mid-air, so the
             // refusal can only come from the phase.
             screen->state.phase = classic::Phase::Over;
         },
         false, ours},
        {"keys that are not the game's, while playing",
         [this] { open(); },
         false,
         {"escape", "p", "return", "tab", "z", "shift+left", "ctrl+down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // A copy of the whole state, but only the piece and the well are compared below, since the
        // timeline moves on with each wait. The piece can be compared after more than a second of
        // play only because open() has stopped the drop.
        const classic::State before = screen->state;
        for (const char* key : c.keys) {
            EXPECT_FALSE(c.direct ? screen->onKey({qe::KeyEvent::Phase::Press, key}) : keyDown(key))
                << key;
            seconds(0.2f);
            keyUp(key);
        }
        EXPECT_EQ(screen->state.piece, before.piece);
        EXPECT_EQ(screen->state.well, before.well);
        EXPECT_EQ(count("effect tap.mp3"), 0);
        EXPECT_EQ(board->heldControl, classic::ControlNone);
    }
}

TEST_F(ClassicModeSceneTest, PausedDuringTheOpeningThePlayWaitsForResume) {
    open(false);
    PausePopup* popup = pause();
    // The opening runs on under the popup and the first piece does spawn; what waits for the
    // resume is the input and the drop.
    seconds(kOpening);
    EXPECT_EQ(board->curTetminos->parent(), board);
    EXPECT_EQ(screen->inputLocked(), true);
    const int row = screen->state.piece.row;
    seconds(2);
    EXPECT_EQ(screen->state.piece.row, row) << "no drops under the popup";
    resume(popup);
    EXPECT_EQ(screen->inputLocked(), false);
    // With the 0.35 s in resume() between 1 s and 1.35 s of play have passed, enough for one drop
    // at speed 1 and too little for two.
    seconds(1);
    EXPECT_EQ(screen->state.piece.row, row - 1);
}

TEST_F(ClassicModeSceneTest, ScoreAndBestCountUpTowardsTheScore) {
    // Set before open(), because the label shows the saved best from the start.
    g_aBestScore[0] = 25;
    open();
    EXPECT_EQ(screen->bestLabel->string(), "25");
    g_nScore = 40;
    // The tags hold the number each label shows. Only changes are recorded, so the lists do not
    // depend on how many frames lie between two steps.
    std::vector<int> shown{screen->scoreLabel->tag()}, best{screen->bestLabel->tag()};
    for (int i = 0; i < 30; ++i) {
        frames(1);
        if (shown.back() != screen->scoreLabel->tag()) shown.push_back(screen->scoreLabel->tag());
        if (best.back() != screen->bestLabel->tag()) best.push_back(screen->bestLabel->tag());
    }
    // Each step adds half of what is missing, rounded down but at least 1: 40 missing gives 20,
    // then 10, 5, 2, 1, 1, 1. The best starts 15 short of the score and adds 7, 4, 2, 1, 1. The
    // minimum of 1 is what lets both arrive at 40 instead of stopping at 39.
    EXPECT_EQ(shown, (std::vector<int>{0, 20, 30, 35, 37, 38, 39, 40}));
    EXPECT_EQ(best, (std::vector<int>{25, 32, 36, 38, 39, 40}));
    EXPECT_EQ(screen->scoreLabel->string(), "40");
    g_nScore = 0;
    seconds(0.2f);
    EXPECT_EQ(screen->bestLabel->tag(), 40) << "the best never goes down";
}

} // namespace
} // namespace classictest
