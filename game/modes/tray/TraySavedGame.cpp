/*
 * Writes a tray game as JSON and reads it back, accepting only a state that the rules could go on
 * playing from. Reading starts from an empty state and fills it part by part through one Reader,
 * which keeps the first problem and lets later reads run on with harmless values; the state is
 * handed out only when no problem was found. The order of the parts matters: the phase is read
 * before the timeline, because the pending moves must agree with it, and the clock and order
 * counter before the moves they bound. Board size, marked cells and valid pieces come from the
 * mode's rules, so a game must be read with the rules it was written with.
 */
#include "modes/tray/TraySavedGame.h"

#include "app/RngJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tray {

namespace {

using nlohmann::json;

// The furthest ahead of the clock a pending move can be due: the longest wait the rules give.
constexpr double kLongestWait = std::max({kTestAfterClearing, kTestAfterPlacing, kResultDelay});
// The clock of a game played for more than 30 years on end is a damaged one.
constexpr double kLongestClock = 1e9;
// The highest placed colour.
constexpr int kColours = 7;

// Indexed by the phase's numeric value when writing and turned back into a phase by position when
// reading, so the order must follow the enum. "over" has to stay last, because fromJson leaves out
// the last name.
constexpr const char* kPhaseNames[] = {"playing", "settling", "paused", "over"};

const char* phaseName(Phase phase) {
    return kPhaseNames[static_cast<std::size_t>(phase)];
}

// Also serves readTray as the pattern of a blank piece, so both uses must keep the same fields.
json pieceJson(const Piece& piece) {
    return {{"shapeType", piece.shapeType}, {"grid", piece.grid}};
}

// The due time is written as it stands on the game's clock, not as time left. With the clock at
// 12.0 and a due time of 12.4, the move still has 0.4 s to wait after loading.
json timedJson(const Timed<Move>& timed) {
    json out = {{"due", timed.due}, {"order", timed.order}};
    if (const auto* clear = std::get_if<ClearCell>(&timed.move)) {
        out["move"] = "clearCell";
        out["row"] = clear->row;
        out["col"] = clear->col;
    } else if (std::holds_alternative<Check>(timed.move)) {
        out["move"] = "check";
    } else {
        // Stands for whatever is neither a clearing nor the end test, relying on the rules to put
        // only Finish on the timeline besides those two. readTimeline does not accept this name.
        out["move"] = "finish";
    }
    return out;
}

// Reads a saved game, keeping the first problem found; every read after one gives a harmless
// value, so the parse runs straight through and fromJson looks at `problem` once.
class Reader {
public:
    std::string problem;

    // Always returns false, so a bool check can return it directly; the number readers discard it
    // with a comma and return their lower bound.
    bool fail(const std::string& what) {
        if (problem.empty()) problem = what;
        return false;
    }
    const json& field(const json& object, const char* name, const std::string& where) {
        // A null value that outlives the call, so a reference can be returned for a missing field.
        // Looking up a field in it fails again without a crash, and the first problem is kept.
        static const json none;
        if (!object.is_object()) {
            fail(where + " is not an object");
            return none;
        }
        const auto it = object.find(name);
        if (it == object.end()) {
            fail(where + " has no \"" + name + "\"");
            return none;
        }
        return *it;
    }
    // An integer in lo..hi.
    long long integer(const json& value, long long lo, long long hi, const std::string& what) {
        if (!value.is_number_integer()) return fail(what + " is not an integer"), lo;
        // An unsigned value above the signed maximum would turn negative in the conversion. Held
        // at the maximum instead, it stays large, so a score of 2^63 is refused as too high.
        const long long n =
            value.is_number_unsigned() &&
                    value.get<std::uint64_t>() >
                        static_cast<std::uint64_t>(std::numeric_limits<long long>::max())
                ? std::numeric_limits<long long>::max()
                : value.get<long long>();
        if (n < lo || n > hi)
            return fail(what + " is " + std::to_string(n) + ", out of " + std::to_string(lo) +
                        ".." + std::to_string(hi)),
                   lo;
        return n;
    }
    double number(const json& value, double lo, double hi, const std::string& what) {
        if (!value.is_number()) return fail(what + " is not a number"), lo;
        const double x = value.get<double>();
        // Both bounds are allowed values. The finite test is needed for NaN, which would pass both
        // comparisons.
        if (!std::isfinite(x) || x < lo || x > hi)
            return fail(what + " is " + value.dump() + ", out of range"), lo;
        return x;
    }
    // An array of n elements.
    bool array(const json& value, std::size_t n, const std::string& what) {
        // Callers index the value only after true: the length is then exactly n, so the loops over
        // rows, columns and slots stay inside it.
        if (!value.is_array()) return fail(what + " is not a list");
        if (value.size() != n)
            return fail(what + " has " + std::to_string(value.size()) + " entries, not " +
                        std::to_string(n));
        return true;
    }
    Piece piece(const json& value, const Rules& rules, const std::string& what) {
        Piece piece;
        piece.shapeType =
            static_cast<int>(integer(field(value, "shapeType", what), 0,
                                     std::numeric_limits<int>::max(), what + " shapeType"));
        const json& grid = field(value, "grid", what);
        if (array(grid, kBoxCells, what + " grid"))
            for (std::size_t i = 0; i < grid.size(); ++i)
                piece.grid[i] = static_cast<int>(integer(grid[i], 0, kColours, what + " grid"));
        // Skipped after any earlier problem, even one outside this piece, because the grid may
        // then be only partly filled and the mode's test would judge a piece that was never saved.
        if (problem.empty() && !rules.isPiece(piece))
            fail(what + " is no piece of this mode (shape " + std::to_string(piece.shapeType) +
                 ")");
        return piece;
    }
};

void readBoard(Reader& in, const json& saved, const Rules& rules, State& state) {
    const json& rows = in.field(saved, "board", "the saved game");
    // A wrong row count ends the read here, before rows are indexed by the mode's size; the same
    // holds for each row's length below.
    if (!in.array(rows, static_cast<std::size_t>(rules.rows), "the board")) return;
    for (int r = 0; r < rules.rows; ++r) {
        const std::string where = "board row " + std::to_string(r);
        const json& row = rows[static_cast<std::size_t>(r)];
        if (!in.array(row, static_cast<std::size_t>(rules.cols), where)) return;
        for (int c = 0; c < rules.cols; ++c) {
            const json& v = row[static_cast<std::size_t>(c)];
            const std::string cell = "cell (" + std::to_string(r) + ", " + std::to_string(c) + ")";
            if (rules.isMarked(r, c)) {
                // A marked cell must be saved as exactly -1, but the value is not stored: the
                // state keeps the 0 from emptyState there.
                in.integer(v, -1, -1, "marked " + cell);
                continue;
            }
            // Only 0 to 7 is accepted, so a shadow value such as 13 can't enter the board and
            // later be wiped as if a piece were being held.
            state.board[static_cast<std::size_t>(r * rules.cols + c)] =
                static_cast<int>(in.integer(v, 0, kColours, cell));
        }
    }
}

void readTray(Reader& in, const json& saved, const Rules& rules, State& state) {
    const json& slots = in.field(saved, "tray", "the saved game");
    if (!in.array(slots, kTraySlots, "the tray")) return;
    for (std::size_t i = 0; i < kTraySlots; ++i) {
        const std::string where = "tray slot " + std::to_string(i);
        state.tray[i] = in.piece(slots[i], rules, where);
        state.available[i] = static_cast<int>(
            in.integer(in.field(slots[i], "available", where), 0, 1, where + " available"));
    }
    // Checked only after sound reads, since a failed read of a flag also gives 0. A used-up set
    // would leave the end test no piece to try and end the game at once.
    if (in.problem.empty() && isSetUsedUp(state.available))
        in.fail("no tray slot is available (a used-up set is replaced at once)");
    const json& dragged = in.field(saved, "dragged", "the saved game");
    const Piece none;
    // Before the first pick the dragged piece is still blank, and a blank one is taken as it is
    // instead of being tested as a piece of the mode.
    if (dragged != pieceJson(none)) state.dragged = in.piece(dragged, rules, "the piece held last");
}

void readRng(Reader& in, const json& saved, State& state) {
    const json& rng = in.field(saved, "rng", "the saved game");
    // Leaves the generator of the empty state in place; after a problem the state is thrown away
    // anyway.
    if (!in.problem.empty()) return;
    std::string problem;
    if (const std::optional<Rng> read = rngFromJson(rng, problem))
        state.rng = *read;
    else
        in.fail(problem);
}

void readTimeline(Reader& in, const json& saved, const Rules& rules, State& state) {
    Timeline<Move>& timeline = state.timeline;
    // Read before the pending moves, whose due times are limited by it: at clock 20 a move may be
    // due up to about 21.5, the longest wait plus a small margin.
    timeline.now =
        in.number(in.field(saved, "clock", "the saved game"), 0, kLongestClock, "the clock");
    timeline.nextOrder =
        static_cast<std::uint64_t>(in.integer(in.field(saved, "nextOrder", "the saved game"), 0,
                                              std::numeric_limits<long long>::max(), "nextOrder"));
    const json& pending = in.field(saved, "pending", "the saved game");
    if (!pending.is_array()) return void(in.fail("pending is not a list"));
    int checks = 0;
    // Stops at the first bad entry, so each move is compared only with moves that passed.
    for (std::size_t i = 0; i < pending.size() && in.problem.empty(); ++i) {
        const json& p = pending[i];
        const std::string where = "pending move " + std::to_string(i);
        Timed<Move> timed;
        // Moves due in the frame being made may lie up to a frame behind the clock.
        timed.due = in.number(in.field(p, "due", where), 0, timeline.now + kLongestWait + 1e-3,
                              where + " due");
        // An order number must be below the counter, so moves scheduled after loading get higher
        // ones. With nextOrder 0 the upper bound is -1 and no pending move is possible.
        timed.order = static_cast<std::uint64_t>(
            in.integer(in.field(p, "order", where), 0,
                       static_cast<long long>(timeline.nextOrder) - 1, where + " order"));
        const json& move = in.field(p, "move", where);
        if (move == "clearCell") {
            const int row = static_cast<int>(
                in.integer(in.field(p, "row", where), 0, rules.rows - 1, where + " row"));
            const int col = static_cast<int>(
                in.integer(in.field(p, "col", where), 0, rules.cols - 1, where + " col"));
            if (in.problem.empty() && rules.isMarked(row, col))
                in.fail(where + " clears a marked cell");
            // A clearing after the end test would change the board once the test had already
            // judged whether a piece fits.
            if (checks > 0) in.fail(where + " comes after the end test");
            timed.move = ClearCell{row, col};
        } else if (move == "check") {
            ++checks;
            timed.move = Check{};
        } else {
            in.fail(where + " is " + move.dump() + ", not a clearing or the end test");
        }
        // Earlier due time first, then lower order number: two moves due at 3.0 with orders 4 and
        // 5 must stand in that order. Equal in both counts as out of order, which also rules out
        // duplicates.
        const auto earlier = [](const Timed<Move>& a, const Timed<Move>& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        };
        // Comparing with the last entry is enough, because each one before it passed the same
        // test.
        if (!timeline.pending.empty() && !earlier(timeline.pending.back(), timed))
            in.fail(where + " is out of order");
        timeline.pending.push_back(timed);
    }
    if (!in.problem.empty()) return;
    // A settling game needs exactly one end test, as that is what leads it out of Settling; with
    // none it would stay locked. Two tests in a playing game slip past this comparison but are
    // caught by the next one, which allows no pending moves outside Settling.
    if ((state.phase == Phase::Settling) != (checks == 1))
        in.fail(std::string("a ") + phaseName(state.phase) + " game with " +
                std::to_string(checks) + " end tests pending");
    else if (state.phase != Phase::Settling && !timeline.pending.empty())
        in.fail(std::string("a ") + phaseName(state.phase) + " game with moves pending");
}

} // namespace

// The slot of a held piece is not written, so a game saved in mid-drag loads with nothing in hand
// and that piece still available in the tray.
json toJson(const State& state, const Rules& rules) {
    json rows = json::array();
    for (int r = 0; r < rules.rows; ++r) {
        json row = json::array();
        for (int c = 0; c < rules.cols; ++c) {
            const int v = state.board[static_cast<std::size_t>(r * rules.cols + c)];
            // A shadow is the held piece's, which goes back to its slot.
            row.push_back(rules.isMarked(r, c) ? -1 : v > kColours ? 0 : v);
        }
        rows.push_back(std::move(row));
    }
    json slots = json::array();
    for (std::size_t i = 0; i < kTraySlots; ++i) {
        json slot = pieceJson(state.tray[i]);
        slot["available"] = state.available[i];
        slots.push_back(std::move(slot));
    }
    json pending = json::array();
    for (const Timed<Move>& timed : state.timeline.pending)
        pending.push_back(timedJson(timed));
    return {{"board", std::move(rows)},
            {"tray", std::move(slots)},
            {"dragged", pieceJson(state.dragged)},
            {"score", state.score},
            {"phase", phaseName(state.phase)},
            {"rng", rngJson(state.rng)},
            {"clock", state.timeline.now},
            {"nextOrder", state.timeline.nextOrder},
            {"pending", std::move(pending)}};
}

// On failure problem receives the first thing found wrong; on success it is left as it was.
std::optional<State> fromJson(const json& saved, const Rules& rules, std::string& problem) {
    Reader in;
    // Gives the board its full size up front, so the reads and clearingPlan can index it even when
    // the saved board was refused.
    State state = emptyState(rules);
    if (!saved.is_object()) in.fail("the saved game is not an object");
    readBoard(in, saved, rules, state);
    readTray(in, saved, rules, state);
    state.score = static_cast<int>(in.integer(in.field(saved, "score", "the saved game"), 0,
                                              std::numeric_limits<int>::max(), "the score"));
    if (in.problem.empty() && state.score % kPointsPerCell != 0)
        in.fail("the score " + std::to_string(state.score) + " is not a multiple of " +
                std::to_string(kPointsPerCell));
    const json& phase = in.field(saved, "phase", "the saved game");
    // The search leaves out the last name, "over", and a result at that position means not found.
    // A finished game is therefore refused just like an unknown phase.
    const auto* named = std::find(std::begin(kPhaseNames), std::end(kPhaseNames) - 1, phase);
    if (named == std::end(kPhaseNames) - 1)
        in.fail("the phase is " + phase.dump() + ", not playing, settling or paused");
    else
        state.phase = static_cast<Phase>(named - std::begin(kPhaseNames));
    // Full lines are normal only while settling, when their clearings are still pending. In
    // another phase nothing would clear them until a later placement, so such a board is refused.
    if (in.problem.empty() && state.phase != Phase::Settling &&
        !rules.clearingPlan(state.board).empty())
        in.fail("a full line is not clearing");
    readRng(in, saved, state);
    // Comes after the phase, since the count of pending end tests is checked against it.
    readTimeline(in, saved, rules, state);
    if (!in.problem.empty()) {
        problem = in.problem;
        return std::nullopt;
    }
    return state;
}

} // namespace tray
