/*
 * Draws the backgrounds, frames and panels of the game's screens with cairo, each public function
 * painting one whole picture onto its canvas or, for the mock-up board, at a given spot. Small
 * helpers paint a slot, a panel, a rim or a text, and the public functions lay them out from the
 * grid constants in the header. Grid rows count upwards from the bottom edge, so their positions
 * pass through flip() before drawing. Later paint covers earlier paint, so panels come first, then
 * slots, then lines and rims.
 */
#include "Boards.h"

#include "Cells.h"
#include "Draw.h"
#include "Widgets.h"

#include <cmath>

namespace assetgen {

namespace {

// An empty slot of a board: a dark recess with a faint lit lower edge.
void squareSlot(cairo_t* cr, double x, double y, double s) {
    // Inset by 1 so that the 1.5-wide stroke, which reaches 0.75 beyond the path, stays inside the
    // cell's box.
    roundedRect(cr, x + 1, y + 1, s - 2, s - 2, s * 0.18);
    verticalGradient(cr, y, y + s, withAlpha(hex(0x041a12), 0.85), withAlpha(hex(0x0b3326), 0.85));
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(kLeafLight, 0.14));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The inset of 2 on each side keeps a gap between neighbours, whose boxes touch within a row.
void hexSlot(cairo_t* cr, double x, double y, double w, double h) {
    hexagonPath(cr, x + 2, y + 2, w - 4, h - 4);
    verticalGradient(cr, y, y + h, withAlpha(hex(0x041a12), 0.85), withAlpha(hex(0x0b3326), 0.85));
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(kLeafLight, 0.16));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void boardPanel(cairo_t* cr, double w, double h) {
    roundedRect(cr, 0, 0, w, h, 18);
    verticalGradient(cr, 0, h, withAlpha(hex(0x1a5a45), 0.9), withAlpha(hex(0x0c3a2c), 0.9));
    cairo_fill(cr);
}

// Two strokes side by side: the light one covers 0 to 3 units from the edge, the dark one 3.75 to
// 5.25. The second path lies 3 further in, so its radius is 3 smaller and the corners stay
// concentric.
void rim(cairo_t* cr, double w, double h, double radius) {
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, radius);
    setColour(cr, withAlpha(kLeafLight, 0.85));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 4.5, 4.5, w - 9, h - 9, radius - 3);
    setColour(cr, withAlpha(kInk, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The outline around the hexagonal field: a flat-topped hexagon through the outer cells.
void hexFieldOutline(cairo_t* cr, double w, double h, double inset) {
    // Two column pitches of 70: the top and bottom rows start at column 2, x = 7 + 140 = 147, so
    // the corner stands one border width (7) outside their first cell.
    const double cornerX = 140;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cornerX + inset * 0.5, inset);
    cairo_line_to(cr, w - cornerX - inset * 0.5, inset);
    cairo_line_to(cr, w - inset, h / 2);
    cairo_line_to(cr, w - cornerX - inset * 0.5, h - inset);
    cairo_line_to(cr, cornerX + inset * 0.5, h - inset);
    cairo_line_to(cr, inset, h / 2);
    cairo_close_path(cr);
}

// Board units have y up from the bottom edge; pictures have y down.
double flip(double height, double y, double objectHeight) {
    // The result is the object's top edge. On the 626-high Drag board a 60-unit cell of row 0 has
    // y = 4 and lands at 626 - 4 - 60 = 562, leaving 4 units below it. Lines pass an objectHeight
    // of 0.
    return height - y - objectHeight;
}

// Headings and captions are English texts marked N_(), drawn in the caption language.
void heading(cairo_t* cr, const char* text, double cx, double cy, double size,
             double maxWidth = 0) {
    TextStyle style;
    style.fill = kCream;
    style.fillBottom = kSun;
    style.outline = kInk;
    style.outlineWidth = 3;
    style.shadowOffset = 2;
    drawText(cr, tr(text), cx, cy, size, style, maxWidth);
}

void caption(cairo_t* cr, const char* text, double cx, double cy, double size,
             double maxWidth = 0) {
    TextStyle style;
    style.fill = withAlpha(kCream, 0.8);
    drawText(cr, tr(text), cx, cy, size, style, maxWidth);
}

// Leaves in the two upper corners of a panel, fanning along its top edge and down its sides.
void cornerLeaves(cairo_t* cr, double w) {
    // The left angles 8, 45 and 82 become 172, 135 and 98 on the right, each 180 minus its
    // partner, so the corners mirror each other. Change both formulas together.
    const Rgba shades[] = {kLeafDark, kLeaf, kLeafLight};
    for (int i = 0; i < 3; ++i) {
        drawLeaf(cr, 20, 20, 64 - 6 * i, 26 - 2 * i, 8 + 37 * i, shades[i]);
        drawLeaf(cr, w - 20, 20, 64 - 6 * i, 26 - 2 * i, 172 - 37 * i, shades[i]);
    }
}

// Both pause panels share this layout. The heading is placed from the top, the Classic caption
// from the bottom, so a taller panel widens the space between them.
void pausePanel(Canvas& c, bool classic) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    drawGlassPanel(cr, 6, 12, w - 12, h - 18, 36);
    cornerLeaves(cr, w);
    heading(cr, N_("PAUSED"), w / 2, 46, 40, w - 150);
    if (classic) caption(cr, N_("CONTROLS"), w / 2, h - 182, 20, w - 80);
}

} // namespace

// The rows hold 5, 6, 7, 8, 9, 8, 7, 6 and 5 cells, 61 in all. Odd rows stand half a cell to the
// right, which is why their column ranges look lopsided. The row is checked before it indexes the
// tables, so out-of-range rows and columns simply give false.
bool hexFieldCell(int row, int col) {
    static const int first[9] = {2, 1, 1, 0, 0, 0, 1, 1, 2};
    static const int last[9] = {6, 6, 7, 7, 8, 7, 7, 6, 6};
    return row >= 0 && row < 9 && col >= first[row] && col <= last[row];
}

// The helpers draw from the origin, so the board is moved by a translation, undone at the end to
// leave the caller's coordinates as they were. A nonzero cell value indexes the colour table, so
// it must be a valid cell colour. The rim is included here, while the game's own board has it in a
// separate frame picture.
void drawDragBoardAt(cairo_t* cr, double x, double y, const int (&cells)[10][10]) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    const double side = kDragBoardSide;
    boardPanel(cr, side, side);
    for (int r = 0; r < 10; ++r) {
        for (int col = 0; col < 10; ++col) {
            const double cx = kDragBorder + kDragPitch * col;
            const double cy = flip(side, kDragBorder + kDragPitch * r, 60);
            if (cells[r][col] == 0)
                squareSlot(cr, cx, cy, 60);
            else
                drawSquareCell(cr, cx, cy, 60, cells[r][col]);
        }
    }
    rim(cr, side, side, 18);
    cairo_restore(cr);
}

void drawDragBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    // The width also serves as the height when rows are flipped, so the canvas must be square.
    const double side = c.width();
    boardPanel(cr, side, side);
    for (int r = 0; r < 10; ++r) {
        for (int col = 0; col < 10; ++col) {
            squareSlot(cr, kDragBorder + kDragPitch * col,
                       flip(side, kDragBorder + kDragPitch * r, 60), 60);
        }
    }
}

// Only the rim is painted; the middle stays transparent so that what lies beneath the frame shows
// through.
void drawDragFrame(Canvas& c) {
    rim(c.cr(), c.width(), c.height(), 18);
}

void drawHexagonBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    hexFieldOutline(cr, w, h, 0);
    verticalGradient(cr, 0, h, withAlpha(hex(0x1a5a45), 0.9), withAlpha(hex(0x0c3a2c), 0.9));
    cairo_fill(cr);
    for (int r = 0; r < 9; ++r) {
        for (int col = 0; col < 9; ++col) {
            if (!hexFieldCell(r, col)) continue;
            // Odd rows shift right by half a pitch: cell (3, 0) starts at 7 + 35 = 42, cell (4, 0)
            // at 7. Rows are 60 apart but cells 80 high, so neighbouring rows interlock over 20
            // units.
            const double x = kHexPitchX * col + kHexBorder + (r % 2 ? kHexPitchX / 2 : 0);
            hexSlot(cr, x, flip(h, kHexPitchY * r + kHexBorder, kHexCellH), kHexCellW, kHexCellH);
        }
    }
}

void drawHexagonFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    // The outline's tips lie 1.5 inside the canvas, just what a round join of a 3-wide line needs.
    // A mitred join would reach about 1.7 and be cut off at the edge.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    hexFieldOutline(cr, c.width(), c.height(), 1.5);
    setColour(cr, withAlpha(kLeafLight, 0.85));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void drawDropBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    boardPanel(cr, w, h);
    for (int col = 0; col < kDropColumns; ++col) {
        // A lane per column, from the floor to the line.
        const double x = kDragBorder + kDragPitch * col;
        // A lane is as wide as the pitch and starts 1 unit left of its cells, so neighbouring
        // lanes meet without a gap or an overlap.
        roundedRect(cr, x - 1, 2, 62, h - 4, 12);
        setColour(cr, withAlpha(kWhite, col % 2 ? 0.03 : 0.06));
        cairo_fill(cr);
        for (int r = 0; r < kDropSafeRows; ++r)
            squareSlot(cr, x, flip(h, kDragBorder + kDragPitch * r, 60), 60);
        // The first row beyond the line: a tenth cell in a column ends the game.
        const double overflowY = flip(h, kDragBorder + kDragPitch * kDropSafeRows, 60);
        // Row 9 gets this reddish box instead of a slot: on the 750-high board it spans 128 to
        // 188, just above the top slot, which starts at 190.
        roundedRect(cr, x + 1, overflowY + 1, 58, 58, 10);
        setColour(cr, withAlpha(hex(0xff6b4a), 0.12));
        cairo_fill(cr);
    }
    // The line above the highest row a column may fill at rest.
    const double lineY = flip(h, kDragBorder + kDragPitch * kDropSafeRows - 1, 0);
    // The line runs through the middle of the 2-unit gap between rows 8 and 9: 4 + 62 * 9 - 1 =
    // 561 units up, so 750 - 561 = 189 in the picture.
    const double dash[] = {12, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 8, lineY);
    cairo_line_to(cr, w - 8, lineY);
    setColour(cr, withAlpha(hex(0xff6b4a), 0.85));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The dash pattern stays in the context until changed, so later strokes would come out dashed
    // too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The rack the line hangs in.
    const double rackY = flip(h, kDragBorder + kDragPitch * kDropLineRow - 4, 68);
    // Row 11 starts at 4 + 62 * 11 = 686 units up; 4 less gives 682, and 750 - 682 - 68 = 0, so
    // the rack touches the top edge with 4 units to spare above and below the row's cells.
    roundedRect(cr, 2, rackY, w - 4, 68, 14);
    verticalGradient(cr, rackY, rackY + 68, withAlpha(kSun, 0.28), withAlpha(kOrange, 0.12));
    cairo_fill(cr);
}

void drawDropFrame(Canvas& c) {
    rim(c.cr(), c.width(), c.height(), 18);
}

void drawClassicWell(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 0, 0, w, h, 14);
    verticalGradient(cr, 0, h, {lighter(kWood, 0.25), kWood, darker(kWood, 0.2)});
    cairo_fill(cr);
    // The dark inside starts 2 units beyond the cells: at the width of 420 it runs from 8 to 412,
    // the ten columns from 10 to 410.
    roundedRect(cr, kClassicBorder - 2, kClassicBorder - 2, w - 2 * kClassicBorder + 4,
                h - 2 * kClassicBorder + 4, 6);
    setColour(cr, hex(0x051a13));
    cairo_fill(cr);
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 13);
    setColour(cr, kWoodDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void drawClassicOrbit(Canvas& c) {
    // White, so that the board's tint gives it the piece's colour; brightest on the floor.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The column is 1 unit narrower on each side than the floor bar below.
    cairo_rectangle(cr, 3, 0, w - 6, h);
    verticalGradient(cr, 0, h,
                     {withAlpha(kWhite, 0), withAlpha(kWhite, 0.05), withAlpha(kWhite, 0.32)});
    cairo_fill(cr);
    roundedRect(cr, 2, h - 8, w - 4, 7, 3.5);
    setColour(cr, withAlpha(kWhite, 0.9));
    cairo_fill(cr);
}

void drawClassicNext(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    drawGlassPanel(cr, 2, 2, w - 4, h - 4, 16);
    // Above the first preview, which reaches 436 units up when it stands as a bar.
    heading(cr, N_("NEXT"), w / 2, 13, 20, w - 16);
    for (int i = 1; i < 3; ++i) {
        // The preview centres stand 80, 230 and 380 units above the bottom, so the dividers fall
        // halfway, at 155 and 305.
        const double y = h - 80 - 75 - 150.0 * (i - 1); // between the preview centres
        cairo_move_to(cr, 18, y);
        cairo_line_to(cr, w - 18, y);
    }
    setColour(cr, withAlpha(kLeafLight, 0.25));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawClassicSpeedBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    drawGlassPanel(cr, 2, 2, w - 4, h - 4, 18);
    // Nine ticks on each side cut the height, less 12 at either end, into ten equal steps; the
    // ends themselves get none. All are gathered in one path and stroked once.
    for (int i = 1; i < 10; ++i) {
        const double y = 12 + (h - 24) * i / 10.0;
        cairo_move_to(cr, 6, y);
        cairo_line_to(cr, 11, y);
        cairo_move_to(cr, w - 11, y);
        cairo_line_to(cr, w - 6, y);
    }
    setColour(cr, withAlpha(kCream, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawClassicSpeedBar(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 1, 1, w - 2, h - 2, 12);
    // The colours run from red at the top to green at the bottom.
    verticalGradient(cr, 0, h, {hex(0xff4e4f), kOrange, kSun, kLeafLight, hex(0x00c853)});
    cairo_fill(cr);
    roundedRect(cr, 6, 4, w * 0.3, h - 8, 6);
    setColour(cr, withAlpha(kWhite, 0.3));
    cairo_fill(cr);
}

void drawClassicOptionBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    drawGlassPanel(cr, 4, 4, w - 8, h - 8, 36);
    // All four texts are placed by their distance from the bottom edge, so a change of the panel's
    // height moves them with that edge and the canvas must be well over 630 units high.
    heading(cr, N_("CONTROLS"), w / 2, h - 630, 34, w - 60);
    caption(cr, N_("buttons beside the well, or touch gestures"), w / 2, h - 440, 19, w - 40);
    heading(cr, N_("ROTATION"), w / 2, h - 300, 34, w - 60);
    caption(cr, N_("which way the piece turns"), w / 2, h - 110, 19, w - 40);
}

void drawScoreBox(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A radius of half the box's height makes both ends full half circles.
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    verticalGradient(cr, 0, h, withAlpha(hex(0x06251b), 0.85), withAlpha(hex(0x0d3b2d), 0.85));
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(kTextCyan, 0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void drawResultBox(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    drawGlassPanel(cr, 3, 3, w - 6, h - 6, 26, withAlpha(kTextGold, 0.8));
    // The divider keeps its distance from the top whatever the box's height, and stretches with
    // its width.
    cairo_move_to(cr, 40, 62);
    cairo_line_to(cr, w - 40, 62);
    setColour(cr, withAlpha(kTextGold, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawPausePanel(Canvas& c) {
    pausePanel(c, false);
}
void drawClassicPausePanel(Canvas& c) {
    pausePanel(c, true);
}

} // namespace assetgen
