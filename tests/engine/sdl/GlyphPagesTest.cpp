/*
 * Packs boxes into square pages and judges the result from outside: boxes stay on their page, keep
 * the gap to one another and fill the pages in order.
 */
#include "engine/sdl/GlyphPages.h"

#include <gtest/gtest.h>
#include <vector>

namespace qe::sdl {
namespace {

struct Box {
    int page, x, y, w, h;
};

// Both boxes are widened by the gap on their far sides. The comparisons are strict, so boxes
// exactly kGap apart do not overlap.
bool overlap(const Box& a, const Box& b) {
    return a.page == b.page && a.x < b.x + b.w + GlyphPages::kGap &&
           b.x < a.x + a.w + GlyphPages::kGap && a.y < b.y + b.h + GlyphPages::kGap &&
           b.y < a.y + a.h + GlyphPages::kGap;
}

TEST(GlyphPagesTest, GlyphsNeverShareTheirPixelsOrTheGapAndStayOnTheirPage) {
    // Glyphs of mixed heights, as several fonts and sizes bring them, until three pages fill.
    GlyphPages pages(64);
    std::vector<Box> placed;
    for (int i = 0; i < 120; ++i) {
        // Widths run from 5 to 21 and heights from 8 to 30, so each glyph fits on a page of 64.
        const int w = 5 + (i * 7) % 17, h = 8 + (i * 5) % 23;
        const auto at = pages.place(w, h);
        ASSERT_TRUE(at);
        const Box box{at->page, at->x, at->y, w, h};
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.x + w, 64);
        EXPECT_LE(box.y + h, 64);
        for (const Box& other : placed)
            ASSERT_FALSE(overlap(box, other)) << "glyph " << i;
        EXPECT_GE(box.page, placed.empty() ? 0 : placed.back().page) << "pages fill in order";
        placed.push_back(box);
    }
    EXPECT_GE(pages.pages(), 3);
    EXPECT_EQ(pages.pages(), placed.back().page + 1);
}

TEST(GlyphPagesTest, RefusesWhatNoPageHolds) {
    GlyphPages pages(64);
    EXPECT_FALSE(pages.place(65, 10));
    EXPECT_FALSE(pages.place(10, 65));
    EXPECT_FALSE(pages.place(0, 10));
    EXPECT_EQ(pages.pages(), 0);
    // A glyph as large as the page fits, so no gap is needed at the page's edge.
    const auto whole = pages.place(64, 64);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->page, 0);
    EXPECT_EQ(pages.place(1, 1)->page, 1) << "a full page is left for a new one";
}

} // namespace
} // namespace qe::sdl
