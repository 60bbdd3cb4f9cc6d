#pragma once
// The Touch-clear mode's rules as plain functions over values: generating a board, the group
// test and flood fill, the score of a tap, closing up the columns, the end test, the sweep of
// the cells left at the end of a level, the bonus and the level goals, and the layout sums of
// the level intro and the banners. The nodes (TouchClearModeBoard, TouchClearModeScene, the
// header and the banners) hold the pictures and the timing and call these; tests run them
// headless.
//
// A board is a list of columns, left (index 0) first; each column lists its colours (1..7) from
// the bottom (index 0) up. Columns never hold holes, and an emptied column is dropped, so the
// list index of a column is its column number and its index in the column is a cell's row.

#include "app/Point.h"

#include <span>
#include <vector>

namespace touchclear {

inline constexpr int kColumns = 10;
inline constexpr int kRows = 10;
inline constexpr int kColours = 7;
// Grid pitch in board units; a cell's lower-left corner is kBorder further in.
inline constexpr int kCellSize = 62;
inline constexpr int kBorder = 4;
// Offset from a cell's grid corner to its centre (border plus half a 60-unit cell).
inline constexpr int kCentreOffset = 34;
// Seconds per row fallen and per column shifted.
inline constexpr float kMoveSecondsPerCell = 0.15f;
// The first goal, and what a level awards when no cell is left.
inline constexpr int kFirstGoal = 1000;
inline constexpr int kFullBonus = 2000;

using Column = std::vector<int>;
using Columns = std::vector<Column>;

struct CellRef {
    int row = 0, col = 0;
    constexpr bool operator==(const CellRef&) const = default;
};

// One colour from the C library's rand(): rand() % 7 + 1.
int drawColour();
// A new board from rand(), in the draws of its making: one colour per column for its three
// bottom cells, then 35 times a colour, a column pair (drawn again while the pair is full) and
// an insertion index, the same cell going into both columns of the pair. Ten full columns.
Columns generateColumns();

// Whether the cell at (row, col) has an edge neighbour of the colour: below, above, left,
// right. Diagonals never count.
bool isRemovableSameCells(const Columns& columns, int row, int col, int colour);
// The 4-connected region of the colour that holds (row, col), in the order the board takes it
// off: columns left to right, each from the top down (so erasing them in this order never
// moves a cell still to come). Empty when (row, col) is off the board or another colour.
std::vector<CellRef> groupInRemovalOrder(const Columns& columns, int row, int col, int colour);
// The points of a tap that removes n cells: 5 n^2.
constexpr int gainForCells(int n) {
    return 5 * n * n;
}
// True when no cell has a same-coloured edge neighbour (an empty board too).
bool isRemovedAll(const Columns& columns);

// Drops the emptied columns, keeping the order of the others. Any cell type.
template <class Cell> void dropEmptyColumns(std::vector<std::vector<Cell>>& columns) {
    std::erase_if(columns, [](const std::vector<Cell>& column) { return column.empty(); });
}
// A tap on a board: takes the group off and closes the board up; returns the cells removed
// (0 for a lone cell, a miss, or a cell without a same-coloured neighbour: then nothing moves).
int tap(Columns& columns, int row, int col);

// How long the falls or the shifts take when the longest is `longest` rows or columns.
constexpr float settleSeconds(int longest) {
    return static_cast<float>(longest + 1) * kMoveSecondsPerCell;
}

// The end-of-level sweep: when the cell at `index` of the column `fromRight` places left of the
// rightmost goes (0.5 s for the rightmost's bottom cell, 0.1 s more per column and per row).
float sweepDelay(int fromRight, int index);
// How long the whole sweep takes for columns of these heights: the last delay plus 1 s; 0 for
// no column.
float sweepSeconds(std::span<const int> heights);

// The level's bonus for the cells left: 2000 - 20 R^2, negative from 10 cells on (the game
// adds only a positive one).
constexpr int remainBonus(int remain) {
    return kFullBonus - 20 * remain * remain;
}
// The bonus as the banner shows it, never below 0.
constexpr int shownAward(int remain) {
    const int bonus = remainBonus(remain);
    return bonus > 0 ? bonus : 0;
}
// The goal of the level after `level`: 500 n (n + 1) for n = level + 1.
constexpr int nextGoal(int level) {
    return (1000 * level + 2000) * (level + 1) / 2;
}

// Lower-left corner and centre of the cell at (row, col), in board units.
Point cellOrigin(int row, int col);
Point cellCentre(int row, int col);

// The decimal digits of a value >= 0, most significant first.
std::vector<int> digitsOf(int value);
// One line of the level intro: a word `wordWidth` wide followed by one digit picture every
// `pitch` units, centred on a screen `visibleWidth` wide (whole units, halvings truncated).
struct IntroLine {
    float wordX = 0;            // where the word's centre comes to rest
    std::vector<float> digitXs; // where each digit's centre comes to rest
};
IntroLine introLine(int value, int pitch, int wordWidth, float visibleWidth);
// The centres of text pieces of these on-screen widths set side by side, in order, as one line
// centred on a screen `visibleWidth` wide.
std::vector<float> lineCentres(std::span<const float> widths, float visibleWidth);

} // namespace touchclear
