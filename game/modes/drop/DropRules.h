#pragma once
// The Drop mode's rules as plain functions over values: the line's colours, the matching rule,
// the marking of a same-coloured group, one elimination pass, the toppling of tall columns, and
// the timings that follow from them. The nodes (LineSprite, DropModeBoard, DropModeScene) hold
// the pictures and the timing and call these; tests run them headless.
//
// Columns count rows upward: index 0 is a column's bottom cell; a column has no holes, so its
// length is its height. A colour is 1..7; 0 is a dropped cell whose colour has not arrived yet.

#include <array>
#include <optional>
#include <vector>

namespace drop {

inline constexpr int kColumns = 6;
inline constexpr int kColours = 7;
// The row the line hangs at; the highest row a column uses at rest is kRestRows - 1.
inline constexpr int kLineRow = 11;
inline constexpr int kRestRows = 10;
// Every falling cell of the mode takes this long per row.
inline constexpr float kSecondsPerRow = 0.015f;
// A group removed scores this much per cell.
inline constexpr int kPointsPerCell = 15;
// Board units: the border left of column 0 and below row 0, the gap between cells, and where
// the effects of cell (0, 0) are centred (the border and half a 60-unit cell).
inline constexpr int kBorder = 4;
inline constexpr int kCellGap = 2;
inline constexpr int kCentreOffset = 34;

using Line = std::array<int, kColumns>;
using Heights = std::array<int, kColumns>;

struct Cell {
    int colour = 0;
    bool marked = false;
    constexpr bool operator==(const Cell&) const = default;
};
using Columns = std::array<std::vector<Cell>, kColumns>;

// Six new colours 1..7 from the C library's rand(), drawn left to right.
Line randomLine();
// Each colour takes its right neighbour's; the leftmost goes to the right end.
Line rotateLeft(const Line& line);
// Each colour takes its left neighbour's; the rightmost goes to the left end.
Line rotateRight(const Line& line);

// The columns' heights, for columns of any cell type (values or nodes).
template <class C> Heights heightsOf(const std::array<std::vector<C>, kColumns>& columns) {
    Heights h{};
    for (std::size_t i = 0; i < h.size(); ++i)
        h[i] = static_cast<int>(columns[i].size());
    return h;
}
// True when (row, col) is inside the columns and that cell shows colour; anything outside
// counts as not the same.
bool isSameCell(const Columns& columns, int row, int col, int colour);
// True when the cell of that colour at (row, col) is one of at least three same-coloured cells
// joined through shared edges: one of the 18 three-cell shapes holding it is all that colour.
bool isRemovableCell(const Columns& columns, int row, int col, int colour);
// Marks the connected group of that colour reachable from (row, col), walking up each column
// and spreading left, right and down; returns how many cells it marked that were not marked
// before (0 outside the columns or on another colour).
int removeCell(Columns& columns, int row, int col, int colour);

// A group found by an elimination pass: the column top it was found from, and its size.
struct Group {
    int row = 0, col = 0, colour = 0, cells = 0;
    constexpr bool operator==(const Group&) const = default;
    int points() const { return kPointsPerCell * cells; }
};
// One elimination pass: for each column from the left whose top cell is not marked yet and is
// removable, marks its group. Only groups reaching a column's top are found; a group buried
// under other colours stays. Empty: nothing to remove.
std::vector<Group> markGroups(Columns& columns);

// One toppling step: the top cell of column `from` moves onto column `to`, a neighbour at least
// two cells lower; `drop` is the difference of their heights before the move.
struct Topple {
    int from = 0, to = 0, drop = 0;
    constexpr bool operator==(const Topple&) const = default;
    // How long the step's animation lasts.
    float seconds() const { return static_cast<float>(drop + 3) * kSecondsPerRow; }
    // How long the cell slides from the jump to its new place.
    float slideSeconds() const { return static_cast<float>(drop) * kSecondsPerRow; }
};
// The column indices from the tallest column to the lowest, by the exchange sort of the board:
// for each pair of places p < q in order, the two are swapped when the column at p is lower.
std::array<int, kColumns> tallestFirst(const Heights& heights);
// The first column in tallestFirst order that stands two or more cells above a neighbour sheds
// onto the neighbour it stands higher above; equal drops go to the right. Nullopt: at rest.
std::optional<Topple> nextTopple(const Heights& heights);
// Moves the top cell as the topple says, for columns of any cell type (values or nodes).
template <class C>
void applyTopple(std::array<std::vector<C>, kColumns>& columns, const Topple& topple) {
    std::vector<C>& from = columns[static_cast<std::size_t>(topple.from)];
    columns[static_cast<std::size_t>(topple.to)].push_back(from.back());
    from.pop_back();
}

// How many rows the line cell above a column of that height falls.
constexpr int rowsToFall(int height) {
    return kLineRow - height;
}
// How long a drop onto columns of these heights takes: the longest fall and one row more.
float dropSeconds(const Heights& heights);
// How long a gravity pass whose longest fall is that many rows takes (one row more).
constexpr float gravitySeconds(int longestFall) {
    return static_cast<float>(longestFall + 1) * kSecondsPerRow;
}
// A column of more than kRestRows - 1 cells at rest ends the game.
bool isGameOver(const Heights& heights);

} // namespace drop
