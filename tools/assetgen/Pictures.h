#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace assetgen {

// One row of the picture table: a file name, or a family of names with "%d" standing for every
// number from first to last, all of one size and drawn by one function given that number.
// A captioned picture is drawn once in every language (app/Language.h): "%l" stands for the
// language's number (0 in English: "btnMenu0.png"), "%L" for nothing in English and ".<code>"
// in another language ("btnStart.de.png").
struct PictureRow {
    const char* name;
    int first;
    int last;
    int width;
    int height;
    void (*draw)(Canvas&, int);
};

// Every picture the game and its particle files load.
const std::vector<PictureRow>& pictureTable();

// The file name of number n of the row in the language ("%d" replaced by n, "%l" and "%L" by
// the language's; the name itself for a single file).
std::string pictureName(const PictureRow& row, int n, int language = 0);
// Whether the row is drawn in every language.
bool isCaptioned(const PictureRow& row);

} // namespace assetgen
