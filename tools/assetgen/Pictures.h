#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace assetgen {

// One row of the picture table: a file name, or a family of names with "%d" standing for every
// number from first to last, all of one size and drawn by one function given that number.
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

// The file name of number n of the row ("%d" replaced by n; the name itself for a single file).
std::string pictureName(const PictureRow& row, int n);

} // namespace assetgen
