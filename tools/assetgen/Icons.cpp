#include "Icons.h"

#include "Canvas.h"
#include "Draw.h"
#include "Scenery.h"

#include <cairo-svg.h>
#include <cstdio>
#include <filesystem>

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// The tile's own shape, or its green to every edge for a launcher that cuts its own shape.
enum class Shape { Tile, FullBleed };

// The leaves and the lettering on a size x size square.
void drawArt(cairo_t* cr, double s) {
    // Leaves from the upper corners, as behind the logo's name.
    drawLogoLeaves(cr, s * 0.22, s * 0.3, 235, s * 0.26);
    drawLogoLeaves(cr, s * 0.78, s * 0.3, -55, s * 0.26);
    drawLogoText(cr, "Q", s / 2, s * 0.56, s * 0.62, 0);
}

// The whole icon on a size x size square; every length is a share of the size, so one drawing
// serves every PNG and the SVG.
void drawIcon(cairo_t* cr, double size, Shape shape = Shape::Tile) {
    const double s = size;
    if (shape == Shape::FullBleed) {
        cairo_rectangle(cr, 0, 0, s, s);
        verticalGradient(cr, 0, s, kJungle, kJungleDeep);
        cairo_fill(cr);
        // Inside the circle of 80 % of the side, which every mask keeps.
        constexpr double kSafe = 0.8;
        cairo_save(cr);
        cairo_translate(cr, s * (1 - kSafe) / 2, s * (1 - kSafe) / 2);
        drawArt(cr, s * kSafe);
        cairo_restore(cr);
        return;
    }
    roundedRect(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.94, s * 0.2);
    verticalGradient(cr, 0, s, kJungle, kJungleDeep);
    cairo_fill_preserve(cr);
    setColour(cr, kLeafDark);
    cairo_set_line_width(cr, s * 0.02);
    cairo_stroke(cr);
    drawArt(cr, s);
}

bool fail(const std::string& what) {
    std::fprintf(stderr, "assetgen: %s\n", what.c_str());
    return false;
}

bool writePng(int size, const fs::path& file, Shape shape = Shape::Tile) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    Canvas canvas(size, size);
    drawIcon(canvas.cr(), size, shape);
    return canvas.writePng(file.string()) || fail("cannot write " + file.string());
}

bool writeSvg(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // The largest PNG's drawing, kept as paths: it scales to any size.
    const double size = kIconSizes[std::size(kIconSizes) - 1];
    cairo_surface_t* surface = cairo_svg_surface_create(file.string().c_str(), size, size);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, size);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok || fail("cannot write " + file.string());
}

} // namespace

bool writeIcons(const std::string& out, const std::string& appId, const std::string& windowIcon) {
    const fs::path theme = fs::path(out) / "hicolor";
    for (int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        if (!writePng(size, theme / folder / "apps" / (appId + ".png"))) return false;
    }
    return writeSvg(theme / "scalable" / "apps" / (appId + ".svg")) && writePng(256, windowIcon);
}

bool writeWebIcons(const std::string& out) {
    const fs::path folder(out);
    return writePng(192, folder / "icon-192.png") && writePng(512, folder / "icon-512.png") &&
           writePng(512, folder / "icon-maskable-512.png", Shape::FullBleed) &&
           writePng(180, folder / "touch-icon.png", Shape::FullBleed) &&
           writePng(32, folder / "favicon.png");
}

} // namespace assetgen
