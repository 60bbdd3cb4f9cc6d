// The marks that tell the seven cell colours apart without colour, measured on the generated
// cell pictures: each stands out from its own cell by at least 3:1 (the contrast non-text
// graphics need), for normal vision and for the three kinds of colour blindness, and under each
// of those any two colours differ clearly in mark shape or in lightness.
//
// Where the mark lies is known from the generator's own mask of it (the same geometry the cell
// pictures are drawn with); its colour and its surroundings are read from the pictures.
#include "Canvas.h"
#include "Cells.h"
#include "PngPixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = QUARVOS_ASSET_DIR;

// The 1x cell pictures of every mode: Drag (also Drop and Touch-clear), Hexagon, Classic.
struct Family {
    const char* stem;
    int width, height;
};
constexpr Family kFamilies[] = {
    {"cellDragMode", 60, 60}, {"cellHexagonMode", 70, 80}, {"cellClassicMode", 40, 40}};

using Matrix = std::array<std::array<double, 3>, 3>;
struct Vision {
    const char* name;
    Matrix m; // on linear RGB
};
// Machado, Oliveira and Fernandes (2009), full severity; normal vision is the identity.
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

using Linear = std::array<double, 3>;

Linear linearOf(const unsigned char* p) {
    Linear out{};
    for (int c = 0; c < 3; ++c) {
        const double v = p[c] / 255.0;
        out[c] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return out;
}

// Relative luminance (as contrast ratios use it) of the colour seen with the vision.
double luminance(const Linear& rgb, const Vision& vision) {
    Linear seen{};
    for (int r = 0; r < 3; ++r) {
        double v = 0;
        for (int c = 0; c < 3; ++c)
            v += vision.m[r][c] * rgb[c];
        seen[r] = std::clamp(v, 0.0, 1.0);
    }
    return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// CIE lightness L* (0..100) of a relative luminance.
double lightness(double y) {
    const double f = y > 216.0 / 24389 ? std::cbrt(y) : (24389.0 / 27 * y + 16) / 116;
    return 116 * f - 16;
}

// The pixels of one cell picture: those the mark covers wholly, a ring 2 to 4 pixels
// around it on the opaque body, and the whole body away from the mark.
struct Regions {
    std::vector<int> mark, ring, body;
    std::vector<bool> shape; // the mask, covered at least half
};

Regions regionsOf(const Family& family, int colour, const PngPixels& cell) {
    assetgen::Canvas canvas(family.width, family.height);
    assetgen::drawCellMarkMask(canvas, colour);
    cairo_surface_t* surface = cairo_get_target(canvas.cr());
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = family.width, h = family.height;
    auto cover = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0u;
        return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24;
    };
    // Chebyshev distance to the nearest pixel the mask touches at all, up to 5.
    auto distance = [&](int x, int y) {
        for (int d = 0; d <= 4; ++d)
            for (int dy = -d; dy <= d; ++dy)
                for (int dx = -d; dx <= d; ++dx)
                    if (std::max(std::abs(dx), std::abs(dy)) == d && cover(x + dx, y + dy) > 0)
                        return d;
        return 5;
    };
    Regions r;
    r.shape.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            r.shape[i] = cover(x, y) >= 128;
            if (cell.at(x, y)[3] < 255) continue;
            const int d = distance(x, y);
            if (cover(x, y) == 255) r.mark.push_back(i);
            if (d >= 2 && d <= 4) r.ring.push_back(i);
            if (d >= 2) r.body.push_back(i);
        }
    return r;
}

double meanLuminance(const PngPixels& cell, const std::vector<int>& pixels, const Vision& v) {
    double sum = 0;
    for (int i : pixels)
        sum += luminance(linearOf(cell.at(i % cell.width, i / cell.width)), v);
    return sum / static_cast<double>(pixels.size());
}

// Intersection over union of two masks.
double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? static_cast<double>(both) / either : 1;
}

// Marks overlapping more than this are too alike to tell apart by shape alone.
constexpr double kAlikeShapes = 0.75;
// Cell bodies this far apart in lightness are told apart without their marks.
constexpr double kClearlyLighter = 12;

TEST(CellMarksTest, MarksStandOutAndColoursStayApartForEveryVision) {
    for (const Family& family : kFamilies) {
        struct Measured {
            Regions regions;
            PngPixels cell;
        };
        std::vector<Measured> cells;
        for (int colour = 1; colour <= 7; ++colour) {
            const std::string name = family.stem + std::to_string(colour) + ".png";
            PngPixels cell = readPng(kAssets / name);
            ASSERT_EQ(cell.width, family.width) << name;
            ASSERT_EQ(cell.height, family.height) << name;
            Regions regions = regionsOf(family, colour, cell);
            ASSERT_GT(regions.mark.size(), 8u) << name;
            ASSERT_GT(regions.ring.size(), 8u) << name;
            cells.push_back({std::move(regions), std::move(cell)});
        }
        for (const Vision& vision : kVisions) {
            std::vector<double> markContrast, bodyLightness;
            for (int colour = 1; colour <= 7; ++colour) {
                const Measured& m = cells[colour - 1];
                const double mark = meanLuminance(m.cell, m.regions.mark, vision);
                const double ring = meanLuminance(m.cell, m.regions.ring, vision);
                markContrast.push_back(contrast(mark, ring));
                bodyLightness.push_back(lightness(meanLuminance(m.cell, m.regions.body, vision)));
                EXPECT_GE(markContrast.back(), 3.0)
                    << family.stem << colour << " in " << vision.name;
            }
            for (int a = 0; a < 7; ++a)
                for (int b = a + 1; b < 7; ++b) {
                    const double shapes = overlap(cells[a].regions.shape, cells[b].regions.shape);
                    const double apart = std::abs(bodyLightness[a] - bodyLightness[b]);
                    const bool byShape =
                        shapes < kAlikeShapes && markContrast[a] >= 3 && markContrast[b] >= 3;
                    EXPECT_TRUE(byShape || apart >= kClearlyLighter)
                        << family.stem << " colours " << a + 1 << " and " << b + 1 << " in "
                        << vision.name << ": marks overlap " << shapes << ", lightness "
                        << bodyLightness[a] << " against " << bodyLightness[b];
                }
        }
    }
}

} // namespace
