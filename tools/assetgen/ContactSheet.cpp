// contactsheet: lays every picture of an asset folder onto one labelled PNG, a captioned
// picture in the language given (its copy's name in the manifest), or screenshots side by side.
//
//   contactsheet ASSET_DIR OUT.png [LANGUAGE_CODE]
//   contactsheet --screens ASSET_DIR OUT.png TITLE SHOT.png...
#include "Canvas.h"
#include "Draw.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Ten columns of 168 pixels and both margins make a sheet 1712 pixels wide; each cell leaves 10
// pixels free on either side of its box.
constexpr int kColumns = 10;
constexpr int kCellW = 168;
constexpr int kBox = 148;
constexpr int kLabelH = 34;
constexpr int kCellH = kBox + kLabelH + 8;
constexpr int kMargin = 16;
constexpr int kHeaderH = 70;
constexpr double kMaxUpscale = 2.0;

// Paints the darker grey over the whole area, then gathers every second square into one path and
// fills it lighter. The clip cuts the squares that reach past the right and bottom edges, so w and
// h need not be multiples of 8.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColour(cr, hex(0x9aa29e));
    cairo_paint(cr);
    setColour(cr, hex(0xc9cfcc));
    for (int j = 0; j * 8 < h; ++j) {
        for (int i = (j % 2); i * 8 < w; i += 2)
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// The size is the one the manifest states, not one read from the PNG; the scale, the position and
// the size label all come from it.
struct Entry {
    std::string name;
    int width = 0, height = 0;
};

// One row of screenshots, each at a quarter of its size, under a title.
int screens(const fs::path& font, const std::string& out, const std::string& heading,
            const std::vector<std::string>& shots) {
    // Every shot is read before the sheet is made, because the sheet's size depends on all of
    // them.
    std::vector<cairo_surface_t*> images;
    // Starts with the left margin; each shot adds a quarter of its width and the margin after it,
    // so two shots 1080 wide give 16 + 286 + 286 = 588.
    int width = kMargin, height = 0;
    for (const std::string& shot : shots) {
        cairo_surface_t* img = cairo_image_surface_create_from_png(shot.c_str());
        // cairo reports a failed load through the surface's status, not through a null pointer.
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "contactsheet: cannot read %s\n", shot.c_str());
            return 1;
        }
        images.push_back(img);
        width += cairo_image_surface_get_width(img) / 4 + kMargin;
        height = std::max(height, cairo_image_surface_get_height(img) / 4);
    }
    if (!loadFont(font.string())) {
        std::fprintf(stderr, "contactsheet: cannot load the font\n");
        return 1;
    }
    int status = 0;
    {
        // The enclosing block destroys the sheet before unloadFont empties cairo's caches, which
        // must not happen while cairo objects are in use.
        Canvas sheet(width, kHeaderH + height + kMargin);
        cairo_t* cr = sheet.cr();
        setColour(cr, hex(0x18231f));
        cairo_paint(cr);
        TextStyle title;
        title.fill = kCream;
        drawText(cr, heading, width / 2.0, kHeaderH / 2.0, 30, title, width - 2 * kMargin);
        double x = kMargin;
        for (cairo_surface_t* img : images) {
            cairo_save(cr);
            cairo_translate(cr, x, kHeaderH);
            cairo_scale(cr, 0.25, 0.25);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            x += cairo_image_surface_get_width(img) / 4 + kMargin;
        }
        if (!sheet.writePng(out)) {
            std::fprintf(stderr, "contactsheet: cannot write %s\n", out.c_str());
            status = 1;
        }
    }
    for (cairo_surface_t* img : images)
        cairo_surface_destroy(img);
    unloadFont();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // At least one shot is needed: the six arguments are the program, the switch, the folder, the
    // output, the title and the first shot. Everything from argv[5] on becomes the list of shots.
    if (argc >= 6 && std::string(argv[1]) == "--screens")
        return screens(fs::path(argv[2]) / "fonts/font.ttf", argv[3], argv[4],
                       {argv + 5, argv + argc});
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: contactsheet ASSET_DIR OUT.png [LANGUAGE_CODE]\n"
                             "       contactsheet --screens ASSET_DIR OUT.png TITLE SHOT.png...\n");
        return 2;
    }
    const std::string language = argc == 4 ? argv[3] : "";
    const fs::path dir = argv[1];
    std::ifstream in(dir / "manifest.json");
    if (!in) {
        std::fprintf(stderr, "contactsheet: no manifest.json in %s\n", dir.string().c_str());
        return 1;
    }
    const nlohmann::json manifest = nlohmann::json::parse(in);
    std::vector<Entry> pictures;
    std::vector<std::string> others;
    // A picture with a copy in the language appears under the copy's file name but with the
    // entry's own width and height; without a copy it falls back to its plain name. Assets of
    // other kinds are only listed as text. at() throws when a key is absent.
    for (const auto& a : manifest.at("assets")) {
        if (a.at("kind") == "picture" && !language.empty() && a.contains("languages") &&
            a.at("languages").contains(language))
            pictures.push_back({a.at("languages").at(language), a.at("width"), a.at("height")});
        else if (a.at("kind") == "picture")
            pictures.push_back({a.at("name"), a.at("width"), a.at("height")});
        else
            others.push_back(a.at("name").get<std::string>() + " (" +
                             a.at("kind").get<std::string>() + ")");
    }
    if (!loadFont((dir / "fonts/font.ttf").string())) {
        std::fprintf(stderr, "contactsheet: cannot load the font\n");
        return 1;
    }
    // Rounds up so that a part-filled last row counts: 23 pictures give 32 / 10 = 3 rows, none
    // give 0. The list of other files does the same with four names to a line.
    const int rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
    const int listLines = static_cast<int>((others.size() + 3) / 4);
    const int width = kMargin * 2 + kColumns * kCellW;
    const int height = kHeaderH + rows * kCellH + 40 + listLines * 22 + kMargin;
    {
        Canvas sheet(width, height);
        cairo_t* cr = sheet.cr();
        setColour(cr, hex(0x18231f));
        cairo_paint(cr);
        TextStyle title;
        title.fill = kCream;
        drawText(cr,
                 "Quarvos assets" + (language.empty() ? "" : " (" + language + ")") + ": " +
                     std::to_string(pictures.size()) + " pictures, " +
                     std::to_string(others.size()) + " other files",
                 width / 2.0, kHeaderH / 2.0, 30, title);
        TextStyle label;
        label.fill = hex(0xe6ece9);
        TextStyle dim;
        dim.fill = hex(0x9fb3aa);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const Entry& e = pictures[i];
            // Cells fill row by row: index 23 lands in column 3 of row 2, at (520, 450).
            const double cellX = kMargin + static_cast<double>(i % kColumns) * kCellW;
            const double cellY = kHeaderH + static_cast<double>(i / kColumns) * kCellH;
            cairo_surface_t* img =
                cairo_image_surface_create_from_png((dir / e.name).string().c_str());
            // A picture that cannot be read leaves its box blank, but its name and size are still
            // written below.
            if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
                // The smallest of the three limits wins and serves both directions, so the shape
                // is kept: 600 x 300 gets 148 / 600 = 0.247 and comes out at about 148 x 74.
                const double scale = std::min({kMaxUpscale, static_cast<double>(kBox) / e.width,
                                               static_cast<double>(kBox) / e.height});
                const double w = e.width * scale, h = e.height * scale;
                const double x = cellX + (kCellW - w) / 2, y = cellY + (kBox - h) / 2 + 4;
                checkerboard(cr, x, y, w, h);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_surface_destroy(img);
            drawText(cr, e.name, cellX + kCellW / 2.0, cellY + kBox + 14, 12, label, kCellW - 8);
            drawText(cr, std::to_string(e.width) + " x " + std::to_string(e.height),
                     cellX + kCellW / 2.0, cellY + kBox + 30, 11, dim);
        }
        const double listY = kHeaderH + rows * kCellH + 20;
        for (std::size_t i = 0; i < others.size(); ++i) {
            const double colW = (width - 2 * kMargin) / 4.0;
            // drawText centres, so the 0.5 aims at the middle of a column: with columns 420 wide
            // the first name is centred on 226.
            drawText(cr, others[i], kMargin + colW * (i % 4 + 0.5), listY + 22.0 * (i / 4), 14,
                     label, colW - 10);
        }
        if (!sheet.writePng(argv[2])) {
            std::fprintf(stderr, "contactsheet: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    unloadFont();
    return 0;
}
