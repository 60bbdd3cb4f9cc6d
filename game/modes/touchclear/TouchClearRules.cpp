#include "modes/touchclear/TouchClearRules.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace touchclear {

namespace {

// Insertions after the three bottom cells of every column: 7 free places in each of the 10.
constexpr int kInsertions = 35;
constexpr int kPairs = kColumns / 2;
constexpr int kBottomCells = 3;

constexpr float kSweepFirst = 0.5f;
constexpr float kSweepStep = 0.1f;
constexpr float kSweepTail = 1.0f;

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// Stands for "no cell": matches no colour.
constexpr int kNoCell = -1;

// The colour at (row, col), or kNoCell off the board.
int colourAt(const Columns& columns, int row, int col) {
    if (col < 0 || row < 0 || col >= static_cast<int>(columns.size())) return kNoCell;
    const Column& column = columns[at(col)];
    return row < static_cast<int>(column.size()) ? column[at(row)] : kNoCell;
}

using Marks = std::vector<std::vector<bool>>;

void fill(const Columns& columns, Marks& marks, int row, int col, int colour) {
    const int here = colourAt(columns, row, col);
    if (here == kNoCell || here != colour) return;
    auto&& mark = marks[at(col)][at(row)];
    if (mark) return;
    mark = true;
    fill(columns, marks, row, col - 1, colour);
    fill(columns, marks, row, col + 1, colour);
    fill(columns, marks, row - 1, col, colour);
    fill(columns, marks, row + 1, col, colour);
}

} // namespace

int drawColour() {
    return std::rand() % kColours + 1;
}

Columns generateColumns() {
    Columns columns(at(kColumns));
    for (Column& column : columns)
        column.assign(at(kBottomCells), drawColour());
    for (int n = 0; n < kInsertions; ++n) {
        const int colour = drawColour();
        int pair = std::rand() % kPairs;
        while (static_cast<int>(columns[at(2 * pair)].size()) >= kRows)
            pair = std::rand() % kPairs;
        const int k = static_cast<int>(columns[at(2 * pair)].size());
        const int p = std::rand() % (k + 1);
        for (int side = 0; side < 2; ++side) {
            Column& column = columns[at(2 * pair + side)];
            column.insert(column.begin() + p, colour);
        }
    }
    return columns;
}

bool isRemovableSameCells(const Columns& columns, int row, int col, int colour) {
    return colourAt(columns, row - 1, col) == colour || colourAt(columns, row + 1, col) == colour ||
           colourAt(columns, row, col - 1) == colour || colourAt(columns, row, col + 1) == colour;
}

std::vector<CellRef> groupInRemovalOrder(const Columns& columns, int row, int col, int colour) {
    Marks marks;
    for (const Column& column : columns)
        marks.emplace_back(column.size(), false);
    fill(columns, marks, row, col, colour);
    std::vector<CellRef> group;
    for (int c = 0; c < static_cast<int>(marks.size()); ++c)
        for (int r = static_cast<int>(marks[at(c)].size()) - 1; r >= 0; --r)
            if (marks[at(c)][at(r)]) group.push_back({r, c});
    return group;
}

bool isRemovedAll(const Columns& columns) {
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        for (int r = 0; r < static_cast<int>(columns[at(c)].size()); ++r)
            if (isRemovableSameCells(columns, r, c, columns[at(c)][at(r)])) return false;
    return true;
}

int tap(Columns& columns, int row, int col) {
    const int colour = colourAt(columns, row, col);
    if (colour == kNoCell || !isRemovableSameCells(columns, row, col, colour)) return 0;
    const std::vector<CellRef> group = groupInRemovalOrder(columns, row, col, colour);
    for (const CellRef& cell : group) {
        Column& column = columns[at(cell.col)];
        column.erase(column.begin() + cell.row);
    }
    dropEmptyColumns(columns);
    return static_cast<int>(group.size());
}

float sweepDelay(int fromRight, int index) {
    return kSweepFirst + kSweepStep * static_cast<float>(fromRight) +
           kSweepStep * static_cast<float>(index);
}

float sweepSeconds(std::span<const int> heights) {
    if (heights.empty()) return 0;
    float last = 0;
    const int count = static_cast<int>(heights.size());
    for (int c = 0; c < count; ++c)
        if (heights[at(c)] > 0)
            last = std::max(last, sweepDelay(count - 1 - c, heights[at(c)] - 1));
    return last + kSweepTail;
}

Point cellOrigin(int row, int col) {
    return {static_cast<float>(kCellSize * col + kBorder),
            static_cast<float>(kCellSize * row + kBorder)};
}

Point cellCentre(int row, int col) {
    return {static_cast<float>(kCellSize * col + kCentreOffset),
            static_cast<float>(kCellSize * row + kCentreOffset)};
}

std::vector<int> digitsOf(int value) {
    std::vector<int> digits;
    do {
        digits.insert(digits.begin(), value % 10);
        value /= 10;
    } while (value > 0);
    return digits;
}

IntroLine introLine(int value, int pitch, int wordWidth, float visibleWidth) {
    const int count = static_cast<int>(digitsOf(value).size());
    const int digitsWidth = count * pitch;
    IntroLine line;
    line.wordX = visibleWidth / 2 - static_cast<float>(digitsWidth / 2);
    // The first digit's centre relative to the screen's centre: the digits start where the word
    // ends.
    const int first = pitch + wordWidth - pitch / 2 - (digitsWidth + wordWidth) / 2;
    for (int i = 0; i < count; ++i)
        line.digitXs.push_back(visibleWidth / 2 + static_cast<float>(first + i * pitch));
    return line;
}

std::vector<float> lineCentres(std::span<const float> widths, float visibleWidth) {
    float total = 0;
    for (float w : widths)
        total += w;
    std::vector<float> centres;
    float left = visibleWidth / 2 - total / 2;
    for (float w : widths) {
        centres.push_back(left + w / 2);
        left += w;
    }
    return centres;
}

} // namespace touchclear
