/*
 * Paints the tutorial pictures with Cairo: explanation cards, a sample board with a tapping hand,
 * the Classic pages and the page dots. The card functions first call helpCard, which paints the
 * background and fits the text to the right of a reserved strip, and then draw their illustration
 * over that strip, so the card has to come first. Sentences and titles are marked with N_ where
 * they are written and go through tr when drawn. As their length varies with the language,
 * paragraph sizes are stepped down until the wrapped lines fit.
 */
#include "Tutorials.h"

#include "Boards.h"
#include "Cells.h"
#include "Draw.h"
#include "Widgets.h"

#include <cmath>

namespace assetgen {

namespace {

TextStyle inkText() {
    TextStyle style;
    style.fill = kInk;
    return style;
}

TextStyle titleText() {
    TextStyle style;
    style.fill = kLeafDark;
    return style;
}

// Card with a title, a paragraph and room for an illustration on the left (illustrationWidth).
void helpCard(Canvas& c, const char* title, const char* text, double illustrationWidth) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    drawCard(cr, 4, 4, w - 8, h - 8);
    // An illustration strip of 170 puts the text's left edge at 194, so drawings have to end
    // before that.
    const double textLeft = 24 + illustrationWidth;
    const double textW = w - textLeft - 24;
    const double cx = textLeft + textW / 2;
    drawText(cr, tr(title), cx, 42, 30, titleText(), textW);
    // The largest text size whose lines fit between the title and the bottom edge.
    const std::string shown = tr(text);
    // Each step wraps again, since smaller letters may need fewer lines. On a card 300 high there
    // is room for 190: six lines at 24 take 194.4, at 23 they take 186.3 and fit. At 14 the loop
    // stops whatever the height.
    double size = 24;
    while (size > 14 && 86 + wrapText(shown, size, textW).size() * size * 1.35 > h - 24)
        size -= 1;
    drawParagraph(cr, shown, cx, 86, size, textW, size * 1.35, inkText());
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Rgba colour) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColour(cr, colour);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double dash[] = {10, 9};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern belongs to the context, so without this reset later strokes would be dashed
    // too.
    cairo_set_dash(cr, nullptr, 0, 0);
    const double a = std::atan2(y1 - y0, x1 - x0);
    // The head reaches 14 past the end point, and its two rear corners lie about 7 behind it and
    // 10 to either side. An arrow down to (100, 170) therefore has its tip at y = 184.
    cairo_move_to(cr, x1 + 14 * std::cos(a), y1 + 14 * std::sin(a));
    cairo_line_to(cr, x1 + 12 * std::cos(a + 2.2), y1 + 12 * std::sin(a + 2.2));
    cairo_line_to(cr, x1 + 12 * std::cos(a - 2.2), y1 + 12 * std::sin(a - 2.2));
    cairo_close_path(cr);
    cairo_fill(cr);
}

void handAt(cairo_t* cr, double x, double y, double size) {
    // The shadow goes first so that the hand covers all but its offset edge.
    drawIcon(cr, Icon::Hand, x + 3, y + 3, size, withAlpha(kInk, 0.35));
    drawIcon(cr, Icon::Hand, x, y, size, hex(0xffe0bd));
}

// A small well of Classic cells, 10 wide, rows listed top first ('.' empty, digits colours).
void miniWell(cairo_t* cr, double x, double y, double cell, const char* const* rows, int count) {
    // (x, y) is the corner of the inside; the wooden frame extends 6 beyond it on every side, so
    // callers must leave that margin.
    roundedRect(cr, x - 6, y - 6, cell * 10 + 12, cell * count + 12, 8);
    setColour(cr, kWood);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, cell * 10, cell * count);
    setColour(cr, hex(0x0a2e22));
    cairo_fill(cr);
    for (int r = 0; r < count; ++r) {
        for (int col = 0; col < 10; ++col) {
            const char v = rows[r][col];
            if (v >= '1' && v <= '8') {
                // An '8' is a plain cream tile, used for the full row being cleared; 1 to 7 are
                // passed on as cell colours.
                if (v == '8') {
                    roundedRect(cr, x + col * cell + 1, y + r * cell + 1, cell - 2, cell - 2, 4);
                    setColour(cr, kCream);
                    cairo_fill(cr);
                } else {
                    drawSquareCell(cr, x + col * cell, y + r * cell, cell, v - '0');
                }
            }
        }
    }
}

} // namespace

void drawDragHelp(Canvas& c) {
    helpCard(
        c, N_("DRAG AND DROP"),
        N_("Drag a piece from the tray onto the board. Fill a whole row or column to clear it: "
           "10 points for every cell."),
        170);
    cairo_t* cr = c.cr();
    // Cells of 40 at steps of 42 leave a gap of 2 between them.
    drawSquareCell(cr, 40, 150, 40, 2);
    drawSquareCell(cr, 82, 150, 40, 2);
    drawSquareCell(cr, 40, 108, 40, 2);
    arrow(cr, 90, 205, 150, 80, kOrange);
    handAt(cr, 78, 208, 60);
}

void drawDropHelp(Canvas& c) {
    helpCard(c, N_("SHIFT AND DROP"),
             N_("Shift the line with the arrows, then drop it. Three touching cells of one colour "
                "clear. Stay below the red line!"),
             170);
    cairo_t* cr = c.cr();
    // Colours 1, 3 and 5: only the middle cell matches the pair below, and the arrow under it
    // shows it landing between them to make three.
    for (int i = 0; i < 3; ++i)
        drawSquareCell(cr, 36 + 42 * i, 60, 40, 1 + 2 * i);
    arrow(cr, 100, 110, 100, 170, kOrange);
    drawSquareCell(cr, 78, 186, 40, 3);
    drawSquareCell(cr, 36, 186, 40, 3);
    drawSquareCell(cr, 120, 186, 40, 3);
}

void drawHexagonHelp(Canvas& c) {
    helpCard(c, N_("FILL THE LINES"),
             N_("Drag the pieces onto the honeycomb. A full line in any of its three directions "
                "clears."),
             170);
    cairo_t* cr = c.cr();
    // Rows are 36 apart, three quarters of h, and the middle row starts 21 further right, half of
    // w, so that the hexagons interlock.
    const double w = 42, h = 48;
    for (int i = 0; i < 3; ++i)
        drawHexCell(cr, 28 + i * w, 70, w, h, 4);
    for (int i = 0; i < 2; ++i)
        drawHexCell(cr, 49 + i * w, 106, w, h, 6);
    for (int i = 0; i < 3; ++i)
        drawHexCell(cr, 28 + i * w, 142, w, h, 5);
    handAt(cr, 130, 196, 56);
}

void drawTouchClearHelp(Canvas& c, int page) {
    cairo_t* cr = c.cr();
    // Page 0 shows the tapping card; any other number gives the goal card.
    if (page == 0) {
        helpCard(c, N_("TAP A GROUP"),
                 N_("Tap two or more touching cubes of one colour. The bigger the group, the more "
                    "points: 5 x cubes x cubes."),
                 150);
        drawSquareCell(cr, 34, 70, 44, 7);
        drawSquareCell(cr, 80, 70, 44, 7);
        drawSquareCell(cr, 80, 116, 44, 7);
        drawSquareCell(cr, 34, 116, 44, 1);
        handAt(cr, 96, 160, 58);
    } else {
        helpCard(c, N_("REACH THE GOAL"),
                 N_("When no group is left the level ends. Fewer cubes left give a bigger bonus; "
                    "pass the goal score to reach the next level."),
                 150);
        drawIcon(cr, Icon::Star, 86, 130, 110, kSun);
        TextStyle style;
        style.fill = kWhite;
        style.outline = kWoodDark;
        style.outlineWidth = 3;
        drawText(cr, "2000", 86, 134, 24, style);
    }
}

void drawTouchClearHelpBoard(Canvas& c) {
    int cells[10][10];
    Scatter s(101);
    for (auto& row : cells) {
        // next() has to stay below 1 to keep colours within 1..7; 0.5, for example, gives 1 + 3 =
        // 4.
        for (int& v : row)
            v = 1 + static_cast<int>(s.next() * 7);
    }
    // A visible group of red cubes in the middle for the hand to tap.
    const int group[][2] = {{4, 4}, {4, 5}, {5, 5}, {5, 6}, {3, 4}};
    for (const auto& g : group)
        cells[g[0]][g[1]] = 7;
    // These cells get colours other than 7, as the random fill could otherwise have joined more
    // red cubes to the group. They must be set after the fill.
    for (int col : {3, 6, 7})
        cells[4][col] = 2;
    cells[3][5] = 1;
    cells[5][4] = 6;
    drawDragBoardAt(c.cr(), 0, 0, cells);
    // The hand is placed 40 right of column 5's left edge. Its height is counted up from the
    // bottom of the board, while Cairo's y runs downwards, hence the subtraction; the + 10 moves
    // it slightly lower.
    const double x = kDragBorder + kDragPitch * 5 + 40;
    const double y = kDragBoardSide - (kDragBorder + kDragPitch * 4) + 10;
    drawGlow(c.cr(), x - 34, y - 60, 70, withAlpha(kWhite, 0.35));
    handAt(c.cr(), x, y, 110);
}

void drawClassicHelpPage(Canvas& c, int page) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    drawCard(cr, 4, 4, w - 8, h - 8);
    // Static arrays are set only once, so they hold the untranslated strings; calling tr here
    // would keep the first call's language for all later ones.
    static const char* const titles[] = {N_("BUTTONS"), N_("TOUCH"), N_("CLEAR ROWS"),
                                         N_("SPEED UP")};
    static const char* const texts[] = {
        N_("Left and right move the falling piece, the round arrow turns it and down makes it "
           "fall faster. Hold a button to repeat."),
        N_("Drag sideways to move the piece, keep your finger down to make it fall faster, swipe "
           "down and lift to drop it, tap to turn it."),
        N_("Fill a row from wall to wall and it clears: 10 points a row. The game ends when a new "
           "piece has no room at the top."),
        N_("Every cleared row fills the speed bar. When it is full the level rises and the pieces "
           "fall faster. Choose your start speed before you play.")};
    // page indexes both arrays directly, so it must be 0..3 even though the switch below has a
    // default.
    const std::string text = tr(texts[page]);
    drawText(cr, tr(titles[page]), w / 2, 52, 42, titleText(), w - 60);
    const double art = 120; // top of the illustration
    switch (page) {
    case 0: {
        const Icon icons[] = {Icon::Left, Icon::RotateRight, Icon::Down, Icon::Right};
        const char* const names[] = {N_("LEFT"), N_("TURN"), N_("DOWN"), N_("RIGHT")};
        for (int i = 0; i < 4; ++i) {
            // Buttons 96 wide at steps of 122 leave gaps of 26; the captions' limit of 110 keeps
            // neighbouring ones apart.
            const double x = 50 + i * 122;
            roundedRect(cr, x, art + 30, 96, 96, 22);
            verticalGradient(cr, art + 30, art + 126, lighter(kLeaf, 0.3), darker(kLeaf, 0.2));
            cairo_fill(cr);
            drawIcon(cr, icons[i], x + 48, art + 76, 52);
            drawText(cr, tr(names[i]), x + 48, art + 156, 22, inkText(), 110);
        }
        break;
    }
    case 1: {
        static const char* const rows[] = {"..........", "...44.....", "....4.....", "..........",
                                           "..........", "..........", "1.....3333", "11.2255.33"};
        miniWell(cr, w / 2 - 150, art + 10, 30, rows, 8);
        // The arrow runs through the empty fourth row of the well, just under the falling piece.
        arrow(cr, w / 2 - 60, art + 120, w / 2 + 60, art + 120, kOrange);
        handAt(cr, w / 2 + 40, art + 170, 80);
        break;
    }
    case 2: {
        static const char* const rows[] = {"..........", "....6.....", "....66....",
                                           "8888888888", "12.5576.33", "1125577133"};
        miniWell(cr, w / 2 - 150, art + 40, 30, rows, 6);
        // The glow is centred on the full row: three rows of 30 down from the well's top, plus
        // half a row. The "+10" uses the same height.
        drawGlow(cr, w / 2, art + 40 + 3 * 30 + 15, 170, withAlpha(kSun, 0.35));
        TextStyle gold;
        gold.fill = kTextGold;
        gold.outline = kWoodDark;
        gold.outlineWidth = 3;
        drawText(cr, "+10", w / 2 + 200, art + 40 + 3 * 30 + 15, 34, gold);
        break;
    }
    default: {
        roundedRect(cr, w / 2 - 30, art + 10, 60, 230, 16);
        setColour(cr, hex(0x0a2e22));
        cairo_fill(cr);
        // The fill keeps 8 clear of the tube at the sides and bottom. A full bar would be 214
        // high, so 142 shows it about two thirds full.
        roundedRect(cr, w / 2 - 22, art + 90, 44, 142, 10);
        verticalGradient(cr, art + 90, art + 232, kSun, hex(0x00c853));
        cairo_fill(cr);
        arrow(cr, w / 2 + 70, art + 200, w / 2 + 70, art + 60, kOrange);
        TextStyle gold;
        gold.fill = kTextGold;
        gold.outline = kWoodDark;
        gold.outlineWidth = 3;
        // The words are centred at w / 2 + 165, so their widest extent is twice the distance from
        // there to the right edge less 12: 246 on a page 600 wide.
        drawText(cr, tr("FASTER!"), w / 2 + 165, art + 120, 34, gold, 2 * (w / 2 - 165 - 12));
        break;
    }
    }
    double size = 30;
    // The same fitting as in helpCard, with a floor of 16. On a page 640 high there is room for
    // 180: five lines at 30 take 210, at 25 they take 175.
    while (size > 16 && art + 310 + wrapText(text, size, w - 70).size() * size * 1.4 > h - 30)
        size -= 1;
    drawParagraph(cr, text, w / 2, art + 310, size, w - 70, size * 1.4, inkText());
}

void drawPageDot(Canvas& c, bool selected) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    if (selected) {
        drawGlow(cr, s / 2, s / 2, s / 2, withAlpha(kSun, 0.6));
        circlePath(cr, s / 2, s / 2, s * 0.3);
        // The gradient spans exactly the circle, from s * 0.2 to s * 0.8.
        verticalGradient(cr, s * 0.2, s * 0.8, hex(0xfff27a), kOrange);
        cairo_fill_preserve(cr);
    } else {
        circlePath(cr, s / 2, s / 2, s * 0.26);
        setColour(cr, withAlpha(kCream, 0.45));
        cairo_fill_preserve(cr);
    }
    // Both branches fill with cairo_fill_preserve, which keeps the circle as the current path for
    // this shared rim; a plain cairo_fill would leave nothing to stroke.
    setColour(cr, withAlpha(kInk, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

} // namespace assetgen
