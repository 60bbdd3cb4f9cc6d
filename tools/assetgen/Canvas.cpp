/*
 * Turns a cairo drawing into picture files. Drawing goes through the context onto a premultiplied
 * surface; straightRgba() then copies the pixels out, divides the alpha back out and spreads
 * colours into the transparent areas. Both write methods start from those bytes, so the PNG and
 * QOI of a picture hold the same pixels. The surface itself is only read, never altered, by this
 * export.
 */
#include "Canvas.h"

#include "QoiFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <png.h>
#include <vector>

namespace assetgen {

namespace {

// One straight-alpha pixel, its bytes in the order the files need.
struct Pixel {
    std::uint8_t r, g, b, a;
};

// Straight-alpha copy of a premultiplied ARGB32 surface.
std::vector<Pixel> unpremultiply(cairo_surface_t* surface, int w, int h) {
    // Cairo may hold back drawing, so it must be flushed before its memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<Pixel> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may exceed w * 4, so rows are found through it. Each pixel
        // is a native-endian 32-bit word with alpha in the top byte.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            Pixel& q = out[static_cast<std::size_t>(y) * w + x];
            q.a = static_cast<std::uint8_t>(a);
            // Avoids dividing by zero; bleedColours fills in these colours later.
            if (a == 0) {
                q.r = q.g = q.b = 0;
                continue;
            }
            // Adding a / 2 rounds to nearest: v = 64 at a = 128 gives (16320 + 64) / 128 = 128.
            // The cap keeps a value above its alpha from wrapping round in the byte.
            auto channel = [a](unsigned v) {
                return static_cast<std::uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
            };
            q.r = channel((p >> 16) & 0xff);
            q.g = channel((p >> 8) & 0xff);
            q.b = channel(p & 0xff);
        }
    }
    return out;
}

// Breadth-first from the visible pixels: each transparent pixel takes the mean colour of its
// 8-neighbours that lie nearer to the visible ones, wave by wave, so colours spread outwards.
void bleedColours(std::vector<Pixel>& px, int w, int h) {
    // The level is a pixel's distance in waves from the nearest visible one: 0 for visible, -1 for
    // not reached yet. A wholly transparent picture has an empty first wave and stays as it is.
    std::vector<int> level(px.size(), -1);
    std::vector<int> wave;
    for (std::size_t i = 0; i < px.size(); ++i) {
        if (px[i].a > 0) {
            level[i] = 0;
            wave.push_back(static_cast<int>(i));
        }
    }
    auto forNeighbours = [w, h](int i, auto&& visit) {
        const int x = i % w, y = i / w;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if ((dx || dy) && nx >= 0 && ny >= 0 && nx < w && ny < h) visit(ny * w + nx);
            }
        }
    };
    for (int lv = 1; !wave.empty(); ++lv) {
        std::vector<int> next;
        for (int i : wave) {
            forNeighbours(i, [&](int j) {
                // The whole next wave is marked before any of it is coloured, and marking at once
                // keeps a pixel from being queued twice.
                if (level[j] >= 0) return;
                level[j] = lv;
                next.push_back(j);
            });
        }
        for (int i : next) {
            unsigned r = 0, g = 0, b = 0, n = 0;
            forNeighbours(i, [&](int j) {
                // Only earlier waves count, so the result doesn't depend on the order within a
                // wave. At least one such neighbour exists, the one that queued this pixel, so n
                // is never 0.
                if (level[j] < 0 || level[j] >= lv) return;
                r += px[j].r;
                g += px[j].g;
                b += px[j].b;
                ++n;
            });
            px[i].r = static_cast<std::uint8_t>((r + n / 2) / n);
            px[i].g = static_cast<std::uint8_t>((g + n / 2) / n);
            px[i].b = static_cast<std::uint8_t>((b + n / 2) / n);
        }
        wave.swap(next);
    }
}

// An 8-bit RGBA PNG of straight-alpha pixels, with no time or text chunks.
bool writePngFile(const std::string& path, const std::vector<std::uint8_t>& rgba, int pw, int ph) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Libpng reports errors by jumping back here. The return then frees its structures, and the
    // file pointer closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(pw), static_cast<png_uint_32>(ph), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < ph; ++y)
        png_write_row(png, &rgba[static_cast<std::size_t>(y) * pw * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

// The surface is width * scale by height * scale pixels, while w and h keep design units: 100 x 50
// at scale 3 gives 300 x 150, and a point at x = 10 lands at 30. The surface must be made before
// the context, which follows from the order of the members in the class.
Canvas::Canvas(int width, int height, int scale)
    : w(width), h(height), s(scale),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale)),
      context(cairo_create(surface)) {
    cairo_set_antialias(context, CAIRO_ANTIALIAS_GOOD);
    if (scale != 1) cairo_scale(context, scale, scale);
}

// The context holds its own reference to the surface, so both must be released.
Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

std::vector<std::uint8_t> Canvas::straightRgba() const {
    // The size is taken from the surface, since w and h don't include the scale.
    const int pw = cairo_image_surface_get_width(surface);
    const int ph = cairo_image_surface_get_height(surface);
    std::vector<Pixel> px = unpremultiply(surface, pw, ph);
    bleedColours(px, pw, ph);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(px.size() * 4);
    for (const Pixel& p : px)
        bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    return bytes;
}

bool Canvas::writePng(const std::string& path) const {
    return writePngFile(path, straightRgba(), cairo_image_surface_get_width(surface),
                        cairo_image_surface_get_height(surface));
}

bool Canvas::writeGamePicture(const std::string& pngPath) const {
    const int pw = cairo_image_surface_get_width(surface);
    const int ph = cairo_image_surface_get_height(surface);
    const std::vector<std::uint8_t> rgba = straightRgba();
    // "a/b.png" gives "a/b.qoi"; a name without ".png" is kept whole and gets ".qoi" added. If the
    // PNG fails, the QOI isn't tried.
    const std::string stem =
        pngPath.substr(0, pngPath.size() - (pngPath.ends_with(".png") ? 4 : 0));
    return writePngFile(pngPath, rgba, pw, ph) && writeQoi(stem + ".qoi", rgba, pw, ph);
}

} // namespace assetgen
