#pragma once
// Which picture set pictures are loaded from, and at what scale text is rasterised.
//
// The asset folder holds the pictures at 1x at its top and, under the same names, at 2x and 3x
// in the folders "2x" and "3x" (a set may be left out of an install). Content sizes stay in 1x
// units whatever the set: a 2x picture of 120 x 120 pixels is a 60 x 60 sprite, so positions,
// sizes and hit areas do not depend on the set. Only the sharpness does.

#include <string>

namespace qe {

// The largest set there is.
inline constexpr int kLargestPictureSet = 3;

// The smallest set at least as large as the drawn scale (screen pixels per content unit; 1 at
// the design size), the largest set above it. Scales of 1 or less give the 1x set.
int pictureSetFor(float drawnScale);

// The set chosen for this run (1 until set): 1, 2 or 3. Choose it before the first picture or
// label is made; pictures already loaded keep their set.
void setPictureSet(int scale);
int pictureSet();

// The name of a picture in the set: "2x/bg.png" for "bg.png" at 2; the name itself at 1.
std::string pictureSetName(const std::string& fileName, int scale);

} // namespace qe
