#pragma once

#include "Canvas.h"
#include "Palette.h"

// The board cells of every mode. Values follow the game's cell numbers: 0 empty (transparent:
// the boards draw their own slots, and pieces show their empty box cells with it), 1..7 a colour,
// colour + 10 the translucent shadow of a dragged piece, 20..24 the frames of the placing flash;
// Classic adds 8 (a row being cleared) and 9 (the well's background cell).
namespace assetgen {

// The colour's faint inner mark (circle, triangle, square, star, plus, diamond, heart for 1..7),
// centred on (cx, cy), about size across.
void drawCellMark(cairo_t* cr, int colour, double cx, double cy, double size, Rgba ink);

// A filled square cell of the colour at (x, y), size across; used by the cells and by the
// pictures that show a board (tutorials, buttons).
void drawSquareCell(cairo_t* cr, double x, double y, double size, int colour);
void drawHexCell(cairo_t* cr, double x, double y, double w, double h, int colour);

void drawDragCell(Canvas& c, int value);    // 60 x 60: Drag, Drop and Touch-clear
void drawHexagonCell(Canvas& c, int value); // 70 x 80 pointy-top hexagon
void drawClassicCell(Canvas& c, int value); // 40 x 40
// Only the mark of the solid cell of the colour, in opaque white on transparent, exactly where
// the cell picture of the canvas's size carries it: the mask the mark checks measure with.
void drawCellMarkMask(Canvas& c, int colour);
// The keyboard cursor over a Touch-clear cell (76 x 76): a ring just around the 60-unit cell,
// centred on it.
void drawCellCursor(Canvas& c, int);
// The clearing flash that grows from 3/8 to full size over a cleared cell.
void drawClearFlash(Canvas& c, int);

} // namespace assetgen
