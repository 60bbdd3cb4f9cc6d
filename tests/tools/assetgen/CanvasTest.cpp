/*
 * Draws on a canvas through cairo, writes it as a PNG and decodes that file with libpng, so the
 * checks see the stored bytes and not cairo's surface. The fixture gives each test a fresh
 * temporary folder and removes it with its contents afterwards. One test covers the colours and
 * alpha written, the other the result of a failed write.
 */
#include "Canvas.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <vector>

namespace {

struct Rgba8 {
    int r, g, b, a;
};

// Straight-alpha pixels of a PNG, as a texture loader sees them.
std::vector<Rgba8> readPng(const std::string& path, int& w, int& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<Rgba8> px;
    // An unreadable file gives an empty vector and leaves w and h as the caller set them.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return px;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> raw(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, raw.data(), 0, nullptr);
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    for (std::size_t i = 0; i + 3 < raw.size(); i += 4)
        px.push_back({raw[i], raw[i + 1], raw[i + 2], raw[i + 3]});
    return px;
}

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = (std::filesystem::temp_directory_path() / "canvas-test-XXXXXX").string();
        // mkdtemp replaces the six X in place, so path can only be built after it.
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        path = folder + "/canvas.png";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder;
    std::string path;
};

TEST_F(CanvasTest, WritesStraightAlphaAndGivesTransparentPixelsTheirNeighboursColour) {
    assetgen::Canvas canvas(16, 8);
    // A half-transparent orange block on the left, nothing elsewhere.
    cairo_rectangle(canvas.cr(), 0, 0, 4, 8);
    cairo_set_source_rgba(canvas.cr(), 1.0, 0.5, 0.0, 0.5);
    cairo_fill(canvas.cr());
    ASSERT_TRUE(canvas.writePng(path));

    int w = 0, h = 0;
    const std::vector<Rgba8> px = readPng(path, w, h);
    ASSERT_EQ(w, 16);
    ASSERT_EQ(h, 8);
    // Column 2 of row 0, inside the block. Cairo holds red premultiplied, about 128 here; straight
    // alpha brings it back to 255.
    const Rgba8 inside = px[2];
    EXPECT_NEAR(inside.r, 255, 1);
    EXPECT_NEAR(inside.g, 128, 2);
    EXPECT_EQ(inside.b, 0);
    EXPECT_NEAR(inside.a, 128, 1);
    // Every transparent pixel, right next to the block or far from it, carries its colour.
    for (int x : {4, 5, 15}) {
        // Row 3 of 16 columns: x 4, the first column past the block, is index 52.
        const Rgba8 p = px[static_cast<std::size_t>(3 * w + x)];
        EXPECT_EQ(p.a, 0) << "x " << x;
        EXPECT_NEAR(p.r, 255, 1) << "x " << x;
        EXPECT_NEAR(p.g, 128, 2) << "x " << x;
        EXPECT_EQ(p.b, 0) << "x " << x;
    }
}

TEST_F(CanvasTest, ReportsAnUnwritableFile) {
    assetgen::Canvas canvas(2, 2);
    EXPECT_FALSE(canvas.writePng("/nonexistent-folder/picture.png"));
}

} // namespace
