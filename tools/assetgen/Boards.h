#pragma once

#include "Canvas.h"

// Board backgrounds and frames, sized from the boards' grid arithmetic, and the panels the
// screens put their labels and buttons on. Board pictures draw the empty slots themselves (the
// empty cell pictures are transparent).
namespace assetgen {

// Board sizes in picture pixels (= board units).
inline constexpr int kDragPitch = 62; // 60-unit cells, 2 apart
inline constexpr int kDragBorder = 4; // left of column 0 and below row 0
inline constexpr int kDragBoardSide = kDragBorder * 2 + kDragPitch * 10 - 2; // 626
inline constexpr int kDropColumns = 6;
inline constexpr int kDropLineRow = 11; // the line hangs where row 11 would stand
inline constexpr int kDropSafeRows = 9; // a column of ten cells at rest ends the game
inline constexpr int kDropBoardWidth = kDragBorder * 2 + kDragPitch * kDropColumns - 2;   // 378
inline constexpr int kDropBoardHeight = kDropLineRow * kDragPitch + 60 + kDragBorder * 2; // 750
inline constexpr int kHexPitchX = 70;
inline constexpr int kHexPitchY = 60;
inline constexpr int kHexBorder = 7;
inline constexpr int kHexCellW = 70;
inline constexpr int kHexCellH = 80;
inline constexpr int kHexBoardWidth = kHexBorder * 2 + kHexPitchX * 8 + kHexCellW;  // 644
inline constexpr int kHexBoardHeight = kHexBorder * 2 + kHexPitchY * 8 + kHexCellH; // 574
inline constexpr int kClassicCell = 40;
inline constexpr int kClassicBorder = 10;
inline constexpr int kClassicWidth = kClassicBorder * 2 + kClassicCell * 10;  // 420
inline constexpr int kClassicHeight = kClassicBorder * 2 + kClassicCell * 21; // 860

// Whether hexagon board cell (row, col) belongs to the 61-cell field.
bool hexFieldCell(int row, int col);

void drawDragBoard(Canvas& c);
void drawDragFrame(Canvas& c);
void drawHexagonBoard(Canvas& c);
void drawHexagonFrame(Canvas& c);
void drawDropBoard(Canvas& c);
void drawDropFrame(Canvas& c);
void drawClassicWell(Canvas& c);
void drawClassicOrbit(Canvas& c);
void drawClassicNext(Canvas& c);
void drawClassicSpeedBoard(Canvas& c);
void drawClassicSpeedBar(Canvas& c);
void drawClassicOptionBoard(Canvas& c);
void drawScoreBox(Canvas& c);
void drawResultBox(Canvas& c);
void drawPausePanel(Canvas& c);        // other modes: resume, restart, menu, switches
void drawClassicPausePanel(Canvas& c); // Classic: also the control scheme choice

// Shared by the tutorial mock-ups: a Drag board at (x, y) with the given cell colours
// (row 0 first, 0 empty).
void drawDragBoardAt(cairo_t* cr, double x, double y, const int (&cells)[10][10]);

} // namespace assetgen
