/*
 * Computes the Drop game's next state from the current one and a move, along with the effects to
 * show. A Drop puts a colourless cell on each column and queues a Land for each of them, one
 * NewLine and one Settle on the state's timeline. Each Settle then removes the groups it finds, or
 * topples one cell, or ends the chain. The first two queue the next Settle, so the timeline drives
 * the chain until nothing matches and nothing can topple.
 */
#include "modes/drop/DropRules.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace drop {

namespace {

struct Offset {
    int dr, dc;
};
struct Pair {
    Offset a, b;
};

// The other two cells of every three-cell shape that holds a cell, as offsets from it: three
// straight vertical, three straight horizontal, eight bent with the cell at an end and four
// bent with the cell at the corner.
constexpr std::array<Pair, 18> kShapes{{
    {{1, 0}, {2, 0}},
    {{1, 0}, {-1, 0}},
    {{-1, 0}, {-2, 0}},
    {{0, 1}, {0, 2}},
    {{0, 1}, {0, -1}},
    {{0, -1}, {0, -2}},
    {{1, 0}, {1, -1}},
    {{1, 0}, {1, 1}},
    {{-1, 0}, {-1, -1}},
    {{-1, 0}, {-1, 1}},
    {{0, 1}, {-1, 1}},
    {{0, 1}, {1, 1}},
    {{0, -1}, {1, -1}},
    {{0, -1}, {-1, -1}},
    {{0, -1}, {-1, 0}},
    {{0, -1}, {1, 0}},
    {{0, 1}, {-1, 0}},
    {{0, 1}, {1, 0}},
}};

bool isColumn(int col) {
    return col >= 0 && col < kColumns;
}

std::vector<Cell>& column(Columns& columns, int col) {
    return columns[static_cast<std::size_t>(col)];
}
const std::vector<Cell>& column(const Columns& columns, int col) {
    return columns[static_cast<std::size_t>(col)];
}

} // namespace

Line randomLine(const Random& random) {
    Line line{};
    // Adding 1 keeps the colours off 0, the value of a cell whose colour has not arrived: a draw
    // of 13 gives 13 % 7 + 1 = 7.
    for (int& v : line)
        v = random() % kColours + 1;
    return line;
}

Line rotateLeft(const Line& line) {
    Line out = line;
    std::rotate(out.begin(), out.begin() + 1, out.end());
    return out;
}

Line rotateRight(const Line& line) {
    Line out = line;
    std::rotate(out.begin(), out.end() - 1, out.end());
    return out;
}

bool isSameCell(const Columns& columns, int row, int col, int colour) {
    // Negative rows must be turned away before the cast below, which would make them huge. At the
    // board's edges the shape offsets do reach such places.
    if (!isColumn(col) || row < 0) return false;
    const std::vector<Cell>& c = column(columns, col);
    return row < static_cast<int>(c.size()) && c[static_cast<std::size_t>(row)].colour == colour;
}

bool isRemovableCell(const Columns& columns, int row, int col, int colour) {
    // The cell itself is not looked at, so the caller must pass that cell's own colour.
    return std::any_of(std::begin(kShapes), std::end(kShapes), [&](const Pair& p) {
        return isSameCell(columns, row + p.a.dr, col + p.a.dc, colour) &&
               isSameCell(columns, row + p.b.dr, col + p.b.dc, colour);
    });
}

int removeCell(Columns& columns, int row, int col, int colour) {
    if (!isColumn(col) || row < 0) return 0;
    int marked = 0;
    // The recursion only sets marks, so the column and its cells stay where they are.
    std::vector<Cell>& c = column(columns, col);
    for (int i = row; i < static_cast<int>(c.size()); ++i) {
        Cell& cell = c[static_cast<std::size_t>(i)];
        if (cell.marked || cell.colour != colour) break;
        // Marked before the recursion, so a neighbour's walk coming back here stops at once and
        // each cell counts once. With column 0 holding one 2 and column 1 two of them, a start at
        // (0, 0) marks it, steps right, marks (0, 1) and (1, 1), and returns 3.
        cell.marked = true;
        marked += 1 + removeCell(columns, i, col - 1, colour) +
                  removeCell(columns, i, col + 1, colour) + removeCell(columns, i - 1, col, colour);
    }
    return marked;
}

std::vector<Group> markGroups(Columns& columns) {
    std::vector<Group> groups;
    for (int col = 0; col < kColumns; ++col) {
        const std::vector<Cell>& c = column(columns, col);
        if (c.empty()) continue;
        const int top = static_cast<int>(c.size()) - 1;
        const Cell t = c.back();
        // A top already marked belongs to a group found from an earlier column; skipping it keeps
        // that group from being listed and scored twice.
        if (t.marked || !isRemovableCell(columns, top, col, t.colour)) continue;
        groups.push_back({top, col, t.colour, removeCell(columns, top, col, t.colour)});
    }
    return groups;
}

std::array<int, kColumns> tallestFirst(const Heights& heights) {
    std::array<int, kColumns> order{0, 1, 2, 3, 4, 5};
    // Columns of equal height can change places here: heights 2 2 5 0 0 0 give the order 2 1 0 3 4
    // 5, column 1 ahead of column 0. A stable sort would give 2 0 1 3 4 5 and could make another
    // column topple first.
    for (std::size_t p = 0; p < order.size(); ++p)
        for (std::size_t q = p + 1; q < order.size(); ++q)
            if (heights[static_cast<std::size_t>(order[p])] <
                heights[static_cast<std::size_t>(order[q])])
                std::swap(order[p], order[q]);
    return order;
}

std::optional<Topple> nextTopple(const Heights& heights) {
    // How far column j stands above its neighbour n when that is at least two cells, else 0.
    const auto dropTo = [&](int j, int n) {
        if (!isColumn(n)) return 0;
        const int c = heights[static_cast<std::size_t>(j)],
                  h = heights[static_cast<std::size_t>(n)];
        // Heights 4 and 3 give 0, 4 and 2 give 2. Asking for two is what lets toppling end, since
        // a move across a difference of one would only swap the two heights.
        return h < c - 1 ? c - h : 0;
    };
    for (int j : tallestFirst(heights)) {
        const int left = dropTo(j, j - 1), right = dropTo(j, j + 1);
        // left is positive here, so that neighbour exists. Heights 1 4 2 2 2 2 give column 1 a
        // left of 3 and a right of 2, hence Topple{1, 0, 3}.
        if (left > right) return Topple{j, j - 1, left};
        if (right > 0) return Topple{j, j + 1, right};
    }
    return std::nullopt;
}

float dropSeconds(const Heights& heights) {
    return static_cast<float>(rowsToFall(*std::min_element(heights.begin(), heights.end())) + 1) *
           kSecondsPerRow;
}

bool isGameOver(const Heights& heights) {
    return std::any_of(heights.begin(), heights.end(), [](int h) { return h > kRestRows - 1; });
}

} // namespace drop

namespace drop {

namespace {

void onDrop(State& state, Effects& effects) {
    const Heights before = heightsOf(state.columns);
    int longest = 0;
    for (int col = 0; col < kColumns; ++col) {
        const int row = before[static_cast<std::size_t>(col)];
        const int rows = rowsToFall(row);
        longest = std::max(longest, rows);
        // The column grows now, before its colour arrives, so the row handed to Land below exists
        // when that move comes due.
        column(state.columns, col).push_back({});
        const int colour = state.line[static_cast<std::size_t>(col)];
        effects.landings.push_back({row, col, rows, colour});
        state.timeline.after(static_cast<float>(rows) * kSecondsPerRow, Land{row, col, colour});
    }
    // Due together with the longest fall's Land, and after it.
    state.timeline.after(static_cast<float>(longest) * kSecondsPerRow, NewLine{});
    // One row later than NewLine, so the pass finds the colours landed: with an empty column the
    // longest fall is 11 rows, giving 0.18 s against 0.165 s.
    state.timeline.after(dropSeconds(before), Settle{});
    state.phase = Phase::Settling;
}

// Takes the marked cells off, each column from the top down, and lets the cells above fall.
void removeMarked(State& state, Effects& effects) {
    int longest = 0;
    for (int col = 0; col < kColumns; ++col) {
        std::vector<Cell>& cells = column(state.columns, col);
        // Where each cell left stood before.
        std::vector<int> rows;
        for (int row = static_cast<int>(cells.size()) - 1; row >= 0; --row) {
            const Cell cell = cells[static_cast<std::size_t>(row)];
            if (!cell.marked) continue;
            effects.removals.push_back({row, col, cell.colour});
        }
        // Collected before the erase: the index in rows is a cell's new row, the value its old
        // one. With rows 1 and 2 of five marked, rows holds 0 3 4, so the cells now at rows 1 and
        // 2 have each fallen two.
        for (int row = 0; row < static_cast<int>(cells.size()); ++row)
            if (!cells[static_cast<std::size_t>(row)].marked) rows.push_back(row);
        std::erase_if(cells, [](const Cell& cell) { return cell.marked; });
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const int fallen = rows[static_cast<std::size_t>(row)] - row;
            if (fallen == 0) continue;
            effects.falls.push_back({row, col, fallen});
            longest = std::max(longest, fallen);
        }
    }
    // Queued even when nothing falls, as the removal may have bared a new match or opened a
    // topple: a longest fall of 0 waits 0.515 s, one of 2 waits 0.545 s.
    state.timeline.after(gravitySeconds(longest) + kFlashSeconds, Settle{});
}

void onSettle(State& state, Effects& effects) {
    effects.passed = true;
    effects.groups = markGroups(state.columns);
    for (const Group& g : effects.groups)
        state.score += g.points();
    if (!effects.groups.empty()) {
        removeMarked(state, effects);
        return;
    }
    // Toppling comes before the test for the end, so a column of ten beside one of eight does not
    // end the game at once.
    effects.topple = nextTopple(heightsOf(state.columns));
    if (effects.topple) {
        applyTopple(state.columns, *effects.topple);
        state.timeline.after(effects.topple->seconds(), Settle{});
    } else if (isGameOver(heightsOf(state.columns))) {
        state.phase = Phase::Over;
        effects.over = true;
    } else {
        state.phase = Phase::Playing;
    }
}

} // namespace

Step apply(State state, const Move& move, const Random& random) {
    Effects effects;
    // The shifts and Drop count only while playing; otherwise the state comes back unchanged with
    // no effects. The timed moves are not checked against the phase.
    const bool playing = state.phase == Phase::Playing;
    if (std::holds_alternative<Start>(move) || std::holds_alternative<NewLine>(move)) {
        state.line = random ? randomLine(random) : randomLine(drawFrom(state.rng));
        effects.lineShown = true;
    } else if (std::holds_alternative<ShiftLeft>(move)) {
        if (!playing) return {std::move(state), effects};
        state.line = rotateLeft(state.line);
        effects.lineShown = true;
    } else if (std::holds_alternative<ShiftRight>(move)) {
        if (!playing) return {std::move(state), effects};
        state.line = rotateRight(state.line);
        effects.lineShown = true;
    } else if (std::holds_alternative<Drop>(move)) {
        if (playing) onDrop(state, effects);
    } else if (const auto* land = std::get_if<Land>(&move)) {
        // Indexed without a check: the Drop added this cell, and no pass takes it off first, since
        // the Settle is due after the Lands.
        column(state.columns, land->col)[static_cast<std::size_t>(land->row)].colour = land->colour;
        effects.landed = *land;
    } else if (std::holds_alternative<Settle>(move)) {
        onSettle(state, effects);
    } else if (std::holds_alternative<Pause>(move)) {
        // Pausing a chain leaves its queued moves on the timeline, and Resume tells from them
        // which phase to return to.
        if (playing || state.phase == Phase::Settling) state.phase = Phase::Paused;
    } else if (std::holds_alternative<Resume>(move)) {
        // A chain paused on its way (a resumed saved game) goes on.
        if (state.phase == Phase::Paused)
            state.phase = state.timeline.empty() ? Phase::Playing : Phase::Settling;
    }
    return {std::move(state), std::move(effects)};
}

} // namespace drop
