/*
 * Writes a game State as one JSON object and rebuilds a State from such an object. Writing copies
 * the fields out, while reading passes them through a Reader that checks types and ranges and
 * keeps the first problem as text. Field order matters when reading: the cursor is checked against
 * the columns already read, and the pending moves against the clock and the next order number.
 * Once the fields are in, checkGame compares them with one another. A failure at any step gives no
 * State at all, only the problem.
 */
#include "modes/touchclear/TouchClearSavedGame.h"

#include "app/RngJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string_view>
#include <utility>

namespace touchclear {

namespace {

using nlohmann::json;

// Levels beyond this would take longer than anyone plays; their goals stay well inside an int.
constexpr int kMaxLevel = 1000;
// 100 cells, the upper bound for remain and gainCells and for the group size behind an arrive
// move's points.
constexpr int kCells = kColumns * kRows;
// No timed move of the game waits this long (the slowest, a tap's points on a very wide
// screen, takes a few seconds).
constexpr double kLongestWait = 60;

// These names are the saved form, so changing one makes games already saved under it unreadable. A
// new Phase needs a row here, or phaseName gives an empty name that readPhase refuses.
constexpr std::array<std::pair<Phase, std::string_view>, 5> kPhases = {{
    {Phase::Playing, "playing"},
    {Phase::Paused, "paused"},
    {Phase::PausedAtEnd, "pausedAtEnd"},
    {Phase::Ending, "ending"},
    {Phase::Over, "over"},
}};

std::string_view phaseName(Phase phase) {
    for (const auto& [p, name] : kPhases)
        if (p == phase) return name;
    return "";
}

// An Arrive becomes an object because it carries its points; the others are bare strings. readMove
// is the inverse and has to change along with this, except that it refuses "ending".
json moveToJson(const Move& move) {
    if (const auto* arrive = std::get_if<Arrive>(&move)) return {{"arrive", arrive->points}};
    if (std::holds_alternative<Deal>(move)) return "deal";
    if (std::holds_alternative<Check>(move)) return "check";
    // The ending's moves: never saved (the screen writes no game then).
    return "ending";
}

// Reads the fields of one JSON object, keeping the first problem found.
class Reader {
public:
    // Keeps references to the object and the problem text, so both must outlive the reader.
    Reader(const json& object, std::string& problem, std::string prefix = "")
        : m_object(object), m_problem(problem), m_prefix(std::move(prefix)) {}

    // Gives false so that a caller can report and leave in one return. An empty text stands for no
    // problem yet, which is why fromJson clears it first.
    bool fail(const std::string& what) {
        if (m_problem.empty()) m_problem = what;
        return false;
    }
    // The field, or null (and the problem) when it is missing.
    const json* field(const char* key) {
        const auto it = m_object.find(key);
        if (it != m_object.end()) return &*it;
        fail("no " + name(key));
        return nullptr;
    }
    bool integer(const char* key, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
        const json* value = field(key);
        if (!value) return false;
        return wholeNumber(*value, name(key), lo, hi, out);
    }
    // Goes through the 64-bit overload with int bounds, so the value fits when it is narrowed, and
    // out stays untouched on failure.
    bool integer(const char* key, int lo, int hi, int& out) {
        std::int64_t value = 0;
        if (!integer(key, std::int64_t{lo}, std::int64_t{hi}, value)) return false;
        out = static_cast<int>(value);
        return true;
    }
    bool number(const char* key, double lo, double hi, double& out) {
        const json* value = field(key);
        if (!value) return false;
        if (!value->is_number()) return fail(name(key) + " is not a number");
        out = value->get<double>();
        // NaN compares false with both bounds and would pass them, hence the separate finite test.
        // By now out already holds the refused value, so callers must drop it on false.
        if (!std::isfinite(out) || out < lo || out > hi) return fail(name(key) + " out of range");
        return true;
    }
    bool boolean(const char* key, bool& out) {
        const json* value = field(key);
        if (!value) return false;
        if (!value->is_boolean()) return fail(name(key) + " is not true or false");
        out = value->get<bool>();
        return true;
    }
    // A whole number in lo..hi.
    bool wholeNumber(const json& value, const std::string& what, std::int64_t lo, std::int64_t hi,
                     std::int64_t& out) {
        // A number written with a fraction part, such as 3.0, is stored as floating point and is
        // refused here too.
        if (!value.is_number_integer()) return fail(what + " is not a whole number");
        // An unsigned value above the signed maximum would wrap when converted:
        // 18446744073709551615 would read as -1. It is refused before the conversion.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return fail(what + " out of range");
        out = value.get<std::int64_t>();
        if (out < lo || out > hi) return fail(what + " out of range");
        return true;
    }
    std::string name(const char* key) const { return m_prefix + key; }
    // A reader of another object, its fields named with the prefix, sharing the problem.
    Reader sub(const json& object, std::string prefix) const {
        return {object, m_problem, std::move(prefix)};
    }

private:
    const json& m_object;
    std::string& m_problem;
    std::string m_prefix;
};

// Appends to columns, so it has to start empty. An empty list passes here; checkGame decides
// whether the game may have no board.
bool readColumns(Reader& r, const json& value, Columns& columns) {
    if (!value.is_array()) return r.fail("columns is not a list");
    if (value.size() > static_cast<std::size_t>(kColumns)) return r.fail("more than 10 columns");
    for (const json& column : value) {
        if (!column.is_array()) return r.fail("a column is not a list");
        // Columns close up when emptied and a column's list index is its column number, so an
        // empty one would break the board's shape.
        if (column.empty()) return r.fail("an empty column");
        if (column.size() > static_cast<std::size_t>(kRows))
            return r.fail("a column taller than 10 cells");
        Column& cells = columns.emplace_back();
        for (const json& cell : column) {
            std::int64_t colour = 0;
            if (!r.wholeNumber(cell, "a cell value", 1, kColours, colour)) return false;
            cells.push_back(static_cast<int>(colour));
        }
    }
    return true;
}

bool readPhase(Reader& r, const json& value, Phase& phase) {
    if (!value.is_string()) return r.fail("phase is not a name");
    const std::string name = value.get<std::string>();
    // The ending's phases are never saved.
    for (Phase p : {Phase::Playing, Phase::Paused, Phase::PausedAtEnd})
        if (name == phaseName(p)) {
            phase = p;
            return true;
        }
    return r.fail("phase out of range");
}

// Needs the finished columns. A null means no cursor yet and leaves the optional empty.
bool readCursor(Reader& r, const json& value, const Columns& columns,
                std::optional<CellRef>& cursor) {
    if (value.is_null()) return true;
    if (!value.is_object()) return r.fail("cursor is not a cell");
    Reader at = r.sub(value, "cursor.");
    CellRef cell;
    if (!at.integer("col", 0, kColumns - 1, cell.col) || !at.integer("row", 0, kRows - 1, cell.row))
        return false;
    // The range test above only knows the full 10 by 10 grid. On a board of 4 columns, col 5
    // passes it and is refused here, as is a row above the column's top cell.
    const auto col = static_cast<std::size_t>(cell.col);
    if (col >= columns.size() || static_cast<std::size_t>(cell.row) >= columns[col].size())
        return r.fail("cursor off the cells");
    cursor = cell;
    return true;
}

bool readRng(Reader& r, const json& value, Rng& rng) {
    std::string problem;
    const std::optional<Rng> read = rngFromJson(value, problem);
    if (!read) return r.fail(problem);
    rng = *read;
    return true;
}

bool readMove(Reader& r, const json& value, Move& move) {
    if (value == "deal") {
        move = Deal{};
        return true;
    }
    if (value == "check") {
        move = Check{};
        return true;
    }
    if (!value.is_object() || !value.contains("arrive"))
        return r.fail("a timed move that is not deal, check or arrive");
    // The prefix is empty because the key already names the move in a problem text.
    Reader arrive = r.sub(value, "");
    int points = 0;
    // The smallest group, 2 cells, scores 20 and a full board of 100 cells scores 50000.
    if (!arrive.integer("arrive", gainForCells(2), gainForCells(kCells), points)) return false;
    // Undoes 5 n^2 and checks by scoring again: 45 gives 3 cells and 45 again, while 50 also
    // rounds to 3 cells and is refused because 45 is not 50.
    const int cells = static_cast<int>(std::lround(std::sqrt(points / 5.0)));
    if (gainForCells(cells) != points) return r.fail("arrive points that no tap scores");
    move = Arrive{points};
    return true;
}

// The clock and nextOrder come first because they bound the entries: with the clock at 12.5, a due
// time may be at most 72.5.
bool readTimeline(Reader& r, Timeline<Move>& timeline) {
    if (!r.number("clock", 0, std::numeric_limits<double>::max(), timeline.now)) return false;
    std::int64_t next = 0;
    if (!r.integer("nextOrder", 0, std::numeric_limits<std::int64_t>::max(), next)) return false;
    timeline.nextOrder = static_cast<std::uint64_t>(next);
    const json* pending = r.field("pending");
    if (!pending) return false;
    if (!pending->is_array()) return r.fail("pending is not a list");
    std::set<std::uint64_t> orders;
    for (const json& entry : *pending) {
        if (!entry.is_object()) return r.fail("a timed move is not an object");
        Reader fields = r.sub(entry, "a timed move's ");
        Timed<Move> timed;
        std::int64_t order = 0;
        // Orders already given out lie below nextOrder. When that is 0 the range is empty and any
        // pending entry is refused.
        if (!fields.number("due", 0, timeline.now + kLongestWait, timed.due) ||
            !fields.integer("order", 0, next - 1, order))
            return false;
        timed.order = static_cast<std::uint64_t>(order);
        const json* move = fields.field("move");
        if (!move || !readMove(r, *move, timed.move)) return false;
        if (!orders.insert(timed.order).second) return r.fail("two timed moves of one order");
        // Entries must be sorted by due time, and by order where the times are equal: orders 4
        // then 6 at the same time pass, 6 then 4 do not.
        if (!timeline.pending.empty()) {
            const Timed<Move>& last = timeline.pending.back();
            if (last.due > timed.due || (last.due == timed.due && last.order > timed.order))
                return r.fail("timed moves out of their order");
        }
        timeline.pending.push_back(std::move(timed));
    }
    return true;
}

template <class T> bool pendingHas(const Timeline<Move>& timeline) {
    return std::any_of(timeline.pending.begin(), timeline.pending.end(),
                       [](const Timed<Move>& t) { return std::holds_alternative<T>(t.move); });
}

// What no game played to this point could hold.
bool checkGame(Reader& r, const State& s) {
    // The goal follows from the level, so the saved one only has to agree: level 2 needs 500 * 2 *
    // 3 = 3000.
    if (s.goal != goalOf(s.level)) return r.fail("goal is not the level's");
    // A tap takes off at least two cells or none, so 1 cannot occur.
    if (s.gainCells == 1) return r.fail("gainCells of a lone cell");
    // A score equal to the goal is refused as well, not only one below it.
    if (s.clearShown && s.score <= s.goal) return r.fail("clear shown below the goal");
    const bool deal = pendingHas<Deal>(s.timeline), check = pendingHas<Check>(s.timeline);
    // While a Deal is pending it must be the only timed move, with no columns and no cursor.
    if (deal && (!s.columns.empty() || s.timeline.pending.size() > 1 || s.cursor))
        return r.fail("a board still to come beside a board");
    // Leaves before the group tests: an empty board counts as having no group, so a game waiting
    // for its board would otherwise be refused for lacking an end check.
    if (deal) return true;
    const bool noGroup = isRemovedAll(s.columns);
    if (s.phase == Phase::PausedAtEnd && !noGroup) return r.fail("paused at the end with a group");
    // With no group left no tap can remove anything, so without a pending Check the level could
    // neither go on nor end.
    if (s.phase != Phase::PausedAtEnd && noGroup && !check)
        return r.fail("no group left and no end check to come");
    return true;
}

} // namespace

json toJson(const State& state) {
    json cursor = nullptr;
    if (state.cursor) cursor = {{"col", state.cursor->col}, {"row", state.cursor->row}};
    // Made an array explicitly: a default json is null, and readTimeline would refuse that when no
    // move is pending.
    json pending = json::array();
    for (const Timed<Move>& timed : state.timeline.pending)
        pending.push_back(
            {{"due", timed.due}, {"order", timed.order}, {"move", moveToJson(timed.move)}});
    // The keys must match those read in fromJson and readTimeline. The timeline's three fields lie
    // flat beside the others, so readTimeline works on the reader of the whole game.
    return {{"level", state.level},
            {"goal", state.goal},
            {"score", state.score},
            {"remain", state.remain},
            {"gainCells", state.gainCells},
            {"phase", phaseName(state.phase)},
            {"clearShown", state.clearShown},
            {"columns", state.columns},
            {"cursor", cursor},
            {"rng", rngJson(state.rng)},
            {"clock", state.timeline.now},
            {"nextOrder", state.timeline.nextOrder},
            {"pending", pending}};
}

std::optional<State> fromJson(const json& game, std::string& problem) {
    problem.clear();
    if (!game.is_object()) {
        problem = "not an object";
        return std::nullopt;
    }
    Reader r(game, problem);
    State s;
    const json *columns = nullptr, *phase = nullptr, *cursor = nullptr, *rng = nullptr;
    // The chain stops at the first failure, so each pointer is known to be set before it is
    // dereferenced, and checkGame sees only a fully read State.
    const bool read = r.integer("level", 1, kMaxLevel, s.level) &&
                      r.integer("goal", kFirstGoal, std::numeric_limits<int>::max(), s.goal) &&
                      r.integer("score", 0, std::numeric_limits<int>::max(), s.score) &&
                      r.integer("remain", 0, kCells, s.remain) &&
                      r.integer("gainCells", 0, kCells, s.gainCells) &&
                      (phase = r.field("phase")) && readPhase(r, *phase, s.phase) &&
                      r.boolean("clearShown", s.clearShown) && (columns = r.field("columns")) &&
                      readColumns(r, *columns, s.columns) && (cursor = r.field("cursor")) &&
                      readCursor(r, *cursor, s.columns, s.cursor) && (rng = r.field("rng")) &&
                      readRng(r, *rng, s.rng) && readTimeline(r, s.timeline) && checkGame(r, s);
    if (!read) return std::nullopt;
    return s;
}

} // namespace touchclear
