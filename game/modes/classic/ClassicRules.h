#pragma once
// The Classic mode's rules as plain functions over values: the seven four-cell shapes, turning
// and trimming a piece box, the fit test in the well, landing, full rows and the compaction of
// the well, the score's speed bar and level, the control buttons' places and the touch
// gestures' thresholds; and the game itself as a value: a State (its generator and its
// timeline of timed moves included), the Moves the screen makes of its controls, gestures and
// the timeline, and apply(), which gives the next State and the Effects the screen shows and
// plays. The nodes (TetminosSprite, ClassicModeBoard, ClassicModeScene) are views that hold the
// pictures and the input's timers and call these; tests run them headless.
//
// Grids count rows upward: a piece box is indexed row * 4 + col, the well row * 10 + col, row 0
// at the bottom, col 0 at the left. Well values: 0 empty, 1..7 a landed cell (the piece's
// shapeType + 1), 8 a row being cleared, 9 the well's background.

#include "app/Phase.h"
#include "app/Point.h"
#include "app/Random.h"
#include "app/Timeline.h"

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace classic {

inline constexpr int kBoxSide = 4;
inline constexpr int kBoxCells = kBoxSide * kBoxSide;
inline constexpr int kWellRows = 21;
inline constexpr int kWellCols = 10;
inline constexpr int kWellCells = kWellRows * kWellCols;
inline constexpr int kShapeCount = 7;
inline constexpr int kClearingValue = 8;
inline constexpr int kBackgroundValue = 9;
// Where every fresh piece's box stands: its two top rows, where the shapes live, are well rows
// 19 and 20.
inline constexpr int kSpawnCol = 4;
inline constexpr int kSpawnRow = 17;
// Board units: the cell pitch and the well's border left of column 0 and below row 0.
inline constexpr float kCellPitch = 40;
inline constexpr float kWellBorder = 10;
inline constexpr int kPointsPerRow = 10;
// The quickest automatic drop, in seconds.
inline constexpr float kFastestDrop = 0.1f;
// A held control repeats every kRepeatStep seconds after a step, every kRepeatRetry while it is
// blocked (and while idle).
inline constexpr float kRepeatStep = 0.1f;
inline constexpr float kRepeatRetry = 0.01f;

using BoxGrid = std::array<int, kBoxCells>;
using WellGrid = std::array<int, kWellCells>;

constexpr int boxIndex(int row, int col) {
    return row * kBoxSide + col;
}
constexpr int wellIndex(int row, int col) {
    return row * kWellCols + col;
}

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

struct Piece {
    int shapeType = 0;
    BoxGrid grid{};
    constexpr bool operator==(const Piece&) const = default;
};

// The box of a shape (0..6: J, S, L, T, I, O, Z) in rows 3 and 2, filled with shapeType + 1.
BoxGrid shapeGrid(int shapeType);
// The fall-path markers' colour of a shape; nullopt outside 0..6.
std::optional<Rgb> orbitColour(int shapeType);
// One quarter turn in the box: clock 1 anticlockwise on screen, new(r, c) = old(3 - c, r);
// any other value clockwise, new(r, c) = old(c, 3 - r).
BoxGrid quarterTurn(const BoxGrid& grid, int clock);
// Moves the shape up until row 3 is occupied, then left until column 0 is. An empty grid stays
// as it is.
BoxGrid trim(BoxGrid grid);
// What turning a piece does: a quarter turn, then trim.
BoxGrid rotate(const BoxGrid& grid, int clock);
// A new random piece, two draws in this order: the shape (random() % 7), then the number of
// turns in the clock's direction (random() % 3).
Piece randomPiece(int clock, const Random& random = launchDraw);

// Lower-left corner of well cell (row, col), and of a piece box standing at (col, row), in
// board units.
Point cellOrigin(int row, int col);

// Lower-left corner of box cell (row, col) inside its piece, in the piece's units.
Point boxCellOrigin(int row, int col);
// The piece position that centres the occupied cells (values above 0) of its box on target:
// the mean of the cells' centres (origin + half a cell of cellW x cellH), taken at the piece's
// scale, subtracted from target. An empty box gives target itself.
Point centredPosition(Point target, const BoxGrid& values, float cellW, float cellH, float scale);

// Whether every occupied cell of the box standing at (col, row) lies inside the well on an
// empty cell.
bool fits(const WellGrid& well, const BoxGrid& piece, int col, int row);
// Writes the piece's values into the well where its box stands (cells outside are skipped).
void land(WellGrid& well, const BoxGrid& piece, int col, int row);
// Scans rows upward from row 0 until an empty row: each full row is set to 8. Returns the full
// rows, bottom first.
std::vector<int> markFullRows(WellGrid& well);
// Closes the rows marked 8: every row that survives moves down past them, keeping its order;
// the rows left at the top are emptied.
void compact(WellGrid& well);

// The speed bar and level of the score.
struct Speed {
    float barPercent = 0; // 0..100
    int level = 1;
    float dropInterval = 1; // seconds
};
// The automatic drop's interval at the start of a game at a speed level: 1.0 s at level 1,
// 0.1 s less per level (computed in double precision).
float startDropInterval(int level);
// One full row's progress: the bar gains 10 / level percent; past 100 it starts again at 0, the
// level goes up and the drop gets 0.1 s quicker, never below 0.1 s. True on a level-up.
bool addRow(Speed& speed);

// The control codes of the buttons, in their order: left, right, down, second down, rotate.
inline constexpr int kControlCount = 5;
enum Control : int {
    ControlNone = -1,
    ControlLeft,
    ControlRight,
    ControlDown,
    ControlDown2,
    ControlRotate
};
// Where the control buttons stand (lower-left corners) for a control scheme: 0 the buttons,
// 1 the touch gestures with two side buttons; nullopt for any other scheme (the buttons stay).
// w, h: the visible size; strip: the width of a strip beside the well; wellBottom: its bottom
// edge; buttonHeight: a button's height at the strip's width. Unused buttons go to (-w, -h).
std::optional<std::array<Point, kControlCount>>
controlPlaces(int scheme, float w, float h, float strip, float wellBottom, float buttonHeight);

// What a finger's travel since the reference point means in the touch scheme (s: the layout
// scale): 40 units or more sideways a column step, else 120 units or more downwards a swipe,
// else the finger rests.
enum class Gesture { StepLeft, StepRight, Swipe, Rest };
Gesture gestureOf(float dx, float dy, float s);
// A touch that ends less than 40 units from where it began, in both directions.
bool isTap(Point start, Point end, float s);
// The held-finger drop of the touch scheme steps every this many seconds; a touch shorter than
// that may turn the piece.
inline constexpr float kTouchDropStep = 0.1f;

// ---- The game as a value ----

// Playing also covers the opening, before the first piece; Paused: the pause popup is open;
// Over: a new piece did not fit. Classic has no Settling: every move is over at once.
using Phase = ::Phase;
using ::isLocked;

// The falling piece. A move or a turn is tried as a proposal: when it fits it is committed,
// else only its box stays as the piece's grid until the next proposal starts again from the
// committed box.
struct FallingPiece {
    int shapeType = 0;
    BoxGrid grid{};       // the last proposal's box (the state dump's)
    BoxGrid shown{};      // the committed box, what the piece shows (empty once it has landed)
    int col = 0, row = 0; // where the committed box stands in the well
    constexpr bool operator==(const FallingPiece&) const = default;
};

// The moves: what the screen makes of its controls, gestures and the pause, and the timed moves
// the rules leave on the game's timeline (Start, AutoDrop).
struct Deal { // the screen opens: the three previews are drawn, Start comes after the opening
    bool operator==(const Deal&) const = default;
};
// The opening is over: the first piece comes, and the automatic drop's beat counts from `since`
// on the game's clock. The opening is an animation, which the engine steps before the frame's
// timers: its end counts from the start of the frame it ends in, so the screen gives that time
// when it makes the Start due on the timeline (kept there as Start{}).
struct Start {
    double since = 0;
    bool operator==(const Start&) const = default;
};
struct Left {
    bool operator==(const Left&) const = default;
};
struct Right {
    bool operator==(const Right&) const = default;
};
struct Rotate { // a quarter turn in the clock's direction
    bool operator==(const Rotate&) const = default;
};
struct Down { // one row down, landing the piece when it cannot go (only while Playing)
    bool operator==(const Down&) const = default;
};
struct HardDrop { // down as far as it fits, still falling, or landing when it cannot move
    bool operator==(const HardDrop&) const = default;
};
struct Pause {
    bool operator==(const Pause&) const = default;
};
struct Resume {
    bool operator==(const Resume&) const = default;
};
// The automatic drop due at `due` on the game's clock: a Down (nothing while paused), and the
// next one a dropInterval after this one's due time, as a repeating timer keeps its beat; a new
// piece starts the beat again.
struct AutoDrop {
    double due = 0;
    bool operator==(const AutoDrop&) const = default;
};
using Move =
    std::variant<Deal, Start, Left, Right, Rotate, Down, HardDrop, Pause, Resume, AutoDrop>;

// The opening ("Ready!", "Go!") before Start, seconds.
inline constexpr double kOpeningSeconds = 1.67;

struct State {
    WellGrid well{}; // 0 empty, 1..7 a landed cell
    FallingPiece piece;
    std::array<Piece, 3> previews{}; // the next pieces, next first
    int score = 0;
    int level = 1;
    float dropInterval = 1; // seconds between automatic drops, from the next piece on
    float barPercent = 0;   // the speed bar
    int clock = 0;          // the turning direction (see quarterTurn)
    Phase phase = Phase::Playing;
    int spawns = 0; // pieces spawned so far (0 until Start)
    // The generator the previews are drawn from.
    Rng rng;
    // The pending timed moves: Start during the opening, then the next AutoDrop.
    Timeline<Move> timeline;
    bool operator==(const State&) const = default;
};

// A full row cleared by a landing: its effect and "break.mp3", then its 10 points; at a level-up
// "success.mp3" and the level shown.
struct ClearedRow {
    int row = 0;
    bool levelUp = false;
    constexpr bool operator==(const ClearedRow&) const = default;
};
struct Effects {
    // The previews show their pieces (Deal, and with every new piece).
    bool previewsShown = false;
    // The committed place or box changed: the piece shows its box and glides there (0.1 s).
    bool moved = false;
    // The piece landed: its cells joined the well and it shows empty, its markers hide; the full
    // rows clear in this order; then "eliminate.mp3".
    bool landed = false;
    std::vector<ClearedRow> clearedRows;
    // A new piece from the first preview: it stands at the spawn place at once with its
    // markers, and glides; the automatic drop starts again at dropInterval, held controls stop.
    bool spawned = false;
    // The new piece does not fit: the game stops for good and the result screen follows.
    bool over = false;
};
struct Step {
    State state;
    Effects effects;
};
// The next state of the game and what the screen plays for it. Deal and every new piece draw
// from `random`, or from the state's generator when it is empty.
Step apply(State state, const Move& move, const Random& random = {});
// Starts the automatic drop's beat again: the next AutoDrop a dropInterval after `from` on the
// game's clock, none other.
void restartDrop(State& state, double from);
// No automatic drop pending.
void stopDrop(State& state);

} // namespace classic
