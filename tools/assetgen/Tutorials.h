#pragma once

#include "Canvas.h"

// The tutorial pictures: explanation cards laid over the mock-ups, the Classic pages, the
// Touch-clear board mock-up and the page dots.
namespace assetgen {

void drawDragHelp(Canvas& c);
void drawDropHelp(Canvas& c);
void drawHexagonHelp(Canvas& c);
void drawTouchClearHelp(Canvas& c, int page); // page 0: tapping; page 1: bonus and goal
void drawTouchClearHelpBoard(Canvas& c);
void drawClassicHelpPage(Canvas& c, int page); // pages 0..3
void drawPageDot(Canvas& c, bool selected);

} // namespace assetgen
