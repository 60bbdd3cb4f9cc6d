/*
 * Plays the Drop board without its screen: a test stacks cells, makes a move and compares the
 * sprites, labels, sounds and score with what the move should give. The rules work on the game
 * state and the board only shows it, so the two hold the same columns twice and have to be filled
 * and changed together. Timed moves come back through a clock run by the frames a test lets pass.
 * Settle passes are the exception: they run only when a test makes one, so a chain stops after
 * each pass for inspection.
 */
#include "modes/drop/DropModeBoard.h"

#include "DropFixture.h"
#include "PendingMoves.h"
#include "app/Random.h"
#include "engine/core/ParticleSystem.h"

#include <cstdlib>

namespace droptest {
namespace {

// Stands in for the screen: it owns the game state and the clock, while the running layer holds
// the board.
class DropModeBoardTest : public DropFixture {
protected:
    void SetUp() override {
        DropFixture::SetUp();
        // Seeded before the board and Start, so that what they draw from this generator repeats on
        // every run.
        launchRng() = Rng(0);
        board = DropModeBoard::create();
        ASSERT_NE(board, nullptr);
        qe::Layer* layer = runLayer();
        layer->addChild(board);
        // The game's clock, as the screen keeps it.
        layer->schedule(
            [this](float dt) {
                // Time moves on before the due moves are taken. Each make() replaces the game,
                // timeline included, so the loop asks the new timeline every round and also
                // catches a move that has just become due.
                game.timeline.now += dt;
                while (std::optional<drop::Move> move = game.timeline.takeDue())
                    make(*move);
            },
            0, "timeline");
        make(drop::Start{});
    }

    // A move as the screen makes it: applied to the game, the score published, the effects
    // played on the board, timed moves coming back as moves (but Settle, which tests make: its
    // delay is kept in settleAfter).
    drop::Effects make(const drop::Move& move) {
        drop::Step step = drop::apply(game, move);
        game = step.state;
        // The delay has to be read before the cancel below, which takes the pending Settle off the
        // timeline.
        settleAfter = settleIn(game);
        game.timeline.cancel(
            [](const drop::Move& m) { return std::holds_alternative<drop::Settle>(m); });
        g_nScore = game.score;
        if (step.effects.lineShown) board->line->show(game.line);
        if (!step.effects.landings.empty()) board->playDrop(step.effects.landings);
        if (const auto& l = step.effects.landed) board->showColour(l->row, l->col, l->colour);
        if (step.effects.passed) board->playPass(step.effects);
        return step.effects;
    }
    void stack(int col, std::initializer_list<int> colours) {
        DropFixture::stack(game, board, col, colours);
    }
    void chequer(int col, int height) { DropFixture::chequer(game, board, col, height); }

    // Counts direct children only; a subclass of T counts too.
    template <class T> int childrenOf() const {
        return static_cast<int>(std::ranges::count_if(
            board->children(), [](qe::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    std::vector<qe::Label*> labels() const {
        std::vector<qe::Label*> out;
        for (qe::Node* n : board->children())
            if (auto* label = dynamic_cast<qe::Label*>(n)) out.push_back(label);
        return out;
    }
    // Takes the row first although the columns are indexed first. There is no range check, and
    // after a removal, fall or topple the same row may hold another sprite.
    CellSprite* cell(int row, int col) const {
        return board->columns[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
    }

    DropModeBoard* board = nullptr;
    drop::State game;
    // Empty once the game has no further pass to come, which is how the tests recognise rest.
    std::optional<double> settleAfter;
};

TEST_F(DropModeBoardTest, LaysItselfOutUnderTheScoreBoard) {
    EXPECT_EQ(board->contentSize(), qe::Size(378, 750));
    EXPECT_EQ(board->position(), qe::Vec2(320, getY(575)));
    EXPECT_FLOAT_EQ(board->scale(), 1);
    EXPECT_EQ(board->pitch, 62);
    EXPECT_EQ(board->line->parent(), board);
    EXPECT_EQ(spritesShowing(board, "DropModeFrame.png").size(), 1u);
    EXPECT_EQ(heights(board), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    frames(1);
    EXPECT_EQ(board->referenceCount(), 1u) << "held by its parent alone: it goes with its screen";

    // Half the width and 480 of the 1136 design units of height: the scale follows the height
    // (about 0.42) and the board stays centred at x 160.
    qe::Director::instance().setVisibleSize({320, 480});
    DropModeBoard* small = DropModeBoard::create();
    EXPECT_FLOAT_EQ(small->scale(), 480.0f / 1136);
    EXPECT_EQ(small->position(), qe::Vec2(160, getY(575)));
}

TEST_F(DropModeBoardTest, WithoutItsPictureThereIsNoBoard) {
    qe::Assets::setRoot("drop-tests-have-no-asset-folder");
    // Pictures loaded during SetUp could still be served from the cache, so changing the folder
    // alone would not be enough.
    qe::TextureCache::instance().clear();
    EXPECT_EQ(DropModeBoard::create(), nullptr);
}

TEST_F(DropModeBoardTest, DroppedCellsTakeTheirColourWhenTheLineCellArrives) {
    chequer(0, 9);
    chequer(3, 4);
    // A copy, because the game draws a new line before the test is over.
    const drop::Line colours = game.line;
    make(drop::Drop{});
    EXPECT_FLOAT_EQ(*settleAfter, 12 * 0.015f) << "the empty columns fall 11 rows";
    EXPECT_EQ(heights(board), (std::vector<int>{10, 1, 1, 5, 1, 1}));
    for (int col = 0; col < 6; ++col) {
        const auto& column = board->columns[static_cast<std::size_t>(col)];
        const CellSprite* top = column.back();
        const int row = static_cast<int>(column.size()) - 1;
        EXPECT_EQ(top->position(), cellAt(row, col)) << col;
        EXPECT_EQ(top->tag(), 0) << "the colour is still falling";
    }
    // Column 0 falls 2 rows (0.03 s), column 3 seven (0.105 s), the others 11 (0.165 s).
    seconds(0.05f);
    EXPECT_EQ(cell(9, 0)->tag(), colours[0]);
    EXPECT_EQ(cell(4, 3)->tag(), 0);
    // 0.12 s in all: past column 3's 0.105 s, short of the 0.165 s of the empty columns. The next
    // wait brings it to 0.17 s.
    seconds(0.07f);
    EXPECT_EQ(cell(4, 3)->tag(), colours[3]);
    EXPECT_EQ(cell(0, 1)->tag(), 0);
    EXPECT_EQ(game.line, colours);
    seconds(0.05f);
    for (int col : {1, 2, 4, 5})
        EXPECT_EQ(cell(0, col)->tag(), colours[static_cast<std::size_t>(col)]) << col;
    EXPECT_NE(game.line, colours) << "regenerated once the longest fall is over";
    for (std::size_t i = 0; i < board->line->cells.size(); ++i) {
        EXPECT_EQ(board->line->cells[i]->opacity(), 255);
        EXPECT_EQ(board->line->cells[i]->tag(), game.line[i]);
    }
}

TEST_F(DropModeBoardTest, EliminationScoresShowsThePointsAndDiscardsTheCells) {
    stack(0, {4, 4, 4});
    // The two columns touch, so their five 4s form one group: 75 points on top of the 10 set
    // below, where a group of three brings 45.
    stack(1, {4, 4});
    stack(2, {1});
    // Held here too, to see the board give its reference back.
    const qe::RefPtr<CellSprite> removed = cell(2, 0);
    frames(1); // the creation's deferred release
    ASSERT_EQ(removed->referenceCount(), 2u);
    game.score = 10;
    ASSERT_FALSE(make(drop::Settle{}).removals.empty());
    EXPECT_EQ(g_nScore, 85);
    EXPECT_EQ(heights(board), (std::vector<int>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(removed->parent(), nullptr);
    EXPECT_EQ(removed->referenceCount(), 1u);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
    EXPECT_EQ(count("effect break.mp3"), 1);
    EXPECT_EQ(spritesShowing(board, "cellDragMode.png").size(), 10u) << "two flashes a cell";

    const std::vector<qe::Label*> points = labels();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->string(), "75");
    EXPECT_EQ(points[0]->position(), cellAt(2, 0) + qe::Vec2(30, 30));
    EXPECT_EQ(points[0]->localZOrder(), 1);
    // It hops for 0.5 s, then flies to the score (design y 110) at 800 units a second.
    const qe::Vec2 score = board->convertToNodeSpace({320, 1136 - 110});
    const float flight = (cellAt(2, 0) + qe::Vec2(30, 30)).distance(score) / 800;
    seconds(0.5f + flight - 0.05f);
    ASSERT_EQ(labels().size(), 1u);
    // From 0.05 s before the arrival to 0.05 s after it.
    seconds(0.1f);
    EXPECT_TRUE(labels().empty());
    EXPECT_TRUE(spritesShowing(board, "cellDragMode.png").empty());
    EXPECT_EQ(childrenOf<qe::ParticleSystem>(), 5) << "one burst a cell, for 5 s";
    seconds(5);
    EXPECT_EQ(childrenOf<qe::ParticleSystem>(), 0);
}

TEST_F(DropModeBoardTest, TwoGroupsInOnePassGiveTwoLabelsAndOnePairOfSounds) {
    stack(0, {3, 3, 3});
    // Column 1 stays empty, so the groups do not touch: 45 points each, 90 together. The sounds
    // belong to the pass, not to the group.
    stack(2, {6, 6, 6});
    stack(4, {5, 2});
    ASSERT_FALSE(make(drop::Settle{}).removals.empty());
    EXPECT_EQ(g_nScore, 90);
    std::vector<std::string> texts;
    for (const qe::Label* l : labels())
        texts.push_back(l->string());
    EXPECT_EQ(texts, (std::vector<std::string>{"45", "45"}));
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
    EXPECT_EQ(count("effect break.mp3"), 1);
}

TEST_F(DropModeBoardTest, PassWithoutAGroupPlaysOneSoundAndTopples) {
    stack(0, {3, 3, 5});
    // Column 1 stands three above the empty column 2, so with nothing to remove the pass moves its
    // top cell there.
    stack(1, {3, 3, 2});
    const drop::Effects effects = make(drop::Settle{});
    EXPECT_TRUE(effects.removals.empty()) << "the group of four is buried under the 5";
    EXPECT_EQ(g_nScore, 0);
    EXPECT_TRUE(labels().empty());
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
    EXPECT_EQ(count("effect break.mp3"), 0);
    EXPECT_EQ(effects.topple, (drop::Topple{1, 2, 3}));
    EXPECT_EQ(heights(board), (std::vector<int>{3, 2, 1, 0, 0, 0}));
}

TEST_F(DropModeBoardTest, GravityLetsTheCellsAboveAGapFall) {
    // The 5 on top of column 1 lies beside the middle one of column 0's three and opens the group
    // to removal, though the 2 and 3 cover the rest. Four cells go: rows 1 to 3 of column 0 and
    // row 1 of column 1.
    stack(0, {1, 5, 5, 5, 2, 3});
    stack(1, {4, 5});
    stack(2, {1, 2});
    const drop::Effects effects = make(drop::Settle{});
    ASSERT_EQ(heights(board), (std::vector<int>{3, 1, 2, 0, 0, 0}));
    // The 2 and 3 still stand at rows 4 and 5 and fall three rows each.
    EXPECT_EQ(cell(1, 0)->position(), cellAt(4, 0));
    EXPECT_EQ(effects.falls, (std::vector<drop::Fall>{{1, 0, 3}, {2, 0, 3}}));
    EXPECT_FLOAT_EQ(*settleAfter, 4 * 0.015f + 0.5f) << "the falls and the flashes";
    seconds(0.05f);
    EXPECT_EQ(cell(1, 0)->position(), cellAt(1, 0));
    EXPECT_EQ(cell(2, 0)->position(), cellAt(2, 0));
    EXPECT_EQ(cell(0, 2)->position(), cellAt(0, 2)) << "untouched";
}

TEST_F(DropModeBoardTest, ToppleHopsTheTopCellOntoTheLowerNeighbour) {
    for (int col = 0; col < 5; ++col)
        chequer(col, 3);
    // Colours 3, 4 and 6 match nothing in the chequered columns, so no group gets in the way.
    // Height 5 against 3 is a difference of two, enough to topple.
    stack(5, {3, 4, 3, 4, 6});
    CellSprite* top = cell(4, 5);
    make(drop::Settle{});
    EXPECT_FLOAT_EQ(*settleAfter, 5 * 0.015f);
    EXPECT_EQ(heights(board), (std::vector<int>{3, 3, 3, 3, 4, 4}));
    EXPECT_EQ(cell(3, 4), top);
    frames(1);
    EXPECT_GT(top->positionY(), cellAt(4, 5).y) << "hopping, half a pitch high";
    // Together with the frame before, this outlasts the hop's 0.075 s.
    seconds(0.08f);
    EXPECT_EQ(top->position(), cellAt(3, 4));
    const drop::Effects rest = make(drop::Settle{});
    EXPECT_FALSE(rest.topple) << "at rest: a difference of one is not enough";
    EXPECT_FALSE(settleAfter);
}

} // namespace
} // namespace droptest
