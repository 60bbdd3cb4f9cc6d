/*
 * Checks the sprite that shows the six cells waiting above the board: where it stands, which
 * colours it shows, and how its cells fall and return. The line is added to a running layer,
 * because the falls and fades need passing frames. Each cell's tag holds its colour, so the tests
 * read the tags back and compare them with the rules' line.
 */
#include "modes/drop/LineSprite.h"

#include "DropFixture.h"

namespace droptest {
namespace {

class LineSpriteTest : public DropFixture {
protected:
    void SetUp() override {
        DropFixture::SetUp();
        line = LineSprite::create();
        ASSERT_NE(line, nullptr);
        runLayer()->addChild(line);
        line->show(colours);
    }

    std::vector<int> shown() const {
        std::vector<int> tags;
        for (const CellSprite* cell : line->cells)
            tags.push_back(cell->tag());
        return tags;
    }
    std::vector<int> values() const { return {colours.begin(), colours.end()}; }

    LineSprite* line = nullptr;
    drop::Line colours{3, 1, 4, 1, 5, 7};
};

TEST_F(LineSpriteTest, StandsWhereABoardCellOfRowElevenWould) {
    EXPECT_EQ(line->pitch, 62);
    EXPECT_EQ(line->anchorPoint(), qe::Vec2(0, 0));
    // Row 11 of a board with a pitch of 62 and a margin of 4 gives y = 11 * 62 + 4 = 686. Falls of
    // 11 - height rows start from here.
    EXPECT_EQ(line->position(), qe::Vec2(4, 11 * 62 + 4));
    for (int i = 0; i < 6; ++i) {
        const CellSprite* cell = line->cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(cell->parent(), line);
        EXPECT_EQ(cell->position(), qe::Vec2(62.0f * static_cast<float>(i), 0)) << i;
        EXPECT_STREQ(cell->prefix, "cellDragMode");
    }
    EXPECT_EQ(shown(), values());
}

TEST_F(LineSpriteTest, ShowsEachLineInPlaceOfTheLast) {
    colours = drop::rotateLeft(colours);
    line->show(colours);
    EXPECT_EQ(shown(), values());
}

TEST_F(LineSpriteTest, DroppedCellsFallFadeAndComeBackWithTheNextColours) {
    const drop::Line start = colours;
    line->onDown(2, 6);
    line->onDown(4, 0);
    frames(1);
    EXPECT_EQ(line->cells[4]->position(), qe::Vec2(4 * 62, 0)) << "a zero-row fall only fades";
    EXPECT_EQ(line->cells[4]->opacity(), 0);
    EXPECT_GT(line->cells[2]->opacity(), 0);
    // Six rows at 0.015 s each take 0.09 s, and the rest is slack for whole frames.
    seconds(0.09f + 0.02f);
    // Positions are relative to the line, so a fall goes below zero: 6 * 62 = 372 down.
    EXPECT_EQ(line->cells[2]->position(), qe::Vec2(2 * 62, -6 * 62));
    EXPECT_EQ(line->cells[2]->opacity(), 0);
    EXPECT_EQ(line->cells[2]->tag(), start[2]) << "the colour stays while it falls";

    colours = {2, 2, 6, 6, 7, 7};
    // show must undo the fall as well as change the colours, or the faded cells would stay unseen
    // down on the board.
    line->show(colours);
    for (const CellSprite* cell : line->cells) {
        EXPECT_EQ(cell->opacity(), 255);
        EXPECT_EQ(cell->positionY(), 0);
    }
    EXPECT_EQ(line->cells[2]->positionX(), 2 * 62);
    EXPECT_EQ(shown(), values());
}

} // namespace
} // namespace droptest
