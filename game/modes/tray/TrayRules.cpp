/*
 * Computes how a game with a tray of three goes on: apply takes a state by value, changes that
 * copy for one move and returns it with the effects to show. Nothing is remembered between calls
 * and nothing here waits. A delayed step goes on the state's timeline and comes back later as a
 * move of its own, so a placement leads through its clearings to the end test, and from there
 * either back to play or to the finish. Shadows share the board array with placed colours and are
 * told apart by value alone, which is why hovering and dropping both go through castShadow.
 */
#include "modes/tray/TrayRules.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace tray {

Point boardPointUnder(Point piecePos, Point boardOrigin, float boardScale, Point pieceCellPos,
                      Point half) {
    // Only the distance from the board's origin is in outside units, so only that is divided by
    // the scale. With the piece at x 130, the origin at 30, scale 0.5, the cell at 60 and half 30,
    // the point is 100 / 0.5 + 60 + 30 = 290.
    return {(piecePos.x - boardOrigin.x) / boardScale + pieceCellPos.x + half.x,
            (piecePos.y - boardOrigin.y) / boardScale + pieceCellPos.y + half.y};
}

float holdAbove(float reach, float scale) {
    // A reach of 351 still leaves the finger at 1, so the full 350 holds; at 350 the finger would
    // be at 0, and the distance shrinks with the scale.
    return reach - kHoldAbove >= kLowestFinger ? kHoldAbove : kHoldAbove * scale;
}

void clearShadow(std::span<int> board) {
    for (int& v : board)
        if (v > 9) v = 0;
}

bool castShadow(std::span<int> board, std::span<const ShadowCell> cells) {
    // The old shadow must go first: its cells are above 0 and would block the piece's own new
    // shadow.
    clearShadow(board);
    for (const ShadowCell& cell : cells) {
        // Shadow cells written earlier in this loop count as occupied too, so two piece cells on
        // one board cell also fail. The second clearShadow takes back the part already cast.
        if (!cell.boardCell || board[static_cast<std::size_t>(*cell.boardCell)] > 0) {
            clearShadow(board);
            return false;
        }
        board[static_cast<std::size_t>(*cell.boardCell)] = cell.colour + kShadowOffset;
    }
    return true;
}

// The hidden span needs an entry for each slot centre, since both are read with the same index.
std::optional<int> slotForTouch(Point p, std::span<const Point> slotCentres,
                                std::span<const bool> hidden, float radius) {
    for (std::size_t i = 0; i < slotCentres.size(); ++i) {
        if (hidden[i]) continue;
        if (std::hypot(p.x - slotCentres[i].x, p.y - slotCentres[i].y) < radius)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

bool isSetUsedUp(std::span<const int> available) {
    for (int a : available)
        if (a != 0) return false;
    return true;
}

Point centredPosition(Point target, std::span<const int> values, std::span<const Point> origins,
                      float halfW, float halfH, float scale) {
    float sx = 0, sy = 0;
    int n = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < 1) continue;
        sx += origins[i].x + halfW;
        sy += origins[i].y + halfH;
        ++n;
    }
    if (n == 0) return target;
    const float count = static_cast<float>(n);
    // The sums are in unscaled piece units. Occupied cells centred at x 5 and 15 have mean 10; at
    // scale 0.5 and target 100 the piece goes to 95.
    return {target.x - sx / count * scale, target.y - sy / count * scale};
}

int anchorColumn(const BoxGrid& grid) {
    int col = 0;
    // The bound is tested first, because column 5 of the top row would be index 25, past the end
    // of the grid.
    while (col < kBoxSide && grid[static_cast<std::size_t>(boxIndex(kBoxSide - 1, col))] < 1)
        ++col;
    return col;
}

State emptyState(const Rules& rules) {
    State state;
    state.board.assign(static_cast<std::size_t>(rules.rows * rules.cols), 0);
    return state;
}

namespace {

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

void onPick(State& state, Effects& effects, const Pick& move) {
    // The slot's flag stays 1 while its piece is held; only a placement sets it to 0, so a piece
    // let go elsewhere can be picked again at once.
    if (isLocked(state.phase) || !move.slot || state.available[at(*move.slot)] == 0) return;
    effects.taken = true;
    state.dragSlot = move.slot;
    state.dragged = state.tray[at(*move.slot)];
}

void onDrop(State& state, Effects& effects, const Drop& move, const Rules& rules,
            const Random& random) {
    if (!state.dragSlot) return;
    // The hold ends before the fit is known, so both outcomes leave no piece in hand.
    const int slot = *std::exchange(state.dragSlot, std::nullopt);
    effects.dropped = slot;
    if (castShadow(state.board, move.cells)) {
        state.phase = Phase::Settling;
        for (const ShadowCell& cell : move.cells) {
            // castShadow has just written colour + 10 here. The plain colour replaces it before
            // clearingPlan reads the board, and keeps the next clearShadow from wiping the placed
            // piece.
            state.board[at(*cell.boardCell)] = cell.colour;
            effects.placed.push_back(*cell.boardCell);
        }
        effects.clearings = rules.clearingPlan(state.board);
        for (const Clearing& c : effects.clearings)
            state.timeline.after(c.delay, ClearCell{c.row, c.col});
        state.timeline.after(effects.clearings.empty() ? kTestAfterPlacing : kTestAfterClearing,
                             Check{});
        state.available[at(slot)] = 0;
        // The successor is drawn now but its flag is 0, so it can't be picked and the end test
        // ignores it until the whole set is used up.
        state.tray[at(slot)] = rules.randomPiece(random);
        effects.refilled.push_back(slot);
    }
    // Placed pieces wait off the screen, but so does a set still sliding in: the flags tell a
    // used-up set.
    if (isSetUsedUp(state.available)) {
        // This happens within the third drop, before its Check comes due, so that end test judges
        // the new set. After a drop that did not fit, the slot's own flag is still 1 and the set
        // stays.
        state.available.fill(1);
        effects.slideIn = true;
    }
}

void onPutBack(State& state, Effects& effects) {
    if (!state.dragSlot) return;
    effects.dropped = *std::exchange(state.dragSlot, std::nullopt);
    clearShadow(state.board);
}

void onCheck(State& state, Effects& effects, const Rules& rules) {
    // The pieces in play: a placed slot's successor waits for the next set.
    for (std::size_t i = 0; i < state.tray.size(); ++i)
        if (state.available[i] != 0 && rules.fits(state.board, state.tray[i].grid)) {
            state.phase = Phase::Playing;
            return;
        }
    state.phase = Phase::Over;
    effects.over = true;
    state.timeline.after(kResultDelay, Finish{});
}

} // namespace

// The generator is part of the copied state, so draws advance the returned state and leave the
// caller's own untouched. The same state and move therefore draw the same pieces unless a Random
// is given.
Step apply(State state, const Move& move, const Rules& rules, const Random& given) {
    Effects effects;
    // A lambda holding one reference: kept inside the function object, no allocation.
    const Random own = given ? Random{} : drawFrom(state.rng);
    const Random& random = given ? given : own;
    // Paused, the player moves nothing: a piece held when the pause came was put back before it.
    const bool playerMove =
        std::holds_alternative<Pick>(move) || std::holds_alternative<Hover>(move) ||
        std::holds_alternative<Drop>(move) || std::holds_alternative<PutBack>(move);
    if (playerMove && state.phase == Phase::Paused) return {std::move(state), std::move(effects)};
    if (std::holds_alternative<Start>(move)) {
        for (int slot = 0; slot < kTraySlots; ++slot) {
            state.tray[at(slot)] = rules.randomPiece(random);
            effects.refilled.push_back(slot);
        }
        state.available.fill(1);
        effects.slideIn = true;
    } else if (const auto* pick = std::get_if<Pick>(&move)) {
        onPick(state, effects, *pick);
    } else if (const auto* hover = std::get_if<Hover>(&move)) {
        if (state.dragSlot) castShadow(state.board, hover->cells);
    } else if (const auto* drop = std::get_if<Drop>(&move)) {
        onDrop(state, effects, *drop, rules, random);
    } else if (std::holds_alternative<PutBack>(move)) {
        onPutBack(state, effects);
    } else if (const auto* clear = std::get_if<ClearCell>(&move)) {
        // A cell on two full lines has two of these moves: the second finds it already 0 but still
        // scores, 20 points for the cell in all.
        state.board[at(clear->row * rules.cols + clear->col)] = 0;
        state.score += kPointsPerCell;
    } else if (std::holds_alternative<Check>(move)) {
        onCheck(state, effects, rules);
    } else if (std::holds_alternative<Finish>(move)) {
        effects.finished = true;
    } else if (std::holds_alternative<Pause>(move)) {
        // Only Playing can be paused, so Resume can go back to Playing without remembering a
        // phase. A Pause while settling changes nothing.
        if (state.phase == Phase::Playing) state.phase = Phase::Paused;
    } else if (std::holds_alternative<Resume>(move)) {
        if (state.phase == Phase::Paused) state.phase = Phase::Playing;
    }
    return {std::move(state), std::move(effects)};
}

bool liesOnField(const Rules& rules, const BoxGrid& piece, Cell cell) {
    // The cursor's own cell is tested before cellsAt, so the mode's mapping is not asked about an
    // anchor outside the field.
    if (cell.row < 0 || cell.row >= rules.rows || cell.col < 0 || cell.col >= rules.cols ||
        rules.isMarked(cell.row, cell.col))
        return false;
    const std::vector<std::optional<int>> cells = rules.cellsAt(piece, cell);
    return std::all_of(cells.begin(), cells.end(),
                       [](const std::optional<int>& c) { return c.has_value(); });
}

Cell moveCursor(const Rules& rules, const BoxGrid& piece, Cell from, Arrow arrow) {
    for (const Cell& to : rules.cursorSteps(from, arrow))
        if (liesOnField(rules, piece, to)) return to;
    return from;
}

Cell startCursor(const Rules& rules, const BoxGrid& piece, Cell preferred) {
    std::optional<Cell> best;
    int bestDistance = 0;
    for (int row = 0; row < rules.rows; ++row)
        for (int col = 0; col < rules.cols; ++col) {
            const int distance = std::abs(row - preferred.row) + std::abs(col - preferred.col);
            // The strict comparison keeps the first of equally near cells in scan order: around
            // (5, 4), cell (4, 4) wins over (5, 3). It also spares the costlier field test for
            // cells that are no nearer.
            if ((!best || distance < bestDistance) && liesOnField(rules, piece, {row, col})) {
                best = Cell{row, col};
                bestDistance = distance;
            }
        }
    return best.value_or(preferred);
}

std::optional<int> cycleSlot(std::span<const int> available, std::optional<int> held, int step) {
    const int n = static_cast<int>(available.size());
    // With none held, start just outside the slots so the first step lands on the end slot.
    const int from = held ? *held : (step > 0 ? -1 : n);
    for (int i = 1; i <= n; ++i) {
        // The added n brings a negative remainder back into range: from slot 0 with step -1 and
        // three slots, -1 becomes 2. With none held, step -1 starts from 3 and also lands on 2.
        const int slot = ((from + step * i) % n + n) % n;
        // Back at the held slot the round is complete, and the held piece is not offered as its
        // own successor.
        if (slot == held) break;
        if (available[static_cast<std::size_t>(slot)] != 0) return slot;
    }
    return std::nullopt;
}

} // namespace tray
