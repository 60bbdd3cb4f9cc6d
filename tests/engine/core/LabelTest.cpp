#include "engine/core/Label.h"

#include "DrawFixture.h"

namespace qe {
namespace {

class LabelTest : public testing::DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        device().setFakeFont("fonts/font.ttf");
    }
    // The calls the label draws with.
    std::vector<NullRenderDevice::DrawCall> drawn(Label* label) {
        device().beginFrame();
        label->draw(device(), Affine::identity(), 255, Color3B::white());
        device().endFrame();
        return device().lastFrame();
    }
};

TEST(TextMetric, WidestLineByLinesHigh) {
    struct Case {
        const char* text;
        float chars, lines;
    };
    const Case cases[] = {
        {"", 0, 1},    {"abc", 3, 1},  {"ab\nabcd", 4, 2},          {"abcd\nab", 4, 2},
        {"a\n", 1, 2}, {"\n\n", 0, 3}, {"\xc3\xa9t\xc3\xa9", 3, 1}, // UTF-8 "été"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(estimateTextSize(c.text, 10), Size(6 * c.chars, 12 * c.lines));
    }
}

TEST_F(LabelTest, SizeAndGlyphsFollowTheText) {
    Label* label = Label::create("12", "fonts/font.ttf", 20);
    EXPECT_EQ(label->contentSize(), estimateTextSize("12", 20));
    EXPECT_EQ(label->anchorPoint(), Vec2(0.5f, 0.5f));
    const auto first = drawn(label);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].picture, 0u);
    EXPECT_EQ(first[0].size, estimateTextSize("12", 20));

    label->setString("1.234\n5");
    EXPECT_EQ(label->contentSize(), estimateTextSize("1.234\n5", 20));
    const auto second = drawn(label);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].picture, first[0].picture) << "the same font's glyphs";
    EXPECT_EQ(second[0].size, estimateTextSize("1.234\n5", 20));
    EXPECT_EQ(device().livePictures(), 0) << "a label owns no picture";

    label->setString("");
    EXPECT_TRUE(drawn(label).empty());
}

TEST_F(LabelTest, MissingFontDrawsNothingAndIsReportedOnce) {
    Label* label = Label::create("hello", "fonts/label-missing.ttf", 20);
    label->setString("again");
    EXPECT_EQ(label->contentSize(), Size(0, 0));
    EXPECT_TRUE(drawn(label).empty());
    EXPECT_EQ(missing, std::vector<std::string>{"fonts/label-missing.ttf"});
}

TEST_F(LabelTest, WithoutBackendSizeComesFromTheMetric) {
    setBackend(nullptr);
    Label* label = Label::create("ab\nc", "fonts/font.ttf", 10);
    EXPECT_EQ(label->contentSize(), Size(12, 24));
    EXPECT_TRUE(missing.empty());
}

} // namespace
} // namespace qe
