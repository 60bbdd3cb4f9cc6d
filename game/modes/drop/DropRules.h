#pragma once
// The Drop mode's rules as plain functions over values: the line's colours, the matching rule,
// the marking of a same-coloured group, one elimination pass, the toppling of tall columns, and
// the timings that follow from them; and the game itself as a value: a State (its generator and
// its pending timed moves included), the Moves the screen makes of its buttons and its game's
// timeline, and apply(), which gives the next State and the Effects the screen shows and plays. The
// nodes (LineSprite, DropModeBoard, DropModeScene) are views that call these; tests run them
// headless.
//
// Columns count rows upward: index 0 is a column's bottom cell; a column has no holes, so its
// length is its height. A colour is 1..7; 0 is a dropped cell whose colour has not arrived yet.

#include "app/Phase.h"
#include "app/Random.h"
#include "app/Timeline.h"

#include <array>
#include <optional>
#include <variant>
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

// Six new colours 1..7 (random() % 7 + 1), drawn left to right.
Line randomLine(const Random& random = launchDraw);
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

// ---- The game as a value ----

// After an elimination pass the removal flashes play this long beyond the falls.
inline constexpr float kFlashSeconds = 0.5f;

using Phase = ::Phase;
using ::isLocked;

// The moves: what the screen makes of its buttons, and the timed moves the rules put on the
// game's timeline.
struct Start { // the board comes: the first line is drawn
    bool operator==(const Start&) const = default;
};
struct ShiftLeft { // the line's colours one place to the left
    bool operator==(const ShiftLeft&) const = default;
};
struct ShiftRight { // and to the right
    bool operator==(const ShiftRight&) const = default;
};
struct Drop { // the line drops: a colourless cell on every column
    bool operator==(const Drop&) const = default;
};
struct Land { // timed: a line cell has reached the cell dropped for it
    int row = 0, col = 0, colour = 0;
    bool operator==(const Land&) const = default;
};
struct NewLine { // timed: the line comes back with new colours
    bool operator==(const NewLine&) const = default;
};
struct Settle { // timed: one settling step: an elimination pass, else a toppling step, else the end
    bool operator==(const Settle&) const = default;
};
struct Pause {
    bool operator==(const Pause&) const = default;
};
struct Resume {
    bool operator==(const Resume&) const = default;
};
using Move = std::variant<Start, ShiftLeft, ShiftRight, Drop, Land, NewLine, Settle, Pause, Resume>;

// Playing: the buttons count. Settling: a drop's line falls, then the board settles pass by
// pass until it is at rest; its timed moves are pending. Paused: from Playing, or from Settling
// (a saved game resumed in the middle of its chain), the clock stopped. Over: a column of ten
// at rest.
struct State {
    // Unmarked between moves.
    Columns columns;
    Line line{};
    // 15 points per removed cell, counted when its group is found.
    int score = 0;
    Phase phase = Phase::Playing;
    // What Start and NewLine draw from, unless apply() is given a Random of its own.
    Rng rng = Rng(0);
    // A drop's Lands, its NewLine and its first Settle; each Settle's next. Empty exactly when
    // no chain is going on.
    Timeline<Move> timeline;
    bool operator==(const State&) const = default;
};

// A drop's cell on column col at row: the line cell above falls `rows` rows onto it; its colour
// lands then.
struct Landing {
    int row = 0, col = 0, rows = 0, colour = 0;
    constexpr bool operator==(const Landing&) const = default;
};
// A cell that falls `rows` rows to its place (row, col) after a pass.
struct Fall {
    int row = 0, col = 0, rows = 0;
    constexpr bool operator==(const Fall&) const = default;
};
// A cell taken off at (row, col), with its flash.
struct Removal {
    int row = 0, col = 0, colour = 0;
    constexpr bool operator==(const Removal&) const = default;
};

struct Effects {
    // The line shows its colours anew (its cells back in place, opaque).
    bool lineShown = false;
    // A drop: "eliminate.mp3", the line cells falling onto their new cells. Its Lands (each
    // after rows * kSecondsPerRow), its NewLine (after the longest fall) and its first Settle
    // (one row later) are on the timeline.
    std::vector<Landing> landings;
    // A Land: the cell shows its colour.
    std::optional<Land> landed;
    // A pass: "eliminate.mp3"; the groups found, whose points fly from their top cell; the
    // removals, in order, with "break.mp3" when there are any; the falls that close the columns.
    // The next Settle is on the timeline after the falls and the flashes, or after a topple.
    bool passed = false;
    std::vector<Group> groups;
    std::vector<Removal> removals;
    std::vector<Fall> falls;
    // A toppling step: the cell now on top of column `to` hops there from column `from`.
    std::optional<Topple> topple;
    // The board came to rest with a column of ten: the "noSpace" banner, then the result screen.
    bool over = false;
};
struct Step {
    State state;
    Effects effects;
};
// The next state of the game and what the screen plays for it. Start and NewLine draw from
// `random`, or from state.rng when it is empty. The timed moves it adds are due on the state's
// clock (the screen advances it).
Step apply(State state, const Move& move, const Random& random = {});

} // namespace drop
