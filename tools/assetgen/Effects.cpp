/*
 * Paints single frames of the animated effects and the still light and particle textures, taking
 * the size from the canvas. Each animated function turns its frame number into a fraction and
 * derives every position, size and opacity from that, so frames keep no state and can be drawn in
 * any order. The two loops use a cosine pulse and sparkles that pillPoint moves round an outline,
 * while the row flash runs once from start to end.
 */
#include "Effects.h"

#include "Draw.h"

#include <cmath>

namespace assetgen {

namespace {

// Point at fraction t (0..1) of the way round a pill's outline, clockwise from the top middle.
void pillPoint(double cx, double cy, double w, double h, double t, double& x, double& y) {
    // Needs w >= h. The distance d is used up piece by piece: half the top edge, right cap, bottom
    // edge, left cap, rest of the top. For 326 x 144, r is 72 and the straight part 182, so t =
    // 0.25 is 204.1 along; less 91 that leaves 113.1, a quarter turn, which is the rightmost
    // point.
    const double r = h / 2, straight = w - h;
    const double perimeter = 2 * straight + 2 * kPi * r;
    double d = std::fmod(t, 1.0) * perimeter;
    const double half = straight / 2;
    if (d < half) {
        x = cx + d;
        y = cy - r;
        return;
    }
    d -= half;
    if (d < kPi * r) {
        const double a = -kPi / 2 + d / r;
        x = cx + half + r * std::cos(a);
        y = cy + r * std::sin(a);
        return;
    }
    d -= kPi * r;
    if (d < straight) {
        x = cx + half - d;
        y = cy + r;
        return;
    }
    d -= straight;
    if (d < kPi * r) {
        const double a = kPi / 2 + d / r;
        x = cx - half + r * std::cos(a);
        y = cy + r * std::sin(a);
        return;
    }
    d -= kPi * r;
    x = cx - half + d;
    y = cy - r;
}

void sparkle(cairo_t* cr, double x, double y, double size, double alpha) {
    drawGlow(cr, x, y, size * 1.6, withAlpha(kSun, 0.5 * alpha));
    // Rotation 0 with four points sets the tips right, down, left and up; the small inner radius
    // makes the arms thin.
    starPath(cr, x, y, size, size * 0.28, 4, 0);
    setColour(cr, withAlpha(kWhite, alpha));
    cairo_fill(cr);
}

} // namespace

void drawStartEffect(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
    const double phase = static_cast<double>(frame) / kStartEffectFrames;
    // Runs from 1 at frame 0 to 0 at frame 4 and back, so the loop closes smoothly.
    const double pulse = 0.5 + 0.5 * std::cos(2 * kPi * phase);
    // Halo: nested pills just outside the button, each adding a little light, so the glow is
    // strongest at the button's edge and fades outwards.
    const double bw = 300, bh = 118;
    const double reach = 30 + 10 * pulse;
    // Every pill covers the ones inside it, so the button's edge collects all 25 faint layers and
    // the outer rim just one. The radius grows along with the pill, which keeps the ends round.
    for (int i = 24; i >= 0; --i) {
        const double grow = reach * i / 24.0;
        roundedRect(cr, cx - bw / 2 - grow, cy - bh / 2 - grow, bw + 2 * grow, bh + 2 * grow,
                    bh / 2 + grow);
        setColour(cr, withAlpha(kSun, 0.035 + 0.02 * pulse));
        cairo_fill(cr);
    }
    // Six sparkles travel round the button; after eight frames each stands where the next began.
    const int count = 6;
    for (int i = 0; i < count; ++i) {
        const double t = (i + phase) / count;
        double x = 0, y = 0;
        pillPoint(cx, cy, bw + 26, bh + 26, t, x, y);
        // The size swings between 6 and 12. After a full loop t has moved on by 1/6 and phase by a
        // whole turn, so each sparkle also has the size its successor began with.
        sparkle(cr, x, y, 9 + 3 * std::sin(2 * kPi * (t * 2 + phase)), 0.95);
    }
}

void drawSpeedBoardEffect(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double phase = static_cast<double>(frame) / kSpeedBoardFrames;
    const double pulse = 0.5 + 0.5 * std::cos(2 * kPi * phase);
    const double m = 10;
    drawGlow(cr, w / 2, h / 2, w * 0.62, withAlpha(kSun, 0.18 + 0.14 * pulse));
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 26);
    verticalGradient(cr, m, h - m, withAlpha(hex(0x134b39), 0.95), withAlpha(hex(0x082a20), 0.95));
    cairo_fill_preserve(cr);
    setColour(cr, mix(kTextGold, kWhite, 0.35 * pulse));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const int count = 4;
    for (int i = 0; i < count; ++i) {
        // With equal sides pillPoint has no straight parts, so the sparkles move on a circle
        // inside the rim; at frame 0 they stand at its top, right, bottom and left.
        double x = 0, y = 0;
        // A square traced as a pill with equal sides: walk the rim.
        pillPoint(w / 2, h / 2, w - 2 * m, w - 2 * m, (i + phase) / count, x, y);
        sparkle(cr, x, y, 7, 0.9);
    }
}

void drawClassicRowEffect(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cy = h / 2;
    // Divides by one less than the frame count, unlike the loops, so the four frames give 0, 1/3,
    // 2/3 and 1 and the last shows the end state.
    const double t = static_cast<double>(frame) / (kClassicEffectFrames - 1);
    const double bandH = h * (0.5 + 0.45 * t);
    // The left edge moves in by 20 while the width loses 40, so the band stays centred as it
    // narrows and grows taller.
    roundedRect(cr, 6 + 20 * t, cy - bandH / 2, w - 12 - 40 * t, bandH, bandH / 2);
    verticalGradient(
        cr, cy - bandH / 2, cy + bandH / 2,
        {withAlpha(kSun, 0.0), withAlpha(kWhite, 0.95 - 0.75 * t), withAlpha(kSun, 0.0)});
    cairo_fill(cr);
    // The same seed in every frame gives each sparkle the same start and direction, so it appears
    // to move. Each pass must draw the same number of values whatever the frame, or the sparkles
    // would jump.
    Scatter s(91);
    for (int i = 0; i < 10; ++i) {
        const double x0 = s.range(20, w - 20), dir = s.range(-1, 1);
        sparkle(cr, x0 + dir * 40 * t, cy + s.range(-10, 10) * (1 + 2 * t), 5 + 4 * (1 - t),
                1 - 0.7 * t);
    }
}

void drawClearLight(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, r = w / 2;
    const int rays = 12;
    for (int i = 0; i < rays; ++i) {
        // Each ray takes 15 of its 30 degrees, leaving equal gaps. All twelve wedges gather in one
        // path and are filled together.
        const double a0 = 2 * kPi * i / rays, a1 = a0 + kPi / rays;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
    }
    radialGradient(cr, cx, cy, r, withAlpha(hex(0xfff6b0), 0.95), withAlpha(kSun, 0));
    cairo_fill(cr);
    drawGlow(cr, cx, cy, r * 0.55, withAlpha(kWhite, 0.7));
}

void drawParticleDot(Canvas& c) {
    const double s = c.width();
    // The two glows overlap, giving a bright core within a softer edge.
    drawGlow(c.cr(), s / 2, s / 2, s / 2, kWhite);
    drawGlow(c.cr(), s / 2, s / 2, s / 4, kWhite);
}

void drawParticleStar(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    drawGlow(cr, s / 2, s / 2, s / 2, withAlpha(kWhite, 0.6));
    // With its tip up, a five-pointed star reaches 0.46 s above its centre but only about 0.37 s
    // below, so it is lowered a little to look centred.
    starPath(cr, s / 2, s / 2 + s * 0.03, s * 0.46, s * 0.2, 5);
    setColour(cr, kWhite);
    cairo_fill(cr);
}

} // namespace assetgen
