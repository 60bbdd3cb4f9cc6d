/*
 * Turns a running game into JSON and builds it back from JSON that may be damaged. Writing copies
 * the fields without checking them. Reading passes each part through one Reader, whose problem
 * text also serves as the failure flag. The read functions fill a single State in place, and their
 * order matters: spawns decides what the piece and the timeline must look like, the well must be
 * there before the piece is tested against it, and dropInterval limits the due times. A partly
 * filled State never leaves fromJson.
 */
#include "modes/classic/ClassicSavedGame.h"

#include "app/RngJson.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace classic {

namespace {

using nlohmann::json;

constexpr int kMaxLevel = 10000;
// Floats read back from text may differ from the limits by a rounding.
constexpr double kSlack = 1e-6;

json boxJson(int shapeType, const BoxGrid& grid) {
    return {{"shapeType", shapeType}, {"grid", grid}};
}

// Only Start and AutoDrop wait on the timeline, so anything that is not an AutoDrop is written as
// a start. Start's since is not written; reading gives it back as 0.
json moveJson(const Move& move) {
    if (const auto* drop = std::get_if<AutoDrop>(&move))
        return {{"type", "autoDrop"}, {"due", drop->due}};
    return {{"type", "start"}};
}

// Reads the parts of a saved game, keeping the first problem found; every read after a problem
// fails at once, so a caller checks ok() once after a group of reads.
class Reader {
public:
    // Clears the caller's string, so text left from an earlier read does not count as a failure.
    // The string must outlive the Reader, which keeps a reference to it.
    explicit Reader(std::string& problem) : m_problem(problem) { m_problem.clear(); }
    bool ok() const { return m_problem.empty(); }
    // Names the problem (the first one only) unless cond holds; returns cond.
    bool check(bool cond, const std::string& what) {
        if (!cond && ok()) m_problem = what;
        // False after an earlier problem even when cond holds; this is what makes all later reads
        // fail.
        return cond && ok();
    }
    const json* member(const json& object, const char* key) {
        if (!check(object.is_object() && object.contains(key), std::string("no \"") + key + "\""))
            return nullptr;
        // The check above must come first: operator[] on a const json does not add a missing key
        // and must not be called with one. The pointer leads into the caller's document.
        return &object[key];
    }
    const json* array(const json& object, const char* key, std::size_t size) {
        const json* value = member(object, key);
        if (!value) return nullptr;
        return check(value->is_array() && value->size() == size,
                     std::string("\"") + key + "\" is not " + std::to_string(size) + " values")
                   ? value
                   : nullptr;
    }
    // An unsigned value above LLONG_MAX is refused before the signed comparison, where it would
    // wrap to a negative number. A value such as 3.0 is refused too, being stored as a float. A
    // bad value gives lo, so callers can go on with something in range.
    long long integer(const json& value, const std::string& name, long long lo, long long hi) {
        const bool good =
            value.is_number_integer() &&
            !(value.is_number_unsigned() && value.get<unsigned long long>() > LLONG_MAX) &&
            value.get<long long>() >= lo && value.get<long long>() <= hi;
        check(good,
              name + " is not a whole number in " + std::to_string(lo) + ".." + std::to_string(hi));
        return good ? value.get<long long>() : lo;
    }
    long long integer(const json& object, const char* key, long long lo, long long hi) {
        const json* value = member(object, key);
        return value ? integer(*value, std::string("\"") + key + "\"", lo, hi) : lo;
    }
    // The limits are widened by kSlack: with the float 0.1f as lo, about 0.1000000015 as a double,
    // a plain 0.1 in the text still passes. The value is returned as read, not clamped, so it may
    // lie outside the limits by that much.
    double number(const json& object, const char* key, double lo, double hi) {
        const json* value = member(object, key);
        if (!value) return lo;
        const bool good = value->is_number() && std::isfinite(value->get<double>()) &&
                          value->get<double>() >= lo - kSlack &&
                          value->get<double>() <= hi + kSlack;
        check(good, std::string("\"") + key + "\" is not a number in " + std::to_string(lo) + ".." +
                        std::to_string(hi));
        return good ? value->get<double>() : lo;
    }
    // N values 0..7: the member key of object, or the value itself without a key.
    template <std::size_t N>
    std::array<int, N> cells(const json& object, const char* key, const std::string& name) {
        std::array<int, N> out{};
        const json* values = key ? member(object, key) : &object;
        if (!values || !check(values->is_array() && values->size() == N,
                              name + " is not " + std::to_string(N) + " values"))
            return out;
        // The highest cell is shapeType + 1, hence kShapeCount itself is allowed, while the
        // clearing and background values 8 and 9 are refused. After a bad cell the rest stay 0.
        for (std::size_t i = 0; ok() && i < N; ++i)
            out[i] = static_cast<int>(integer((*values)[i], "a cell of " + name, 0, kShapeCount));
        return out;
    }

private:
    std::string& m_problem;
};

// The four turns of a shape, as the pieces stand in their boxes.
bool isTurnOf(const BoxGrid& grid, int shapeType) {
    // Compares cell values as well as the outline, so the right form filled with another shape's
    // number fails. Four quarter turns in one direction pass through every orientation, so the
    // saved clock does not matter here. rotate also trims, so a turned shape placed elsewhere in
    // its box fails.
    BoxGrid turn = shapeGrid(shapeType);
    for (int i = 0; i < 4; ++i, turn = rotate(turn, 0))
        if (turn == grid) return true;
    return false;
}

Piece readPiece(Reader& in, const json& object) {
    Piece piece;
    piece.shapeType = static_cast<int>(in.integer(object, "shapeType", 0, kShapeCount - 1));
    piece.grid = in.cells<kBoxCells>(object, "grid", "a preview's grid");
    in.check(isTurnOf(piece.grid, piece.shapeType), "a preview's grid is not a turn of its shape");
    return piece;
}

void readWell(Reader& in, const json& object, State& state) {
    const json* rows = in.array(object, "well", kWellRows);
    for (int r = 0; rows && in.ok() && r < kWellRows; ++r) {
        const auto row = in.cells<kWellCols>((*rows)[static_cast<std::size_t>(r)], nullptr,
                                             "well row " + std::to_string(r));
        // Row r fills ten cells from wellIndex(r, 0): row 2 goes to cells 20..29. A row that
        // failed to read arrives as zeros or partly filled.
        std::copy(row.begin(), row.end(), state.well.begin() + wellIndex(r, 0));
        in.check(std::count(row.begin(), row.end(), 0) > 0,
                 "well row " + std::to_string(r) + " is full");
    }
}

void readFalling(Reader& in, const json& object, State& state) {
    const json* piece = in.member(object, "piece");
    if (!piece) return;
    FallingPiece& p = state.piece;
    p.shapeType = static_cast<int>(in.integer(*piece, "shapeType", 0, kShapeCount - 1));
    p.grid = in.cells<kBoxCells>(*piece, "grid", "the piece's grid");
    p.shown = in.cells<kBoxCells>(*piece, "shown", "the piece's shown box");
    // These limits are only coarse, since a box may stand partly outside the well while its
    // occupied cells are inside. A shape in box rows 3 and 2 that rests on the floor has its box
    // at row -2. The fits call below decides exactly.
    p.col = static_cast<int>(in.integer(*piece, "col", -kBoxSide, kWellCols));
    p.row = static_cast<int>(in.integer(*piece, "row", -kBoxSide, kWellRows));
    if (!in.ok()) return;
    // Before the first spawn the piece must equal a default one, whose empty boxes would fail the
    // turn test below.
    if (state.spawns == 0) {
        in.check(p == FallingPiece{}, "a falling piece before the first one came");
        return;
    }
    // The grid may hold a refused proposal, so it can differ from shown. Both must be turns of the
    // shape, but only shown has to fit.
    in.check(isTurnOf(p.shown, p.shapeType) && isTurnOf(p.grid, p.shapeType),
             "the falling piece is not a turn of its shape");
    in.check(fits(state.well, p.shown, p.col, p.row), "the falling piece does not fit the well");
}

void readRng(Reader& in, const json& object, State& state) {
    const json* rng = in.member(object, "rng");
    if (!rng || !in.ok()) return;
    // A separate string keeps rngFromJson from writing over the Reader's own, where empty means no
    // problem.
    std::string problem;
    const std::optional<Rng> read = rngFromJson(*rng, problem);
    if (in.check(read.has_value(), problem)) state.rng = *read;
}

void readTimeline(Reader& in, const json& object, State& state) {
    const json* timeline = in.member(object, "timeline");
    if (!timeline) return;
    Timeline<Move>& t = state.timeline;
    t.now = in.number(*timeline, "now", 0, 1e12);
    t.nextOrder = static_cast<std::uint64_t>(in.integer(*timeline, "nextOrder", 0, LLONG_MAX));
    const json* pending = in.member(*timeline, "pending");
    if (!pending || !in.check(pending->is_array(), "\"pending\" is not a list")) return;
    int starts = 0, drops = 0;
    std::set<std::uint64_t> orders;
    for (const json& entry : *pending) {
        Timed<Move> timed;
        // Each order must be below nextOrder, the number the next entry would get. With nextOrder
        // 0 the range is 0..-1, so any entry is refused.
        timed.order = static_cast<std::uint64_t>(
            in.integer(entry, "order", 0, static_cast<long long>(t.nextOrder) - 1));
        const json* move = in.member(entry, "move");
        const json* type = move ? in.member(*move, "type") : nullptr;
        if (!type || !in.ok()) return;
        if (*type == "start") {
            ++starts;
            timed.move = Start{};
            timed.due = in.number(entry, "due", 0, t.now + kOpeningSeconds);
        } else if (in.check(*type == "autoDrop", "a pending move of an unknown type")) {
            ++drops;
            // The drop can be at most one interval ahead: with now 12.0 and dropInterval 0.5, a
            // due time up to 12.5 passes. This needs dropInterval to be read already.
            timed.due = in.number(entry, "due", 0, t.now + state.dropInterval);
            const double due = in.number(*move, "due", 0, t.now + state.dropInterval);
            // A drop made late (a long frame) leaves its next one due at once, not before.
            in.check(due <= timed.due + kDueTolerance, "an automatic drop is due at two times");
            timed.move = AutoDrop{due};
        }
        // The set finds a repeated order that the next check lets through, because that one looks
        // at order only when two due times are equal: due 1 and due 2, both with order 3, are
        // sorted.
        in.check(orders.insert(timed.order).second, "two pending moves in the same order");
        in.check(t.pending.empty() || t.pending.back().due < timed.due ||
                     (t.pending.back().due == timed.due && t.pending.back().order < timed.order),
                 "the pending moves are not in order");
        if (!in.ok()) return;
        t.pending.push_back(timed);
    }
    // Before the first piece only the opening's Start waits; then always the next drop.
    in.check(state.spawns == 0 ? starts == 1 && drops == 0 : starts == 0 && drops == 1,
             state.spawns == 0 ? "the opening's Start is not pending alone"
                               : "the automatic drop is not pending alone");
}

} // namespace

// The state must not be an over game: every phase except Paused is written as "playing".
json toJson(const State& state) {
    json well = json::array();
    // The flat well is cut into rows; for the last one, r = 20, the end is wellIndex(21, 0) = 210,
    // the end of the array.
    for (int r = 0; r < kWellRows; ++r)
        well.push_back(std::vector<int>(state.well.begin() + wellIndex(r, 0),
                                        state.well.begin() + wellIndex(r + 1, 0)));
    json previews = json::array();
    for (const Piece& preview : state.previews)
        previews.push_back(boxJson(preview.shapeType, preview.grid));
    json piece = boxJson(state.piece.shapeType, state.piece.grid);
    piece["shown"] = state.piece.shown;
    piece["col"] = state.piece.col;
    piece["row"] = state.piece.row;
    json pending = json::array();
    for (const Timed<Move>& timed : state.timeline.pending)
        pending.push_back(
            {{"due", timed.due}, {"order", timed.order}, {"move", moveJson(timed.move)}});
    return {{"well", well},
            {"piece", piece},
            {"previews", previews},
            {"score", state.score},
            {"level", state.level},
            {"dropInterval", state.dropInterval},
            {"barPercent", state.barPercent},
            {"clock", state.clock},
            {"phase", state.phase == Phase::Paused ? "paused" : "playing"},
            {"spawns", state.spawns},
            {"rng", rngJson(state.rng)},
            {"timeline",
             {{"now", state.timeline.now},
              {"nextOrder", state.timeline.nextOrder},
              {"pending", pending}}}};
}

std::optional<State> fromJson(const json& object, std::string& problem) {
    Reader in(problem);
    State state;
    if (!in.check(object.is_object(), "not an object")) return std::nullopt;
    state.spawns = static_cast<int>(in.integer(object, "spawns", 0, INT_MAX));
    readWell(in, object, state);
    readFalling(in, object, state);
    if (const json* previews = in.array(object, "previews", state.previews.size()))
        for (std::size_t i = 0; in.ok() && i < state.previews.size(); ++i)
            state.previews[i] = readPiece(in, (*previews)[i]);
    state.score = static_cast<int>(in.integer(object, "score", 0, INT_MAX));
    // The level is at least 1 because a cleared row adds 10 / level percent to the bar; at
    // kMaxLevel that is 0.001.
    state.level = static_cast<int>(in.integer(object, "level", 1, kMaxLevel));
    state.dropInterval = static_cast<float>(in.number(object, "dropInterval", kFastestDrop, 1));
    state.barPercent = static_cast<float>(in.number(object, "barPercent", 0, 100));
    state.clock = static_cast<int>(in.integer(object, "clock", 0, 1));
    if (const json* phase = in.member(object, "phase")) {
        in.check(*phase == "playing" || *phase == "paused",
                 "\"phase\" is not \"playing\" or \"paused\"");
        // Any other phase text gives Playing here, but the check has already recorded the problem,
        // so that state is not returned.
        state.phase = *phase == "paused" ? Phase::Paused : Phase::Playing;
    }
    readRng(in, object, state);
    readTimeline(in, object, state);
    if (!in.ok()) return std::nullopt;
    return state;
}

} // namespace classic
