// The page's icons as icongen wrote them into the build: each at its size, the rounded tile's
// corners clear, and the maskable and touch icons green to every corner, since a launcher cuts
// its own shape out of them and would show clear corners as black.

#include "PngPixels.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(WebIconsTest, EachIconHasItsSizeAndItsShape) {
    const struct {
        const char* file;
        int size;
        bool fullBleed;
    } icons[] = {{"icon-192.png", 192, false},
                 {"icon-512.png", 512, false},
                 {"icon-maskable-512.png", 512, true},
                 {"touch-icon.png", 180, true},
                 {"favicon.png", 32, false}};
    for (const auto& icon : icons) {
        const PngPixels png = readPng(std::string(QUARVOS_WEB_ICON_DIR) + "/" + icon.file);
        ASSERT_EQ(png.width, icon.size) << icon.file;
        ASSERT_EQ(png.height, icon.size) << icon.file;
        const int last = icon.size - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(png.at(x, y)[3], icon.fullBleed ? 255 : 0)
                << icon.file << " corner " << x << "," << y;
        // The middle is the art on the tile, opaque in every shape.
        EXPECT_EQ(png.at(icon.size / 2, icon.size / 2)[3], 255) << icon.file;
    }
}

} // namespace
