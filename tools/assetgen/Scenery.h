#pragma once

#include "Canvas.h"

// Backgrounds, leaf borders, the logo and the two animals of the title screen.
namespace assetgen {

void drawTitleBackground(Canvas& c); // sunlit jungle clearing, full screen
void drawGameBackground(Canvas& c);  // calmer, darker jungle behind the boards and menus
void drawUpperLeaves(Canvas& c);     // leaves hanging from the top edge
void drawLowerLeaves(Canvas& c);     // bushes rising from the bottom edge, higher at the sides
void drawLogo(Canvas& c);
void drawJaguar(Canvas& c);
void drawFox(Canvas& c);
void drawHelpMask(Canvas& c);      // the dimming sheet under tutorial explanations
void drawAdPlaceholder(Canvas& c); // kept below the visible area by every screen

} // namespace assetgen
