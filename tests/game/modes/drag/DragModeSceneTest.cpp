/*
 * Runs the Drag mode's scene on the fixture's backend and checks it through its sprites, game
 * state, traces and state dump. A typical test starts a scene, swaps the random tray pieces for
 * known shapes, fills some board cells, then plays by touch or key and lets time pass with
 * seconds(). A placement locks input, so a test must let the lock run out before its next move.
 * Rows count upward, and box row 4 is the top row of a piece, so a block dropped at (5, 5) reaches
 * down to row 3.
 */
#include "modes/drag/DragModeScene.h"

#include "DragFixture.h"
#include "app/Layout.h"
#include "app/Random.h"
#include "engine/core/Touch.h"
#include "flow/ScoreBoard.h"
#include "modes/drag/DragModeBoard.h"

#include <cstdlib>

namespace dragtest {
namespace {

// Holds the running scene's two pointers and the helpers that work on them. The helpers need a
// started scene: tests that call createScene() themselves must set screen, and also board before
// dropPoint() or value(), because start() is not there to do it.
class DragModeSceneTest : public DragFixture {
protected:
    void start() { startScene(screen, board); }

    // Puts an unrotated shape in a slot, so that a test does not depend on what the random tray
    // holds.
    void setTray(int slotIndex, int shape) {
        setTrayPiece(screen, slotIndex, {shape, drag::shapeGrid(shape)});
    }

    // Writes straight to a cell, without a placement: no lock, score or clearing follows, even
    // when a row becomes full.
    void fill(int row, int col, int v = 1) { setCell(screen, drag::boardIndex(row, col), v); }
    // Reads the tag of the cell's sprite, so it sees what the board shows, shadows included, and
    // not just the stored game state.
    int value(int row, int col) const { return board->cells[drag::boardIndex(row, col)]->tag(); }

    // The touch point that puts the piece's box cell (4, 0) over board cell (row, col): the
    // piece is centred 350 units above the finger.
    qe::Vec2 dropPoint(const drag::BoxGrid& grid, int row, int col) const {
        // The sums give the mean centre of the occupied cells, which is the point the scene holds
        // above the finger. An empty grid would leave n at 0 and divide by zero.
        float sx = 0, sy = 0;
        int n = 0;
        for (int i = 0; i < drag::kBoxCells; ++i) {
            if (grid[i] < 1) continue;
            const Point o = drag::boxCellOrigin(i / 5, i % 5, kCell, kCell);
            sx += o.x + kCell / 2;
            sy += o.y + kCell / 2;
            ++n;
        }
        // Moving the piece by cell minus corner lays box cell (4, 0) on the wanted board cell. For
        // the single cell of shape 0 the mean is that corner plus half a cell, so the result is
        // simply the centre of the board cell.
        const Point corner = drag::boxCellOrigin(4, 0, kCell, kCell);
        const Point cell = drag::boardCellOrigin(row, col, kCell, kCell);
        const qe::Rect box = board->boundingBox();
        const float s = board->scale();
        // Board distances shrink with the board's scale, but the 350 units down to the finger are
        // screen units and stay outside the multiplication.
        return {box.minX() + (cell.x - corner.x + sx / n) * s,
                box.minY() + (cell.y - corner.y + sy / n) * s - 350};
    }

    // The lock is an optional value, so this may be called only when the scene reports one.
    bool locked() const { return *screen->inputLocked(); }

    DragModeScene* screen = nullptr;
    DragModeBoard* board = nullptr;
};

// The board shrinks with the window but the piece is held above the finger: on every size each
// place a piece fits must still be in reach, without lowering the piece where 350 reaches.
TEST_F(DragModeSceneTest, EveryFitIsInReachOfAFingerOnTheScreen) {
    std::vector<drag::BoxGrid> pieces;
    for (int shape = 0; shape < drag::kShapeCount; ++shape) {
        drag::BoxGrid grid = drag::shapeGrid(shape);
        // Each shape goes in three times: as it stands, turned once and turned twice.
        for (int turns = 0; turns < 3; ++turns, grid = drag::onRotate(grid))
            pieces.push_back(grid);
    }
    // Lists, for one piece, the board cells covered at each position where it fits. The anchor
    // (row, col) takes the first occupied cell of the top box row, at column k0. With k0 = 1 and
    // the anchor at (5, 5), box cell (3, 0) lands on (4, 4).
    const auto placements = [](const drag::BoxGrid& grid) {
        std::vector<std::vector<int>> out;
        const int k0 = traytest::topRowAnchor(grid);
        for (int row = 0; row < drag::kBoardSide; ++row)
            for (int col = 0; col < drag::kBoardSide; ++col) {
                // The board passed is empty, so only its edges rule a position out.
                if (!drag::isPutQuarvosWithRowAndCol({}, grid, row, col)) continue;
                std::vector<int> cells;
                for (int i = 0; i < drag::kBoxCells; ++i)
                    if (grid[i] > 0)
                        cells.push_back(drag::boardIndex(row - (4 - i / 5), col - k0 + i % 5));
                // Sorted, so that equal sets of cells compare equal as lists.
                std::ranges::sort(cells);
                out.push_back(cells);
            }
        return out;
    };
    expectEveryFitReachable<DragModeScene, DragModeBoard>(pieces, placements);
}

TEST_F(DragModeSceneTest, FirstSetSlidesInFromTheRight) {
    // A fixed seed makes the first tray the same on every run.
    launchRng() = Rng(0);
    qe::Scene* scene = DragModeScene::createScene();
    qe::Director::instance().runWithScene(scene);
    screen = dynamic_cast<DragModeScene*>(scene->children()[0]);
    for (int i = 0; i < 3; ++i) {
        // 640 is the right edge of the design width: the pieces count as available while they are
        // still wholly off the screen.
        EXPECT_GE(screen->trayPieces[i]->positionX(), 640);
        EXPECT_EQ(screen->state.available[i], 1);
        EXPECT_FLOAT_EQ(screen->trayPieces[i]->scale(), 0.5f);
    }
    EXPECT_FLOAT_EQ(screen->dragPiece->scale(), 1);
    EXPECT_EQ(count("music play game.wav loop"), 1);
    seconds(0.25f);
    EXPECT_GT(screen->trayPieces[0]->positionX(), 0);
    seconds(0.3f);
    for (int i = 0; i < 3; ++i) {
        TrayPieceSprite* piece = screen->trayPieces[i];
        const qe::Vec2 before = piece->position();
        // Centring the piece on its slot again must not move it, which shows that the slide ended
        // exactly there.
        piece->setCenterPos(slot(i), screen->state.tray[i].grid);
        EXPECT_NEAR(piece->positionX(), before.x, 1e-3) << i;
        EXPECT_NEAR(piece->positionY(), before.y, 1e-3) << i;
    }
    EXPECT_FALSE(*screen->inputLocked());
}

TEST_F(DragModeSceneTest, WithoutItsPicturesThereIsNoScene) {
    qe::NullBackend bare;
    qe::setBackend(&bare);
    // Pictures cached by the fixture would otherwise still be found under the bare backend.
    qe::TextureCache::instance().clear();
    // A plain expectation rather than an assertion: the lines below must run even on failure,
    // since bare is a local and must not remain the current backend after the test.
    EXPECT_EQ(DragModeScene::createScene(), nullptr);
    qe::TextureCache::instance().clear();
    qe::setBackend(&backend);
}

TEST_F(DragModeSceneTest, PickUpRadiusAndHoldAboveTheFinger) {
    start();
    setTray(1, 0);
    auto& touches = qe::TouchDispatcher::instance();
    // The touches at 121 and 119 units from the slot's centre lie on either side of the pick-up
    // limit.
    touches.touchBegan(slot(1) + qe::Vec2(0, 121));
    EXPECT_FALSE(touches.hasClaimedTouch());
    const qe::Vec2 p = slot(1) + qe::Vec2(0, 119);
    touches.touchBegan(p);
    ASSERT_TRUE(touches.hasClaimedTouch());
    EXPECT_FALSE(screen->trayPieces[1]->isVisible());
    EXPECT_EQ(screen->state.dragSlot, 1);
    EXPECT_EQ(screen->state.dragged.grid, drag::shapeGrid(0));
    // A single cell: its centre is 350 above the touch.
    const qe::Rect cell = screen->dragPiece->cells[drag::boxIndex(4, 0)]->boundingBox();
    // The cell's box is in the piece's own coordinates, and the transform brings it into those of
    // the piece's parent, where it can be compared with the touch.
    const qe::Vec2 centre =
        screen->dragPiece->nodeToParentTransform().apply({cell.midX(), cell.midY()});
    EXPECT_NEAR(centre.x, p.x, 1e-3);
    EXPECT_NEAR(centre.y, p.y + 350, 1e-3);
    touches.touchEnded(p);
}

TEST_F(DragModeSceneTest, PieceThatDoesNotFitGoesBackToItsSlot) {
    start();
    setTray(0, 11);
    fill(0, 0, 5);
    const qe::Vec2 home = screen->trayPieces[0]->position();
    drag(0, dropPoint(drag::shapeGrid(11), 2, 0)); // over the taken (0, 0)
    EXPECT_TRUE(screen->trayPieces[0]->isVisible());
    EXPECT_EQ(screen->trayPieces[0]->position(), home);
    EXPECT_EQ(screen->state.available[0], 1);
    EXPECT_FALSE(locked());
    EXPECT_EQ(count("effect eliminate.mp3"), 0);
    // The drag piece is parked a full screen to the left and below when nothing is held.
    EXPECT_EQ(screen->dragPiece->position(), qe::Vec2(-640, -1136));
    // Shadows have non-zero tags too, so a count of one shows both that nothing was placed and
    // that no shadow was left behind.
    int taken = 0;
    for (const CellSprite* c : board->cells)
        taken += c->tag() != 0 ? 1 : 0;
    EXPECT_EQ(taken, 1);
}

TEST_F(DragModeSceneTest, PlacementLocksUntilTheTestAndTheSlotWaitsForTheNextSet) {
    start();
    setTray(0, 11);
    // The block covers rows 3 to 5 and columns 5 to 7; the two values checked next are opposite
    // corners of it.
    drag(0, dropPoint(drag::shapeGrid(11), 5, 5));
    EXPECT_EQ(value(5, 5), 4);
    EXPECT_EQ(value(3, 7), 4);
    EXPECT_TRUE(locked());
    EXPECT_EQ(screen->state.available[0], 0);
    // The slot's next piece is already made and visible, but waits beyond the right edge.
    EXPECT_GE(screen->trayPieces[0]->positionX(), 640);
    EXPECT_TRUE(screen->trayPieces[0]->isVisible());

    auto& touches = qe::TouchDispatcher::instance();
    touches.touchBegan(slot(1));
    EXPECT_FALSE(touches.hasClaimedTouch()) << "locked";
    // The lock lasts about half a second: it still holds at 0.45 s and is gone at 0.55 s.
    seconds(0.45f);
    EXPECT_TRUE(locked());
    seconds(0.1f);
    EXPECT_FALSE(locked());
    touches.touchBegan(slot(0));
    EXPECT_FALSE(touches.hasClaimedTouch()) << "the placed slot waits for the next set";

    // The other two placed: a new set slides in and every slot is available again.
    setTray(1, 0);
    setTray(2, 0);
    drag(1, dropPoint(drag::shapeGrid(0), 0, 0));
    // Without this wait the lock from slot 1 would refuse the last piece.
    seconds(0.6f);
    drag(2, dropPoint(drag::shapeGrid(0), 9, 9));
    // The new set is available as soon as the third piece is down, though it has yet to slide in.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(screen->state.available[i], 1);
    seconds(0.5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(screen->trayPieces[i]->positionX(), 640);
    seconds(0.1f);
    EXPECT_FALSE(locked());
}

TEST_F(DragModeSceneTest, PiecePlacedWhileSlidingInLeavesItsSuccessorOffScreen) {
    launchRng() = Rng(0);
    qe::Scene* scene = DragModeScene::createScene();
    qe::Director::instance().runWithScene(scene);
    screen = dynamic_cast<DragModeScene*>(scene->children()[0]);
    // dropPoint() and value() read board, so it has to be set before the drag below.
    board = dynamic_cast<DragModeBoard*>(screen->board);
    seconds(0.1f);
    setTray(0, 0);
    // Slot 0's piece is still on its way in when it is placed. The slide must not go on to carry
    // the slot's next piece onto the screen, while slot 1 arrives as usual.
    drag(0, dropPoint(drag::shapeGrid(0), 5, 5));
    ASSERT_EQ(value(5, 5), 7);
    seconds(0.6f);
    EXPECT_GE(screen->trayPieces[0]->positionX(), 640);
    EXPECT_LT(screen->trayPieces[1]->positionX(), 640);
}

TEST_F(DragModeSceneTest, ClearingKeepsTheLockForOneAndAHalfSeconds) {
    start();
    setTray(0, 0);
    for (int c = 1; c < 10; ++c)
        fill(0, c);
    // The single cell fills the last gap in row 0 and sets off a clearing, which holds the lock
    // well past the half second of a plain placement.
    drag(0, dropPoint(drag::shapeGrid(0), 0, 0));
    seconds(1.45f);
    EXPECT_TRUE(locked());
    EXPECT_EQ(g_nScore, 100);
    seconds(0.1f);
    EXPECT_FALSE(locked());
}

TEST_F(DragModeSceneTest, NoFitLeftEndsTheGameOnTheResultScreen) {
    // Keeps a score left by an earlier test out of this one.
    g_aBestScore[kModeDrag * kBestPlaces] = 0;
    start();
    // Two holes in every row and column, never side by side: only single cells fit.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if (c != r && c != (r + 5) % 10) fill(r, c, 2);
    setTray(0, 0);
    setTray(1, 11);
    setTray(2, 1);
    // Row 0 is open at columns 0 and 5, and column 0 at rows 0 and 5, so filling (0, 0) completes
    // neither. Nothing is cleared, and the pieces in slots 1 and 2 have no place left.
    drag(0, dropPoint(drag::shapeGrid(0), 0, 0));
    EXPECT_EQ(value(0, 0), 7);
    seconds(0.55f);
    EXPECT_EQ(count("effect fail.mp3"), 1);
    EXPECT_TRUE(locked()) << "stays locked after the game is over";
    auto& touches = qe::TouchDispatcher::instance();
    touches.touchBegan(slot(1));
    EXPECT_FALSE(touches.hasClaimedTouch());
    // 1.95 s after the drop the result scene has not come yet; by 2.45 s it has.
    seconds(1.4f);
    EXPECT_EQ(count("scene ResultScene"), 0);
    seconds(0.5f);
    EXPECT_EQ(count("scene ResultScene"), 1);
}

TEST_F(DragModeSceneTest, StateDumpDescribesBoardTrayAndDragPiece) {
    start();
    setTray(2, 7);
    fill(0, 3, 5);
    fill(9, 0, 1);
    const nlohmann::json state = screen->modeState();
    ASSERT_EQ(state["board"].size(), 10u);
    EXPECT_EQ(state["board"][0][3], 5);
    EXPECT_EQ(state["board"][9][0], 1);
    ASSERT_EQ(state["tray"].size(), 3u);
    EXPECT_EQ(state["tray"][2]["shapeType"], 7);
    EXPECT_EQ(state["tray"][2]["grid"].size(), 25u);
    // The grid is dumped as 25 numbers in a flat list, so it is read by box index, unlike the
    // board, which is a list of rows.
    EXPECT_EQ(state["tray"][2]["grid"][drag::boxIndex(4, 4)], 4);
    EXPECT_EQ(state["tray"][2]["available"], 1);
    EXPECT_FLOAT_EQ(state["tray"][2]["x"].get<float>(), screen->trayPieces[2]->positionX());
    EXPECT_TRUE(state["dragPiece"].contains("y"));
    EXPECT_FALSE(state["dragPiece"].contains("available"));
    EXPECT_EQ(screen->inputLocked(), std::optional<bool>(false));
}

TEST_F(DragModeSceneTest, KeysShowEveryPieceOnEveryCellAsTheFitTestMapsIt) {
    start();
    std::vector<drag::BoxGrid> pieces;
    for (int shape = 0; shape < drag::kShapeCount; ++shape) {
        drag::BoxGrid grid = drag::shapeGrid(shape);
        for (int turns = 0; turns < 3; ++turns, grid = drag::onRotate(grid))
            pieces.push_back(grid);
    }
    expectKeyShadowsMatchTheFit(screen, pieces);
}

TEST_F(DragModeSceneTest, KeysPlaceAPieceAsATouchDropThereDoes) {
    // The 3 x 3 block dropped by touch with its top left cell on (5, 5).
    start();
    setTray(0, 11);
    drag(0, dropPoint(drag::shapeGrid(11), 5, 5));
    // Copied now, because the second start() below replaces the scene it comes from.
    const std::vector<int> touched = screen->state.board;
    ASSERT_EQ(value(3, 7), 4);

    start();
    // Drops the sound of the touch placement, so that the count below covers the keys alone.
    traces.clear();
    setTray(0, 11);
    EXPECT_FALSE(key("right")) << "nothing held";
    ASSERT_TRUE(key("1"));
    EXPECT_FALSE(screen->trayPieces[0]->isVisible());
    EXPECT_EQ(screen->keyCursor, (tray::Cell{5, 4})) << "starts by the board's centre";
    EXPECT_EQ(screen->modeState()["cursor"], (nlohmann::json{{"slot", 0}, {"row", 5}, {"col", 4}}));
    EXPECT_EQ(shadowCells(board).size(), 9u);
    ASSERT_TRUE(key("right"));
    // The block's cells, worth 4 once placed, show as 14 while they are only a shadow.
    EXPECT_EQ(value(5, 5), 14);
    ASSERT_TRUE(key("return"));
    EXPECT_EQ(screen->state.board, touched);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
    EXPECT_TRUE(locked());
    EXPECT_EQ(screen->modeState()["cursor"], nullptr);
    EXPECT_EQ(screen->dragPiece->position(), qe::Vec2(-640, -1136));

    // Refused while the placement settles; the next piece starts where the last was let go.
    EXPECT_FALSE(key("2"));
    seconds(0.55f);
    setTray(1, 0);
    ASSERT_TRUE(key("2"));
    EXPECT_EQ(screen->keyCursor, (tray::Cell{5, 5}));
    // A shadow appears only where the held piece fits, and (5, 5) is now taken.
    EXPECT_TRUE(shadowCells(board).empty()) << "over the placed block";
    ASSERT_TRUE(key("space"));
    EXPECT_TRUE(screen->trayPieces[1]->isVisible()) << "back in its slot, as a touch drop there";
    EXPECT_EQ(screen->state.available[1], 1);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
    EXPECT_FALSE(locked());
}

TEST_F(DragModeSceneTest, EscTabAndTouchesPutAKeyHeldPieceBack) {
    start();
    setTray(0, 11);
    setTray(1, 0);
    EXPECT_FALSE(key("escape")) << "nothing held: left to the pause";
    ASSERT_TRUE(key("tab"));
    EXPECT_EQ(screen->state.dragSlot, 0);
    ASSERT_TRUE(key("down"));
    EXPECT_FALSE(key("1")) << "already held";
    ASSERT_TRUE(key("tab"));
    EXPECT_EQ(screen->state.dragSlot, 1);
    EXPECT_TRUE(screen->trayPieces[0]->isVisible());
    EXPECT_FALSE(screen->trayPieces[1]->isVisible());
    // The block started at (5, 4) and went one row down; the cursor carries over to the next
    // piece.
    EXPECT_EQ(screen->keyCursor, (tray::Cell{4, 4})) << "where the block was";
    EXPECT_EQ(shadowCells(board), std::vector<int>{drag::boardIndex(4, 4)});
    ASSERT_TRUE(key("shift+tab"));
    EXPECT_EQ(screen->state.dragSlot, 0);
    ASSERT_TRUE(key("escape"));
    EXPECT_EQ(screen->state.dragSlot, std::nullopt);
    EXPECT_TRUE(screen->trayPieces[0]->isVisible());
    EXPECT_TRUE(shadowCells(board).empty());
    EXPECT_EQ(screen->modeState()["cursor"], nullptr);

    // A touch puts the key-held piece back and goes on as a touch: here it picks slot 1 up.
    ASSERT_TRUE(key("1"));
    auto& touches = qe::TouchDispatcher::instance();
    touches.touchBegan(slot(1));
    EXPECT_TRUE(touches.hasClaimedTouch());
    EXPECT_EQ(screen->keyCursor, std::nullopt);
    EXPECT_TRUE(screen->trayPieces[0]->isVisible());
    EXPECT_EQ(screen->state.dragSlot, 1);
    EXPECT_TRUE(shadowCells(board).empty());
    EXPECT_FALSE(key("2")) << "the finger holds a piece";
    EXPECT_FALSE(key("return"));
    touches.touchEnded({1, 1135}); // far above the board
    EXPECT_EQ(screen->state.dragSlot, std::nullopt);
    EXPECT_EQ(count("effect eliminate.mp3"), 0);
}

TEST_F(DragModeSceneTest, KeysAreRefusedWhilePausedAndOnceTheGameIsOver) {
    start();
    screen->make(tray::Pause{});
    for (const char* name : {"1", "tab", "return"})
        EXPECT_FALSE(key(name)) << name;
    screen->make(tray::Resume{});
    EXPECT_TRUE(key("1"));
    screen->make(tray::Pause{});
    EXPECT_FALSE(key("escape")) << "the pause has it";
    EXPECT_FALSE(key("left"));
    screen->make(tray::Resume{});
    // The key is taken, so the piece picked up before the second pause was still held after it.
    EXPECT_TRUE(key("escape"));

    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            fill(r, c, 2);
    // With the board full no tray piece fits, so the check ends the game at once, without a
    // placement.
    screen->make(tray::Check{});
    ASSERT_EQ(screen->state.phase, tray::Phase::Over);
    EXPECT_FALSE(key("2"));
}

TEST_F(DragModeSceneTest, ContinueShowsTheGameAsItWasWithTheHeldPieceBackInItsSlot) {
    expectContinueShowsTheGameAsItWas<DragModeScene>();
}

TEST_F(DragModeSceneTest, AGameContinuedFromItsSavedGameEndsAsTheGamePlayedThrough) {
    expectInterruptedGamesEndAsUninterrupted<DragModeScene>(3);
}

} // namespace
} // namespace dragtest
