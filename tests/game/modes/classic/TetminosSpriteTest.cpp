/*
 * Runs TetminosSprite on a live layer and compares its cells, position and column markers with
 * boxes from the classic rules. Places follow 10 + 40 * index on both axes. A move is a glide over
 * 0.1 seconds, so the tests advance the clock before reading where the piece is.
 */
#include "modes/classic/TetminosSprite.h"

#include "tests/game/app/GameFixture.h"

namespace classictest {
namespace {

using classic::BoxGrid;

class TetminosSpriteTest : public gametest::GameFixture {
protected:
    TetminosSprite* newPiece() {
        TetminosSprite* piece = TetminosSprite::create();
        layer->addChild(piece);
        return piece;
    }
    // Each cell sprite carries its box value as its tag, in BoxGrid order, so the picture can be
    // compared with a grid directly.
    static BoxGrid shown(const TetminosSprite* piece) {
        BoxGrid g{};
        for (std::size_t i = 0; i < g.size(); ++i)
            g[i] = piece->cells[i]->tag();
        return g;
    }
    void SetUp() override {
        GameFixture::SetUp();
        layer = run<qe::Layer>(sceneWith(qe::Layer::create()));
    }
    qe::Layer* layer = nullptr;
};

TEST_F(TetminosSpriteTest, ShowsABoxAndGlidesToItsWellPlace) {
    TetminosSprite* piece = newPiece();
    const BoxGrid turned = classic::rotate(classic::shapeGrid(3), 1);
    piece->show(turned);
    EXPECT_EQ(shown(piece), turned);
    // Box cell (3, 0) is empty in the T turned left, so this checks that an empty cell has a
    // numbered picture too, the one for 0.
    EXPECT_EQ(piece->cells[classic::boxIndex(3, 0)]->texture()->name(),
              "cellClassicMode" + std::to_string(turned[classic::boxIndex(3, 0)]) + ".png");
    EXPECT_EQ(piece->position(), qe::Vec2()) << "showing does not move the node";
    piece->move(4, 16);
    seconds(0.05f);
    EXPECT_NE(piece->position(), qe::Vec2(170, 650));
    seconds(0.05f);
    EXPECT_EQ(piece->position(), qe::Vec2(170, 650));
}

TEST_F(TetminosSpriteTest, MarkersTakeTheShapesColourAndFollowItsColumns) {
    TetminosSprite* piece = newPiece();
    // The loop variable is a reference to the pointer, so the assignment fills the piece's own
    // marker slots.
    for (qe::Sprite*& orbit : piece->orbits) {
        orbit = qe::Sprite::create("classic_orbit.png");
        orbit->setPosition(10, 10);
        orbit->setVisible(false);
        layer->addChild(orbit);
    }
    piece->show(classic::shapeGrid(1)); // S: . X X over X X
    // The shape comes first, then column and row; the piece is placed at once, without a glide.
    piece->changeOrbit(1, 2, 10);
    EXPECT_EQ(piece->position(), qe::Vec2(90, 410));
    // Occupied cells in index order: (2, 0), (2, 1), (3, 1), (3, 2).
    const float xs[] = {90, 130, 130, 170};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(piece->orbits[k]->isVisible());
        EXPECT_EQ(piece->orbits[k]->position(), qe::Vec2(xs[k], 10));
        EXPECT_EQ(piece->orbits[k]->color(), (qe::Color3B{0, 222, 76}));
    }
    piece->move(3, 10);
    seconds(0.05f);
    // Markers take their place from the piece's current position when this is called, so it must
    // follow the clock step: half way from 90 to 130 is 110.
    piece->updateOrbit(0);
    EXPECT_NEAR(piece->orbits[0]->positionX(), 110, 1.5f) << "half way through the move";
    seconds(0.05f);
    piece->updateOrbit(0);
    EXPECT_EQ(piece->orbits[3]->position(), qe::Vec2(210, 10));
    piece->clear();
    EXPECT_EQ(shown(piece), BoxGrid{}) << "landed";
    for (const qe::Sprite* orbit : piece->orbits)
        EXPECT_FALSE(orbit->isVisible());
}

TEST_F(TetminosSpriteTest, CentresItsOccupiedCellsAtItsScale) {
    TetminosSprite* piece = newPiece();
    // Scale and box are set before centring because both enter the result: 70 - 56 = 14 and 380 -
    // 98 = 282.
    piece->setScale(0.7f);
    piece->show(classic::shapeGrid(4)); // I: row 3, columns 0..3
    piece->setCenterPos({70, 380});
    // Cells' centres average (80, 140) in piece units.
    EXPECT_FLOAT_EQ(piece->positionX(), 70 - 80 * 0.7f);
    EXPECT_FLOAT_EQ(piece->positionY(), 380 - 140 * 0.7f);
}

} // namespace
} // namespace classictest
