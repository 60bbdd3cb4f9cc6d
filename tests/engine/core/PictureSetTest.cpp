/*
 * Checks which picture set a drawn scale picks, and that sprites, labels and progress bars draw
 * from the larger pictures while keeping their 1x measures. The fixture's drawn() gives one node a
 * frame of its own and returns the recorded call: its src is in the picture's pixels, its size in
 * 1x units.
 */
#include "engine/core/PictureSet.h"

#include "DrawFixture.h"
#include "engine/core/Label.h"
#include "engine/core/ProgressBar.h"
#include "engine/core/Sprite.h"

#include <cmath>
#include <limits>

namespace qe {
namespace {

TEST(PictureSetFor, SmallestSetThatCoversTheDrawnScale) {
    struct Case {
        float drawnScale;
        int set;
    };
    // Just above a whole scale the next set is due: 1.01 gives 2 and 2.05 gives 3, while 1280 /
    // 640 is exactly 2 and stays at 2. Zero, negative and NaN scales end at 1, infinity at the
    // largest set.
    const Case cases[] = {
        {0.5f, 1},
        {1, 1},
        {1.01f, 2},
        {1.9f, 2},
        {2, 2},
        {1280.0f / 640, 2},
        {2.05f, 3},
        {3, 3},
        {7, 3}, // nothing larger than 3x
        {0, 1},
        {-1, 1},
        {std::numeric_limits<float>::quiet_NaN(), 1},
        {std::numeric_limits<float>::infinity(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawnScale);
        EXPECT_EQ(pictureSetFor(c.drawnScale), c.set);
    }
}

class PictureSetTest : public testing::DrawFixture {
protected:
    void TearDown() override {
        // The set is global and outlives the fixture, so without this a later test would start
        // with the set chosen here.
        setPictureSet(1);
        DrawFixture::TearDown();
    }
    // The one draw call a node makes.
    NullRenderDevice::DrawCall drawn(Node* node) {
        device().beginFrame();
        node->draw(device(), Affine::identity(), 255, Color3B::white());
        device().endFrame();
        // An ASSERT cannot be used in a function that returns a value, so an empty frame is
        // reported here and then answered with a default call instead of reading past the end.
        EXPECT_EQ(device().lastFrame().size(), 1u);
        return device().lastFrame().empty() ? NullRenderDevice::DrawCall{}
                                            : device().lastFrame()[0];
    }
};

// The set changes the pixels a sprite draws from, never its size: positions and hit areas are
// those of the 1x picture.
TEST_F(PictureSetTest, SpritesLoadTheChosenSetAtTheir1xSize) {
    writePng("ball.png", 30, 20);
    writePng("2x/ball.png", 60, 40);
    writePng("3x/ball.png", 90, 60);
    for (int set : {1, 2, 3}) {
        SCOPED_TRACE(set);
        // All three rounds ask for the same name; an emptied cache makes each one load from its
        // own set.
        TextureCache::instance().clear();
        setPictureSet(set);
        Sprite* sprite = Sprite::create("ball.png");
        EXPECT_EQ(sprite->contentSize(), Size(30, 20));
        EXPECT_EQ(sprite->texture()->scale(), set);
        EXPECT_EQ(sprite->texture()->name(), "ball.png");
        const auto call = drawn(sprite);
        EXPECT_EQ(call.src, Rect(0, 0, 30.0f * set, 20.0f * set)) << "the whole picture";
        EXPECT_EQ(call.size, Size(30, 20));
    }
    EXPECT_TRUE(missing.empty());
}

// An install may leave the larger sets out: the next smaller set there is serves.
TEST_F(PictureSetTest, AMissingSetFallsBackToTheNextSmallerOne) {
    writePng("leaf.png", 10, 12);
    writePng("2x/leaf.png", 20, 24);
    writePng("pebble.png", 8, 8);
    setPictureSet(3);
    EXPECT_EQ(Sprite::create("leaf.png")->texture()->scale(), 2);
    EXPECT_EQ(Sprite::create("leaf.png")->contentSize(), Size(10, 12));
    EXPECT_EQ(Sprite::create("pebble.png")->texture()->scale(), 1);
    EXPECT_EQ(Sprite::create("pebble.png")->contentSize(), Size(8, 8));

    Sprite* gone = Sprite::create("set-missing.png");
    EXPECT_TRUE(gone->texture()->isPlaceholder());
    EXPECT_EQ(missing, std::vector<std::string>{"set-missing.png"}) << "reported under its name";
}

TEST_F(PictureSetTest, LabelsKeepTheir1xBlockAndRasteriseAtTheSet) {
    device().setFakeFont("fonts/font.ttf");
    setPictureSet(2);
    Label* label = Label::create("1234", "fonts/font.ttf", 20);
    EXPECT_EQ(label->contentSize(), estimateTextSize("1234", 20));
    const auto call = drawn(label);
    // At set 2 a label of size 20 is rasterised at 40, so src has the measures of size 40 and the
    // drawn size those of 20.
    const Size sharp = estimateTextSize("1234", 40);
    EXPECT_EQ(call.src, Rect(0, 0, sharp.width, sharp.height));
    EXPECT_EQ(call.size, estimateTextSize("1234", 20));
    EXPECT_EQ(device().livePictures(), 0) << "glyphs are the device's, no picture of the label";
}

TEST_F(PictureSetTest, ProgressBarsCutTheirPartInThePicturesPixels) {
    writePng("bar.png", 100, 40);
    writePng("2x/bar.png", 200, 80);
    setPictureSet(2);
    ProgressBar* bar = ProgressBar::create(Sprite::create("bar.png"));
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(25);
    // 25 percent of 40 is 10, taken from the bottom: 40 - 10 puts its top at 30. In the 2x picture
    // that becomes 60 and 20.
    EXPECT_EQ(bar->shownRect(), Rect(0, 30, 100, 10)) << "in 1x units";
    const auto call = drawn(bar);
    EXPECT_EQ(call.src, Rect(0, 60, 200, 20));
    EXPECT_EQ(call.size, Size(100, 10));
}

} // namespace
} // namespace qe
