#include "modes/drop/LineSprite.h"

#include "DropFixture.h"

#include <cstdlib>

namespace droptest {
namespace {

class LineSpriteTest : public DropFixture {
protected:
    void SetUp() override {
        DropFixture::SetUp();
        std::srand(0);
        line = LineSprite::create();
        ASSERT_NE(line, nullptr);
        runLayer()->addChild(line);
        line->generate();
    }

    std::vector<int> shown() const {
        std::vector<int> tags;
        for (const CellSprite* cell : line->cells)
            tags.push_back(cell->tag());
        return tags;
    }
    std::vector<int> values() const { return {line->values.begin(), line->values.end()}; }

    LineSprite* line = nullptr;
};

TEST_F(LineSpriteTest, StandsWhereABoardCellOfRowElevenWould) {
    EXPECT_EQ(line->pitch, 62);
    EXPECT_EQ(line->anchorPoint(), qe::Vec2(0, 0));
    EXPECT_EQ(line->position(), qe::Vec2(4, 11 * 62 + 4));
    for (int i = 0; i < 6; ++i) {
        const CellSprite* cell = line->cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(cell->parent(), line);
        EXPECT_EQ(cell->position(), qe::Vec2(62.0f * static_cast<float>(i), 0)) << i;
        EXPECT_EQ(cell->row, 11);
        EXPECT_EQ(cell->col, i);
        EXPECT_STREQ(cell->prefix, "cellDragMode");
    }
    EXPECT_EQ(shown(), values());
}

TEST_F(LineSpriteTest, ShiftsShowTheRotatedColours) {
    const drop::Line start = line->values;
    line->onLeft();
    EXPECT_EQ(line->values, drop::rotateLeft(start));
    EXPECT_EQ(shown(), values());
    line->onRight();
    line->onRight();
    EXPECT_EQ(line->values, drop::rotateRight(start));
    EXPECT_EQ(shown(), values());
}

TEST_F(LineSpriteTest, DroppedCellsFallFadeAndComeBackWithTheNextColours) {
    const drop::Line start = line->values;
    EXPECT_EQ(line->onDown(5, 2), 6);
    EXPECT_EQ(line->onDown(11, 4), 0);
    frames(1);
    EXPECT_EQ(line->cells[4]->position(), qe::Vec2(4 * 62, 0)) << "a zero-row fall only fades";
    EXPECT_EQ(line->cells[4]->opacity(), 0);
    EXPECT_GT(line->cells[2]->opacity(), 0);
    seconds(0.09f + 0.02f);
    EXPECT_EQ(line->cells[2]->position(), qe::Vec2(2 * 62, -6 * 62));
    EXPECT_EQ(line->cells[2]->opacity(), 0);
    EXPECT_EQ(line->cells[2]->tag(), start[2]) << "the value stays for the board to read";

    line->generate();
    for (const CellSprite* cell : line->cells) {
        EXPECT_EQ(cell->opacity(), 255);
        EXPECT_EQ(cell->positionY(), 0);
    }
    EXPECT_EQ(line->cells[2]->positionX(), 2 * 62);
    EXPECT_NE(line->values, start);
    EXPECT_EQ(shown(), values());
}

} // namespace
} // namespace droptest
