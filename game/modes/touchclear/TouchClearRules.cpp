/*
 * Holds the game's logic as functions on plain data: apply takes a state and a move and returns
 * the new state with the effects to show, without touching the screen. Play is driven by moves put
 * on the state's timeline: a Deal fills the board, a removing Tap schedules an Arrive for its
 * points and a Check for the end, and a Check that finds no group left starts the sweep, followed
 * by ShowBonus, AddBonus and Finish. Finish ends the game or schedules the next Deal. Columns run
 * left to right and each from the bottom up, so a cell's index is its place.
 */
#include "modes/touchclear/TouchClearRules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace touchclear {

namespace {

// Insertions after the three bottom cells of every column: 7 free places in each of the 10.
constexpr int kInsertions = 35;
// Columns are filled two neighbours at a time: pair 0 is columns 0 and 1, pair 4 is columns 8 and
// 9.
constexpr int kPairs = kColumns / 2;
// Three cells in each of 10 columns make 30, and 35 insertions of two cells add 70, which fills
// the board exactly.
constexpr int kBottomCells = 3;

// The wait before the first swept cell, the further wait per column from the right and per row
// upwards, and the pause after the last cell before the bonus.
constexpr float kSweepFirst = 0.5f;
constexpr float kSweepStep = 0.1f;
constexpr float kSweepTail = 1.0f;

// Only for values known not to be negative; a negative one would become a huge index.
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// Stands for "no cell": matches no colour.
constexpr int kNoCell = -1;

// The colour at (row, col), or kNoCell off the board.
int colourAt(const Columns& columns, int row, int col) {
    // The column is checked before it is read, and the row after, against that column's own
    // height, so callers may ask about neighbours beyond an edge.
    if (col < 0 || row < 0 || col >= static_cast<int>(columns.size())) return kNoCell;
    const Column& column = columns[at(col)];
    return row < static_cast<int>(column.size()) ? column[at(row)] : kNoCell;
}

using Marks = std::vector<std::vector<bool>>;

// Spreads from a cell to its four neighbours while the colour matches. Marks must have the shape
// of the columns.
void fill(const Columns& columns, Marks& marks, int row, int col, int colour) {
    const int here = colourAt(columns, row, col);
    if (here == kNoCell || here != colour) return;
    // A vector of bool hands out a proxy object, not a bool reference, so this needs auto&& to
    // write through to the mark.
    auto&& mark = marks[at(col)][at(row)];
    // Without this stop two neighbours of one colour would call each other without end.
    if (mark) return;
    mark = true;
    fill(columns, marks, row, col - 1, colour);
    fill(columns, marks, row, col + 1, colour);
    fill(columns, marks, row - 1, col, colour);
    fill(columns, marks, row + 1, col, colour);
}

} // namespace

int drawColour(const Random& random) {
    // Gives 1 to kColours, provided the generator returns no negative number.
    return random() % kColours + 1;
}

// Both columns of a pair receive the same colour at the same height, so the two cells start side
// by side, and later insertions shift both alike. The result depends on the order of the draws
// (bottom colours, then colour, pair and place for each insertion); reordering them deals another
// board from the same generator.
Columns generateColumns(const Random& random) {
    Columns columns(at(kColumns));
    // One colour is drawn per column and repeated, so each column starts with three alike.
    for (Column& column : columns)
        column.assign(at(kBottomCells), drawColour(random));
    for (int n = 0; n < kInsertions; ++n) {
        const int colour = drawColour(random);
        int pair = random() % kPairs;
        // The left column's height stands for both, as a pair grows together. The loop can end
        // because 5 pairs with 7 free places each offer 35 places, one for each insertion.
        while (static_cast<int>(columns[at(2 * pair)].size()) >= kRows)
            pair = random() % kPairs;
        const int k = static_cast<int>(columns[at(2 * pair)].size());
        // Any place from the bottom to just above the top: with 3 cells there, p is 0 to 3, and 3
        // puts the new cell on top.
        const int p = random() % (k + 1);
        for (int side = 0; side < 2; ++side) {
            Column& column = columns[at(2 * pair + side)];
            column.insert(column.begin() + p, colour);
        }
    }
    return columns;
}

// Looks only at the four neighbours, not at the cell itself. The colour must be a real one, since
// kNoCell would match the places beyond the edge.
bool isRemovableSameCells(const Columns& columns, int row, int col, int colour) {
    return colourAt(columns, row - 1, col) == colour || colourAt(columns, row + 1, col) == colour ||
           colourAt(columns, row, col - 1) == colour || colourAt(columns, row, col + 1) == colour;
}

// The fill reaches cells in no useful order, so they are marked first and then listed column by
// column from the left, top cell first. Taking cells off a column in that order leaves the rows
// still to come unchanged.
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

// Tells whether no group is left, not whether the board is empty: a board of single cells gives
// true, and so does one without cells.
bool isRemovedAll(const Columns& columns) {
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        for (int r = 0; r < static_cast<int>(columns[at(c)].size()); ++r)
            if (isRemovableSameCells(columns, r, c, columns[at(c)][at(r)])) return false;
    return true;
}

// Empty for a place off the board and for a cell with no neighbour of its colour, so a group that
// is returned has at least two cells.
std::vector<CellRef> tappedGroup(const Columns& columns, int row, int col) {
    const int colour = colourAt(columns, row, col);
    if (colour == kNoCell || !isRemovableSameCells(columns, row, col, colour)) return {};
    return groupInRemovalOrder(columns, row, col, colour);
}

std::optional<CellRef> cursorStart(const Columns& columns) {
    return nearestCell(columns, {0, 0});
}

std::optional<CellRef> cursorStep(const Columns& columns, CellRef from, int dCol, int dRow) {
    const CellRef to{from.row + dRow, from.col + dCol};
    if (to.col < 0 || to.col >= static_cast<int>(columns.size()) || to.row < 0) return std::nullopt;
    const int height = static_cast<int>(columns[at(to.col)].size());
    // Up and down stop at the column's ends, while a sideways step into a shorter column lands on
    // its top cell: from row 6 into a column of 4 it goes to row 3.
    if (dCol == 0) return to.row < height ? std::optional<CellRef>(to) : std::nullopt;
    return CellRef{std::min(to.row, height - 1), to.col};
}

// Settles the column first, then the row within that column. The column chosen must hold at least
// one cell, or the row's range would be upside down.
std::optional<CellRef> nearestCell(const Columns& columns, CellRef place) {
    if (columns.empty()) return std::nullopt;
    const int col = std::clamp(place.col, 0, static_cast<int>(columns.size()) - 1);
    const int height = static_cast<int>(columns[at(col)].size());
    return CellRef{std::clamp(place.row, 0, height - 1), col};
}

int tap(Columns& columns, int row, int col) {
    const std::vector<CellRef> group = tappedGroup(columns, row, col);
    removeGroup(columns, std::span<const CellRef>(group));
    return static_cast<int>(group.size());
}

float sweepDelay(int fromRight, int index) {
    return kSweepFirst + kSweepStep * static_cast<float>(fromRight) +
           kSweepStep * static_cast<float>(index);
}

// Heights are listed from the left. For 4 and 2, the left column's top cell goes at 0.5 + 0.1 +
// 0.3 = 0.9 s and the right one's at 0.6 s, so the sweep takes 0.9 + 1.0 = 1.9 s. No columns take
// no time.
float sweepSeconds(std::span<const int> heights) {
    if (heights.empty()) return 0;
    float last = 0;
    const int count = static_cast<int>(heights.size());
    for (int c = 0; c < count; ++c)
        if (heights[at(c)] > 0)
            last = std::max(last, sweepDelay(count - 1 - c, heights[at(c)] - 1));
    return last + kSweepTail;
}

namespace {

// The home of every cell before a change, in the board's shape: taking the same group off it
// shows where each cell came from.
using Homes = std::vector<std::vector<CellRef>>;

Homes homesOf(const Columns& columns) {
    Homes homes;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        auto& column = homes.emplace_back();
        for (int r = 0; r < static_cast<int>(columns[at(c)].size()); ++r)
            column.push_back({r, c});
    }
    return homes;
}

// Every cell whose home changed goes there: a cell that shifts travels straight at the shift's
// pace, one that only falls at the fall's.
Cleared settle(const Homes& homes) {
    Cleared cleared;
    int longestFall = 0, longestShift = 0;
    for (int c = 0; c < static_cast<int>(homes.size()); ++c)
        for (int r = 0; r < static_cast<int>(homes[at(c)].size()); ++r) {
            // The index is the cell's new home and the value its old one; the group must already
            // have been taken off homes.
            const CellRef from = homes[at(c)][at(r)];
            const int fall = std::abs(from.row - r), shift = std::abs(from.col - c);
            longestFall = std::max(longestFall, fall);
            longestShift = std::max(longestShift, shift);
            // A cell that falls 3 rows and shifts 1 column is timed for 1 cell, not 3, so it keeps
            // pace with its neighbours in the shift.
            const int distance = shift != 0 ? shift : fall;
            if (distance != 0)
                cleared.moves.push_back(
                    {{r, c}, static_cast<float>(distance) * kMoveSecondsPerCell});
        }
    // The two longest distances may belong to different cells; onTap adds both times when it
    // schedules the end check.
    cleared.fallSeconds = settleSeconds(longestFall);
    cleared.shiftSeconds = settleSeconds(longestShift);
    return cleared;
}

// Where the cursor goes after a removal: with its cell to the cell's new home, or to the
// nearest cell when its cell went.
std::optional<CellRef> followCursor(const Columns& columns, const Homes& homes, CellRef cursor) {
    // Searches for the cursor's old place among the old homes; the index where it turns up is
    // where that cell lives now.
    for (int c = 0; c < static_cast<int>(homes.size()); ++c)
        for (int r = 0; r < static_cast<int>(homes[at(c)].size()); ++r)
            if (homes[at(c)][at(r)] == cursor) return CellRef{r, c};
    return nearestCell(columns, cursor);
}

void onAim(State& state, Effects& effects, const Aim& move) {
    if (isLocked(state.phase)) return;
    const std::optional<CellRef> to =
        state.cursor ? cursorStep(state.columns, *state.cursor, move.dCol, move.dRow)
                     : cursorStart(state.columns);
    if (!to) return;
    // An aim that ends on the same cell is taken but changes nothing.
    effects.changed = state.cursor != to;
    state.cursor = to;
    effects.taken = true;
}

void onTap(State& state, Effects& effects, const Tap& move) {
    if (isLocked(state.phase)) return;
    // Set before the cell is looked at, so a miss or a single cell still uses up the tap.
    effects.taken = true;
    if (!move.cell) return;
    const CellRef tapped = *move.cell;
    const std::vector<CellRef> group = tappedGroup(state.columns, tapped.row, tapped.col);
    if (group.empty()) return;
    // The colours are copied out here, as the cells are gone from the state after removeGroup.
    for (const CellRef& cell : group)
        effects.removals.push_back(
            {cell, state.columns[at(cell.col)][at(cell.row)], 0, /*largeFlash=*/true});
    // The homes are recorded before the removal and then lose the same group, which keeps them in
    // step with the columns.
    Homes homes = homesOf(state.columns);
    removeGroup(state.columns, std::span<const CellRef>(group));
    removeGroup(homes, std::span<const CellRef>(group));
    if (state.cursor) state.cursor = followCursor(state.columns, homes, *state.cursor);
    Cleared& cleared = effects.cleared.emplace(settle(homes));
    cleared.cells = static_cast<int>(group.size());
    cleared.points = gainForCells(cleared.cells);
    cleared.tapped = tapped;
    cleared.pointsTo = move.pointsTo;
    cleared.flightSeconds = flightSeconds(cellCentre(tapped.row, tapped.col), move.pointsTo);
    // The score itself is not touched here; it rises when the Arrive scheduled below is made.
    state.gainCells = cleared.cells;
    effects.changed = true;
    // The points land before an end check due in the same frame, as they always have.
    state.timeline.after(static_cast<double>(kHopSeconds) + cleared.flightSeconds,
                         Arrive{cleared.points});
    // Each removing tap schedules its own check, so several can be pending at once.
    state.timeline.after(
        static_cast<double>(kCheckDelay) + cleared.fallSeconds + cleared.shiftSeconds, Check{});
}

// The sweep: every cell left goes, the right column first, each from the bottom up.
void sweep(State& state, Effects& effects) {
    std::vector<int> heights;
    const int last = static_cast<int>(state.columns.size()) - 1;
    state.remain = 0;
    for (int c = last; c >= 0; --c) {
        const Column& column = state.columns[at(c)];
        for (int r = 0; r < static_cast<int>(column.size()); ++r)
            effects.removals.push_back({{r, c}, column[at(r)], sweepDelay(last - c, r), false});
        state.remain += static_cast<int>(column.size());
        // The columns are visited from the right, so each height goes in at the front to give
        // sweepSeconds its left-to-right order.
        heights.insert(heights.begin(), static_cast<int>(column.size()));
    }
    // Cleared only after the removals are recorded. From now on state.remain is the only count of
    // the cells left, and the bonus is worked out from it.
    state.columns.clear();
    state.cursor.reset();
    effects.sweepSeconds = sweepSeconds(heights);
    state.timeline.after(*effects.sweepSeconds, ShowBonus{});
}

void onCheck(State& state, Effects& effects) {
    if (isRemovedAll(state.columns)) {
        // The phase keeps the sweep from starting twice, since checks from earlier taps can still
        // arrive during Ending. During a pause the finding is only noted, for Resume to act on.
        if (state.phase == Phase::Playing) {
            state.phase = Phase::Ending;
            sweep(state, effects);
        } else if (state.phase == Phase::Paused) {
            state.phase = Phase::PausedAtEnd;
        }
    }
    // Needs a score above the goal, while onFinish lets an equal score pass: at exactly the goal
    // the next level comes without this effect.
    if (state.score > state.goal && !state.clearShown) {
        state.clearShown = true;
        effects.clear = true;
    }
}

// The end of the level: below the goal the game is over, else the next level begins with its
// board to come (the timed moves of the level that ended go with it).
void onFinish(State& state, Effects& effects) {
    if (state.score < state.goal) {
        state.phase = Phase::Over;
        effects.next = Next::Result;
        return;
    }
    // The next goal is worked out from the level just finished, so this must come before the level
    // is raised.
    state.goal = nextGoal(state.level);
    ++state.level;
    state.phase = Phase::Playing;
    state.clearShown = false;
    state.timeline.pending.clear();
    state.timeline.after(kBoardDelay, Deal{});
    effects.next = Next::NextLevel;
}

Step applyWith(State state, const Move& move, const Random* random) {
    Effects effects;
    const Phase before = state.phase;
    if (std::holds_alternative<Deal>(move)) {
        // A generator handed in is used for this deal alone; otherwise the state's own one is
        // used, and the caller finds it in the returned state.
        state.columns = generateColumns(random ? *random : drawFrom(state.rng));
        effects.dealt = true;
    } else if (const auto* t = std::get_if<Tap>(&move)) {
        onTap(state, effects, *t);
    } else if (const auto* aim = std::get_if<Aim>(&move)) {
        onAim(state, effects, *aim);
    } else if (const auto* a = std::get_if<Arrive>(&move)) {
        // Counted in any phase, so points still in flight arrive during a pause as well.
        state.score += a->points;
    } else if (std::holds_alternative<Check>(move)) {
        onCheck(state, effects);
    } else if (std::holds_alternative<Pause>(move)) {
        if (state.phase == Phase::Playing) state.phase = Phase::Paused;
    } else if (std::holds_alternative<Resume>(move)) {
        // Remembered before the phase is reset, because onCheck starts the sweep only from
        // Playing.
        const bool ends = state.phase == Phase::PausedAtEnd;
        if (state.phase == Phase::Paused || ends) state.phase = Phase::Playing;
        // The end check that came during the pause runs now.
        if (ends) onCheck(state, effects);
    } else if (std::holds_alternative<ShowBonus>(move)) {
        effects.bonusShown = true;
        state.timeline.after(kBonusDelay, AddBonus{});
    } else if (std::holds_alternative<AddBonus>(move)) {
        // A negative bonus counts as 0, so cells left over never lower the score.
        state.score += std::max(remainBonus(state.remain), 0);
        state.timeline.after(kBonusShown, Finish{});
    } else if (std::holds_alternative<Finish>(move)) {
        onFinish(state, effects);
    }
    // Taps and aims say for themselves; every other move is timed (its timeline changed) or
    // changes the phase when it does anything.
    const bool input = std::holds_alternative<Tap>(move) || std::holds_alternative<Aim>(move);
    const bool pauseOrResume =
        std::holds_alternative<Pause>(move) || std::holds_alternative<Resume>(move);
    // A second Pause while already paused leaves the phase as it was and so reports no change,
    // while a timed move always reports one.
    if (!input) effects.changed = !pauseOrResume || state.phase != before;
    return {std::move(state), std::move(effects)};
}

} // namespace

Step apply(State state, const Move& move) {
    return applyWith(std::move(state), move, nullptr);
}

// Lets the caller decide the board that is dealt; the state's own generator is not drawn from.
Step apply(State state, const Move& move, const Random& random) {
    return applyWith(std::move(state), move, &random);
}

// The game starts without cells and with the Deal pending, which is what awaitsDeal looks for and
// what makes the screen open with the intro.
State newGame(const Rng& rng) {
    State state;
    state.rng = rng;
    state.timeline.after(kBoardDelay, Deal{});
    return state;
}

bool awaitsDeal(const State& state) {
    return std::any_of(state.timeline.pending.begin(), state.timeline.pending.end(),
                       [](const Timed<Move>& t) { return std::holds_alternative<Deal>(t.move); });
}

State forResume(State state) {
    // That the end had been found is recorded only in the phase, which is reset below, so a check
    // due at once takes its place. If the game is paused again before it comes, onCheck notes the
    // end once more.
    if (state.phase == Phase::PausedAtEnd) state.timeline.after(0, Check{});
    if (state.phase == Phase::Paused || state.phase == Phase::PausedAtEnd)
        state.phase = Phase::Playing;
    return state;
}

// The speed is constant, so the time grows with the distance: 300 across and 400 up is 500 units,
// divided by kFlightSpeed.
float flightSeconds(Point from, Point to) {
    return std::hypot(to.x - from.x, to.y - from.y) / kFlightSpeed;
}

// The column sets x and the row sets y: with cells of 62 and a border of 4, row 0 of column 2 lies
// at (128, 4).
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
    // The test comes after the first digit, so 0 gives one digit instead of none. 250 yields 0, 5,
    // 2, each put in front, hence 2, 5, 0. Meant for values that are not negative.
    do {
        digits.insert(digits.begin(), value % 10);
        value /= 10;
    } while (value > 0);
    return digits;
}

// Centres word and digits as one line. For value 12, pitch 40, word width 100 and screen width
// 640, the digits take 80, the word's centre is 320 - 40 = 280, first is 40 + 100 - 20 - 90 = 30,
// and the digits stand at 350 and 390. The line then runs from 230 to 410, around 320. The halves
// are whole-number divisions, so odd widths lose half a unit.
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

// Lays the pieces edge to edge around the screen's middle. Widths 100 and 60 on a 640 screen start
// at 320 - 80 = 240, giving centres 290 and 370. Without pieces the result is empty.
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
