#include "QoiFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace assetgen {
namespace {

// The pixels SDL2_image reads back from QOI bytes, as RGBA rows from the top.
std::vector<std::uint8_t> decoded(const std::vector<std::uint8_t>& qoi, int& w, int& h) {
    SDL_RWops* in = SDL_RWFromConstMem(qoi.data(), static_cast<int>(qoi.size()));
    SDL_Surface* loaded = IMG_Load_RW(in, 1);
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    w = rgba->w;
    h = rgba->h;
    std::vector<std::uint8_t> out;
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.insert(out.end(), row, row + 4 * w);
    }
    SDL_FreeSurface(rgba);
    return out;
}

TEST(QoiFileTest, SdlImageReadsBackEveryPixel) {
    // Rows that take each of the format's codes: a long run (past the 62 one code holds),
    // colours seen before, small and middling steps (wrapping past 0 and 255), large jumps, and
    // changes of alpha alone.
    constexpr int w = 97, h = 6;
    std::vector<std::uint8_t> px;
    const auto put = [&](int r, int g, int b, int a) {
        px.insert(px.end(), {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                             static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)});
    };
    for (int x = 0; x < w; ++x) // a run, then a colour and back
        x < 80 ? put(0, 0, 0, 255) : put(x % 2 ? 200 : 0, 10, 10, 255);
    for (int x = 0; x < w; ++x) // small steps around the wrap
        put((254 + x) & 0xff, (1 - x) & 0xff, 128 + x % 3, 255);
    for (int x = 0; x < w; ++x) // middling steps (green by up to 31, red and blue near it)
        put((x * 20) & 0xff, (x * 25) & 0xff, (x * 27) & 0xff, 255);
    for (int x = 0; x < w; ++x) // jumps
        put((x * 97) & 0xff, (x * 61) & 0xff, (x * 151) & 0xff, 255);
    for (int x = 0; x < w; ++x) // alpha alone, and fully transparent
        put(30, 60, 90, x % 4 == 0 ? 0 : (x * 13) & 0xff);
    for (int x = 0; x < w; ++x) // colours seen in the rows above
        put((x * 97) & 0xff, (x * 61) & 0xff, (x * 151) & 0xff, 255);

    const std::vector<std::uint8_t> qoi = encodeQoi(px, w, h);
    int dw = 0, dh = 0;
    const std::vector<std::uint8_t> back = decoded(qoi, dw, dh);
    ASSERT_FALSE(back.empty()) << IMG_GetError();
    EXPECT_EQ(dw, w);
    EXPECT_EQ(dh, h);
    ASSERT_EQ(back.size(), px.size());
    for (std::size_t i = 0; i < px.size(); ++i)
        ASSERT_EQ(back[i], px[i]) << "pixel " << i / 4 << " channel " << i % 4;
    EXPECT_LT(qoi.size(), px.size()) << "the run and the repeats are packed";
}

} // namespace
} // namespace assetgen
