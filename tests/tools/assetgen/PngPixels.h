#pragma once
// A PNG decoded by libpng into straight-alpha RGBA bytes, row by row from the top, the way a
// texture loader sees it; width 0 when the file does not decode.

#include <filesystem>
#include <png.h>
#include <vector>

struct PngPixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba; // straight alpha

    const unsigned char* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

inline PngPixels readPng(const std::filesystem::path& path) {
    PngPixels out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str())) return out;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return {};
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}
