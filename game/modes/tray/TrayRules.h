#pragma once
// What the modes that drag pieces from a tray of three (Drag, Hexagon) share, as plain functions
// over values: the 5 x 5 piece box, the all-or-nothing shadow, the clearing of a line's cells,
// the pick-up from a slot, the used-up set and the centring of a piece; and the game itself as a
// value: a State, the Moves the screen makes of touches, keys and timers, and apply(), which gives
// the next State and the Effects the screen shows and plays; and where the arrow keys take a piece.
// Each mode's rules add its shapes and its board's geometry (a Rules); the tray nodes
// (TrayPieceSprite, TrayBoard, TrayModeScene) are views that call these.
//
// Grids count rows upward: index row * side + col, row 0 at the bottom, col 0 at the left.
// A value above 0 is an occupied cell (a placed colour, or a shadow at colour + 10).

#include "app/Phase.h"
#include "app/Point.h"
#include "app/Random.h"
#include "app/Timeline.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace tray {

inline constexpr int kBoxSide = 5;
inline constexpr int kBoxCells = kBoxSide * kBoxSide;
inline constexpr int kTraySlots = 3;
// A shadow cell shows the dragged piece's colour plus this.
inline constexpr int kShadowOffset = 10;
// Points per clearing of one cell (a cell on two full lines clears twice).
inline constexpr int kPointsPerCell = 10;

using BoxGrid = std::array<int, kBoxCells>;

struct Piece {
    int shapeType = 0;
    BoxGrid grid{};
    constexpr bool operator==(const Piece&) const = default;
};

constexpr int boxIndex(int row, int col) {
    return row * kBoxSide + col;
}

// The board point that picks the board cell under a piece cell: the piece's position relative
// to the board's bounding-box origin, brought into board units, plus the piece cell's local
// position and half. Right only for a piece drawn at the board's scale (the piece under the
// finger).
Point boardPointUnder(Point piecePos, Point boardOrigin, float boardScale, Point pieceCellPos,
                      Point half);

// One piece cell of a shadow: the board cell under it (nullopt: none) and its colour.
struct ShadowCell {
    std::optional<int> boardCell;
    int colour = 0;
    bool operator==(const ShadowCell&) const = default;
};
// The shadow cells of one piece in box index order, at most one per box cell, held in place so
// that following a finger allocates nothing.
class ShadowCells {
public:
    ShadowCells() = default;
    ShadowCells(std::initializer_list<ShadowCell> cells) {
        for (const ShadowCell& c : cells)
            push_back(c);
    }
    // Throws std::out_of_range past kBoxCells.
    void push_back(const ShadowCell& c) {
        m_items.at(m_count) = c;
        ++m_count;
    }
    std::size_t size() const { return m_count; }
    const ShadowCell* data() const { return m_items.data(); }
    const ShadowCell* begin() const { return m_items.data(); }
    const ShadowCell* end() const { return m_items.data() + m_count; }
    const ShadowCell& operator[](std::size_t i) const { return m_items[i]; }
    bool operator==(const ShadowCells& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    std::array<ShadowCell, kBoxCells> m_items{};
    std::size_t m_count = 0;
};
// Sets every value above 9 back to 0.
void clearShadow(std::span<int> board);
// Clears the old shadow, then casts the new one all-or-nothing: when a cell has no board cell
// under it or lands on an occupied one, the board is left without any shadow and the answer is
// false. The board may be any mode's cell array.
bool castShadow(std::span<int> board, std::span<const ShadowCell> cells);

// One cell's clearing: when it clears (seconds after the placement) and the colour it had.
struct Clearing {
    int row = 0, col = 0, colour = 0;
    float delay = 0;
    constexpr bool operator==(const Clearing&) const = default;
};

// When cell `step` of a full line clears, in seconds after the placement: 0.5 + 0.1 step.
constexpr float clearingDelay(int step) {
    return static_cast<float>(0.5 + 0.1 * step);
}
// The longest line of the tray boards (Drag's rows and columns; Hexagon's are 9 cells at most).
inline constexpr int kLongestLine = 10;
// The placing flash: frames 20..24, 0.1 s each.
inline constexpr int kPlacingFlashFrames = 5;
inline constexpr float kPlacingFlashFrameSeconds = 0.1f;
// The end-of-move test after a placement, in seconds: once its placing flash is over, or, when
// lines clear, 0.1 s after the last cell of the longest line there can be has cleared. Both modes
// wait the same, whatever their lines.
inline constexpr float kTestAfterPlacing = kPlacingFlashFrames * kPlacingFlashFrameSeconds;
inline constexpr float kTestAfterClearing = clearingDelay(kLongestLine - 1) + 0.1f;
// From the end test that found no fit to the result screen, in seconds.
inline constexpr float kResultDelay = 1.5f;

// The slot whose pick-up circle (radius, strictly inside) holds p, the lowest slot number
// first, skipping hidden slots; nullopt when none is near enough.
std::optional<int> slotForTouch(Point p, std::span<const Point> slotCentres,
                                std::span<const bool> hidden, float radius);
// The set is used up when no slot's piece may be picked up any more (all three placed).
bool isSetUsedUp(std::span<const int> available);
// How far above the finger (real units) the piece under it is centred. 350 wherever that lets a
// finger on the lowest row of pixels put a one-row piece on the board's bottom row, reach being
// the highest centre that still lands there (real units above the bottom edge); on smaller
// screens, where the board shrinks but 350 would not, the 350 design units scaled like the
// board, which keeps the finger as much room as it has on a 640 x 1136 screen.
inline constexpr float kHoldAbove = 350;
// The lowest a pointer reports: its last row of pixels, one unit above the bottom edge.
inline constexpr float kLowestFinger = 1;
float holdAbove(float reach, float scale);
// The position that centres a piece's occupied cells (values >= 1) on target: the mean of the
// occupied cells' centres (cell origin + half the cell size), scaled, subtracted from target.
// With no occupied cell the position is target itself.
Point centredPosition(Point target, std::span<const int> values, std::span<const Point> origins,
                      float halfW, float halfH, float scale);

// A board cell.
struct Cell {
    int row = 0, col = 0;
    constexpr bool operator==(const Cell&) const = default;
};
// The column of the first occupied cell of the box's top row (row 4): the piece cell the fit
// test anchors on a board cell, and the one a key cursor stands on. kBoxSide for an empty row.
int anchorColumn(const BoxGrid& grid);
// The arrow keys, which move a key-held piece.
enum class Arrow { Left, Right, Up, Down };

// ---- The game as a value ----

// What a mode's rules supply to the shared game. The board is rows * cols values, index
// row * cols + col.
struct Rules {
    int rows = 0, cols = 0;
    // A new random piece from the generator.
    std::function<Piece(const Random&)> randomPiece;
    // Whether randomPiece can deal this piece (a saved game's pieces are checked so).
    std::function<bool(const Piece&)> isPiece;
    // Whether a board cell lies outside the field: never a target, -1 in the state dump.
    std::function<bool(int row, int col)> isMarked;
    // Whether the piece fits anywhere on the board as it is.
    std::function<bool(std::span<const int> board, const BoxGrid& piece)> fits;
    // Every clearing of the board's full lines, in the order they run (delays from
    // clearingDelay, lines of at most kLongestLine cells).
    std::function<std::vector<Clearing>(std::span<const int> board)> clearingPlan;
    // The board cells (index) the piece's occupied cells land on with its anchor cell
    // (anchorColumn) on the given cell, from box row 4 down and left to right; nullopt for one
    // that lands on no field cell. The fit test's mapping, which a piece drawn there at the
    // board's scale shows as its shadow.
    std::function<std::vector<std::optional<int>>(const BoxGrid& piece, Cell anchor)> cellsAt;
    // The cells an arrow key may take a key cursor to from a field cell, best first; empty at
    // the field's edge.
    std::function<std::vector<Cell>(Cell from, Arrow arrow)> cursorSteps;
};

// The moves: what the screen makes of touches, keys and the pause, and the timed moves.
// The screen opens: a piece drawn for each slot in order, and the set comes in.
struct Start {
    bool operator==(const Start&) const = default;
};
struct Pick {
    std::optional<int> slot; // the slot whose pick-up circle holds the touch, if any
    bool operator==(const Pick&) const = default;
};
struct Hover {
    ShadowCells cells; // the board cells under the dragged piece's cells
    bool operator==(const Hover&) const = default;
};
struct Drop {
    ShadowCells cells; // the board cells under it where it is let go
    bool operator==(const Drop&) const = default;
};
// The piece held goes back to its slot unplaced, as a drop where it does not fit does.
struct PutBack {
    bool operator==(const PutBack&) const = default;
};
struct Pause {
    bool operator==(const Pause&) const = default;
};
struct Resume {
    bool operator==(const Resume&) const = default;
};
// The timed moves, which the rules put on the State's timeline (see apply). One clearing's
// moment has come:
struct ClearCell {
    int row = 0, col = 0;
    bool operator==(const ClearCell&) const = default;
};
// The end-of-move test, after a placement's flashes or clearings.
struct Check {
    bool operator==(const Check&) const = default;
};
// The result screen's moment, kResultDelay after an end test that found no fit.
struct Finish {
    bool operator==(const Finish&) const = default;
};
using Move =
    std::variant<Start, Pick, Hover, Drop, PutBack, ClearCell, Check, Finish, Pause, Resume>;

// Settling: a piece was placed, its lines clear, then the end test. Over: no piece left in the
// tray fits.
using Phase = ::Phase;
using ::isLocked;

struct State {
    // 0 empty, 1..7 placed, colour + 10 the dragged piece's shadow; marked cells stay 0.
    std::vector<int> board;
    // The slots' pieces: a placed slot's holds its successor, waiting for the next set.
    std::array<Piece, kTraySlots> tray{};
    // 1 while the slot's piece may be picked up, 0 once it was placed.
    std::array<int, kTraySlots> available{};
    // The piece last picked up (kept after it was let go).
    Piece dragged;
    // The slot of the piece under the finger, while one is.
    std::optional<int> dragSlot;
    // 10 points per clearing of a cell, counted as it clears.
    int score = 0;
    // Settling: a Check is pending; Over: a Finish is.
    Phase phase = Phase::Playing;
    // Where the pieces are drawn from (unless apply is handed a Random of its own).
    Rng rng;
    // The pending ClearCell, Check and Finish moves on the game's clock.
    Timeline<Move> timeline;
    bool operator==(const State&) const = default;
};
// A board's values as a mode's fixed-size grid (the board holds N values).
template <std::size_t N> std::array<int, N> toGrid(std::span<const int> board) {
    std::array<int, N> grid{};
    std::copy_n(board.begin(), N, grid.begin());
    return grid;
}

// An empty board of the mode's size and an empty tray.
State emptyState(const Rules& rules);

struct Effects {
    bool taken = false; // a Pick: whether the screen claims the touch
    // A Start or a used-up set: the three slots' pieces slide in.
    bool slideIn = false;
    // Slots whose piece was drawn (a Start: all three; a placement: its slot), each shown off
    // the screen to the right.
    std::vector<int> refilled;
    // A Drop or PutBack: the slot of the piece let go, shown in its slot again as the piece under
    // the finger leaves.
    std::optional<int> dropped;
    // A placement: the board cells that took the piece (box order), each with a placing flash,
    // and "eliminate.mp3"; the full lines' clearings, each with its flash, "success.mp3" and
    // particles at its delay, as its ClearCell comes due.
    std::vector<int> placed;
    std::vector<Clearing> clearings;
    // The end test found no fit: the "noSpace" banner.
    bool over = false;
    // Finish: the result screen.
    bool finished = false;
};
struct Step {
    State state;
    Effects effects;
};
// The next state of the game and what the screen plays for it. Start and a placement draw from
// `random`, by default from the state's own generator. A placement puts on the timeline a
// ClearCell at each clearing's delay and then the Check, after kTestAfterClearing when lines
// clear and kTestAfterPlacing otherwise; an end test that finds no fit puts the Finish there.
Step apply(State state, const Move& move, const Rules& rules, const Random& random = {});

// ---- A piece moved by keys ----
// A key cursor is the board cell under the anchor cell of the piece held (anchorColumn). It only
// stands where the whole piece lies on field cells, taken or not, so its shadow shows wherever
// the piece fits.

// Whether every cell of the piece lands on a field cell with its anchor on cell.
bool liesOnField(const Rules& rules, const BoxGrid& piece, Cell cell);
// Where an arrow takes the cursor: the first of the mode's steps where the piece lies on the
// field; from itself when there is none.
Cell moveCursor(const Rules& rules, const BoxGrid& piece, Cell from, Arrow arrow);
// Where a piece picked by keys starts: on preferred when it lies on the field there, else on the
// nearest cell where it does (fewest rows plus columns away, then the lowest row and column);
// preferred itself when there is none.
Cell startCursor(const Rules& rules, const BoxGrid& piece, Cell preferred);
// The slot that Tab (step 1) or Shift+Tab (step -1) picks: the next available slot after the
// held one in that direction, wrapping round; with none held, the first available from slot 0
// (Tab) or slot 2 (Shift+Tab). Nullopt when there is no other available slot.
std::optional<int> cycleSlot(std::span<const int> available, std::optional<int> held, int step);

} // namespace tray
