/*
 * Paints the jungle scenery with cairo: the title and game backgrounds, leaf borders, the logo,
 * the two animals, the help mask and the ad placeholder. Each public drawing takes its size from
 * the canvas and paints from back to front, so the order of the blocks decides what covers what.
 * The plants are built from small helpers that place leaves and clumps with numbers from a seeded
 * Scatter, and the animals from fixed offsets around a few anchor points. Cairo keeps its path,
 * source and line settings between calls, so a step may rely on what an earlier one left in the
 * context.
 */
#include "Scenery.h"

#include "Draw.h"

#include <cmath>

namespace assetgen {

namespace {

// A band of foliage: overlapping round clumps along a wavy top line, filled down to the bottom.
void foliageBand(cairo_t* cr, double w, double h, double top, double bump, Rgba colour,
                 unsigned seed) {
    // Callers give each band its own seed, so the outlines of stacked layers do not repeat one
    // another.
    Scatter s(seed);
    // The rectangle starts at the lowest height a clump centre can have, so no gap opens between
    // the clumps and the filled part. It runs half a bump past the bottom edge, where the canvas
    // cuts it off.
    cairo_rectangle(cr, 0, top + bump * 0.5, w, h - top);
    // Steps are at most 1.1 bumps and radii at least 0.55, so even two of the smallest clumps span
    // the widest step. Starting one bump outside and ending one bump beyond the width keeps the
    // band closed at both edges.
    for (double x = -bump; x < w + bump; x += bump * s.range(0.7, 1.1)) {
        circlePath(cr, x, top + s.range(0, bump * 0.5), bump * s.range(0.55, 0.85));
    }
    // The clumps and the rectangle overlap in a single path. The winding rule fills their union,
    // where the even-odd rule would punch holes into the overlaps.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    verticalGradient(cr, top - bump, h, lighter(colour, 0.12), darker(colour, 0.35));
    cairo_fill(cr);
}

// A hanging vine from (x, 0) down to length, with small leaves.
void vine(cairo_t* cr, double x, double length, double sway, Rgba colour, unsigned seed) {
    Scatter s(seed);
    cairo_move_to(cr, x, -5);
    // The control points lie on opposite sides of x, which bends the vine into an S. A negative
    // sway mirrors it.
    cairo_curve_to(cr, x + sway, length * 0.33, x - sway, length * 0.66, x + sway * 0.3, length);
    setColour(cr, darker(colour, 0.3));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double t = 0.12; t < 1.0; t += 0.11) {
        // Point on the curve (cubic Bezier).
        const double u = 1 - t;
        // The weights and the four points repeat the cairo_curve_to call above, including the
        // start at -5. Change both together, or the leaves will float beside the stem.
        const double px = u * u * u * x + 3 * u * u * t * (x + sway) + 3 * u * t * t * (x - sway) +
                          t * t * t * (x + sway * 0.3);
        const double py = u * u * u * -5 + 3 * u * u * t * (length * 0.33) +
                          3 * u * t * t * (length * 0.66) + t * t * t * length;
        // Leaves alternate sides. t = 0.12 gives 12 / 11 = 1, odd, so the right; t = 0.23 gives 2,
        // so the left. The values sit one above a multiple of 11, so a rounding error that turns
        // 23 into 22 still gives the same side.
        const double side = (static_cast<int>(t * 100) / 11) % 2 == 0 ? -1 : 1;
        drawLeaf(cr, px, py, s.range(18, 28), s.range(9, 13),
                 side < 0 ? 150 + s.range(0, 30) : 30 - s.range(0, 30), colour);
    }
}

void firefly(cairo_t* cr, double x, double y, double r) {
    drawGlow(cr, x, y, r, withAlpha(hex(0xfff3a0), 0.55));
    circlePath(cr, x, y, r * 0.18);
    setColour(cr, withAlpha(kWhite, 0.9));
    cairo_fill(cr);
}

// Big leaf silhouettes around the edges, faint.
void edgeLeaves(cairo_t* cr, double w, double h, double alpha, unsigned seed) {
    Scatter s(seed);
    for (int i = 0; i < 18; ++i) {
        // Even leaves grow from the left edge and odd ones from the right, nine each. The right
        // side's angles are turned by 180 degrees so that both sides point inwards.
        const bool left = i % 2 == 0;
        const double y = s.range(0, h);
        const double x = left ? s.range(-40, 10) : w - s.range(-40, 10);
        const double angle = left ? s.range(-40, 40) : 180 + s.range(-40, 40);
        drawLeaf(cr, x, y, s.range(120, 220), s.range(50, 80), angle,
                 withAlpha(mix(kLeaf, kJungle, s.range(0.2, 0.7)), alpha));
    }
}

// One hanging or rising leaf cluster, leaves fanning around the angle.
void leafFan(cairo_t* cr, double x, double y, double angle, double length, int count, Rgba base,
             Scatter& s) {
    for (int i = 0; i < count; ++i) {
        // Spreads the leaves 22 degrees apart and centres them on the angle: four leaves get -33,
        // -11, 11 and 33, plus up to 6 degrees of scatter. Dividing by 2.0 keeps the half step for
        // an even count.
        const double a = angle + (i - (count - 1) / 2.0) * 22 + s.range(-6, 6);
        const Rgba c = mix(base, i % 2 ? kLeafLight : kLeafDark, s.range(0.15, 0.45));
        drawLeaf(cr, x, y, length * s.range(0.75, 1.05), length * s.range(0.36, 0.44), a, c);
    }
}

} // namespace

// Layers go from far to near, each covering part of the one before: sky, sun, trunks, four foliage
// bands with leaf fans between them, vines and finally fireflies.
void drawTitleBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    verticalGradient(cr, 0, h,
                     {hex(0x9be7cf), hex(0x5cc7a3), hex(0x27906a), hex(0x11553f), hex(0x0a3528)});
    cairo_fill(cr);
    // Sun and its rays.
    drawGlow(cr, w / 2, h * 0.16, w * 0.75, withAlpha(hex(0xfff2b0), 0.75));
    for (int i = 0; i < 9; ++i) {
        // Nine wedges of 6.3 degrees, 14.4 degrees apart, the first starting at 27 degrees. With y
        // growing downwards they spread down from a point above the canvas, and they gather in one
        // path that is filled once after the loop.
        const double a0 = kPi * (0.15 + 0.08 * i), a1 = a0 + kPi * 0.035;
        cairo_move_to(cr, w / 2, -h * 0.1);
        cairo_line_to(cr, w / 2 + std::cos(a0) * h * 1.2, -h * 0.1 + std::sin(a0) * h * 1.2);
        cairo_line_to(cr, w / 2 + std::cos(a1) * h * 1.2, -h * 0.1 + std::sin(a1) * h * 1.2);
        cairo_close_path(cr);
    }
    verticalGradient(cr, 0, h * 0.8, withAlpha(kWhite, 0.16), withAlpha(kWhite, 0));
    cairo_fill(cr);
    // Far to near layers of jungle.
    // Distant trunks rising into the canopy, behind the nearer foliage.
    const Rgba trunk = mix(hex(0x5cc7a3), kWoodDark, 0.35);
    // The trunks widen from 18 to 32 pixels and end at 0.7 of the height. The first foliage band
    // starts higher up and is opaque, so their cut ends stay hidden.
    for (const double x : {0.1, 0.36, 0.74, 0.93}) {
        cairo_move_to(cr, w * x - 9, 0);
        cairo_line_to(cr, w * x + 9, 0);
        cairo_line_to(cr, w * x + 16, h * 0.7);
        cairo_line_to(cr, w * x - 16, h * 0.7);
        cairo_close_path(cr);
        setColour(cr, withAlpha(trunk, 0.45));
        cairo_fill(cr);
    }
    foliageBand(cr, w, h, h * 0.52, 70, mix(hex(0x5cc7a3), kLeaf, 0.45), 11);
    // The four fans draw from this one Scatter in turn, so they differ from each other. Left and
    // right fans use mirrored angles, such as -30 and 210, and grow from 10 pixels outside the
    // canvas.
    Scatter fans(15);
    leafFan(cr, -10, h * 0.58, -30, 170, 4, mix(kLeaf, hex(0x5cc7a3), 0.3), fans);
    leafFan(cr, w + 10, h * 0.6, 210, 170, 4, mix(kLeaf, hex(0x5cc7a3), 0.3), fans);
    foliageBand(cr, w, h, h * 0.64, 85, mix(kLeaf, kJungle, 0.35), 12);
    leafFan(cr, -10, h * 0.72, -20, 200, 4, mix(kLeaf, kJungle, 0.2), fans);
    leafFan(cr, w + 10, h * 0.74, 200, 200, 4, mix(kLeaf, kJungle, 0.2), fans);
    foliageBand(cr, w, h, h * 0.78, 95, mix(kJungle, kLeafDark, 0.4), 13);
    foliageBand(cr, w, h, h * 0.9, 80, kJungleDeep, 14);
    // Vines from the canopy.
    vine(cr, w * 0.18, h * 0.33, 30, kLeaf, 21);
    vine(cr, w * 0.84, h * 0.27, -26, kLeaf, 22);
    vine(cr, w * 0.62, h * 0.15, 18, kLeafLight, 23);
    Scatter s(31);
    for (int i = 0; i < 14; ++i)
        firefly(cr, s.range(20, w - 20), s.range(h * 0.55, h * 0.95), s.range(8, 16));
}

void drawGameBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    verticalGradient(cr, 0, h, {hex(0x1d6b51), hex(0x124a39), hex(0x0b3428), hex(0x07251c)});
    cairo_fill(cr);
    drawGlow(cr, w * 0.5, h * 0.05, w * 0.9, withAlpha(hex(0xbff5c8), 0.22));
    edgeLeaves(cr, w, h, 0.35, 41);
    Scatter s(42);
    for (int i = 0; i < 26; ++i) {
        drawGlow(cr, s.range(0, w), s.range(0, h), s.range(20, 60),
                 withAlpha(hex(0xd9ffb0), s.range(0.04, 0.1)));
    }
    // Soft vignette.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, h * 0.3, w / 2, h / 2, h * 0.75);
    // Clear up to 0.3 of the height from the centre, then darkening towards 0.75. On a 640 x 1136
    // canvas a corner lies about 652 pixels out, between 341 and 852, so it reaches an alpha of
    // about 0.21 and not the full 0.35.
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this releases just the one from the
    // create call.
    cairo_pattern_destroy(p);
}

void drawUpperLeaves(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Scatter s(51);
    // A vine along the top edge holds the leaves.
    cairo_move_to(cr, -10, 10);
    cairo_curve_to(cr, w * 0.3, 28, w * 0.7, -4, w + 10, 14);
    setColour(cr, kWoodDark);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int layer = 0; layer < 2; ++layer) {
        // The second layer is shifted by 26, half the spacing, so its shorter, lighter clusters
        // hang between the long dark ones painted first.
        for (double x = -20 + layer * 26; x < w + 30; x += 52) {
            const double length = (layer == 0 ? h * 0.95 : h * 0.75) * s.range(0.8, 1.0);
            leafFan(cr, x, s.range(-4, 10), 90 + s.range(-25, 25), length, 3,
                    layer == 0 ? kLeafDark : kLeaf, s);
        }
    }
}

void drawLowerLeaves(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Scatter s(61);
    for (int layer = 0; layer < 3; ++layer) {
        for (double x = -30 + layer * 20; x < w + 40; x += 46) {
            // Tall at the sides, low in the middle where the buttons stand.
            const double edge = std::abs(x - w / 2) / (w / 2);
            // edge is 0 in the middle and 1 at the sides. At a height of 294 the first layer is
            // about 88 pixels tall in the middle and 270 at the sides before scatter; later layers
            // shrink to 0.82 and 0.64 of that, so the darker leaves show behind them.
            const double length =
                h * (0.3 + 0.62 * edge * edge) * s.range(0.8, 1.05) * (1 - 0.18 * layer);
            // The clusters lean towards the middle, by 10 degrees near the centre and 35 at the
            // sides: added to -90, straight up, the left side gets -80 to -55.
            const double lean = (x < w / 2 ? 1 : -1) * (10 + 25 * edge);
            const Rgba base = layer == 0 ? kLeafDark : layer == 1 ? kLeaf : kLeafLight;
            leafFan(cr, x, h + 8, -90 + lean + s.range(-10, 10), length, 3, base, s);
        }
    }
}

void drawLogo(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Leaves behind the name.
    const double top = h * 0.42;
    // The leaves must come before the text so that the name covers their roots. The angles 235 and
    // -55 are mirror images about the vertical.
    drawLogoLeaves(cr, w * 0.17, top, 235, 90);
    drawLogoLeaves(cr, w * 0.83, top, -55, 90);
    drawLogoText(cr, "Quarvos", w / 2, h * 0.6, 118, w - 40);
}

void drawLogoLeaves(cairo_t* cr, double x, double y, double angleDeg, double length) {
    // Fanned 35 degrees apart, shorter at the sides; the left fan (pointing left, 235) runs
    // clockwise from its dark leaf, the right one (-55) mirrors it.
    const double spread = std::cos(angleDeg * kPi / 180) < 0 ? -35 : 35;
    // For 235 the leaves point at 200, 235 and 268 degrees, for -55 at -20, -55 and -88, an exact
    // mirror. The lengths are relative to a middle leaf of 90, so a length of 45 gives 40, 45 and
    // 35.
    const struct {
        double turn, length;
        Rgba colour;
    } leaves[] = {{spread, 80, kLeafDark}, {0, 90, kLeaf}, {-spread * 33 / 35, 70, kLeafLight}};
    for (const auto& l : leaves) {
        const double len = length * l.length / 90;
        drawLeaf(cr, x, y, len, len * 0.42, angleDeg + l.turn, l.colour);
    }
}

void drawLogoText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                  double maxWidth) {
    // The logo's proportions: outlines of 13 and 7 and a shadow of 7 on 118-pixel letters.
    const double k = size / 118;
    // The text is drawn twice. This first pass has the wider cream outline, which remains visible
    // as a rim around the second pass, so both need the same position, size and maximum width.
    TextStyle outer;
    outer.fill = kInk;
    outer.outline = withAlpha(kCream, 0.95);
    outer.outlineWidth = 13 * k;
    drawText(cr, text, cx, cy, size, outer, maxWidth);
    TextStyle style;
    style.fill = hex(0xfff27a);
    style.fillBottom = kOrange;
    style.outline = kInk;
    style.outlineWidth = 7 * k;
    style.shadowOffset = 7 * k;
    style.shadow = withAlpha(kInk, 0.7);
    drawText(cr, text, cx, cy, size, style, maxWidth);
}

void drawJaguar(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba fur = hex(0xf5a83a), belly = hex(0xfde6b4), spot = hex(0x6b3a17),
               line = hex(0x4a2810);
    // The body and paws are measured up from the bottom edge and the head down from the top, so a
    // change of canvas height moves them apart or together.
    const double cx = w / 2;
    // Tail curling up on the right.
    cairo_move_to(cr, cx + 40, h - 22);
    cairo_curve_to(cr, cx + 95, h - 30, cx + 92, h - 110, cx + 70, h - 120);
    setColour(cr, line);
    cairo_set_line_width(cr, 19);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept and stroked again 5 pixels narrower, which leaves a 2.5 pixel dark edge on
    // both sides of the tail.
    cairo_stroke_preserve(cr);
    setColour(cr, fur);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    // Body.
    ellipsePath(cr, cx, h - 62, 56, 1.0, 1.05);
    verticalGradient(cr, h - 120, h, lighter(fur, 0.15), darker(fur, 0.15));
    // A plain fill would discard the path; preserving it lets the outline follow the same shape.
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipsePath(cr, cx, h - 55, 40, 0.62, 0.9);
    setColour(cr, belly);
    cairo_fill(cr);
    // Paws.
    for (double dx : {-24.0, 24.0}) {
        ellipsePath(cr, cx + dx, h - 12, 13, 1.3, 0.8);
        setColour(cr, belly);
        cairo_fill_preserve(cr);
        setColour(cr, line);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // Head.
    const double hy = 78;
    // The ears come before the head, which then covers their lower parts.
    for (double dx : {-40.0, 40.0}) {
        circlePath(cr, cx + dx, hy - 42, 17);
        setColour(cr, fur);
        cairo_fill_preserve(cr);
        setColour(cr, line);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        circlePath(cr, cx + dx, hy - 42, 8);
        setColour(cr, hex(0xd9824a));
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, hy, 54, 1.12, 1.0);
    verticalGradient(cr, hy - 54, hy + 54, lighter(fur, 0.2), darker(fur, 0.08));
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Rosettes: broken rings of small dark blobs, on the brow and the flanks.
    const double spots[][3] = {{-30, -30, 7}, {28, -34, 7},  {0, -44, 5.5}, {-44, 92, 8},
                               {44, 88, 8},   {-36, 124, 7}, {38, 122, 7}};
    // Each entry holds x and y from the head centre and the ring radius. The entries with a y of
    // 88 or more land on the body, so the loop has to run after both body and head are painted.
    for (const auto& p : spots) {
        for (int k = 0; k < 4; ++k) {
            const double a = k * kPi / 2 + 0.4;
            circlePath(cr, cx + p[0] + p[2] * std::cos(a), hy + p[1] + p[2] * std::sin(a),
                       p[2] * 0.38);
        }
        setColour(cr, spot);
        cairo_fill(cr);
    }
    // Muzzle.
    ellipsePath(cr, cx, hy + 24, 24, 1.35, 0.9);
    setColour(cr, belly);
    cairo_fill(cr);
    // Eyes.
    for (double dx : {-21.0, 21.0}) {
        ellipsePath(cr, cx + dx, hy - 6, 12, 0.85, 1.0);
        setColour(cr, kWhite);
        cairo_fill(cr);
        // Iris, pupil and highlight shift the same way in both eyes, not mirrored, so that the
        // jaguar looks in one direction.
        circlePath(cr, cx + dx + 1.5, hy - 4, 7.5);
        setColour(cr, hex(0x2f7d32));
        cairo_fill(cr);
        circlePath(cr, cx + dx + 1.5, hy - 4, 4);
        setColour(cr, hex(0x10220f));
        cairo_fill(cr);
        circlePath(cr, cx + dx + 4, hy - 8, 2.6);
        setColour(cr, kWhite);
        cairo_fill(cr);
    }
    // Nose and smile.
    cairo_move_to(cr, cx - 9, hy + 13);
    cairo_line_to(cr, cx + 9, hy + 13);
    cairo_line_to(cr, cx, hy + 23);
    cairo_close_path(cr);
    setColour(cr, hex(0x8a3b2a));
    cairo_fill(cr);
    cairo_move_to(cr, cx, hy + 23);
    cairo_line_to(cr, cx, hy + 30);
    cairo_move_to(cr, cx - 14, hy + 31);
    cairo_curve_to(cr, cx - 7, hy + 38, cx, hy + 33, cx, hy + 30);
    cairo_curve_to(cr, cx, hy + 33, cx + 7, hy + 38, cx + 14, hy + 31);
    setColour(cr, line);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Cheeks.
    drawGlow(cr, cx - 38, hy + 20, 12, withAlpha(hex(0xff7a6a), 0.45));
    drawGlow(cr, cx + 38, hy + 20, 12, withAlpha(hex(0xff7a6a), 0.45));
}

void drawFox(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba fur = hex(0xff7a2a), white = hex(0xfff8ee), dark = hex(0x3b2416),
               line = hex(0x6b2d0c);
    const double cx = w / 2;
    // Bushy tail on the left with a white tip.
    cairo_move_to(cr, cx - 30, h - 20);
    // The tail is painted first, so the body hides the place where it joins.
    cairo_curve_to(cr, cx - 110, h - 20, cx - 100, h - 130, cx - 62, h - 150);
    cairo_curve_to(cr, cx - 70, h - 110, cx - 55, h - 60, cx - 20, h - 50);
    cairo_close_path(cr);
    verticalGradient(cr, h - 150, h, lighter(fur, 0.15), darker(fur, 0.1));
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circlePath(cr, cx - 66, h - 140, 15);
    setColour(cr, white);
    cairo_fill(cr);
    // Body.
    ellipsePath(cr, cx, h - 60, 52, 0.95, 1.05);
    verticalGradient(cr, h - 115, h, lighter(fur, 0.1), darker(fur, 0.15));
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 26, h - 100);
    cairo_curve_to(cr, cx - 30, h - 40, cx - 10, h - 20, cx, h - 20);
    cairo_curve_to(cr, cx + 10, h - 20, cx + 30, h - 40, cx + 26, h - 100);
    cairo_close_path(cr);
    setColour(cr, white);
    cairo_fill(cr);
    for (double dx : {-22.0, 22.0}) {
        ellipsePath(cr, cx + dx, h - 12, 12, 1.2, 0.8);
        setColour(cr, dark);
        cairo_fill(cr);
    }
    // Ears.
    const double hy = 84;
    // side is -1 and then 1 and mirrors the x offsets. As with the jaguar, the head is painted
    // later and covers the bases of the ears.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * 18, hy - 40);
        cairo_line_to(cr, cx + side * 50, hy - 82);
        cairo_line_to(cr, cx + side * 58, hy - 24);
        cairo_close_path(cr);
        setColour(cr, fur);
        cairo_fill_preserve(cr);
        setColour(cr, line);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + side * 28, hy - 42);
        cairo_line_to(cr, cx + side * 48, hy - 70);
        cairo_line_to(cr, cx + side * 52, hy - 34);
        cairo_close_path(cr);
        setColour(cr, dark);
        cairo_fill(cr);
    }
    // Head: wide at the cheeks, narrowing to the snout.
    cairo_move_to(cr, cx - 62, hy - 6);
    cairo_curve_to(cr, cx - 60, hy - 50, cx + 60, hy - 50, cx + 62, hy - 6);
    cairo_curve_to(cr, cx + 64, hy + 14, cx + 30, hy + 40, cx, hy + 48);
    cairo_curve_to(cr, cx - 30, hy + 40, cx - 64, hy + 14, cx - 62, hy - 6);
    cairo_close_path(cr);
    verticalGradient(cr, hy - 50, hy + 48, lighter(fur, 0.18), fur);
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // White cheeks and snout.
    cairo_move_to(cr, cx - 60, hy + 2);
    // The white area stays within the head shape, ending at 47 below its centre line where the
    // head ends at 48, so it hardly touches the outline drawn before it.
    cairo_curve_to(cr, cx - 40, hy + 4, cx - 14, hy + 10, cx, hy + 12);
    cairo_curve_to(cr, cx + 14, hy + 10, cx + 40, hy + 4, cx + 60, hy + 2);
    cairo_curve_to(cr, cx + 50, hy + 22, cx + 26, hy + 40, cx, hy + 47);
    cairo_curve_to(cr, cx - 26, hy + 40, cx - 50, hy + 22, cx - 60, hy + 2);
    cairo_close_path(cr);
    setColour(cr, white);
    cairo_fill(cr);
    // Eyes.
    for (double dx : {-23.0, 23.0}) {
        ellipsePath(cr, cx + dx, hy - 8, 11, 0.8, 1.0);
        setColour(cr, dark);
        cairo_fill(cr);
        circlePath(cr, cx + dx + 3, hy - 12, 3.2);
        setColour(cr, kWhite);
        cairo_fill(cr);
    }
    // Nose and smile.
    ellipsePath(cr, cx, hy + 38, 7, 1.3, 1.0);
    setColour(cr, dark);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 10, hy + 30);
    cairo_curve_to(cr, cx - 5, hy + 28, cx - 2, hy + 26, cx, hy + 22);
    cairo_curve_to(cr, cx + 2, hy + 26, cx + 5, hy + 28, cx + 10, hy + 30);
    setColour(cr, withAlpha(line, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawGlow(cr, cx - 40, hy + 14, 11, withAlpha(hex(0xff6f6f), 0.4));
    drawGlow(cr, cx + 40, hy + 14, 11, withAlpha(hex(0xff6f6f), 0.4));
}

void drawHelpMask(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_set_source_rgba(cr, 0.01, 0.06, 0.04, 0.66);
    // Tints the whole canvas evenly; with an alpha of 0.66, about a third of whatever lies under
    // the picture still shows through.
    cairo_paint(cr);
}

void drawAdPlaceholder(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    setColour(cr, hex(0x24332d));
    cairo_fill(cr);
    TextStyle style;
    style.fill = hex(0x9fb3aa);
    // Dividing by 2.0 keeps the exact centre for odd sizes. The text scales with the height: 30
    // pixels on a strip of 100.
    drawText(cr, "ad space", c.width() / 2.0, c.height() / 2.0, c.height() * 0.3, style);
}

} // namespace assetgen
