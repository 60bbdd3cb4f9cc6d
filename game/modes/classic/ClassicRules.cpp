/*
 * Plays the falling-block game as plain state changes: apply takes a State by value with one move
 * and returns the new State plus the Effects the screen has to show. A piece that cannot go lower
 * is written into the well, full rows are marked, scored and squeezed out, and the first preview
 * becomes the falling piece. The automatic drop is an entry in the state's timeline, so the caller
 * must advance the clock and feed the due moves back to apply. Rows count upward from the floor,
 * in the well and in the 4 by 4 piece box alike.
 */
#include "modes/classic/ClassicRules.h"

#include "app/SquareBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace classic {

namespace {

struct Cell {
    int row, col;
};

struct ShapeDef {
    std::array<Cell, 4> cells;
    Rgb orbit;
};

// The index is the shape type, and index + 1 is the value its cells carry in boxes and in the
// well, so reordering the entries changes what those numbers mean. Row 3 is the top of the box.
constexpr std::array<ShapeDef, kShapeCount> kShapes{{
    {{{{3, 0}, {2, 0}, {2, 1}, {2, 2}}}, {0, 133, 255}},   // J
    {{{{3, 1}, {3, 2}, {2, 0}, {2, 1}}}, {0, 222, 76}},    // S
    {{{{3, 2}, {2, 0}, {2, 1}, {2, 2}}}, {255, 127, 42}},  // L
    {{{{3, 1}, {2, 0}, {2, 1}, {2, 2}}}, {175, 128, 255}}, // T
    {{{{3, 0}, {3, 1}, {3, 2}, {3, 3}}}, {105, 228, 255}}, // I
    {{{{3, 0}, {3, 1}, {2, 0}, {2, 1}}}, {255, 222, 24}},  // O
    {{{{3, 0}, {3, 1}, {2, 1}, {2, 2}}}, {255, 78, 79}},   // Z
}};

bool inWell(int row, int col) {
    return row >= 0 && row < kWellRows && col >= 0 && col < kWellCols;
}

int wellAt(const WellGrid& w, int row, int col) {
    return w[static_cast<std::size_t>(wellIndex(row, col))];
}

} // namespace

// Indexes kShapes directly, so the type must lie in 0 to kShapeCount - 1. Storing type + 1 keeps 0
// free for empty cells: type 4 writes 5 along row 3.
BoxGrid shapeGrid(int shapeType) {
    BoxGrid g{};
    for (const Cell& c : kShapes[static_cast<std::size_t>(shapeType)].cells)
        g[static_cast<std::size_t>(boxIndex(c.row, c.col))] = shapeType + 1;
    return g;
}

std::optional<Rgb> orbitColour(int shapeType) {
    if (shapeType < 0 || shapeType >= kShapeCount) return std::nullopt;
    return kShapes[static_cast<std::size_t>(shapeType)].orbit;
}

// With clock 1 the cell at (3, 0), top left, goes to (0, 0), bottom left, which is anticlockwise;
// otherwise it goes to (3, 3), top right, which is clockwise.
BoxGrid quarterTurn(const BoxGrid& grid, int clock) {
    BoxGrid turned{};
    for (int r = 0; r < kBoxSide; ++r)
        for (int c = 0; c < kBoxSide; ++c)
            turned[static_cast<std::size_t>(boxIndex(r, c))] =
                clock == 1 ? grid[static_cast<std::size_t>(boxIndex(3 - c, r))]
                           : grid[static_cast<std::size_t>(boxIndex(c, 3 - r))];
    return turned;
}

BoxGrid trim(BoxGrid g) {
    return trimToTopLeft<kBoxSide>(g);
}

BoxGrid rotate(const BoxGrid& grid, int clock) {
    return trim(quarterTurn(grid, clock));
}

// Draws twice per piece, the shape first and then 0 to 2 quarter turns. Changing the number or
// order of draws changes the pieces a given generator state deals.
Piece randomPiece(int clock, const Random& random) {
    Piece p;
    p.shapeType = random() % kShapeCount;
    p.grid = shapeGrid(p.shapeType);
    const int turns = random() % 3;
    for (int i = 0; i < turns; ++i)
        p.grid = rotate(p.grid, clock);
    return p;
}

Point cellOrigin(int row, int col) {
    return {static_cast<float>(col) * kCellPitch + kWellBorder,
            static_cast<float>(row) * kCellPitch + kWellBorder};
}

Point boxCellOrigin(int row, int col) {
    return {static_cast<float>(col) * kCellPitch, static_cast<float>(row) * kCellPitch};
}

// Centres on the mean of the filled cells, not on their bounding box: an unturned J has columns 0,
// 0, 1 and 2, so its centre lies 0.75 pitches from the first column's centre, not 1. An empty box
// gives the target back, which also avoids dividing by zero.
Point centredPosition(Point target, const BoxGrid& values, float cellW, float cellH, float scale) {
    float sx = 0, sy = 0;
    int n = 0;
    for (int i = 0; i < kBoxCells; ++i) {
        if (values[static_cast<std::size_t>(i)] <= 0) continue;
        const Point o = boxCellOrigin(i / kBoxSide, i % kBoxSide);
        sx += o.x + cellW / 2;
        sy += o.y + cellH / 2;
        ++n;
    }
    if (n == 0) return target;
    const auto count = static_cast<float>(n);
    return {target.x - sx / count * scale, target.y - sy / count * scale};
}

// Tests filled cells alone, so empty parts of the box may hang outside the well. An unturned O
// fills box rows 2 and 3 and therefore rests on the floor at row -2; col and row must not be
// clamped to 0.
bool fits(const WellGrid& well, const BoxGrid& piece, int col, int row) {
    for (int r = 0; r < kBoxSide; ++r) {
        for (int c = 0; c < kBoxSide; ++c) {
            if (piece[static_cast<std::size_t>(boxIndex(r, c))] <= 0) continue;
            const int wr = row + r, wc = col + c;
            // The bounds test has to come first, because wellAt does not check its indices.
            if (!inWell(wr, wc) || wellAt(well, wr, wc) != 0) return false;
        }
    }
    return true;
}

void land(WellGrid& well, const BoxGrid& piece, int col, int row) {
    for (int i = 0; i < kBoxCells; ++i) {
        const int v = piece[static_cast<std::size_t>(i)];
        const int wr = row + i / kBoxSide, wc = col + i % kBoxSide;
        if (v > 0 && inWell(wr, wc)) well[static_cast<std::size_t>(wellIndex(wr, wc))] = v;
    }
}

std::vector<int> markFullRows(WellGrid& well) {
    std::vector<int> full;
    for (int r = 0; r < kWellRows; ++r) {
        int count = 0;
        for (int c = 0; c < kWellCols; ++c)
            count += wellAt(well, r, c) > 0;
        // Landed pieces rest on the floor or on other cells, so nothing lies above an empty row
        // and the scan can stop.
        if (count == 0) break;
        if (count < kWellCols) continue;
        full.push_back(r);
        for (int c = 0; c < kWellCols; ++c)
            well[static_cast<std::size_t>(wellIndex(r, c))] = kClearingValue;
    }
    return full;
}

// Closes the gaps from the floor up. Each marked row takes the nearest unmarked row above it,
// which is then marked in turn and filled later: with rows 0 and 1 marked, row 2 moves to 0 and
// row 3 to 1. Column 0 alone is tested, so markFullRows must mark whole rows.
void compact(WellGrid& well) {
    const auto row = [&well](int r) { return well.begin() + wellIndex(r, 0); };
    for (int j = 0; j < kWellRows; ++j) {
        if (wellAt(well, j, 0) != kClearingValue) continue;
        int k = j + 1;
        while (k < kWellRows && wellAt(well, k, 0) == kClearingValue)
            ++k;
        if (k < kWellRows) {
            std::copy(row(k), row(k) + kWellCols, row(j));
            std::fill(row(k), row(k) + kWellCols, kClearingValue);
        } else {
            // Nothing unmarked is left above, so the row becomes empty and no marker remains in
            // it.
            std::fill(row(j), row(j) + kWellCols, 0);
        }
    }
}

// Level 1 gives 1.0 s per row, level 4 gives 0.7 s.
float startDropInterval(int level) {
    return static_cast<float>(1.0 - 0.1 * (level - 1));
}

// A row adds 10 / level percent. Reaching exactly 100 is not yet a level: at level 1 ten rows fill
// the bar and the eleventh raises the level, empties the bar and takes 0.1 s off the interval,
// down to kFastestDrop at the least.
bool addRow(Speed& speed) {
    const float p = speed.barPercent + static_cast<float>(10.0 / speed.level);
    if (p <= 100) {
        speed.barPercent = p;
        return false;
    }
    speed.barPercent = 0;
    ++speed.level;
    speed.dropInterval = std::max(kFastestDrop, static_cast<float>(speed.dropInterval - 0.1));
    return true;
}

std::optional<std::array<Point, kControlCount>>
controlPlaces(int scheme, float w, float h, float strip, float wellBottom, float buttonHeight) {
    // Parks a button beyond the bottom left corner of the screen, where no finger can hit it. The
    // array order must match the control codes that index the screen's buttons.
    const Point off{-w, -h};
    const Point lowLeft{0, wellBottom}, highLeft{0, wellBottom + buttonHeight};
    const Point lowRight{w - strip, wellBottom}, highRight{w - strip, wellBottom + buttonHeight};
    switch (scheme) {
    case 0: // left, right, down, second down, rotate
        return std::array<Point, kControlCount>{lowLeft, lowRight, highRight, off, highLeft};
    case 1:
        return std::array<Point, kControlCount>{off, off, lowLeft, lowRight, off};
    default:
        return std::nullopt;
    }
}

// Sideways travel is tested first, so it wins over a swipe: at s = 1, (-45, -130) is StepLeft,
// (10, -130) is Swipe and (10, -60) is Rest. Upward travel is never a swipe.
Gesture gestureOf(float dx, float dy, float s) {
    if (std::fabs(dx) >= 40 * s) return dx < 0 ? Gesture::StepLeft : Gesture::StepRight;
    if (dy < 0 && std::fabs(dy) >= 120 * s) return Gesture::Swipe;
    return Gesture::Rest;
}

bool isTap(Point start, Point end, float s) {
    return std::fabs(end.x - start.x) < 40 * s && std::fabs(end.y - start.y) < 40 * s;
}

} // namespace classic

namespace classic {

namespace {

// A proposal from the committed piece: its box, moved or turned.
bool tryMove(State& state, int dCol, int dRow, bool turn) {
    // Here grid is the proposal and shown the committed box. A refused try leaves shown, col and
    // row alone, and the next try starts from shown again. A turn is tested at the same col and
    // row, with no sideways shift to make it fit.
    FallingPiece& piece = state.piece;
    piece.grid = turn ? rotate(piece.shown, state.clock) : piece.shown;
    const int col = piece.col + dCol, row = piece.row + dRow;
    if (!fits(state.well, piece.grid, col, row)) return false;
    piece.col = col;
    piece.row = row;
    piece.shown = piece.grid;
    return true;
}

// Runs once per full row, from the lowest up, so a level gained part way already slows the bar for
// the rest. Four rows at level 1 with the bar at 80 give 90, 100, then level 2 with 0, then 5.
void addScore(State& state, Effects& effects, int row) {
    state.score += kPointsPerRow;
    Speed speed{state.barPercent, state.level, state.dropInterval};
    const bool levelUp = addRow(speed);
    state.barPercent = speed.barPercent;
    state.level = speed.level;
    state.dropInterval = speed.dropInterval;
    effects.clearedRows.push_back({row, levelUp});
}

bool isAutoDrop(const Move& move) {
    return std::holds_alternative<AutoDrop>(move);
}

// Moves the preview queue up by one and draws a replacement for its end. If the new piece overlaps
// the well at the spawn place, the game is over and its drop is cancelled; otherwise a full
// interval starts now.
void nextPiece(State& state, Effects& effects, const Random& random) {
    const Piece next = state.previews[0];
    state.piece = {next.shapeType, next.grid, next.grid, kSpawnCol, kSpawnRow};
    state.previews[0] = state.previews[1];
    state.previews[1] = state.previews[2];
    state.previews[2] = randomPiece(state.clock, random);
    ++state.spawns;
    effects.spawned = true;
    effects.previewsShown = true;
    if (!fits(state.well, state.piece.grid, state.piece.col, state.piece.row)) {
        state.phase = Phase::Over;
        effects.over = true;
        stopDrop(state);
    } else {
        restartDrop(state, state.timeline.now);
    }
}

// The order matters: scoring may shorten dropInterval before nextPiece starts the new beat, and
// the well must be compacted before nextPiece tests whether the new piece fits.
void landPiece(State& state, Effects& effects, const Random& random) {
    land(state.well, state.piece.shown, state.piece.col, state.piece.row);
    state.piece.shown = {};
    effects.landed = true;
    for (int row : markFullRows(state.well))
        addScore(state, effects, row);
    if (!effects.clearedRows.empty()) compact(state.well);
    nextPiece(state, effects, random);
}

void onDown(State& state, Effects& effects, const Random& random) {
    if (state.phase != Phase::Playing) return;
    if (tryMove(state, 0, -1, false))
        effects.moved = true;
    else
        landPiece(state, effects, random);
}

// A piece that can fall goes to its lowest row but does not land yet, so it can still be moved
// until the next drop lands it. Only a piece already resting lands at once.
void onHardDrop(State& state, Effects& effects, const Random& random) {
    if (state.phase != Phase::Playing) return;
    if (!tryMove(state, 0, -1, false)) {
        landPiece(state, effects, random);
        return;
    }
    while (tryMove(state, 0, -1, false)) {
    }
    effects.moved = true;
}

void onAutoDrop(State& state, Effects& effects, const Random& random, double due) {
    onDown(state, effects, random);
    // A new piece has started the beat again.
    if (!effects.spawned) restartDrop(state, due);
}

} // namespace

// Cancels the pending drop first, so that two never run side by side. The move carries its own due
// time for onAutoDrop to count on from.
void restartDrop(State& state, double from) {
    stopDrop(state);
    const double due = from + state.dropInterval;
    state.timeline.after(due - state.timeline.now, AutoDrop{due});
}

void stopDrop(State& state) {
    state.timeline.cancel(isAutoDrop);
}

Step apply(State state, const Move& move, const Random& given) {
    // The given generator itself, not a copy: a test's sequence goes on from call to call.
    const Random own = given ? Random{} : drawFrom(state.rng);
    const Random& random = given ? given : own;
    Effects effects;
    // Under the pause the player moves nothing; the timed moves keep their beat.
    const bool playerMove = std::holds_alternative<Left>(move) ||
                            std::holds_alternative<Right>(move) ||
                            std::holds_alternative<Rotate>(move);
    // Down, HardDrop and AutoDrop are not listed because their handlers check the phase
    // themselves.
    if (playerMove && state.phase == Phase::Paused) return {std::move(state), std::move(effects)};
    if (std::holds_alternative<Deal>(move)) {
        for (Piece& preview : state.previews)
            preview = randomPiece(state.clock, random);
        effects.previewsShown = true;
        state.timeline.after(kOpeningSeconds, Start{});
    } else if (const auto* start = std::get_if<Start>(&move)) {
        state.dropInterval = startDropInterval(state.level);
        nextPiece(state, effects, random);
        // Replaces the drop nextPiece has just timed from now with one timed from the start's own
        // moment, which the screen sets to the beginning of the frame.
        if (!effects.over) restartDrop(state, start->since);
    } else if (const auto* drop = std::get_if<AutoDrop>(&move)) {
        onAutoDrop(state, effects, random, drop->due);
    } else if (std::holds_alternative<Left>(move)) {
        effects.moved = tryMove(state, -1, 0, false);
    } else if (std::holds_alternative<Right>(move)) {
        effects.moved = tryMove(state, 1, 0, false);
    } else if (std::holds_alternative<Rotate>(move)) {
        effects.moved = tryMove(state, 0, 0, true);
    } else if (std::holds_alternative<Down>(move)) {
        onDown(state, effects, random);
    } else if (std::holds_alternative<HardDrop>(move)) {
        onHardDrop(state, effects, random);
    } else if (std::holds_alternative<Pause>(move)) {
        // Pausing works only from Playing and resuming only from Paused, so neither can bring a
        // finished game back.
        if (state.phase == Phase::Playing) state.phase = Phase::Paused;
    } else if (std::holds_alternative<Resume>(move)) {
        if (state.phase == Phase::Paused) state.phase = Phase::Playing;
    }
    return {std::move(state), std::move(effects)};
}

} // namespace classic
