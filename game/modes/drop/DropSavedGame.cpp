/*
 * Turns a game's State into JSON and back, refusing JSON whose parts are malformed or contradict
 * each other. Reading goes through one Reader, which keeps the first problem in the caller's
 * string; once that is set, later reads give fallback values and fromJson ends with nullopt. The
 * columns must be read before the pending moves, since each Land is checked against the cell it
 * fills. checkTogether comes last, as it compares the board, the phase and the timeline.
 */
#include "modes/drop/DropSavedGame.h"

#include "app/RngJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace drop {

namespace {

using nlohmann::json;

// Used for writing and for reading. Over is left out, so a finished game is written under a name
// that fromJson refuses.
constexpr std::array<std::pair<Phase, const char*>, 3> kPhases{{
    {Phase::Playing, "playing"},
    {Phase::Settling, "settling"},
    {Phase::Paused, "paused"},
}};

const char* phaseName(Phase phase) {
    for (const auto& [p, name] : kPhases)
        if (p == phase) return name;
    return "over";
}

// Whatever is neither a Land nor a NewLine is written as a settle, which holds because the rules
// queue only those three kinds. Another timed move would need its own name here and in
// readPending.
json moveJson(const Timed<Move>& timed) {
    json out{{"due", timed.due}, {"order", timed.order}};
    if (const auto* land = std::get_if<Land>(&timed.move)) {
        out["move"] = "land";
        out["row"] = land->row;
        out["col"] = land->col;
        out["colour"] = land->colour;
    } else {
        out["move"] = std::holds_alternative<NewLine>(timed.move) ? "newLine" : "settle";
    }
    return out;
}

// Reads fields of one object, keeping the first problem met; every read after it gives a
// harmless value, so a caller checks `ok()` once at a point where it matters.
class Reader {
public:
    // Keeps a reference, so the string must outlive the Reader. It must also start empty, since
    // ok() tests for just that.
    explicit Reader(std::string& problem) : m_problem(problem) {}

    bool ok() const { return m_problem.empty(); }
    // The return value lets a caller report and leave in one statement; in "return fail(...), lo"
    // the comma drops the false and gives the fallback instead.
    bool fail(const std::string& what) {
        if (ok()) m_problem = what;
        return false;
    }
    // An integer field in lo..hi.
    long long integer(const json& object, const char* key, long long lo, long long hi,
                      const std::string& where) {
        const json* v = field(object, key, where);
        if (!v) return lo;
        return integer(*v, lo, hi, where + key);
    }
    long long integer(const json& v, long long lo, long long hi, const std::string& what) {
        if (!ok()) return lo;
        if (!v.is_number_integer()) return fail(what + " is not a whole number"), lo;
        constexpr auto kMost =
            static_cast<unsigned long long>(std::numeric_limits<long long>::max());
        // Tested before the conversion, which would turn 9223372036854775808 into a negative
        // number.
        if (v.is_number_unsigned() && v.get<unsigned long long>() > kMost)
            return fail(what + " is out of range"), lo;
        const long long value = v.get<long long>();
        // The fallback lo lies in the range, so a caller may read on before checking ok(). When hi
        // is below lo, each value fails and lo must not be used.
        if (value < lo || value > hi) return fail(what + " is out of range"), lo;
        return value;
    }
    // A finite number field.
    double number(const json& object, const char* key, const std::string& where) {
        const json* v = field(object, key, where);
        if (!v) return 0;
        if (!v->is_number() || !std::isfinite(v->get<double>()))
            return fail(where + key + " is not a number"), 0;
        return v->get<double>();
    }
    // An array field of exactly n elements (any when n < 0).
    const json* array(const json& object, const char* key, long long n, const std::string& where) {
        const json* v = field(object, key, where);
        if (!v) return nullptr;
        if (!v->is_array()) return fail(where + key + " is not a list"), nullptr;
        if (n >= 0 && static_cast<long long>(v->size()) != n)
            return fail(where + key + " does not hold " + std::to_string(n)), nullptr;
        return v;
    }
    // The pointer leads into object, so it is good only while that JSON lives unchanged. Null
    // means that a problem is recorded, from this read or an earlier one.
    const json* field(const json& object, const char* key, const std::string& where) {
        if (!ok()) return nullptr;
        if (!object.is_object()) return fail(where + " is not an object"), nullptr;
        const auto it = object.find(key);
        if (it == object.end()) return fail(where + key + " is missing"), nullptr;
        return &*it;
    }

private:
    std::string& m_problem;
};

void readColumns(Reader& r, const json& in, State& state) {
    const json* columns = r.array(in, "columns", kColumns, "");
    if (!columns) return;
    for (std::size_t col = 0; col < state.columns.size(); ++col) {
        const json& column = (*columns)[col];
        const std::string where = "column " + std::to_string(col);
        if (!column.is_array()) {
            r.fail(where + " is not a list");
            return;
        }
        // A drop tops a column of nine with a tenth; nothing stands higher.
        if (column.size() > static_cast<std::size_t>(kRestRows)) {
            r.fail(where + " is taller than " + std::to_string(kRestRows));
            return;
        }
        // 0 is accepted for a cell still waiting for its colour; checkTogether later asks for the
        // matching Land. The mark keeps its default, false.
        for (const json& colour : column)
            state.columns[col].push_back(
                {static_cast<int>(r.integer(colour, 0, kColours, where + " colour"))});
    }
}

void readPending(Reader& r, const json& in, State& state) {
    Timeline<Move>& timeline = state.timeline;
    timeline.now = r.number(in, "clock", "");
    if (r.ok() && timeline.now < 0) r.fail("clock is negative");
    // Read before the list because it bounds the orders there: with a nextOrder of 8, a pending
    // move may have 0 to 7.
    timeline.nextOrder = static_cast<std::uint64_t>(
        r.integer(in, "nextOrder", 0, std::numeric_limits<long long>::max(), ""));
    const json* pending = r.array(in, "pending", -1, "");
    if (!pending) return;
    for (std::size_t i = 0; i < pending->size() && r.ok(); ++i) {
        const json& p = (*pending)[i];
        const std::string where = "pending move " + std::to_string(i) + " ";
        Timed<Move> timed;
        timed.due = r.number(p, "due", where);
        timed.order = static_cast<std::uint64_t>(
            r.integer(p, "order", 0, static_cast<long long>(timeline.nextOrder) - 1, where));
        const json* name = r.field(p, "move", where);
        // name is null after a failure, so this must come before it is compared below.
        if (!r.ok()) return;
        if (std::abs(timed.due - timeline.now) > kLongestDelay)
            return void(r.fail(where + "is due too far from the clock"));
        if (!timeline.pending.empty()) {
            const Timed<Move>& last = timeline.pending.back();
            // Strictly rising by due, then by order: two moves due at 0.165 pass with orders 5 and
            // 6, but not with 6 and 5 or with 5 twice. The list is checked, not sorted.
            if (timed.due < last.due || (timed.due == last.due && timed.order <= last.order))
                return void(r.fail(where + "is out of order"));
        }
        if (*name == "land") {
            const int col = static_cast<int>(r.integer(p, "col", 0, kColumns - 1, where));
            const std::vector<Cell>& column = state.columns[static_cast<std::size_t>(col)];
            const int row = static_cast<int>(
                r.integer(p, "row", 0, static_cast<long long>(column.size()) - 1, where));
            const int colour = static_cast<int>(r.integer(p, "colour", 1, kColours, where));
            // Must come before the index below: an empty column makes the row's upper bound -1, so
            // the read fails and row is the fallback 0, a cell that column does not have.
            if (!r.ok()) return;
            if (column[static_cast<std::size_t>(row)].colour != 0)
                return void(r.fail(where + "lands on a cell that has its colour"));
            timed.move = Land{row, col, colour};
        } else if (*name == "newLine") {
            timed.move = NewLine{};
        } else if (*name == "settle") {
            timed.move = Settle{};
        } else {
            return void(r.fail(where + "is no timed move"));
        }
        timeline.pending.push_back(timed);
    }
}

// What the board and the timeline say of each other.
void checkTogether(Reader& r, const State& state) {
    const auto& pending = state.timeline.pending;
    int settles = 0, newLines = 0;
    for (const Timed<Move>& t : pending) {
        settles += std::holds_alternative<Settle>(t.move) ? 1 : 0;
        newLines += std::holds_alternative<NewLine>(t.move) ? 1 : 0;
    }
    for (int col = 0; col < kColumns; ++col) {
        const std::vector<Cell>& column = state.columns[static_cast<std::size_t>(col)];
        for (int row = 0; row < static_cast<int>(column.size()); ++row) {
            if (column[static_cast<std::size_t>(row)].colour != 0) continue;
            // readPending lets a Land aim only at a colourless cell; asking here for exactly one
            // per such cell pairs the two off. With none, the cell would stay colourless; with
            // two, the second would recolour it.
            const long lands = std::count_if(pending.begin(), pending.end(), [&](const auto& t) {
                const auto* land = std::get_if<Land>(&t.move);
                return land && land->row == row && land->col == col;
            });
            if (lands != 1)
                return void(r.fail("the colourless cell of column " + std::to_string(col) +
                                   " has " + std::to_string(lands) + " landings coming"));
        }
    }
    // With nothing pending the game is in play or paused at rest. Settling would wait for a Settle
    // that is not queued, leaving the buttons locked.
    if (pending.empty()) {
        if (state.phase == Phase::Settling) return void(r.fail("a settling game has no moves"));
        if (isGameOver(heightsOf(state.columns))) return void(r.fail("a column of ten is at rest"));
        return;
    }
    // Only a settling or a paused game may have moves queued; Resume takes such a paused one back
    // to Settling.
    if (state.phase == Phase::Playing) return void(r.fail("a game in play has pending moves"));
    // The pass must not come before the colours have landed (it would take colourless cells).
    if (settles != 1 || newLines > 1 || !std::holds_alternative<Settle>(pending.back().move))
        r.fail("the pending moves are no settling chain");
}

} // namespace

json toJson(const State& state) {
    json columns = json::array();
    for (const std::vector<Cell>& column : state.columns) {
        // Colours go bottom cell first. The marks are not written, which loses nothing, as they
        // are clear between moves.
        json colours = json::array();
        for (const Cell& cell : column)
            colours.push_back(cell.colour);
        columns.push_back(colours);
    }
    json pending = json::array();
    for (const Timed<Move>& timed : state.timeline.pending)
        pending.push_back(moveJson(timed));
    // The clock is saved along with the due times, so each pending move keeps its remaining delay:
    // due 2.5 at a clock of 2.375 still has 0.125 s to go.
    return {{"columns", columns},
            {"line", state.line},
            {"score", state.score},
            {"phase", phaseName(state.phase)},
            {"rng", rngJson(state.rng)},
            {"clock", state.timeline.now},
            {"nextOrder", state.timeline.nextOrder},
            {"pending", pending}};
}

std::optional<State> fromJson(const json& in, std::string& problem) {
    // Text left from an earlier call would make ok() false from the start and refuse a good game.
    problem.clear();
    Reader r(problem);
    State state;
    if (!in.is_object()) r.fail("the game is not an object");
    readColumns(r, in, state);
    if (const json* line = r.array(in, "line", kColumns, ""))
        for (std::size_t i = 0; i < state.line.size(); ++i)
            state.line[i] = static_cast<int>(r.integer((*line)[i], 1, kColours, "line colour"));
    state.score = static_cast<int>(r.integer(in, "score", 0, std::numeric_limits<int>::max(), ""));
    if (const json* phase = r.field(in, "phase", "")) {
        // The JSON value itself is compared, so a phase that is not a string matches no name and
        // is refused like an unknown one.
        const auto known = std::find_if(kPhases.begin(), kPhases.end(),
                                        [&](const auto& p) { return *phase == p.second; });
        if (known == kPhases.end())
            r.fail("phase is not one of playing, settling, paused");
        else
            state.phase = known->first;
    }
    if (const json* rng = r.field(in, "rng", ""); rng && r.ok()) {
        std::string why;
        if (const std::optional<Rng> read = rngFromJson(*rng, why))
            state.rng = *read;
        else
            r.fail(why);
    }
    readPending(r, in, state);
    if (r.ok()) checkTogether(r, state);
    // A half-read state is dropped here, so the caller gets either a whole game or nullopt with
    // problem set.
    if (!r.ok()) return std::nullopt;
    return state;
}

} // namespace drop
