#include "Cells.h"

#include "Draw.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int kFlashFirst = 20;
constexpr int kFlashFrames = 5;
// How far towards black a solid cell's mark is from the cell's colour.
constexpr double kMarkShade = 0.66;

enum class Shape { Square, Hexagon };

void cellPath(cairo_t* cr, Shape shape, double x, double y, double w, double h) {
    if (shape == Shape::Square)
        roundedRect(cr, x, y, w, h, w * 0.18);
    else
        hexagonPath(cr, x, y, w, h);
}

double bodyInset(double w) {
    return std::max(1.0, w / 30);
}

// Where a solid cell in the box carries its mark: centred a little below the middle.
struct MarkSpot {
    double cx, cy, size;
};
MarkSpot markSpot(double x, double y, double w, double h) {
    const double inset = bodyInset(w);
    return {x + w / 2, y + h * 0.55, std::min(w - 2 * inset, h - 2 * inset) * 0.36};
}

// Body, rim, gloss and mark of a solid cell inside the box.
void solidCell(cairo_t* cr, Shape shape, double x, double y, double w, double h, int colour) {
    const Rgba c = kCellColours[colour];
    const double inset = bodyInset(w);
    const double bx = x + inset, by = y + inset, bw = w - 2 * inset, bh = h - 2 * inset;
    cellPath(cr, shape, bx, by, bw, bh);
    verticalGradient(cr, by, by + bh, {lighter(c, 0.35), c, darker(c, 0.22)});
    cairo_fill_preserve(cr);
    setColour(cr, darker(c, 0.4));
    cairo_set_line_width(cr, std::max(1.0, w / 30));
    cairo_stroke(cr);

    // Gloss over the upper part, clipped to the cell.
    cairo_save(cr);
    cellPath(cr, shape, bx + bw * 0.08, by + bh * 0.06, bw * 0.84, bh * 0.88);
    cairo_clip(cr);
    cairo_rectangle(cr, bx, by, bw, bh * 0.45);
    verticalGradient(cr, by, by + bh * 0.45, withAlpha(kWhite, 0.5), withAlpha(kWhite, 0.05));
    cairo_fill(cr);
    cairo_restore(cr);

    // A deep shade of the cell's own colour: a calm tone-on-tone mark that still stands out
    // from every colour's body by more than 3:1, also to colour-blind eyes.
    const MarkSpot mark = markSpot(x, y, w, h);
    drawCellMark(cr, colour, mark.cx, mark.cy, mark.size, darker(c, kMarkShade));
}

// The translucent preview of a dragged piece's cell.
void shadowCell(cairo_t* cr, Shape shape, double x, double y, double w, double h, int colour) {
    const Rgba c = kCellColours[colour];
    const double inset = std::max(2.0, w / 20);
    cellPath(cr, shape, x + inset, y + inset, w - 2 * inset, h - 2 * inset);
    setColour(cr, withAlpha(c, 0.38));
    cairo_fill_preserve(cr);
    const double dash[] = {w / 8, w / 14};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, withAlpha(lighter(c, 0.3), 0.95));
    cairo_set_line_width(cr, std::max(2.0, w / 22));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    drawCellMark(cr, colour, x + w / 2, y + h * 0.55, std::min(w, h) * 0.34,
                 withAlpha(lighter(c, 0.6), 0.75));
}

// Frame k of the placing flash: a white ring that widens and fades, with four sparkles.
void placingFlash(cairo_t* cr, double w, double h, int frame) {
    const double t = static_cast<double>(frame) / (kFlashFrames - 1);
    const double cx = w / 2, cy = h / 2, s = std::min(w, h);
    drawGlow(cr, cx, cy, s * (0.3 + 0.2 * t), withAlpha(kWhite, 0.85 * (1 - t)));
    circlePath(cr, cx, cy, s * (0.22 + 0.24 * t));
    setColour(cr, withAlpha(kCream, 1 - 0.75 * t));
    cairo_set_line_width(cr, s * (0.1 - 0.06 * t));
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = (45 + 90 * i + 20 * t) * 3.14159265358979 / 180;
        const double r = s * (0.18 + 0.28 * t);
        starPath(cr, cx + r * std::cos(a), cy + r * std::sin(a), s * 0.07, s * 0.025, 4, 0);
        setColour(cr, withAlpha(kSun, 1 - 0.6 * t));
        cairo_fill(cr);
    }
}

void drawCell(Canvas& c, Shape shape, int value) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    if (value >= 1 && value <= 7) {
        solidCell(cr, shape, 0, 0, w, h, value);
    } else if (value >= 11 && value <= 17) {
        shadowCell(cr, shape, 0, 0, w, h, value - 10);
    } else if (value >= kFlashFirst && value < kFlashFirst + kFlashFrames) {
        placingFlash(cr, w, h, value - kFlashFirst);
    }
    // 0: left transparent.
}

} // namespace

void drawCellMark(cairo_t* cr, int colour, double cx, double cy, double size, Rgba ink) {
    const double r = size / 2;
    switch (colour) {
    case 1:
        // A ring, so that it does not read as the square or the heart at a glance.
        circlePath(cr, cx, cy, r * 0.9);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, r * 0.45, 2 * kPi, 0);
        cairo_close_path(cr);
        break;
    case 2:
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx + r * 0.95, cy + r * 0.7);
        cairo_line_to(cr, cx - r * 0.95, cy + r * 0.7);
        cairo_close_path(cr);
        break;
    case 3:
        roundedRect(cr, cx - r * 0.78, cy - r * 0.78, r * 1.56, r * 1.56, r * 0.2);
        break;
    case 4:
        starPath(cr, cx, cy + r * 0.08, r * 1.1, r * 0.46, 5);
        break;
    case 5:
        roundedRect(cr, cx - r * 0.3, cy - r, r * 0.6, r * 2, r * 0.12);
        roundedRect(cr, cx - r, cy - r * 0.3, r * 2, r * 0.6, r * 0.12);
        break;
    case 6:
        cairo_move_to(cr, cx, cy - r * 1.05);
        cairo_line_to(cr, cx + r * 0.85, cy);
        cairo_line_to(cr, cx, cy + r * 1.05);
        cairo_line_to(cr, cx - r * 0.85, cy);
        cairo_close_path(cr);
        break;
    case 7:
        heartPath(cr, cx, cy + r * 0.05, size * 1.05);
        break;
    default:
        return;
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, ink);
    cairo_fill(cr);
}

void drawSquareCell(cairo_t* cr, double x, double y, double size, int colour) {
    solidCell(cr, Shape::Square, x, y, size, size, colour);
}

void drawHexCell(cairo_t* cr, double x, double y, double w, double h, int colour) {
    solidCell(cr, Shape::Hexagon, x, y, w, h, colour);
}

void drawDragCell(Canvas& c, int value) {
    drawCell(c, Shape::Square, value);
}

void drawHexagonCell(Canvas& c, int value) {
    drawCell(c, Shape::Hexagon, value);
}

void drawClassicCell(Canvas& c, int value) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    if (value >= 1 && value <= 7) {
        solidCell(cr, Shape::Square, 0, 0, s, s, value);
    } else if (value == 8) {
        // A row being cleared: a bright cream cell with a white core.
        roundedRect(cr, 1, 1, s - 2, s - 2, s * 0.18);
        verticalGradient(cr, 1, s - 1, kWhite, kCream);
        cairo_fill(cr);
        drawGlow(cr, s / 2, s / 2, s * 0.45, withAlpha(kSun, 0.7));
    } else if (value == 9) {
        // The well's background cell: a dark slot with a faint rim.
        roundedRect(cr, 1.5, 1.5, s - 3, s - 3, s * 0.16);
        verticalGradient(cr, 0, s, withAlpha(hex(0x0d3a2b), 0.95), withAlpha(hex(0x0a2e22), 0.95));
        cairo_fill_preserve(cr);
        setColour(cr, withAlpha(kLeafLight, 0.16));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void drawCellMarkMask(Canvas& c, int colour) {
    const MarkSpot mark = markSpot(0, 0, c.width(), c.height());
    drawCellMark(c.cr(), colour, mark.cx, mark.cy, mark.size, kWhite);
}

void drawCellCursor(Canvas& c, int) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), s = std::min(w, h);
    // The band's middle runs just outside the 60-unit cell it is centred on.
    const double inset = (s - 64) / 2, radius = s * 0.2;
    const auto ring = [&] { roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, radius); };
    // A warm glow around the ring, so it reads on the dark board as on the cells.
    ring();
    setColour(cr, withAlpha(kSun, 0.55));
    cairo_set_line_width(cr, s * 0.17);
    cairo_stroke(cr);
    // A dark rim under a sun-yellow band: the rim keeps the band apart from every cell colour.
    ring();
    setColour(cr, kInk);
    cairo_set_line_width(cr, s * 0.11);
    cairo_stroke_preserve(cr);
    verticalGradient(cr, inset, h - inset, kCream, kSun);
    cairo_set_line_width(cr, s * 0.065);
    cairo_stroke(cr);
    // A notch at the middle of each side, pointing in at the cell.
    const double cx = w / 2, cy = h / 2, tip = s * 0.13, base = s * 0.085;
    // Each notch: where it sits on the band and the way in.
    const double notches[4][4] = {
        {cx, inset, 0, 1}, {cx, h - inset, 0, -1}, {inset, cy, 1, 0}, {w - inset, cy, -1, 0}};
    for (const auto& n : notches) {
        cairo_move_to(cr, n[0] + n[2] * tip, n[1] + n[3] * tip);
        cairo_line_to(cr, n[0] - n[3] * base, n[1] - n[2] * base);
        cairo_line_to(cr, n[0] + n[3] * base, n[1] + n[2] * base);
        cairo_close_path(cr);
    }
    setColour(cr, kSun);
    cairo_fill_preserve(cr);
    setColour(cr, kInk);
    cairo_set_line_width(cr, s * 0.025);
    cairo_stroke(cr);
}

void drawClearFlash(Canvas& c, int) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), s = std::min(w, h);
    const double cx = w / 2, cy = h / 2;
    drawGlow(cr, cx, cy, s / 2, withAlpha(kCream, 0.95));
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979 / 4;
        const double len = (i % 2 == 0) ? s * 0.5 : s * 0.34;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + len * std::cos(a), cy + len * std::sin(a));
    }
    setColour(cr, withAlpha(kWhite, 0.8));
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    drawGlow(cr, cx, cy, s * 0.22, kWhite);
}

} // namespace assetgen
