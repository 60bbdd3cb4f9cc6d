/*
 * Runs the Hexagon scene inside the engine with its clock stepped by hand, and checks dealing,
 * dropping, locking, the end of the game, key play and the saved game. A test starts the scene,
 * overwrites tray slots or cells with known ones, acts by touch, key or a rule move, then lets
 * time pass. Results are read in three places: the scene's rule state, the tags of the board's
 * cell sprites, and the trace of sounds and scene changes.
 */
#include "modes/hexagon/HexagonModeScene.h"

#include "HexagonFixture.h"
#include "app/Layout.h"
#include "engine/core/Touch.h"
#include "flow/ScoreBoard.h"
#include "modes/hexagon/HexagonModeBoard.h"
#include "modes/hexagon/HexagonSprite.h"

#include <cstdlib>

namespace hexagontest {
namespace {

using hexagon::boardIndex;

class HexagonModeSceneTest : public HexagonFixture {
protected:
    // Has to run before the helpers below, which read through screen and board; both are null
    // until then. A second call in the same test moves both pointers to a new scene.
    void start() { startScene(screen, board); }

    void setTray(int slotIndex, int shape) {
        setTrayPiece(screen, slotIndex, {shape, hexagon::shapeGrid(shape)});
    }

    // Fills the 61 field cells and leaves the 20 hidden corners of the 9 x 9 grid untouched.
    void fillField(int v = 2) {
        for (int i = 0; i < hexagon::kBoardCells; ++i)
            if (!hexagon::isMarked(i / hexagon::kBoardSide, i % hexagon::kBoardSide))
                setCell(screen, i, v);
    }
    // Reads the tag of the cell sprite, so a check through it covers what the board shows as well
    // as what the rules hold.
    int value(int row, int col) const { return board->cells[boardIndex(row, col)]->tag(); }

    // The touch that lays the corner of the first cell of the piece's top box row on the corner
    // of board cell (row, col): the piece is centred on its occupied cells 350 units above the
    // finger.
    qe::Vec2 dropPoint(const tray::BoxGrid& grid, int row, int col) const {
        // The mean of the occupied cells' centres, in unscaled piece units. The grid needs at
        // least one occupied cell, or the division below has a zero count.
        qe::Vec2 mean;
        int n = 0;
        for (int i = 0; i < tray::kBoxCells; ++i) {
            if (grid[i] < 1) continue;
            const Point o = hexagon::pieceCellOrigin(i / 5, i % 5);
            mean += qe::Vec2(o.x + kCellW / 2, o.y + kCellH / 2);
            ++n;
        }
        mean = mean / static_cast<float>(n);
        const Point a = hexagon::pieceCellOrigin(4, traytest::topRowAnchor(grid));
        const qe::Vec2 target = board->getPosWithRowAndCol(row, col);
        const qe::Rect box = board->boundingBox();
        // Target, anchor and mean are in board units and shrink with the board; the 350 is in
        // screen units and does not. For the single cell of shape 21, mean less anchor is half a
        // cell, (35, 40), so the piece is aimed at the centre of the target cell.
        return qe::Vec2(box.minX(), box.minY()) +
               (target - qe::Vec2(a.x, a.y) + mean) * board->scale() - qe::Vec2(0, 350);
    }

    bool locked() const { return *screen->inputLocked(); }

    HexagonModeScene* screen = nullptr;
    HexagonModeBoard* board = nullptr;
};

// The board shrinks with the window but the piece is held above the finger: on every size each
// place a piece fits must still be in reach, without lowering the piece where 350 reaches.
TEST_F(HexagonModeSceneTest, EveryFitIsInReachOfAFingerOnTheScreen) {
    std::vector<tray::BoxGrid> pieces;
    for (int shape = 0; shape < hexagon::kShapeCount; ++shape)
        pieces.push_back(hexagon::shapeGrid(shape));
    // Lists the cells a piece would cover from each anchor where it fits on an empty board.
    const auto placements = [](const tray::BoxGrid& grid) {
        std::vector<std::vector<int>> out;
        for (int row = 0; row < hexagon::kBoardSide; ++row)
            for (int col = 0; col < hexagon::kBoardSide; ++col) {
                if (hexagon::isMarked(row, col) ||
                    !hexagon::isPutQuarvosWithRowAndCol({}, grid, row, col, kCellW, kCellH))
                    continue;
                std::vector<int> cells;
                // Dereferencing is sound only because the fit test above has passed: a cell off
                // the grid would come back as nullopt.
                for (const std::optional<int>& cell :
                     hexagon::cellsAtAnchor(grid, row, col, kCellW, kCellH))
                    cells.push_back(*cell);
                // Sorted so that the same set of cells gives the same list whatever order the box
                // was walked in.
                std::ranges::sort(cells);
                out.push_back(cells);
            }
        return out;
    };
    expectEveryFitReachable<HexagonModeScene, HexagonModeBoard>(pieces, placements);
}

TEST_F(HexagonModeSceneTest, BuildsTheTrayWithHexagonPieces) {
    start();
    for (int i = 0; i < 3; ++i) {
        const auto* piece = dynamic_cast<HexagonSprite*>(screen->trayPieces[i]);
        ASSERT_NE(piece, nullptr) << i;
        EXPECT_FLOAT_EQ(piece->scale(), 0.5f);
        // The deal is random, so the sprites are compared with the state and not with fixed
        // shapes.
        const tray::Piece& dealt = screen->state.tray[i];
        EXPECT_EQ(dealt.grid, hexagon::shapeGrid(dealt.shapeType));
        for (std::size_t k = 0; k < piece->cells.size(); ++k)
            EXPECT_EQ(piece->cells[k]->tag(), dealt.grid[k]) << "shown";
        EXPECT_EQ(screen->state.available[i], 1);
    }
    EXPECT_NE(dynamic_cast<HexagonSprite*>(screen->dragPiece), nullptr);
    EXPECT_FLOAT_EQ(screen->dragPiece->scale(), 1);
    EXPECT_EQ(count("music play game.wav loop"), 1);
}

TEST_F(HexagonModeSceneTest, DroppedPieceTakesTheCellsUnderIt) {
    start();
    setTray(0, 22);
    // Odd rows lie half a cell further right, so a straight step down-left keeps the column when
    // leaving an odd row and lowers it by one when leaving an even row: (4, 4), (3, 3), (2, 3),
    // (1, 2).
    drag(0, dropPoint(hexagon::shapeGrid(22), 4, 4));
    // Down to the left from the middle, along the longest up-right line.
    for (const auto& [r, c] : std::vector<std::pair<int, int>>{{4, 4}, {3, 3}, {2, 3}, {1, 2}})
        EXPECT_EQ(value(r, c), 6) << r << "," << c;
    EXPECT_TRUE(locked());
    EXPECT_EQ(screen->state.available[0], 0);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
    // No line is full, so the lock lasts only for the placement itself and is gone by 0.55 s.
    seconds(0.55f);
    EXPECT_FALSE(locked());
}

TEST_F(HexagonModeSceneTest, PieceOverAHiddenCornerGoesBackToItsSlot) {
    start();
    setTray(1, 24);
    const qe::Vec2 home = screen->trayPieces[1]->position();
    // Row 3 holds columns 0..7: a bar from column 5 reaches the corner (3, 8).
    drag(1, dropPoint(hexagon::shapeGrid(24), 3, 5));
    EXPECT_TRUE(screen->trayPieces[1]->isVisible());
    EXPECT_EQ(screen->trayPieces[1]->position(), home);
    EXPECT_EQ(screen->state.available[1], 1);
    EXPECT_FALSE(locked());
    EXPECT_EQ(count("effect eliminate.mp3"), 0);
    // Zero on each cell also rules out a shadow left behind, since shadow cells carry tags above
    // 9.
    for (const CellSprite* c : board->cells)
        EXPECT_EQ(c->tag(), 0);
}

TEST_F(HexagonModeSceneTest, TheSingleCellKeepsTheGameGoingWhileOneCellIsEmpty) {
    start();
    // Only slot 0 is left in play, holding the single cell; the others wait for the next set.
    setTray(0, 21);
    setTray(1, 24);
    setTray(2, 0);
    screen->state.available = {1, 0, 0};
    fillField();
    setCell(screen, boardIndex(8, 6), 0);
    // Nothing is dropped here, so the phase is set by hand and the Check is made directly.
    screen->state.phase = tray::Phase::Settling;
    screen->make(tray::Check{});
    EXPECT_FALSE(locked());
    EXPECT_EQ(count("effect fail.mp3"), 0);

    setCell(screen, boardIndex(8, 6), 2);
    // The first Check let the game go on, so the phase has to be put back before the second one.
    screen->state.phase = tray::Phase::Settling;
    screen->make(tray::Check{});
    EXPECT_EQ(count("effect fail.mp3"), 1);
    EXPECT_TRUE(locked());
    seconds(1.9f);
    EXPECT_EQ(count("scene ResultScene"), 1);
}

TEST_F(HexagonModeSceneTest, StateDumpHasNineRowsWithTheCornersMarked) {
    start();
    // Row 4 is the widest, with all nine columns in the field, so column 8 is a real cell here
    // while in row 0 it is a marked corner.
    setCell(screen, boardIndex(4, 8), 3);
    const nlohmann::json state = screen->modeState();
    ASSERT_EQ(state["board"].size(), 9u);
    EXPECT_EQ(state["board"][0], (nlohmann::json{-1, -1, 0, 0, 0, 0, 0, -1, -1}));
    EXPECT_EQ(state["board"][4][8], 3);
    ASSERT_EQ(state["tray"].size(), 3u);
    EXPECT_EQ(state["tray"][0]["grid"].size(), 25u);
    EXPECT_EQ(state["tray"][0]["available"], 1);
    EXPECT_FALSE(state["dragPiece"].contains("available"));
}

TEST_F(HexagonModeSceneTest, KeysShowEveryPieceOnEveryCellAsTheFitTestMapsIt) {
    start();
    std::vector<tray::BoxGrid> pieces;
    for (int shape = 0; shape < hexagon::kShapeCount; ++shape)
        pieces.push_back(hexagon::shapeGrid(shape));
    expectKeyShadowsMatchTheFit(screen, pieces);
}

TEST_F(HexagonModeSceneTest, KeysPlaceAPieceAsATouchDropThereDoes) {
    // Shape 24, four in a row, by touch with its left end on (5, 0), an odd row.
    start();
    setTray(2, 24);
    drag(2, dropPoint(hexagon::shapeGrid(24), 5, 0));
    // A copy, because the second start() below replaces the screen it is read from.
    const std::vector<int> touched = screen->state.board;
    // Makes sure the touch did place the bar, whose fourth cell is (5, 3); otherwise two empty
    // boards could compare equal at the end.
    ASSERT_EQ(value(5, 3), hexagon::shapeColour(24));

    start();
    // Drops the sounds of the touch run, so the count at the end is that of the key run alone.
    traces.clear();
    setTray(2, 24);
    ASSERT_TRUE(key("shift+tab"));
    EXPECT_EQ(screen->keyCursor, (tray::Cell{4, 4})) << "the field's centre";
    // Up raises the row number, from (4, 4) to (5, 4), and four Lefts then reach column 0.
    for (const char* name : {"up", "left", "left", "left", "left"})
        ASSERT_TRUE(key(name)) << name;
    EXPECT_EQ(screen->modeState()["cursor"], (nlohmann::json{{"slot", 2}, {"row", 5}, {"col", 0}}));
    EXPECT_FALSE(key("left")) << "the row's end";
    // (5, 0) touches both (4, 0) and (4, 1); Down takes the left one, and Up from there must lead
    // back to (5, 0).
    ASSERT_TRUE(key("down"));
    EXPECT_EQ(screen->keyCursor, (tray::Cell{4, 0}));
    ASSERT_TRUE(key("up"));
    EXPECT_EQ(screen->keyCursor, (tray::Cell{5, 0})) << "Up retraces Down";
    ASSERT_TRUE(key("return"));
    EXPECT_EQ(screen->state.board, touched);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
}

// The whole check comes from the base fixture; this mode supplies only its scene type.
TEST_F(HexagonModeSceneTest, ContinueShowsTheGameAsItWasWithTheHeldPieceBackInItsSlot) {
    expectContinueShowsTheGameAsItWas<HexagonModeScene>();
}

TEST_F(HexagonModeSceneTest, AGameContinuedFromItsSavedGameEndsAsTheGamePlayedThrough) {
    expectInterruptedGamesEndAsUninterrupted<HexagonModeScene>(3);
}

} // namespace
} // namespace hexagontest
