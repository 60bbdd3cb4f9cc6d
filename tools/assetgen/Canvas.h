#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// One picture being drawn: an antialiased cairo surface of a fixed size in design units, with
// `scale` pixels per unit (1, 2 or 3 for the picture sets); drawings use design units throughout
// and cairo scales them, so one drawing serves every set. Cairo keeps
// premultiplied alpha; writePng turns it back into straight alpha and gives every fully
// transparent pixel the colour of its nearest visible neighbours, so a texture that is filtered
// while scaled blends towards its own colour at the edges instead of towards black.
class Canvas {
public:
    Canvas(int width, int height, int scale = 1);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    // In design units; the PNG has width() * scale() x height() * scale() pixels.
    int width() const { return w; }
    int height() const { return h; }
    int scale() const { return s; }

    // Writes an 8-bit RGBA PNG with no time or text chunks, so equal drawings give equal bytes.
    // Returns false when the file cannot be written.
    bool writePng(const std::string& path) const;
    // A game picture: the PNG, and the same pixels as QOI beside it (same name, ".qoi"), which
    // the game loads for its speed; PNG stays for what is shared (icons, documentation).
    bool writeGamePicture(const std::string& pngPath) const;
    // The pixels as the files get them: straight-alpha RGBA, rows from the top.
    std::vector<std::uint8_t> straightRgba() const;

private:
    int w;
    int h;
    int s;
    cairo_surface_t* surface;
    cairo_t* context;
};

} // namespace assetgen
