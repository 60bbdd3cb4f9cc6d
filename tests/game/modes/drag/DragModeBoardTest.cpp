/*
 * Drives the Drag board through shadowing, placing and clearing without the scene around it. A
 * test builds the layer, board and piece, fills cells through the game object, positions the piece
 * with hold, asks for the shadow with prepare and lets go with setQuarvos. Results are read back
 * from the cell tags, the global score, the sound counts and the board's children. Clearing runs
 * over time, so those tests step the clock and look between two steps.
 */
#include "modes/drag/DragModeBoard.h"

#include "DragFixture.h"
#include "engine/core/ParticleSystem.h"
#include "modes/drag/QuarvosSprite.h"

#include <optional>

namespace dragtest {
namespace {

class DragModeBoardTest : public DragFixture {
protected:
    // May run more than once in a test: it replaces the layer, board, game and piece the members
    // refer to. The piece takes the board's scale, or its cells would not line up with the board's
    // on a narrow window.
    void build() {
        layer = runLayer();
        board = DragModeBoard::create();
        ASSERT_NE(board, nullptr);
        layer->addChild(board);
        game.emplace(board);
        piece = QuarvosSprite::create();
        piece->setScale(board->scale());
        layer->addChild(piece, 1);
    }

    // Sets the piece to a shape and puts its box cell (4, 0) over board cell (row, col).
    void hold(int shape, int row, int col) {
        // The grid is kept because prepare and setQuarvos need it along with the sprite's
        // position. At scale 1, hold(2, 5, 4) takes the cell origin (252, 314) less the box corner
        // (0, 248), which puts the piece (252, 66) from the board's lower left corner.
        grid = drag::shapeGrid(shape);
        piece->show(grid);
        const qe::Rect box = board->boundingBox();
        const Point cell = drag::boardCellOrigin(row, col, kCell, kCell);
        const Point corner = drag::boxCellOrigin(4, 0, kCell, kCell);
        piece->setPosition(box.minX() + (cell.x - corner.x) * board->scale(),
                           box.minY() + (cell.y - corner.y) * board->scale());
    }

    int value(int row, int col) const { return board->cells[drag::boardIndex(row, col)]->tag(); }
    void set(int row, int col, int v) { game->set(row, col, v); }
    bool prepare() { return game->hover(grid, piece); }
    // Lets the held piece go; true when lines clear. It must fit.
    bool setQuarvos() {
        EXPECT_TRUE(game->drop(grid, piece));
        return game->lastClearings > 0;
    }

    // A shadow cell carries the piece's colour plus 10, so a tag above 9 is a shadow and a placed
    // colour stays below that: colour 2 shows as 12.
    int shadowCells() const {
        int n = 0;
        for (const CellSprite* c : board->cells)
            n += c->tag() > 9 ? 1 : 0;
        return n;
    }

    int particleSystems() const {
        int n = 0;
        for (const qe::Node* child : board->children())
            n += dynamic_cast<const qe::ParticleSystem*>(child) ? 1 : 0;
        return n;
    }

    std::optional<traytest::BoardGame> game;
    tray::BoxGrid grid{};
    qe::Layer* layer = nullptr;
    DragModeBoard* board = nullptr;
    QuarvosSprite* piece = nullptr;
};

TEST_F(DragModeBoardTest, LaysOutItsCellsOnTheDesignGrid) {
    qe::Director::instance().setVisibleSize({480, 1136});
    build();
    EXPECT_EQ(board->position(), qe::Vec2(240, 1136 - 510));
    EXPECT_FLOAT_EQ(board->scale(), 0.75f);
    EXPECT_EQ(board->cellSize, 62);
    // A cell origin is 4 + 62 times its index: column 7 gives 438 and row 2 gives 128. These are
    // the board's own units, so the 0.75 scale does not change them.
    EXPECT_EQ(board->cells[drag::boardIndex(0, 0)]->position(), qe::Vec2(4, 4));
    EXPECT_EQ(board->cells[drag::boardIndex(2, 7)]->position(), qe::Vec2(438, 128));
    // The frame first, then the cells over it.
    EXPECT_EQ(board->children().size(), 101u);
    EXPECT_EQ(board->children()[1], board->cells[0]);
    for (const CellSprite* c : board->cells)
        EXPECT_EQ(c->tag(), 0);
}

TEST_F(DragModeBoardTest, ShadowIsWholeOrNothingAtAnyBoardScale) {
    for (float width : {640.0f, 480.0f}) {
        SCOPED_TRACE(width);
        qe::Director::instance().setVisibleSize({width, 1136});
        build();
        set(0, 0, 5);
        // . X over X X with its box cell (4, 0) over (5, 4): cells (5, 5), (4, 4), (4, 5).
        hold(2, 5, 4);
        EXPECT_TRUE(prepare());
        EXPECT_EQ(value(5, 5), 12);
        EXPECT_EQ(value(4, 4), 12);
        EXPECT_EQ(value(4, 5), 12);
        EXPECT_EQ(shadowCells(), 3);

        hold(2, 1, 0); // (0, 0) is taken
        EXPECT_FALSE(prepare());
        // A refused hover also wipes the shadow that the last accepted one left.
        EXPECT_EQ(shadowCells(), 0);
        EXPECT_EQ(value(0, 0), 5);

        hold(7, 9, 6); // the bar's last two cells are off the board
        EXPECT_FALSE(prepare());
        EXPECT_EQ(shadowCells(), 0);

        hold(7, 9, 5);
        EXPECT_TRUE(prepare());
        EXPECT_EQ(shadowCells(), 5);
        EXPECT_EQ(value(9, 9), 14);
        hold(7, 9, 6);
        EXPECT_FALSE(prepare());
        EXPECT_EQ(shadowCells(), 0) << "the shadow went with the piece";
        qe::Director::instance().reset();
    }
}

TEST_F(DragModeBoardTest, ClearedRowScoresTenPerCellAsTheSweepAdvances) {
    build();
    for (int c = 0; c < 9; ++c)
        set(0, c, 4);
    hold(0, 0, 9);
    ASSERT_TRUE(prepare());
    EXPECT_TRUE(setQuarvos());
    EXPECT_EQ(value(0, 9), 7);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
    EXPECT_EQ(count("effect success.mp3"), 0);

    // The cell in column c goes at 0.5 + 0.1 * c seconds, so the steps stop between two clearings:
    // 1.04 s is past column 5 at 1.0 and short of column 6 at 1.1.
    seconds(0.49f);
    EXPECT_EQ(g_nScore, 0);
    EXPECT_EQ(value(0, 0), 4);
    seconds(0.05f); // 0.54 s: the first cell has gone
    EXPECT_EQ(g_nScore, 10);
    EXPECT_EQ(value(0, 0), 0);
    EXPECT_EQ(value(0, 1), 4);
    EXPECT_EQ(count("effect success.mp3"), 1);
    seconds(0.5f); // 1.04 s: six cells
    EXPECT_EQ(g_nScore, 60);
    seconds(0.4f); // 1.44 s: all ten
    EXPECT_EQ(g_nScore, 100);
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(value(0, c), 0);
    EXPECT_EQ(count("effect success.mp3"), 10);
    EXPECT_EQ(particleSystems(), 10);
    seconds(5.5f);
    EXPECT_EQ(particleSystems(), 0);
    // Only the frame and the cells are left: flashes and particles removed themselves.
    EXPECT_EQ(board->children().size(), 101u);
    EXPECT_EQ(g_nScore, 100);
}

TEST_F(DragModeBoardTest, CrossingCellClearsTwice) {
    build();
    for (int j = 0; j < 10; ++j) {
        // The gap at (3, 3) keeps both lines open until the piece lands. That cell is then cleared
        // once with its row and once with its column, giving 20 clearings of 10 points.
        if (j == 3) continue;
        set(3, j, 1);
        set(j, 3, 2);
    }
    hold(0, 3, 3);
    ASSERT_TRUE(prepare());
    EXPECT_TRUE(setQuarvos());
    seconds(1.5f);
    EXPECT_EQ(g_nScore, 200);
    EXPECT_EQ(count("effect success.mp3"), 20);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
}

TEST_F(DragModeBoardTest, PlacementWithoutALineEarnsNothingButSounds) {
    build();
    hold(11, 9, 0);
    ASSERT_TRUE(prepare());
    EXPECT_FALSE(setQuarvos());
    EXPECT_EQ(shadowCells(), 0);
    for (int r = 7; r <= 9; ++r)
        for (int c = 0; c <= 2; ++c)
            EXPECT_EQ(value(r, c), 4);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
    // The nine placing flashes run 0.5 s and go.
    EXPECT_EQ(board->children().size(), 110u);
    seconds(2);
    EXPECT_EQ(board->children().size(), 101u);
    EXPECT_EQ(g_nScore, 0);
}

} // namespace
} // namespace dragtest
