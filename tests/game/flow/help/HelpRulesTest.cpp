#include "flow/help/HelpRules.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpRulesTest, SwipeMovesOnePageOnlyBeyondAThirdOfTheWidth) {
    const struct {
        int page;
        float startX, endX, width;
        int pages, expected;
    } cases[] = {
        {0, 500, 260, 720, 4, 0}, // 240 left on a 720 screen: exactly a third, no change
        {0, 500, 259, 720, 4, 1}, // a little more: one page on
        {0, 710, 0, 720, 4, 1},   // the whole width: still one page
        {2, 100, 341, 720, 4, 1}, // to the right: one page back
        {2, 341, 100, 720, 4, 3}, // to the left: one page on
        {2, 100, 340, 720, 4, 2}, // 240 right: no change
        {0, 100, 600, 720, 4, 0}, // right on the first page stays
        {3, 600, 100, 720, 4, 3}, // left on the last page stays
        {1, 600, 100, 720, 2, 1}, // left on the last of two pages stays
        {0, 300, 300, 640, 2, 0}, // a tap
        {1, 186, 400, 640, 2, 0}, // 214 right on 640: more than 213.3
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageAfterSwipe(c.page, c.startX, c.endX, c.width, c.pages), c.expected)
            << "page " << c.page << " from " << c.startX << " to " << c.endX << " on " << c.width;
}

} // namespace
