#pragma once

#include "Canvas.h"

#include <string>

// Backgrounds, leaf borders, the logo and the two animals of the title screen.
namespace assetgen {

void drawTitleBackground(Canvas& c); // sunlit jungle clearing, full screen
void drawGameBackground(Canvas& c);  // calmer, darker jungle behind the boards and menus
void drawUpperLeaves(Canvas& c);     // leaves hanging from the top edge
void drawLowerLeaves(Canvas& c);     // bushes rising from the bottom edge, higher at the sides
void drawLogo(Canvas& c);
// The logo's lettering (cream halo, ink outline, yellow-to-orange fill, drop shadow) centred on
// (cx, cy), its outlines in proportion to the size; shrunk to maxWidth when that is > 0.
void drawLogoText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                  double maxWidth);
// The logo's three leaves, growing from the stem at (x, y) towards angleDeg (the middle leaf's
// direction), the longest `length` pixels long.
void drawLogoLeaves(cairo_t* cr, double x, double y, double angleDeg, double length);
void drawJaguar(Canvas& c);
void drawFox(Canvas& c);
void drawHelpMask(Canvas& c);      // the dimming sheet under tutorial explanations
void drawAdPlaceholder(Canvas& c); // kept below the visible area by every screen

} // namespace assetgen
