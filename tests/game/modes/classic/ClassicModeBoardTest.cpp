/*
 * Drives a real Classic screen and checks the rules of the well and the falling piece: landing,
 * row clearing, score and level, held moves, hard drop, pause and the end of the game. A test
 * typically opens the screen through the fixture, writes cells into the well, puts a chosen piece
 * in place and then sends moves, touches or time. Results are read from the screen's state, the
 * tags of the sprites, the traced sounds and the globals. open() makes a new screen and clears the
 * traces, so cells, pieces and sound counts belong after it, while a saved best score is set
 * before it.
 */
#include "modes/classic/ClassicModeBoard.h"

#include "ClassicFixture.h"
#include "app/Random.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/ProgressBar.h"
#include "flow/PausePopup.h"

namespace classictest {
namespace {

using classic::ControlDown;
using classic::ControlLeft;
using classic::ControlRight;

class ClassicModeBoardTest : public ClassicFixture {};

// Opens the screen by hand, since open() would by default return only after the first piece had
// spawned. Play begins about 1.67 s in, so at 1.7 s the first drop, a second later, is still to
// come and the piece stands at row 17.
TEST_F(ClassicModeBoardTest, StartsWithTheFirstPreviewAtTheSpawnAndANewThirdPreview) {
    launchRng() = Rng(0);
    screen = run<ClassicModeScene>(ClassicModeScene::createScene());
    board = screen->board;
    // A copy, because the spawn changes the state's array: the first entry becomes the falling
    // piece and the other two move up one place.
    const std::array<classic::Piece, 3> before = screen->state.previews;
    EXPECT_EQ(board->curTetminos->parent(), nullptr) << "added by start";
    seconds(kOpening);
    ASSERT_EQ(board->curTetminos->parent(), board);
    const classic::FallingPiece& falling = screen->state.piece;
    EXPECT_EQ((classic::Piece{falling.shapeType, falling.grid}), before[0]);
    EXPECT_EQ(screen->state.previews[0], before[1]);
    EXPECT_EQ(screen->state.previews[1], before[2]);
    EXPECT_EQ(std::pair(falling.col, falling.row), std::pair(4, 17));
    for (std::size_t i = 0; i < classic::kBoxCells; ++i) {
        EXPECT_EQ(board->curTetminos->cells[i]->tag(), falling.grid[i]) << "shown";
        EXPECT_EQ(board->previews[0]->cells[i]->tag(), before[1].grid[i]) << "shown";
    }
    ASSERT_EQ(screen->state.timeline.pending.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<classic::AutoDrop>(screen->state.timeline.pending[0].move))
        << "the automatic drop is due";
    EXPECT_FLOAT_EQ(screen->state.dropInterval, 1.0f);
}

TEST_F(ClassicModeBoardTest, APieceLandsOnlyWhenAStepDownFails) {
    open();
    place(5, 0, -1); // the O in well rows 1 and 2
    // A piece's row is that of its box, and the O fills box rows 2 and 3, so at row -2 it stands
    // in well rows 0 and 1. Negative rows are therefore valid positions.
    drop();
    EXPECT_EQ(screen->state.piece.row, -2) << "resting on the floor, still falling";
    EXPECT_EQ(filledCells(), 0);
    // This step has nowhere to go, so the same call writes the four cells (shape 5 lands as value
    // 6) and puts the next piece at (4, 17).
    drop();
    for (auto [r, c] : {std::pair(0, 0), {0, 1}, {1, 0}, {1, 1}})
        EXPECT_EQ(value(r, c), 6) << r << ", " << c;
    EXPECT_EQ(filledCells(), 4);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
    EXPECT_EQ(count("effect break.mp3"), 0);
    EXPECT_EQ(std::pair(screen->state.piece.col, screen->state.piece.row), std::pair(4, 17));
    EXPECT_EQ(g_nScore, 0);
}

TEST_F(ClassicModeBoardTest, FullRowsClearScoreAndTheRowsAboveComeDown) {
    open();
    fillRowBut(0, {0, 1});
    fill(1, 9);
    fill(2, 9, 3);
    fillRowBut(3, {0});
    fill(3, 0, 2); // full before the landing
    fillRowBut(4, {0, 1});
    place(5, 0, -2); // the O in rows 0 and 1: row 0 full
    // Rows 0 and 3 go in one landing, at 10 points and 10 percent of the bar each. The breaking
    // sound is traced once per row, the landing sound once.
    drop();
    EXPECT_EQ(g_nScore, 20);
    EXPECT_EQ(count("effect break.mp3"), 2);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
    // The references keep the effect sprites alive after the board lets go of them, so that their
    // parent can still be read half a second later.
    std::vector<qe::RefPtr<qe::Sprite>> effects;
    for (qe::Sprite* effect : spritesShowing(board, "classic_effect0.png"))
        effects.emplace_back(effect);
    EXPECT_EQ(effects.size(), 2u);
    // Rows 1 and 2 come down by one, row 4 by two.
    const std::vector<std::vector<int>> expected{
        {6, 6, 0, 0, 0, 0, 0, 0, 0, 1},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
        {0, 0, 1, 1, 1, 1, 1, 1, 1, 1},
    };
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < classic::kWellCols; ++col)
            EXPECT_EQ(value(r, col), expected[r][col]) << r << ", " << col;
    // 3 cells come from row 1, 1 from row 2 and 8 from row 4.
    EXPECT_EQ(filledCells(), 12);
    EXPECT_FLOAT_EQ(board->speedBar->percentage(), 20);
    seconds(0.5f);
    for (const auto& effect : effects)
        EXPECT_EQ(effect->parent(), nullptr) << "four frames, then gone";
}

TEST_F(ClassicModeBoardTest, TheEleventhRowAtSpeedOneRaisesTheLevel) {
    open();
    // Stands for nine cleared rows at 10 percent each. The first landing brings the bar to 100 and
    // the second goes past it, which raises the level and empties the bar; a level raised already
    // at 100 would leave the bar at 10 in the end.
    screen->state.barPercent = 90;
    // The 10th row: the O completes row 0, then the 11th: it completes row 0 again.
    for (int landing = 0; landing < 2; ++landing) {
        fillRowBut(0, {0, 1});
        place(5, 0, -2);
        drop();
        // Without this the next O would be placed over cells that are already filled.
        for (int c = 0; c < classic::kWellCols; ++c)
            fill(0, c, 0); // the O's upper half, left in row 0
    }
    EXPECT_EQ(count("effect success.mp3"), 1);
    EXPECT_EQ(g_nLevel, 2);
    EXPECT_EQ(board->speedLabel->string(), "2");
    EXPECT_FLOAT_EQ(board->speedBar->percentage(), 0);
    EXPECT_FLOAT_EQ(screen->state.dropInterval, 0.9f);
    EXPECT_EQ(g_nScore, 20);
}

TEST_F(ClassicModeBoardTest, ANewPieceThatDoesNotFitEndsTheGameOnce) {
    g_aBestScore[0] = 5;
    open();
    // Row 20 is the top row of the well and the fourth row of a box spawned at row 17, so these
    // cells stand in the next piece's way.
    for (int c : {4, 5, 6})
        fill(20, c);
    screen->state.score = 30;
    // A finger holds the down button when the last piece lands.
    touchDown(buttonCentre(ControlDown));
    // Placed after the touch, because the press itself already steps the piece that is falling at
    // that moment.
    place(5, 0, -2);
    drop();
    EXPECT_EQ(screen->inputLocked(), true);
    EXPECT_TRUE(screen->state.timeline.empty()) << "no automatic drop";
    // Moving the finger on the button must not drop the piece that did not fit.
    for (int i = 0; i < 10; ++i)
        touchMove(buttonCentre(ControlDown) + qe::Vec2(static_cast<float>(i % 2), 0));
    seconds(0.4f);
    EXPECT_EQ(runningLayer(), "ResultScene");
    EXPECT_EQ(count("effect fail.mp3"), 1);
    EXPECT_EQ(count("scene ResultScene"), 1);
    EXPECT_EQ(g_aBestScore[0], 30);
    EXPECT_EQ(g_aBestScore[1], 5);
}

TEST_F(ClassicModeBoardTest, ABlockedHeldMoveRetriesEveryHundredthAndActsWhenTheWayIsFree) {
    open();
    fill(6, 0);
    const classic::FallingPiece* piece =
        place(classic::rotate(classic::shapeGrid(4), 0), 4, 1, 5); // rows 5..8
    touchDown(buttonCentre(ControlLeft));
    EXPECT_EQ(piece->col, 1);
    EXPECT_FLOAT_EQ(board->repeatInterval, 0.01f);
    seconds(0.5f);
    EXPECT_EQ(piece->col, 1) << "still blocked";
    drop();
    drop();
    EXPECT_EQ(piece->col, 1);
    drop(); // rows 2..5: the way is free
    frames(1);
    EXPECT_EQ(piece->col, 0);
    EXPECT_FLOAT_EQ(board->repeatInterval, 0.1f);
    seconds(0.1f);
    EXPECT_FLOAT_EQ(board->repeatInterval, 0.01f) << "blocked by the wall now";
    touchUp(buttonCentre(ControlLeft));
    EXPECT_FALSE(board->isControlScheduled());
    EXPECT_EQ(board->heldControl, classic::ControlNone);
}

TEST_F(ClassicModeBoardTest, AHeldMoveRepeatsEveryTenthOfASecond) {
    open();
    const classic::FallingPiece* piece = place(5, 0, 10);
    touchDown(buttonCentre(ControlRight)); // the first step at once
    EXPECT_EQ(piece->col, 1);
    EXPECT_EQ(count("effect tap.mp3"), 1);
    seconds(0.1f);
    EXPECT_EQ(piece->col, 2);
    seconds(0.3f);
    EXPECT_EQ(piece->col, 5);
    touchUp(buttonCentre(ControlRight));
    seconds(0.3f);
    EXPECT_EQ(piece->col, 5);
}

TEST_F(ClassicModeBoardTest, PausingStopsDropsAndMoveRepeats) {
    open();
    screen->state.dropInterval = 0.2f;
    // open() stopped the drop. Started again at 0.2 s, it would give two drops in the half second
    // under the pause.
    classic::restartDrop(screen->state, screen->state.timeline.now);
    const classic::FallingPiece* piece = place(5, 0, 10);
    touchDown(buttonCentre(ControlRight));
    screen->onClickPause(nullptr);
    EXPECT_EQ(screen->inputLocked(), true);
    seconds(0.5f);
    EXPECT_EQ(piece->row, 10);
    EXPECT_EQ(piece->col, 1) << "the press moved it once, the repeat nothing under the pause";
    // Soft drops of a held down button stop too.
    board->heldControl = ControlDown;
    seconds(0.5f);
    EXPECT_EQ(piece->row, 10);
    screen->make(classic::HardDrop{});
    EXPECT_EQ(piece->row, 10);
}

TEST_F(ClassicModeBoardTest, HardDropRestsOnTheLowestFreePlaceStillFalling) {
    open();
    fill(3, 4);
    const classic::FallingPiece* piece = place(5, 4, 12); // the O in columns 4, 5
    screen->make(classic::HardDrop{});
    EXPECT_EQ(piece->row, 2) << "rows 4 and 5, on the landed cell";
    EXPECT_EQ(filledCells(), 1);
    seconds(0.1f);
    EXPECT_EQ(board->curTetminos->position(), qe::Vec2(170, 90));
    screen->make(classic::HardDrop{}); // cannot go down at all: lands at once
    EXPECT_EQ(filledCells(), 5);
    // The pointer is to the state's one falling piece, so after the landing it reads the next
    // piece, at its spawn row.
    EXPECT_EQ(piece->row, 17);
}

TEST_F(ClassicModeBoardTest, TheDumpShowsTheWellThePieceAndThePreviews) {
    open();
    fill(0, 9, 3);
    const nlohmann::json state = screen->modeState();
    ASSERT_EQ(state["well"].size(), 21u);
    EXPECT_EQ(state["well"][0].size(), 10u);
    EXPECT_EQ(state["well"][0][9], 3);
    EXPECT_EQ(state["piece"]["col"], 4);
    EXPECT_EQ(state["piece"]["row"], 17);
    EXPECT_EQ(state["piece"]["grid"], nlohmann::json(screen->state.piece.grid));
    ASSERT_EQ(state["previews"].size(), 3u);
    EXPECT_EQ(state["previews"][2]["shapeType"], screen->state.previews[2].shapeType);
    // Stopping the drop in open() leaves the interval as it was.
    EXPECT_FLOAT_EQ(state["dropInterval"].get<float>(), 1.0f);
}

} // namespace
} // namespace classictest
