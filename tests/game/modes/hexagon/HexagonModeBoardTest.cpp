#include "modes/hexagon/HexagonModeBoard.h"

#include "HexagonFixture.h"
#include "HexagonLines.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Texture.h"
#include "modes/hexagon/HexagonSprite.h"

#include <optional>

namespace hexagontest {
namespace {

using hexagon::boardIndex;

class HexagonModeBoardTest : public HexagonFixture {
protected:
    void build() {
        layer = runLayer();
        board = HexagonModeBoard::create();
        ASSERT_NE(board, nullptr);
        layer->addChild(board);
        game.emplace(board);
        piece = HexagonSprite::create();
        piece->setScale(board->scale());
        layer->addChild(piece, 1);
    }

    // Sets the piece to a shape and lays the corner of its anchor (the first cell of box row 4)
    // on the corner of board cell (row, col).
    void hold(int shape, int row, int col) {
        grid = hexagon::shapeGrid(shape);
        piece->show(grid);
        const qe::Rect box = board->boundingBox();
        const qe::Vec2 offset = board->getPosWithRowAndCol(row, col) -
                                piece->getPosWithRowAndCol(4, traytest::topRowAnchor(grid));
        piece->setPosition(box.minX() + offset.x * board->scale(),
                           box.minY() + offset.y * board->scale());
    }

    int value(int row, int col) const { return board->cells[boardIndex(row, col)]->tag(); }
    void set(int row, int col, int v) { game->set(row, col, v); }
    bool prepare() { return game->hover(grid, piece); }

    std::vector<std::pair<int, int>> shadow() const {
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < hexagon::kBoardCells; ++i)
            if (board->cells[static_cast<std::size_t>(i)]->tag() > 9)
                cells.emplace_back(i / hexagon::kBoardSide, i % hexagon::kBoardSide);
        return cells;
    }

    // Positions of the board's child sprites showing a picture.
    std::vector<qe::Vec2> spritesOf(const std::string& picture) const {
        std::vector<qe::Vec2> at;
        for (const qe::Node* child : board->children()) {
            const auto* sprite = dynamic_cast<const qe::Sprite*>(child);
            if (sprite && !dynamic_cast<const CellSprite*>(child) && sprite->texture() &&
                sprite->texture()->name() == picture)
                at.push_back(sprite->position());
        }
        return at;
    }

    int particleSystems() const {
        int n = 0;
        for (const qe::Node* child : board->children())
            n += dynamic_cast<const qe::ParticleSystem*>(child) ? 1 : 0;
        return n;
    }

    // Places the piece held at (row, col); it must fit. True when lines clear.
    bool place(int shape, int row, int col) {
        hold(shape, row, col);
        EXPECT_TRUE(prepare());
        EXPECT_TRUE(game->drop(grid, piece));
        return game->lastClearings > 0;
    }

    std::optional<traytest::BoardGame> game;
    tray::BoxGrid grid{};
    qe::Layer* layer = nullptr;
    HexagonModeBoard* board = nullptr;
    HexagonSprite* piece = nullptr;
};

TEST_F(HexagonModeBoardTest, LaysOutAHexagonOfSixtyOneCells) {
    qe::Director::instance().setVisibleSize({480, 1136});
    build();
    EXPECT_EQ(board->position(), qe::Vec2(240, 1136 - 510));
    EXPECT_FLOAT_EQ(board->scale(), 0.75f);
    ASSERT_EQ(board->cells.size(), 81u);
    // The frame first, then the cells over it.
    EXPECT_EQ(board->children().size(), 82u);
    EXPECT_EQ(board->children()[1], board->cells[0]);
    EXPECT_EQ(board->cells[boardIndex(0, 2)]->position(), qe::Vec2(147, 7));
    EXPECT_EQ(board->cells[boardIndex(1, 1)]->position(), qe::Vec2(112, 67));
    EXPECT_EQ(board->cells[boardIndex(8, 6)]->position(), qe::Vec2(427, 487));
    int field = 0;
    for (int i = 0; i < hexagon::kBoardCells; ++i) {
        const int r = i / hexagon::kBoardSide, c = i % hexagon::kBoardSide;
        SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
        const CellSprite* cell = board->cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(cell->isVisible(), !hexagon::isMarked(r, c));
        EXPECT_EQ(cell->tag(), 0);
        field += cell->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(field, 61);
}

TEST_F(HexagonModeBoardTest, ShadowIsWholeOrNothingAndFollowsTheCellsOnScreen) {
    for (float width : {640.0f, 480.0f}) {
        SCOPED_TRACE(width);
        qe::Director::instance().setVisibleSize({width, 1136});
        build();
        // Shape 23 goes down to the right; anchored on the odd row 5 and on the even row 4.
        hold(23, 5, 3);
        EXPECT_TRUE(prepare());
        using Cells = std::vector<std::pair<int, int>>;
        EXPECT_EQ(shadow(), (Cells{{2, 5}, {3, 4}, {4, 4}, {5, 3}}));
        EXPECT_EQ(value(5, 3), 17);
        hold(23, 4, 3);
        EXPECT_TRUE(prepare());
        EXPECT_EQ(shadow(), (Cells{{1, 4}, {2, 4}, {3, 3}, {4, 3}}));

        set(2, 4, 5); // taken
        EXPECT_FALSE(prepare());
        EXPECT_TRUE(shadow().empty());
        EXPECT_EQ(value(2, 4), 5);

        hold(24, 3, 5); // the bar's last cell would be on the hidden corner (3, 8)
        EXPECT_FALSE(prepare());
        EXPECT_TRUE(shadow().empty());
        hold(24, 3, 4);
        EXPECT_TRUE(prepare());
        EXPECT_EQ(shadow().size(), 4u);
        hold(24, 3, 5);
        EXPECT_FALSE(prepare());
        EXPECT_TRUE(shadow().empty()) << "the shadow went with the piece";
        qe::Director::instance().reset();
    }
}

TEST_F(HexagonModeBoardTest, ClearedRowScoresTenPerCellFromItsFirstColumn) {
    build();
    for (int c = 2; c <= 5; ++c)
        set(0, c, 4);
    EXPECT_TRUE(place(21, 0, 6));
    EXPECT_EQ(value(0, 6), 7);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
    // The placing flash over the cell, centred (34, 39) inside it.
    EXPECT_EQ(spritesOf("cellHexagonMode20.png"), std::vector{qe::Vec2(427 + 34, 7 + 39)});

    // Row 0 starts with column 2 at 0.7 s; its sound comes as its flash starts to show.
    for (int i = 0; i < 349; ++i)
        qe::Director::instance().tick(0.002f);
    EXPECT_EQ(g_nScore, 0);
    EXPECT_EQ(count("effect success.mp3"), 0);
    for (int i = 0; i < 3; ++i)
        qe::Director::instance().tick(0.002f);
    EXPECT_EQ(g_nScore, 10);
    EXPECT_EQ(value(0, 2), 0);
    EXPECT_EQ(count("effect success.mp3"), 1);
    const std::vector<qe::Vec2> flashes = spritesOf("cellHexagonMode.png");
    EXPECT_EQ(std::count(flashes.begin(), flashes.end(), qe::Vec2(147 + 34, 7 + 39)), 2);
    seconds(0.5f); // 1.2 s: all five
    EXPECT_EQ(g_nScore, 50);
    EXPECT_EQ(count("effect success.mp3"), 5);
    EXPECT_EQ(particleSystems(), 5);
    seconds(5.5f);
    // Only the frame and the cells are left: flashes and particles removed themselves.
    EXPECT_EQ(board->children().size(), 82u);
    EXPECT_EQ(g_nScore, 50);
}

TEST_F(HexagonModeBoardTest, CellOnThreeFullLinesClearsThreeTimes) {
    build();
    // Row 4 and the two longest diagonals, all but their crossing (4, 4).
    for (int c = 0; c < 9; ++c)
        set(4, c, 2);
    for (const auto& [r, c] : kLongDiagonalsButCentre)
        set(r, c, 3);
    set(4, 4, 0);
    EXPECT_TRUE(place(21, 4, 4));
    seconds(1.4f);
    EXPECT_EQ(g_nScore, 270);
    EXPECT_EQ(count("effect success.mp3"), 27);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
}

TEST_F(HexagonModeBoardTest, PlacementWithoutALineEarnsNothingButSounds) {
    build();
    EXPECT_FALSE(place(19, 4, 4));
    EXPECT_TRUE(shadow().empty());
    for (const auto& [r, c] : std::vector<std::pair<int, int>>{{4, 4}, {4, 5}, {3, 4}, {3, 5}})
        EXPECT_EQ(value(r, c), 5);
    EXPECT_EQ(count("effect eliminate.mp3"), 1);
    EXPECT_EQ(spritesOf("cellHexagonMode20.png").size(), 4u);
    seconds(2);
    EXPECT_EQ(board->children().size(), 82u);
    EXPECT_EQ(g_nScore, 0);
}

} // namespace
} // namespace hexagontest
