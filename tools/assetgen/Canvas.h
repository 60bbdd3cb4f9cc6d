#pragma once

#include <cairo.h>
#include <string>

namespace assetgen {

// One picture being drawn: an antialiased cairo surface of a fixed pixel size. Cairo keeps
// premultiplied alpha; writePng turns it back into straight alpha and gives every fully
// transparent pixel the colour of its nearest visible neighbours, so a texture that is filtered
// while scaled blends towards its own colour at the edges instead of towards black.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    int width() const { return w; }
    int height() const { return h; }

    // Writes an 8-bit RGBA PNG with no time or text chunks, so equal drawings give equal bytes.
    // Returns false when the file cannot be written.
    bool writePng(const std::string& path) const;

private:
    int w;
    int h;
    cairo_surface_t* surface;
    cairo_t* context;
};

} // namespace assetgen
