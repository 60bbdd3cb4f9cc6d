/*
 * Turns a finished swipe into a page number.
 */
#include "flow/help/HelpRules.h"

#include <algorithm>
#include <cmath>

int pageAfterSwipe(int page, float startX, float endX, float width, int pageCount) {
    // On a 600-wide screen, 200 stays and 201 turns.
    if (std::fabs(startX - endX) <= width / 3) return page;
    const int next = endX > startX ? page - 1 : page + 1;
    return std::clamp(next, 0, pageCount - 1);
}
