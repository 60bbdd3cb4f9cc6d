/*
 * Checks the text, colours, layout and timing of the two touch-clear banners. Each banner is added
 * to a running layer, and its labels are then read back as lines of coloured pieces. Reading them
 * also checks that the pieces of a line join up and are centred, so the tests themselves compare
 * only wording, colour and height. The last test moves time forward to follow the fade.
 */
#include "modes/touchclear/TouchClearBanners.h"

#include "TouchClearFixture.h"
#include "engine/core/Label.h"

namespace touchcleartest {
namespace {

class TouchClearBannersTest : public TouchClearFixture {
protected:
    // The base set-up runs first, before the scene that will hold the banners is started.
    void SetUp() override {
        TouchClearFixture::SetUp();
        screen = run<qe::Layer>(sceneWith(qe::Layer::create()));
    }

    // The vectors run in parallel: the same index in each is the same label.
    struct Line {
        std::vector<std::string> texts;
        std::vector<qe::Color3B> colours;
        float y = 0;
        std::vector<qe::Rect> boxes;
    };
    // The banner's labels grouped into lines by their height; each line's pieces must touch in
    // order and the line must be centred.
    static std::vector<Line> linesOf(const qe::Node* banner) {
        std::vector<Line> lines;
        for (const qe::Node* child : banner->children()) {
            const auto* label = dynamic_cast<const qe::Label*>(child);
            if (!label) continue;
            // Only the latest line is compared, so a line's labels must be consecutive children at
            // exactly the same height. Labels of two lines mixed together would split into extra
            // lines.
            if (lines.empty() || lines.back().y != label->positionY())
                lines.push_back({{}, {}, label->positionY(), {}});
            lines.back().texts.push_back(label->string());
            lines.back().colours.push_back(label->color());
            lines.back().boxes.push_back(label->boundingBox());
        }
        for (const Line& line : lines) {
            for (std::size_t i = 1; i < line.boxes.size(); ++i)
                EXPECT_NEAR(line.boxes[i].minX(), line.boxes[i - 1].maxX(), 1e-3) << line.texts[i];
            // 320 is half the 640 design width. Each line has at least one box, because one is
            // added as soon as the line is created.
            EXPECT_NEAR((line.boxes.front().minX() + line.boxes.back().maxX()) / 2, 320, 1e-3);
        }
        return lines;
    }

    qe::Layer* screen = nullptr;
};

constexpr qe::Color3B kWhite{255, 255, 255}, kRed{255, 0, 0}, kGold{255, 202, 55};

TEST_F(TouchClearBannersTest, ComboBannerTellsCellsAndPointsOfTheTap) {
    struct Case {
        int cells, points;
        const char* count;
        const char* gain;
    };
    for (const Case& c : {Case{2, 20, "2", "20"}, Case{100, 50000, "100", "50000"}}) {
        TouchClearScore* banner = TouchClearScore::create(c.cells, c.points);
        screen->addChild(banner);
        const std::vector<Line> lines = linesOf(banner);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].texts, (std::vector<std::string>{
                                      "cleard ", c.count, " in a roll,gained ", c.gain, " score"}));
        EXPECT_EQ(lines[0].colours,
                  (std::vector<qe::Color3B>{kWhite, kRed, kWhite, kGold, kWhite}));
        EXPECT_FLOAT_EQ(lines[0].y, 1136 - 230);
        // Taken off so that the next case starts on an empty layer.
        banner->removeFromParent();
    }
}

TEST_F(TouchClearBannersTest, BonusBannerNeverShowsANegativeAward) {
    struct Case {
        int remain;
        const char* count;
        const char* award;
    };
    // The last case is the limit: with 12 cubes left the award reads 0 and not a number below
    // zero, while an empty board gives the full 2000.
    for (const Case& c : {Case{4, "4", "1680"}, Case{0, "0", "2000"}, Case{12, "12", "0"}}) {
        TouchClearRemainScore* banner = TouchClearRemainScore::create(c.remain);
        screen->addChild(banner);
        const std::vector<Line> lines = linesOf(banner);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].texts, (std::vector<std::string>{c.count, " cubes left"}));
        EXPECT_EQ(lines[0].colours, (std::vector<qe::Color3B>{kRed, kWhite}));
        EXPECT_FLOAT_EQ(lines[0].y, 568 + 30);
        EXPECT_EQ(lines[1].texts, (std::vector<std::string>{"award ", c.award, " score"}));
        EXPECT_EQ(lines[1].colours, (std::vector<qe::Color3B>{kWhite, kGold, kWhite}));
        EXPECT_FLOAT_EQ(lines[1].y, 568 - 30);
        banner->removeFromParent();
    }
}

TEST_F(TouchClearBannersTest, PiecesHoldThenFadeAndGo) {
    TouchClearScore* banner = TouchClearScore::create(2, 20);
    screen->addChild(banner);
    // At 1.5 seconds the five pieces are still opaque, and at 1.75 they are fading.
    seconds(1.5f);
    EXPECT_EQ(labelsOf(banner).size(), 5u);
    EXPECT_EQ(firstChild<qe::Label>(banner)->opacity(), 255);
    seconds(0.25f);
    EXPECT_LT(firstChild<qe::Label>(banner)->opacity(), 255);
    // Brings the total to 2.02 seconds, just past the end of the fade.
    seconds(0.27f);
    // The labels are gone, but the banner node is still read here, so it must outlive them.
    EXPECT_TRUE(banner->children().empty());
}

} // namespace
} // namespace touchcleartest
