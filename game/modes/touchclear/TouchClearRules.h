#pragma once
// The Touch-clear mode's rules as plain functions over values: generating a board, the group
// test and flood fill, the score of a tap, closing up the columns, the end test, the sweep of
// the cells left at the end of a level, the bonus and the level goals, and the layout sums of
// the level intro and the banners; and the game as a value: a State, the Moves
// the screen makes of input and of its timeline, and apply(), which gives the next State and the
// Effects the screen shows and plays. The nodes (TouchClearModeBoard, TouchClearModeScene, the
// header and the banners) are views: they hold the pictures and no game state; tests run the rules
// headless.
//
// A board is a list of columns, left (index 0) first; each column lists its colours (1..7) from
// the bottom (index 0) up. Columns never hold holes, and an emptied column is dropped, so the
// list index of a column is its column number and its index in the column is a cell's row.

#include "app/Point.h"
#include "app/Random.h"
#include "app/Timeline.h"

#include <optional>
#include <span>
#include <variant>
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

// One colour: random() % 7 + 1.
int drawColour(const Random& random = launchDraw);
// A new board, in the draws of its making: one colour per column for its three bottom cells,
// then 35 times a colour, a column pair (drawn again while the pair is full) and an insertion
// index, the same cell going into both columns of the pair. Ten full columns.
Columns generateColumns(const Random& random = launchDraw);

// Whether the cell at (row, col) has an edge neighbour of the colour: below, above, left,
// right. Diagonals never count.
bool isRemovableSameCells(const Columns& columns, int row, int col, int colour);
// The 4-connected region of the colour that holds (row, col), in the order the board takes it
// off: columns left to right, each from the top down (so erasing them in this order never
// moves a cell still to come). Empty when (row, col) is off the board or another colour.
std::vector<CellRef> groupInRemovalOrder(const Columns& columns, int row, int col, int colour);
// The keyboard cursor, on the home of a cell. It starts on the bottom-left cell, the one cell
// every board with cells has (cells fall and columns close up to the left); none on an empty
// board.
std::optional<CellRef> cursorStart(const Columns& columns);
// One cell along an arrow from the cursor (dRow +1 up, dCol +1 right; one of them 0): up and
// down within its column; left and right to the same row of the next column, or to that
// column's top cell when it is shorter. None at the board's edge; `from` itself for (0, 0).
std::optional<CellRef> cursorStep(const Columns& columns, CellRef from, int dCol, int dRow);
// The cell nearest to where a cell has gone: the same column (the last one when the board got
// narrower) and in it the same row (its top cell when the column got shorter). None on an empty
// board.
std::optional<CellRef> nearestCell(const Columns& columns, CellRef place);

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
// The group a tap at (row, col) takes off, in removal order: empty for a miss or a cell without
// a same-coloured edge neighbour.
std::vector<CellRef> tappedGroup(const Columns& columns, int row, int col);
// Takes the cells of a group (in removal order) off any board of this shape and drops the
// emptied columns: the cells above fall and the columns close up to the left.
template <class Cell>
void removeGroup(std::vector<std::vector<Cell>>& columns, std::span<const CellRef> group) {
    for (const CellRef& cell : group) {
        auto& column = columns[static_cast<std::size_t>(cell.col)];
        column.erase(column.begin() + cell.row);
    }
    dropEmptyColumns(columns);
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

// The game's timing, in seconds: the board comes in after the level intro; a tap's points hop
// on the spot, then fly to the header at kFlightSpeed board units a second; its combo banner
// shows this long; the end check follows a tap's settling; at the end of a level the bonus
// banner shows after the sweep, the bonus is added while it shows and the level finishes after
// it.
inline constexpr float kBoardDelay = 1.5f;
inline constexpr float kHopSeconds = 0.5f;
inline constexpr float kFlightSpeed = 800;
inline constexpr float kBannerSeconds = 2.0f;
inline constexpr float kCheckDelay = 1.0f;
inline constexpr float kBonusDelay = 2.0f;
inline constexpr float kBonusShown = 0.5f;

// How long a tap's points fly from their hop to the header point, both in board units.
float flightSeconds(Point from, Point to);

// Where a level stands. Input counts only while Playing (cells may still be settling).
enum class Phase {
    Playing,
    Paused,
    // Paused, and an end check found no group left: resuming ends the level.
    PausedAtEnd,
    // No group left: the cells left are swept away and the bonus added; no input any more.
    Ending,
    // The level ended below its goal: the result screen follows.
    Over,
};
// Whether the screen refuses input (the state dump's "locked").
constexpr bool isLocked(Phase phase) {
    return phase != Phase::Playing;
}

// The moves: what the screen makes of input, and the timed moves the rules put on the game's
// timeline.
struct Deal { // timed: the board comes in, a new board from the game's generator
    bool operator==(const Deal&) const = default;
};
struct Tap {
    std::optional<CellRef> cell; // the home of the cell under the touch; none for a miss
    Point pointsTo = {};         // where the points fly, in board units (the header's score)
    bool operator==(const Tap&) const = default;
};
struct Arrive { // timed: a tap's flying points reach the header
    int points = 0;
    bool operator==(const Arrive&) const = default;
};
// An arrow key moves the cursor one cell (cursorStep); without a cursor, the cursor comes to its
// start cell instead. Aim{0, 0} only brings a cursor that is not there yet.
struct Aim {
    int dCol = 0, dRow = 0;
    bool operator==(const Aim&) const = default;
};
struct Check { // timed: the end check, kCheckDelay after a tap's cells have settled
    bool operator==(const Check&) const = default;
};
struct Pause {
    bool operator==(const Pause&) const = default;
};
struct Resume {
    bool operator==(const Resume&) const = default;
};
struct ShowBonus { // timed: the bonus banner, once the sweep is over
    bool operator==(const ShowBonus&) const = default;
};
struct AddBonus { // timed: the bonus for the cells left, kBonusDelay into its banner
    bool operator==(const AddBonus&) const = default;
};
struct Finish { // timed: kBonusShown after the bonus, the next level or the result
    bool operator==(const Finish&) const = default;
};
using Move =
    std::variant<Deal, Tap, Aim, Arrive, Check, Pause, Resume, ShowBonus, AddBonus, Finish>;

// The game: the level at play and the run of levels so far (the total score, the level and its
// goal), the generator the boards are dealt from and the timed moves still to come.
struct State {
    Columns columns;       // empty until the board comes in (Deal) and after the sweep
    int score = 0;         // the total so far: a tap's points count once they have arrived
    int level = 1;         // 1 for the first level
    int goal = kFirstGoal; // the total the level has to reach
    int remain = 0;        // cells swept away at the end of the latest level that ended
    int gainCells = 0;     // the cells of the latest removing tap (its banner's), 0 before any
    Phase phase = Phase::Playing;
    bool clearShown = false; // the level-clear effect has shown on this level
    // The keyboard cursor: none until the first key. A removal takes it along with its cell
    // when the cell stays (a fall, a shift), and to nearestCell of its place when the cell went.
    std::optional<CellRef> cursor;
    Rng rng = Rng();         // what the boards are dealt from
    Timeline<Move> timeline; // the game's clock and its timed moves
    bool operator==(const State&) const = default;
};

// A new game at level 1 dealing from the generator: its board is due kBoardDelay from now.
State newGame(const Rng& rng);
// The goal of a level: 1000 for the first, then nextGoal of the one before.
constexpr int goalOf(int level) {
    return 500 * level * (level + 1);
}
// Whether the level's board is still to come (its Deal is pending).
bool awaitsDeal(const State& state);
// A saved game made ready for the screen that resumes it, which opens its pause at once: a
// paused game is at play again, and one paused at its end gets its end check again, due now.
State forResume(State state);

// A cell leaving the board: its flash (large or small) and particles at its home, `delay`
// seconds from now, when it goes.
struct Removal {
    CellRef cell;
    int colour = 0;
    float delay = 0;
    bool largeFlash = false;
    bool operator==(const Removal&) const = default;
};
// A cell going home to its new place (after a removal) in `seconds`, straight from where it is.
struct CellMove {
    CellRef to;
    float seconds = 0;
    bool operator==(const CellMove&) const = default;
};
// What a removing tap shows: the group's removals, "break.mp3", the points hopping kHopSeconds
// on the tapped cell and flying flightSeconds to pointsTo (their Arrive is due then), the combo
// banner for `cells` and `points`, the cells going home; the end check is due kCheckDelay, then
// fallSeconds, then shiftSeconds later.
struct Cleared {
    int cells = 0;
    int points = 0;
    CellRef tapped;
    Point pointsTo;
    float flightSeconds = 0;
    std::vector<CellMove> moves;
    float fallSeconds = 0;  // the longest fall plus one row's time
    float shiftSeconds = 0; // the longest shift plus one column's time
};
enum class Next { Stay, NextLevel, Result };
struct Effects {
    // A Tap: whether the screen claims the touch (false while locked). An Aim: whether the cursor
    // is on a cell after it (false while locked, on an empty board, and for an arrow that points
    // off the board: then it stays).
    bool taken = false;
    // Whether the move changed anything a saved game keeps (a refused or empty tap, an arrow
    // off the board: no).
    bool changed = false;
    bool dealt = false;            // the board came in: show it
    std::vector<Removal> removals; // in this order
    std::optional<Cleared> cleared;
    // The level ends: the removals are the sweep; ShowBonus is due this many seconds later.
    std::optional<float> sweepSeconds;
    bool bonusShown = false; // the bonus banner for the cells left
    bool clear = false;      // the level-clear effect and "clear.mp3"
    // NextLevel: the state is the next level's, its board still to come.
    Next next = Next::Stay;
};
struct Step {
    State state;
    Effects effects;
};
// The next state of the game and what the screen plays for it; the timed moves it gives go on
// the state's timeline. Deal draws from the state's generator, or from `random` (a test's).
Step apply(State state, const Move& move);
Step apply(State state, const Move& move, const Random& random);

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
