/*
 * Drives the board without the scene that normally holds it. The fixture keeps a rules state,
 * level, beside the board: a tap or a Check goes through touchclear::apply, and the effects that
 * come back are played on the board. The tests then compare the column lists, which change at
 * once, with the sprites, which move and disappear as frames pass. State and board must hold the
 * same columns before a move, which setColours sees to.
 */
#include "modes/touchclear/TouchClearModeBoard.h"

#include "TouchClearFixture.h"
#include "engine/core/ParticleSystem.h"

#include <cmath>

namespace touchcleartest {
namespace {

class TouchClearModeBoardTest : public TouchClearFixture {
protected:
    void SetUp() override {
        TouchClearFixture::SetUp();
        layer = run<qe::Layer>(sceneWith(qe::Layer::create()));
        board = TouchClearModeBoard::create();
        ASSERT_NE(board, nullptr);
        layer->addChild(board);
    }

    // Gives the level these columns and shows them.
    void setColours(const Columns& colours) {
        level.columns = colours;
        // A failed ASSERT leaves just this helper, and the test body goes on.
        ASSERT_TRUE(board->show(colours));
    }
    // A tap at a cell's centre as the screen makes it: the move of the cell under the touch,
    // and its effects played on the board. True when a group went.
    bool tapCell(int row, int col) {
        // A touch that hits no cell is passed on as an empty optional. The points target goes in
        // too, because the rules time the Arrive move by the length of the flight.
        touchclear::Step step = touchclear::apply(
            level, touchclear::Tap{board->cellUnder(cellOnScreen(board, row, col)),
                                   board->pointsTarget()});
        level = step.state;
        // The new state is kept even when nothing is cleared, but fall and shift then still hold
        // the values of the last clearing tap.
        if (!step.effects.cleared) return false;
        const touchclear::Cleared& cleared = *step.effects.cleared;
        board->playCleared(step.effects.removals, cleared);
        fall = cleared.fallSeconds;
        shift = cleared.shiftSeconds;
        return true;
    }

    // Counts sprites on the node, not entries in columns, so swept cells still waiting to
    // disappear are included.
    int cellsOnBoard() const { return childrenOf<CellSprite>(board); }
    // A flash uses the picture name cellDragMode.png, so cells are ruled out by their type first.
    std::vector<qe::Sprite*> flashes() const {
        std::vector<qe::Sprite*> out;
        for (qe::Node* child : board->children())
            if (auto* s = dynamic_cast<qe::Sprite*>(child);
                s && !dynamic_cast<CellSprite*>(s) && s->texture()->name() == "cellDragMode.png")
                out.push_back(s);
        return out;
    }

    qe::Layer* layer = nullptr;
    TouchClearModeBoard* board = nullptr;
    touchclear::State level;
    float fall = 0, shift = 0;
};

TEST_F(TouchClearModeBoardTest, ShowsTheColumnsLaidOutOnTheGrid) {
    const Columns colours = touchclear::generateColumns();
    EXPECT_EQ(cellsOnBoard(), 0) << "a new board is empty";
    ASSERT_TRUE(board->show(colours));
    EXPECT_EQ(shownColours(board), colours);
    EXPECT_EQ(board->cellSize, 62);
    EXPECT_EQ(cellsOnBoard(), 100);
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r) {
            const CellSprite* cell = board->columns[c][r];
            EXPECT_EQ(cell->position(), origin(r, c));
            EXPECT_STREQ(cell->prefix, "cellDragMode");
        }
    EXPECT_EQ(board->position(), qe::Vec2(320, 568));
    EXPECT_FLOAT_EQ(board->scale(), 1);
    EXPECT_EQ(spritesShowing(board, "DragModeFrame.png").size(), 1u);
    ASSERT_TRUE(board->show({{2, 3}}));
    EXPECT_EQ(cellsOnBoard(), 2) << "showing again replaces the cells";
    EXPECT_TRUE(traced("missing").empty());
}

TEST_F(TouchClearModeBoardTest, SmallScreenScalesTheBoardAndMapsTapsThroughIt) {
    // The size is set before create() so that the new board is laid out for it. The height ratio
    // 480 / 1136 is about 0.42 and the width ratio 320 / 640 is 0.5; the smaller one is the scale.
    qe::Director::instance().setVisibleSize({320, 480});
    TouchClearModeBoard* small = TouchClearModeBoard::create();
    layer->addChild(small);
    EXPECT_FLOAT_EQ(small->scale(), 480.0f / 1136);
    EXPECT_EQ(small->position(), qe::Vec2(160, 240));
    ASSERT_TRUE(small->show({{6}, {6}}));
    EXPECT_EQ(small->cellUnder(cellOnScreen(small, 0, 1)), (touchclear::CellRef{0, 1}));
}

TEST_F(TouchClearModeBoardTest, TouchesFindTheCellShownAndMissTheGaps) {
    setColours({{1, 2}, {2, 1}, {4}, {4}});
    for (auto [row, col] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 3}})
        EXPECT_EQ(board->cellUnder(cellOnScreen(board, row, col)), (touchclear::CellRef{row, col}))
            << row << "," << col;
    // Between the two 4s: the 2-unit gap of the grid.
    EXPECT_EQ(board->cellUnder(board->convertToWorldSpace({62 * 3 + 3, 34})), std::nullopt);
    EXPECT_EQ(board->cellUnder(board->convertToWorldSpace({600, 600})), std::nullopt) << "no cell";
    // The 1 at (0, 0) has a 2 above it and a 2 to its right, so it forms no group and all six
    // cells stay.
    EXPECT_FALSE(tapCell(0, 0)) << "a lone cell";
    frames(120);
    EXPECT_EQ(cellsOnBoard(), 6);
    EXPECT_TRUE(flashes().empty());
}

TEST_F(TouchClearModeBoardTest, RemovalSendsThePointsToTheHeader) {
    setColours({{3, 3, 1}, {3, 2}});
    ASSERT_TRUE(tapCell(0, 0));
    EXPECT_EQ(count("effect break.mp3"), 1);
    EXPECT_EQ(shownColours(board), (Columns{{1}, {2}}));
    EXPECT_EQ(cellsOnBoard(), 2) << "the group's cells left the board";
    EXPECT_EQ(flashes().size(), 6u) << "a large and a small flash per cell";
    EXPECT_EQ(labelsOf(board), std::vector<std::string>{"45"});

    // 0.5 s hop, then the flight to the header at 800 units a second, when the game's Arrive
    // is due.
    const qe::Vec2 target = board->convertToNodeSpace({640 - 120, 1136 - 135});
    EXPECT_NEAR(board->pointsTarget().x, target.x, 1e-3);
    EXPECT_NEAR(board->pointsTarget().y, target.y, 1e-3);
    const float arrival = 0.5f + target.distance({34, 34}) / 800;
    // The fixture never advances the level's timeline, so the Arrive is still pending here while
    // the board's own animation runs.
    ASSERT_EQ(level.timeline.pending.at(0).move, touchclear::Move(touchclear::Arrive{45}));
    EXPECT_NEAR(level.timeline.pending.at(0).due, arrival, 1e-5);
    seconds(arrival - 0.05f);
    EXPECT_EQ(labelsOf(board), std::vector<std::string>{"45"}) << "still flying";
    EXPECT_EQ(childrenOf<qe::ParticleSystem>(board), 3) << "one burst per removed cell";
    seconds(0.1f);
    EXPECT_TRUE(labelsOf(board).empty()) << "landed";
    seconds(5);
    EXPECT_TRUE(flashes().empty());
    EXPECT_EQ(childrenOf<qe::ParticleSystem>(board), 0);
}

TEST_F(TouchClearModeBoardTest, CellsFallOnePointOneFiveSecondsPerRow) {
    setColours({{1, 1, 1, 2, 5}, {4}});
    ASSERT_TRUE(tapCell(0, 0));
    // The longest drop is three rows, 0.45 s, and the reported time is one more step of 0.15 s.
    EXPECT_FLOAT_EQ(fall, 0.6f);
    EXPECT_FLOAT_EQ(shift, 0.15f);
    seconds(0.4f);
    EXPECT_GT(cellAt(board, 0, 0).y, origin(0, 0).y) << "three rows take 0.45 s";
    seconds(0.05f);
    EXPECT_EQ(cellAt(board, 0, 0), origin(0, 0));
    EXPECT_EQ(cellAt(board, 1, 0), origin(1, 0));
    EXPECT_EQ(cellAt(board, 0, 1), origin(0, 1)) << "the other column stays";
}

TEST_F(TouchClearModeBoardTest, EmptiedColumnsCloseUpFromTheRight) {
    setColours({{5}, {1, 1}, {2, 3}, {4}});
    ASSERT_TRUE(tapCell(0, 1));
    // No cell falls, since the whole column went, yet the time is still one step of 0.15 s. One
    // column of shift likewise gives 0.3 s, against 0.15 s when nothing shifts.
    EXPECT_FLOAT_EQ(fall, 0.15f);
    EXPECT_FLOAT_EQ(shift, 0.3f);
    // Fatal, because the checks below index the third column.
    ASSERT_EQ(board->columns.size(), 3u);
    EXPECT_EQ(shownColours(board), (Columns{{5}, {2, 3}, {4}}));
    seconds(0.15f);
    // Indices are those after the closing up: this is the 2 that began in column 2.
    EXPECT_EQ(cellAt(board, 0, 1), origin(0, 1));
    EXPECT_EQ(cellAt(board, 1, 1), origin(1, 1));
    EXPECT_EQ(cellAt(board, 0, 2), origin(0, 2));
    EXPECT_EQ(cellAt(board, 0, 0), origin(0, 0));
}

TEST_F(TouchClearModeBoardTest, CellThatFallsAndShiftsTravelsStraight) {
    // The three 7s touch, so the tap empties column 0 and takes the bottom of column 1. The 4 must
    // then go one row down and one column left.
    setColours({{7, 7}, {7, 4, 6}});
    ASSERT_TRUE(tapCell(1, 0));
    EXPECT_FLOAT_EQ(fall, 0.3f);
    EXPECT_FLOAT_EQ(shift, 0.3f);
    const qe::Vec2 from = origin(1, 1), to = origin(0, 0);
    frames(4);
    // On the diagonal from (1, 1) to (0, 0): as far across as down, at the shift's pace.
    const qe::Vec2 now = cellAt(board, 0, 0);
    // The share of the 0.15 s travelled after four frames. A fall followed by a shift would have x
    // still unchanged here.
    const float done = 4 * gametest::kFrame / 0.15f;
    EXPECT_NEAR(now.x, from.x + (to.x - from.x) * done, 1e-3);
    EXPECT_NEAR(now.y, from.y + (to.y - from.y) * done, 1e-3);
    frames(5);
    EXPECT_EQ(cellAt(board, 0, 0), to) << "the shift alone: 0.15 s";
    EXPECT_EQ(cellAt(board, 1, 0), origin(1, 0));
}

TEST_F(TouchClearModeBoardTest, SweepTakesTheCellsRightColumnFirst) {
    // The two 2s touch only at a corner, so no group is left and the check sweeps the board.
    setColours({{1, 2}, {2}, {3}});
    touchclear::Step step = touchclear::apply(level, touchclear::Check{});
    ASSERT_TRUE(step.effects.sweepSeconds);
    board->playSweep(step.effects.removals);
    // The columns empty at once, while the sprites stay as children until their turn comes.
    EXPECT_TRUE(board->columns.empty());
    EXPECT_EQ(flashes().size(), 4u) << "small flashes only";
    seconds(0.45f);
    EXPECT_EQ(cellsOnBoard(), 4);
    seconds(0.1f);
    EXPECT_EQ(cellsOnBoard(), 3) << "the right column goes first, at 0.5 s";
    seconds(0.3f);
    EXPECT_EQ(cellsOnBoard(), 0) << "the left column's top cell at 0.8 s";
}

TEST_F(TouchClearModeBoardTest, SweptCellsStillWaitingGoWithTheBoard) {
    setColours(checkerboardWith({})); // a full board without a group: the check sweeps it all
    board->playSweep(touchclear::apply(level, touchclear::Check{}).effects.removals);
    // Two frames are far short of the 0.5 s at which the first cell goes, so the swept cells are
    // out of columns but still waiting.
    frames(2);
    // The scene goes before the sweep is over: every cell must be given back with the board.
    qe::Director::instance().reset();
    // The pool and the texture cache can hold references of their own, so both are emptied before
    // counting. A picture still alive after that belongs to a sprite that was not released.
    qe::AutoreleasePool::instance().drain();
    qe::TextureCache::instance().clear();
    EXPECT_EQ(backend.nullRender().livePictures(), 0);
}

} // namespace
} // namespace touchcleartest
