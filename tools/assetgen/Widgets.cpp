/*
 * Draws the icons and the interface pieces built from them: pills, round and square buttons,
 * panels, cards, signs, ribbons, words and a focus corner. The pieces share one method: a shadow
 * or backing first, then a shape filled with a vertical gradient, its path kept for the rim
 * stroke, then gloss, icon and text on top. Buttons get their pictures from drawIcon, which sets
 * up colour and line joins, calls the small shape helpers and restores the cairo state afterwards.
 * Icon shapes are fractions of one size around a centre, so they scale freely. Shades are derived
 * from the one colour passed in, which keeps rim, shadow and body in step.
 */
#include "Widgets.h"

#include "Cells.h"
#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// The round buttons' captions: the size of body text on a phone, in design units (smaller
// buttons than 94 units get 0.3 of their height, so that the icon keeps its room).
constexpr double kCaptionSize = 28;

// Only adds the triangle to the path; the caller fills it. The path survives cairo_restore, which
// drops just the translation and rotation. The tip lies 0.6 of size ahead of (x, y) and the base
// 0.4 behind; angle 0 points right and, as y grows downwards, kPi / 2 points down.
void arrowHead(cairo_t* cr, double x, double y, double size, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size * 0.6, 0);
    cairo_line_to(cr, -size * 0.4, -size * 0.55);
    cairo_line_to(cr, -size * 0.4, size * 0.55);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void speaker(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.24, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.36);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.14);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void musicNote(cairo_t* cr, double cx, double cy, double s) {
    // Two beamed eighth notes.
    const double headR = s * 0.12;
    // With s = 100 the heads are centred at -20 and 24 from cx and the stems cover -8 to -1 and 36
    // to 43. The beam below therefore runs from -8 to 43, from the outer edge of one stem to that
    // of the other.
    for (double dx : {-0.2, 0.24}) {
        ellipsePath(cr, cx + s * dx, cy + s * 0.28, headR, 1.25, 1.0);
        cairo_fill(cr);
        cairo_rectangle(cr, cx + s * dx + headR * 1.0, cy - s * 0.36, s * 0.07, s * 0.64);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - s * 0.2 + headR, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.24 + headR + s * 0.07, cy - s * 0.44);
    cairo_line_to(cr, cx + s * 0.24 + headR + s * 0.07, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.2 + headR, cy - s * 0.22);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Strokes one path twice, wide in white and then narrower in red, which leaves a white border of
// 0.045 of s on either side. Its colours are fixed, whatever colour drawIcon was given, and the
// red stays set as the source, so it has to come last in an icon.
void slash(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - s * 0.42, cy + s * 0.42);
    cairo_line_to(cr, cx + s * 0.42, cy - s * 0.42);
    setColour(cr, kWhite);
    cairo_set_line_width(cr, s * 0.2);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xe53935));
    cairo_set_line_width(cr, s * 0.11);
    cairo_stroke(cr);
}

// Both branches trace the same three quarters of a ring, open at the top. They differ in the end
// that carries the head: upper right at -45 degrees or upper left at 225. The ring has to be
// stroked before the head is added, or the head would be outlined with the thick line as well.
void rotateArrow(cairo_t* cr, double cx, double cy, double s, bool clockwise) {
    const double r = s * 0.32;
    cairo_set_line_width(cr, s * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // cairo_arc draws a straight line from an existing current point to the start of the arc, so a
    // leftover path must be dropped first.
    cairo_new_path(cr);
    if (clockwise) {
        cairo_arc(cr, cx, cy, r, -kPi * 0.25, kPi * 1.25);
        cairo_stroke(cr);
        // head at the start (-45 deg) pointing along the clockwise tangent going backwards
        const double a = -kPi * 0.25;
        arrowHead(cr, cx + r * std::cos(a), cy + r * std::sin(a), s * 0.34, a + kPi / 2 + kPi);
    } else {
        cairo_arc_negative(cr, cx, cy, r, kPi * 1.25, -kPi * 0.25);
        cairo_stroke(cr);
        const double a = kPi * 1.25;
        arrowHead(cr, cx + r * std::cos(a), cy + r * std::sin(a), s * 0.34, a - kPi / 2 + kPi);
    }
    cairo_fill(cr);
}

// The three shapes overlap and are filled together, which gives one solid silhouette even in a
// translucent colour; separate fills would darken the overlaps. The fingertip is at (cx, cy - s /
// 2), which matters to callers that point at something.
void hand(cairo_t* cr, double cx, double cy, double s) {
    // A pointing hand: index finger up, the other fingers folded into the palm, thumb aside.
    roundedRect(cr, cx - s * 0.1, cy - s * 0.5, s * 0.2, s * 0.6, s * 0.1);
    roundedRect(cr, cx - s * 0.3, cy - s * 0.04, s * 0.62, s * 0.52, s * 0.17);
    roundedRect(cr, cx - s * 0.44, cy - s * 0.02, s * 0.2, s * 0.32, s * 0.1);
    cairo_fill(cr);
}

// A few cells that stand for a game mode, about size across, centred on (cx, cy).
void modeCells(cairo_t* cr, int mode, double cx, double cy, double size) {
    // Two cells and the gap of 0.05 between them take 2.05 cells, just under size: for size 42 a
    // cell is 20 and the second one starts at 21.
    const double c = size / 2.1;
    const double x = cx - size / 2, y = cy - size / 2;
    switch (mode) {
    case 1: // Drag: an L of three
        drawSquareCell(cr, x, y, c, 2);
        drawSquareCell(cr, x, y + c * 1.05, c, 2);
        drawSquareCell(cr, x + c * 1.05, y + c * 1.05, c, 2);
        break;
    case 2: // Drop: a line above a column
        drawSquareCell(cr, x - c * 0.3, y, c * 0.8, 1);
        drawSquareCell(cr, x + c * 0.55, y, c * 0.8, 3);
        drawSquareCell(cr, x + c * 1.4, y, c * 0.8, 7);
        drawSquareCell(cr, x + c * 0.55, y + c * 1.15, c * 0.8, 3);
        break;
    case 3: // Touch-clear: a group of one colour
        drawSquareCell(cr, x, y, c, 7);
        drawSquareCell(cr, x + c * 1.05, y, c, 7);
        drawSquareCell(cr, x, y + c * 1.05, c, 7);
        drawSquareCell(cr, x + c * 1.05, y + c * 1.05, c, 1);
        break;
    default: { // Hexagon: three interlocking hexagons
        // The height is 8/7 of the width, so 42 gives 48. A row step of three quarters of the
        // height and a shift of half a width make the third hexagon fit between the upper two.
        const double hw = c, hh = c * 8 / 7;
        drawHexCell(cr, x, y, hw, hh, 4);
        drawHexCell(cr, x + hw, y, hw, hh, 4);
        drawHexCell(cr, x + hw / 2, y + hh * 0.75, hw, hh, 5);
        break;
    }
    }
}

} // namespace

// Draws an icon of about size s centred on (cx, cy). Save and restore keep the colour, line
// settings and the even-odd rule of some icons from reaching the caller, but the current path is
// not part of that state, so each shape must use up its own path with a fill or stroke.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, Rgba colour) {
    cairo_save(cr);
    setColour(cr, colour);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (icon) {
    case Icon::None:
        break;
    case Icon::Play:
        cairo_move_to(cr, cx - s * 0.28, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.42, cy);
        cairo_line_to(cr, cx - s * 0.28, cy + s * 0.4);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Icon::Star:
        starPath(cr, cx, cy + s * 0.04, s * 0.5, s * 0.21, 5);
        cairo_fill(cr);
        break;
    case Icon::SoundOn:
        speaker(cr, cx - s * 0.06, cy, s);
        cairo_set_line_width(cr, s * 0.08);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double r : {0.2, 0.36}) {
            cairo_new_path(cr);
            cairo_arc(cr, cx - s * 0.04, cy, s * r, -kPi / 3.2, kPi / 3.2);
            cairo_stroke(cr);
        }
        break;
    case Icon::SoundOff:
        speaker(cr, cx - s * 0.06, cy, s);
        slash(cr, cx, cy, s);
        break;
    case Icon::MusicOn:
        musicNote(cr, cx, cy, s);
        break;
    case Icon::MusicOff:
        musicNote(cr, cx, cy, s);
        slash(cr, cx, cy, s);
        break;
    case Icon::Apps:
        // i % 2 picks the column and i / 2 the row. With s = 100 the tiles start at -40 and 4 and
        // are 36 wide, so the block ends at 40 and stays centred.
        for (int i = 0; i < 4; ++i) {
            roundedRect(cr, cx - s * 0.4 + (i % 2) * s * 0.44, cy - s * 0.4 + (i / 2) * s * 0.44,
                        s * 0.36, s * 0.36, s * 0.08);
        }
        cairo_fill(cr);
        break;
    case Icon::Home:
        cairo_move_to(cr, cx, cy - s * 0.45);
        cairo_line_to(cr, cx + s * 0.48, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.32, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.32, cy + s * 0.4);
        cairo_line_to(cr, cx - s * 0.32, cy + s * 0.4);
        cairo_line_to(cr, cx - s * 0.32, cy - s * 0.02);
        cairo_line_to(cr, cx - s * 0.48, cy - s * 0.02);
        cairo_close_path(cr);
        roundedRect(cr, cx - s * 0.1, cy + s * 0.1, s * 0.2, s * 0.3, s * 0.04);
        // Under the even-odd rule the door inside the house counts as outside and stays open, in
        // whichever direction the two outlines run.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        break;
    case Icon::Help: {
        TextStyle style;
        style.fill = colour;
        drawText(cr, "?", cx, cy, s * 1.05, style);
        break;
    }
    case Icon::Settings: {
        const int teeth = 8;
        cairo_new_sub_path(cr);
        // Each tooth takes four points 11.25 degrees apart: two on the outer radius, two on the
        // inner one. The first cairo_line_to has no current point after cairo_new_sub_path and so
        // acts as a move. The circle added afterwards becomes the hole through the even-odd rule.
        for (int i = 0; i < teeth * 4; ++i) {
            const double a = 2 * kPi * i / (teeth * 4);
            const double r = (i % 4 < 2) ? s * 0.46 : s * 0.34;
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        cairo_close_path(cr);
        circlePath(cr, cx, cy, s * 0.15);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        break;
    }
    case Icon::Pause:
        roundedRect(cr, cx - s * 0.3, cy - s * 0.38, s * 0.2, s * 0.76, s * 0.05);
        roundedRect(cr, cx + s * 0.1, cy - s * 0.38, s * 0.2, s * 0.76, s * 0.05);
        cairo_fill(cr);
        break;
    case Icon::Back:
        cairo_set_line_width(cr, s * 0.16);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The shaft ends at -0.1 of s, inside the head, whose base is at +0.02, so its round cap
        // does not show.
        cairo_move_to(cr, cx + s * 0.38, cy);
        cairo_line_to(cr, cx - s * 0.1, cy);
        cairo_stroke(cr);
        arrowHead(cr, cx - s * 0.2, cy, s * 0.55, kPi);
        cairo_fill(cr);
        break;
    case Icon::Left:
        // The triangle's centre of mass lies a fifteenth of its size behind its origin, about
        // 0.057 of s here. Moving it 0.06 towards the tip makes it look centred; Right and Down do
        // the same.
        arrowHead(cr, cx - s * 0.06, cy, s * 0.85, kPi);
        cairo_fill(cr);
        break;
    case Icon::Right:
        arrowHead(cr, cx + s * 0.06, cy, s * 0.85, 0);
        cairo_fill(cr);
        break;
    case Icon::Down:
        arrowHead(cr, cx, cy + s * 0.06, s * 0.85, kPi / 2);
        cairo_fill(cr);
        break;
    case Icon::RotateLeft:
        rotateArrow(cr, cx, cy, s, false);
        break;
    case Icon::RotateRight:
        rotateArrow(cr, cx, cy, s, true);
        break;
    case Icon::Hand:
        hand(cr, cx, cy, s);
        break;
    case Icon::Buttons:
        // A little pad of four round keys.
        for (int i = 0; i < 4; ++i) {
            const double a = kPi / 2 * i;
            circlePath(cr, cx + s * 0.3 * std::cos(a), cy + s * 0.3 * std::sin(a), s * 0.15);
        }
        cairo_fill(cr);
        break;
    }
    cairo_restore(cr);
}

// A pressed pill moves down by the height of its shadow, which is then left out. At h = 100 the
// body spans 2 to 92 with a shadow down to 98; pressed, it spans 8 to 98, so the picture keeps its
// lower edge. A nonzero modeIcon takes precedence over icon.
void drawPill(Canvas& c, const std::string& label, Rgba colour, bool pressed, Icon icon,
              int modeIcon) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double shadow = h * 0.06;
    const double sink = pressed ? shadow : 0;
    const double bx = 3, by = 2 + sink, bw = w - 6, bh = h - 4 - shadow;
    const double r = bh / 2;
    const Rgba body = pressed ? darker(colour, 0.22) : colour;
    if (!pressed) {
        roundedRect(cr, bx, by + shadow, bw, bh, r);
        setColour(cr, withAlpha(darker(colour, 0.65), 0.85));
        cairo_fill(cr);
    }
    roundedRect(cr, bx, by, bw, bh, r);
    verticalGradient(cr, by, by + bh,
                     {lighter(body, pressed ? 0.12 : 0.38), body, darker(body, 0.22)});
    cairo_fill_preserve(cr);
    setColour(cr, darker(colour, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Gloss.
    roundedRect(cr, bx + r * 0.45, by + bh * 0.08, bw - r * 0.9, bh * 0.42, bh * 0.2);
    verticalGradient(cr, by, by + bh * 0.5, withAlpha(kWhite, pressed ? 0.18 : 0.5),
                     withAlpha(kWhite, 0.04));
    cairo_fill(cr);

    TextStyle style;
    style.fill = kWhite;
    style.fillBottom = kCream;
    style.outline = darker(colour, 0.62);
    style.outlineWidth = std::max(2.0, bh * 0.045);
    style.shadowOffset = bh * 0.035;
    style.shadow = withAlpha(darker(colour, 0.75), 0.6);
    const double cy = by + bh * 0.52;
    double size = bh * 0.42;
    const double iconSize = bh * 0.5;
    const bool hasIcon = icon != Icon::None || modeIcon != 0;
    const double gap = hasIcon ? iconSize * 1.15 : 0;
    const double room = bw - r * 0.9 - gap;
    // Shrinks the label in proportion when it is too wide: size 40, width 250 and room 200 give
    // 32. The lower limit of 1 avoids a division by zero for a label without width. The icon keeps
    // its size.
    size = std::min(size, size * room / std::max(1.0, textWidth(label, size)));
    const double tw = textWidth(label, size);
    // Icon and label are centred as one group. With w = 300, gap 40 and a label 100 wide, it
    // starts at 80 and the label's centre is at 170.
    const double start = w / 2 - (tw + gap) / 2;
    if (modeIcon != 0) {
        modeCells(cr, modeIcon, start + iconSize / 2, cy, iconSize * 1.1);
    } else if (icon != Icon::None) {
        drawIcon(cr, icon, start + iconSize / 2 + 1.5, cy + 1.5, iconSize,
                 withAlpha(style.shadow, 0.5));
        drawIcon(cr, icon, start + iconSize / 2, cy, iconSize);
    }
    drawText(cr, label, start + gap + tw / 2, cy, size, style);
}

void drawRoundButton(Canvas& c, Icon icon, const std::string& caption, Rgba colour, bool dim) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The margins leave room for the rim and the shadow 3 units lower. On a 100 unit square r is
    // 47 and cy 48.5: the body's top is at 1.5, just half the rim's width, and the shadow ends at
    // 98.5.
    const double cx = w / 2, r = std::min(w, h) / 2 - 3;
    const double cy = h / 2 - 1.5;
    // Dimming changes the body colour before the other shades are derived, so shadow, rim and
    // caption band turn grey with it.
    const Rgba body = dim ? mix(colour, hex(0x8a9a94), 0.75) : colour;
    circlePath(cr, cx, cy + 3, r);
    setColour(cr, withAlpha(darker(body, 0.65), 0.85));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    verticalGradient(cr, cy - r, cy + r, {lighter(body, 0.38), body, darker(body, 0.25)});
    cairo_fill_preserve(cr);
    setColour(cr, darker(body, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r - 5);
    setColour(cr, withAlpha(kWhite, 0.22));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipsePath(cr, cx, cy - r * 0.45, r * 0.72, 1.0, 0.55);
    verticalGradient(cr, cy - r, cy, withAlpha(kWhite, 0.45), withAlpha(kWhite, 0.03));
    cairo_fill(cr);

    const bool hasCaption = !caption.empty();
    // A caption makes the icon smaller and lifts it clear of the band. At h = 100 the icon is 37.6
    // high and ends near 52, while the band begins near 58.
    const double iconSize = r * (hasCaption ? 0.8 : 1.1);
    const double iconY = hasCaption ? cy - r * 0.32 : cy;
    const Rgba shade = withAlpha(darker(body, 0.7), 0.55);
    drawIcon(cr, icon, cx + 1.5, iconY + 2, iconSize, shade);
    drawIcon(cr, icon, cx, iconY, iconSize, dim ? hex(0xeef2f0) : kWhite);
    if (hasCaption) {
        // The word as large as body text on a phone, on a dark band across the lower half, as
        // wide as the picture allows: long words are narrowed a little before they shrink.
        const double size = std::min(kCaptionSize, h * 0.3);
        const double bandY = cy + r * 0.5, bandH = size * 1.02;
        roundedRect(cr, 1.5, bandY - bandH / 2, w - 3, bandH, bandH * 0.4);
        setColour(cr, withAlpha(darker(body, 0.55), 0.92));
        cairo_fill_preserve(cr);
        setColour(cr, withAlpha(lighter(body, 0.4), 0.7));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        TextStyle style;
        style.outline = darker(body, 0.75);
        style.outlineWidth = 1.5;
        drawNarrowedText(cr, caption, cx, bandY, size, style, w - 8, 0.78);
    }
}

void drawSquareButton(Canvas& c, Icon icon, Rgba colour, double side) {
    cairo_t* cr = c.cr();
    // The button is centred with side as its full height, 4 units of which go to the shadow. The
    // rim reaches 1.5 units outside the body, so the canvas should be at least 3 wider than side.
    const double x = (c.width() - side) / 2, y = (c.height() - side) / 2;
    roundedRect(cr, x, y + 4, side, side - 4, side * 0.24);
    setColour(cr, withAlpha(darker(colour, 0.65), 0.85));
    cairo_fill(cr);
    roundedRect(cr, x, y, side, side - 4, side * 0.24);
    verticalGradient(cr, y, y + side, {lighter(colour, 0.38), colour, darker(colour, 0.25)});
    cairo_fill_preserve(cr);
    setColour(cr, darker(colour, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, x + side * 0.12, y + side * 0.07, side * 0.76, side * 0.38, side * 0.16);
    verticalGradient(cr, y, y + side * 0.45, withAlpha(kWhite, 0.45), withAlpha(kWhite, 0.04));
    cairo_fill(cr);
    const double cx = c.width() / 2, cy = c.height() / 2 - 2;
    drawIcon(cr, icon, cx + 2, cy + 2.5, side * 0.5, withAlpha(darker(colour, 0.7), 0.5));
    drawIcon(cr, icon, cx, cy, side * 0.5);
}

void drawGlassPanel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba rim) {
    roundedRect(cr, x, y, w, h, radius);
    verticalGradient(cr, y, y + h, withAlpha(hex(0x134b39), 0.92), withAlpha(hex(0x082a20), 0.92));
    cairo_fill_preserve(cr);
    setColour(cr, rim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The faint inner line follows the rim 5 units inside; the lower limit keeps its radius
    // positive when the panel's corners are nearly square.
    roundedRect(cr, x + 5, y + 5, w - 10, h - 10, std::max(1.0, radius - 4));
    setColour(cr, withAlpha(kWhite, 0.08));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Body and shadow are both h - 5 high and 5 apart, so together they fill the given height. The rim
// extends 2.5 units beyond the rectangle, room the caller has to leave.
void drawCard(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y + 5, w, h - 5, 26);
    setColour(cr, withAlpha(kInk, 0.45));
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h - 5, 26);
    verticalGradient(cr, y, y + h, kCream, hex(0xf3e2b8));
    cairo_fill_preserve(cr);
    setColour(cr, kLeaf);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void drawSign(Canvas& c, const std::string& text) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double bx = 14, by = 12, bw = w - 28, bh = h - 22;
    roundedRect(cr, bx, by + 6, bw, bh, bh * 0.3);
    setColour(cr, withAlpha(kInk, 0.55));
    cairo_fill(cr);
    roundedRect(cr, bx, by, bw, bh, bh * 0.3);
    verticalGradient(cr, by, by + bh, {lighter(kWood, 0.3), kWood, darker(kWood, 0.2)});
    cairo_fill_preserve(cr);
    setColour(cr, kWoodDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Wood grain.
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i < 4; ++i) {
        const double gy = by + bh * i / 4.0;
        cairo_move_to(cr, bx + bh * 0.25, gy);
        cairo_curve_to(cr, bx + bw * 0.35, gy - 4, bx + bw * 0.65, gy + 4, bx + bw - bh * 0.25, gy);
    }
    setColour(cr, withAlpha(kWoodDark, 0.3));
    cairo_stroke(cr);
    // Leaves in the upper corners, lying along the top edge and down the sides.
    const Rgba shades[] = {kLeafDark, kLeaf, kLeafLight};
    // The leaves fan out at 5, 43 and 81 degrees on the left and at 180 minus these on the right,
    // each pair a little shorter than the last and drawn over it.
    for (int i = 0; i < 3; ++i) {
        const double length = bh * (0.46 - 0.04 * i), width = length * 0.4;
        drawLeaf(cr, bx + 8, by + 8, length, width, 5 + 38 * i, shades[i]);
        drawLeaf(cr, bx + bw - 8, by + 8, length, width, 175 - 38 * i, shades[i]);
    }
    TextStyle style;
    style.fill = kCream;
    style.fillBottom = kSun;
    style.outline = kWoodDark;
    style.outlineWidth = 3;
    style.shadowOffset = 3;
    drawText(cr, text, w / 2, by + bh / 2, bh * 0.5, style, bw - bh * 0.6);
}

void drawRibbon(Canvas& c, const std::string& text, Rgba colour) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double tail = h * 0.55, bandTop = h * 0.12, bandH = h * 0.7;
    // Folded tails behind the band.
    for (int side = 0; side < 2; ++side) {
        // dir mirrors one outline for both ends. At h = 100 a tail is 55 long and its notch is 22
        // deep, with the tip at 24 from the left edge. The band begins at 33, so it covers the
        // tail's inner end but leaves the notch visible.
        const double x0 = side == 0 ? 2 : w - 2, dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, bandTop + h * 0.2);
        cairo_line_to(cr, x0 + dir * tail, bandTop + h * 0.2);
        cairo_line_to(cr, x0 + dir * tail, h - 3);
        cairo_line_to(cr, x0, h - 3);
        cairo_line_to(cr, x0 + dir * tail * 0.4,
                      bandTop + h * 0.2 + (h - 3 - bandTop - h * 0.2) / 2);
        cairo_close_path(cr);
        setColour(cr, darker(colour, 0.3));
        cairo_fill(cr);
    }
    roundedRect(cr, tail * 0.6, bandTop, w - tail * 1.2, bandH, h * 0.12);
    verticalGradient(cr, bandTop, bandTop + bandH,
                     {lighter(colour, 0.35), colour, darker(colour, 0.15)});
    cairo_fill_preserve(cr);
    setColour(cr, darker(colour, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle style;
    style.fill = kWhite;
    style.fillBottom = kCream;
    style.outline = darker(colour, 0.6);
    style.outlineWidth = 3;
    style.shadowOffset = 3;
    drawText(cr, text, w / 2, bandTop + bandH / 2, bandH * 0.52, style, w - tail * 1.6);
}

// The text sits slightly above the middle, which leaves space for the shadow below. The width
// limit takes off the outline on both sides and 4 units more: at height 100 the outline is 6 and
// the text may use the width less 16.
void drawWord(Canvas& c, const std::string& text, Rgba top, Rgba bottom) {
    cairo_t* cr = c.cr();
    TextStyle style;
    style.fill = top;
    style.fillBottom = bottom;
    style.outline = kInk;
    style.outlineWidth = std::max(2.0, c.height() * 0.06);
    style.shadowOffset = c.height() * 0.05;
    drawText(cr, text, c.width() / 2, c.height() * 0.47, c.height() * 0.72, style,
             c.width() - 2 * style.outlineWidth - 4);
}

void drawFocusCorner(Canvas& c) {
    cairo_t* cr = c.cr();
    const double side = std::min(c.width(), c.height());
    // The dark outline's half width keeps the stroke inside the canvas.
    const double outline = side * 0.34, fill = side * 0.2, m = outline / 2;
    auto corner = [&] {
        cairo_move_to(cr, m, side - m);
        cairo_line_to(cr, m, m);
        cairo_line_to(cr, side - m, m);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    corner();
    setColour(cr, withAlpha(kInk, 0.9));
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so the corner is built again for the second, narrower pass.
    corner();
    verticalGradient(cr, 0, side, lighter(kSun, 0.35), kOrange);
    cairo_set_line_width(cr, fill);
    cairo_stroke(cr);
    // A glint along the top arm, as the buttons' glossy tops have.
    cairo_move_to(cr, m + fill * 0.6, m - fill * 0.15);
    cairo_line_to(cr, side - m - fill * 0.4, m - fill * 0.15);
    setColour(cr, withAlpha(kWhite, 0.55));
    cairo_set_line_width(cr, fill * 0.3);
    cairo_stroke(cr);
}

} // namespace assetgen
