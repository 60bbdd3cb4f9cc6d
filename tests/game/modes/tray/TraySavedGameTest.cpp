/*
 * Plays whole seeded games in the Drag and Hexagon modes without a screen and checks that a game
 * sent through its JSON text comes back equal at each moment before its end. The moves go through
 * apply one by one, and a visitor makes the round trip on each state it is shown. Two further
 * saves, one caught while a line clears and one just started, are then damaged in one way at a
 * time. Each damaged save must be refused with a message that names the expected problem.
 */
#include "modes/tray/TraySavedGame.h"

#include "modes/drag/DragRules.h"
#include "modes/hexagon/HexagonRules.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace tray;
using nlohmann::json;

namespace {

// The rules are built on the first call and live until the program ends, so tests can keep
// references and pointers to them.
const Rules& dragRules() {
    static const Rules rules = drag::trayRules();
    return rules;
}
const Rules& hexagonRules() {
    static const Rules rules = hexagon::trayRules(hexagon::kCellWidth, hexagon::kCellHeight);
    return rules;
}

// The first fitting place of the first piece in play that fits: its slot and its drop.
std::optional<std::pair<int, Drop>> firstFit(const State& state, const Rules& rules) {
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (state.available[static_cast<std::size_t>(slot)] == 0) continue;
        const BoxGrid& grid = state.tray[static_cast<std::size_t>(slot)].grid;
        // A box cell holds 0 when empty and the piece's colour when occupied, so the largest value
        // is the colour.
        const int colour = *std::max_element(grid.begin(), grid.end());
        for (int row = 0; row < rules.rows; ++row)
            for (int col = 0; col < rules.cols; ++col) {
                // This has to come before the drop is built: the test of the board below
                // dereferences each boardCell without asking whether it is set.
                if (!liesOnField(rules, grid, {row, col})) continue;
                Drop drop;
                for (const std::optional<int>& cell : rules.cellsAt(grid, {row, col}))
                    drop.cells.push_back({cell, colour});
                // A board cell of 0 is empty. One occupied cell under the piece rules the place
                // out, and the search goes on with the next column.
                if (std::all_of(drop.cells.begin(), drop.cells.end(), [&](const ShadowCell& c) {
                        return state.board[static_cast<std::size_t>(*c.boardCell)] == 0;
                    }))
                    return std::pair(slot, drop);
            }
    }
    return std::nullopt;
}

// A seeded game played to its end headless, a frame at a time; visit sees the state after every
// move made (a pick, the drop, every timed move) and at every frame in between.
void playSeeded(unsigned seed, const Rules& rules, const std::function<void(const State&)>& visit) {
    State state = emptyState(rules);
    // The generator is set before Start, so whatever the start and later moves draw follows from
    // the seed and a failure can be repeated.
    state.rng = Rng(seed);
    const auto make = [&](const Move& move) {
        state = apply(std::move(state), move, rules).state;
        visit(state);
    };
    make(Start{});
    while (state.phase != Phase::Over) {
        const std::optional<std::pair<int, Drop>> fit = firstFit(state, rules);
        // With the game not over and nothing settling, some piece must fit, or the end test has
        // missed the end. The assertion returns from this function only, not from the test that
        // called it.
        ASSERT_TRUE(fit) << "a game ends by its end test";
        make(Pick{fit->first});
        make(Hover{fit->second.cells});
        make(fit->second);
        while (state.phase == Phase::Settling) {
            // The clock moves on before the visit, and due moves are taken after it. The visitor
            // therefore also sees states whose clock has passed the due time of a move still
            // pending.
            state.timeline.now += 1.0 / 60;
            visit(state);
            // Several moves can fall due within one frame, so they are taken until none is left,
            // and each is applied and visited separately.
            while (const std::optional<Move> due = state.timeline.takeDue())
                make(*due);
        }
    }
}

// Through the text a saved game is kept as.
std::optional<State> roundTrip(const State& state, const Rules& rules, std::string& problem) {
    // Going through dump and parse, not just the JSON value, also tests that numbers such as the
    // fractional clock survive being written as text.
    return fromJson(json::parse(toJson(state, rules).dump()), rules, problem);
}

} // namespace

TEST(TraySavedGame, EveryMomentOfASeededGameComesBackEqual) {
    for (const Rules* rules : {&dragRules(), &hexagonRules()}) {
        int visits = 0, settling = 0, held = 0;
        playSeeded(7, *rules, [&](const State& state) {
            // A finished game has no saved form: fromJson refuses the phase "over", as the damage
            // cases below show.
            if (state.phase == Phase::Over) return;
            ++visits;
            State expected = state;
            if (state.dragSlot) {
                // A piece held goes back to its slot, its shadow gone.
                expected = apply(state, PutBack{}, *rules).state;
                ++held;
            }
            settling += state.phase == Phase::Settling;
            std::string problem;
            const std::optional<State> back = roundTrip(state, *rules, problem);
            // A failed assertion leaves only this visitor call, so the game plays on and later
            // states can fail as well.
            ASSERT_TRUE(back) << problem << "\n" << toJson(state, *rules).dump();
            ASSERT_EQ(*back, expected) << toJson(state, *rules).dump();
        });
        // These lower bounds keep the test from passing on a game that hardly settled or never
        // held a piece. The last one also proves that some visits were neither.
        EXPECT_GT(settling, 100) << "many frames with timed moves pending";
        EXPECT_GT(held, 10);
        EXPECT_GT(visits, settling + held);
    }
}

TEST(TraySavedGame, APausedGameComesBackPausedAndItsGeneratorDealsOn) {
    State state = apply(emptyState(dragRules()), Start{}, dragRules()).state;
    state = apply(state, Pause{}, dragRules()).state;
    std::string problem;
    const std::optional<State> back = roundTrip(state, dragRules(), problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->phase, Phase::Paused);
    // Both generators are copied because the restored state is const. Fifty equal draws show that
    // the whole generator state came back, not just the next value.
    Rng dealt = state.rng, resumed = back->rng;
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(resumed.next(), dealt.next());
}

namespace {

// A Drag game saved as its first line's clearings run: a row of 9 and the piece that fills it.
json settlingDrag() {
    State state = apply(emptyState(dragRules()), Start{}, dragRules()).state;
    // Fills row 0 in columns 0 to 8 and leaves column 9 free. Dropping one cell of colour 7 on
    // board index 9 then completes the row.
    for (int col = 0; col < 9; ++col)
        state.board[static_cast<std::size_t>(col)] = 4;
    state.tray[0] = {0, drag::shapeGrid(0)};
    state = apply(state, Pick{0}, dragRules()).state;
    state = apply(state, Drop{{{9, 7}}}, dragRules()).state;
    state.timeline.now = 0.55;
    state = apply(state, *state.timeline.takeDue(), dragRules()).state;
    EXPECT_EQ(state.phase, Phase::Settling);
    // The damage cases rely on this layout by index: moves 0 to 8 are clearings and move 9 is the
    // end test.
    EXPECT_EQ(state.timeline.pending.size(), 10u) << "nine clearings and the end test";
    return toJson(state, dragRules());
}

json playingHexagon() {
    return toJson(apply(emptyState(hexagonRules()), Start{}, hexagonRules()).state, hexagonRules());
}

} // namespace

TEST(TraySavedGame, DamagedAndImpossibleSavedGamesNameTheirFirstProblem) {
    struct Case {
        const char* problem; // what the message says
        // Edits a copy of a good save in place. An edit must not trip an earlier check, since only
        // the first problem is reported.
        std::function<void(json&)> damage;
        bool hexagon = false;
    };
    const Case cases[] = {
        {"the saved game is not an object", [](json& g) { g = json::array(); }},
        {"the saved game has no \"board\"", [](json& g) { g.erase("board"); }},
        {"the board has 9 entries, not 10", [](json& g) { g["board"].erase(0); }},
        {"board row 3 is not a list", [](json& g) { g["board"][3] = 0; }},
        {"cell (2, 5) is 8, out of 0..7", [](json& g) { g["board"][2][5] = 8; }},
        {"cell (0, 0) is not an integer", [](json& g) { g["board"][0][0] = "red"; }},
        {"marked cell (0, 0) is 0, out of -1..-1", [](json& g) { g["board"][0][0] = 0; }, true},
        {"cell (4, 4) is -1, out of 0..7", [](json& g) { g["board"][4][4] = -1; }, true},
        {"tray slot 0 is no piece of this mode (shape 12)",
         [](json& g) { g["tray"][0]["shapeType"] = 12; }},
        {"tray slot 1 is no piece of this mode",
         [](json& g) {
             // The dealt piece depends on the generator, so the first empty cell is searched for
             // instead of named. One extra cell is enough to make the box differ from its shape.
             json& grid = g["tray"][1]["grid"];
             for (json& v : grid)
                 if (v == 0) {
                     v = 1;
                     break;
                 }
         }},
        {"tray slot 2 is no piece of this mode (shape 25)",
         [](json& g) { g["tray"][2]["shapeType"] = 25; }, true},
        {"tray slot 2 available is 2, out of 0..1", [](json& g) { g["tray"][2]["available"] = 2; }},
        {"no tray slot is available",
         [](json& g) {
             for (json& slot : g["tray"])
                 slot["available"] = 0;
         }},
        {"the tray has 2 entries, not 3", [](json& g) { g["tray"].erase(2); }},
        {"the piece held last is no piece of this mode",
         [](json& g) { g["dragged"]["grid"][0] = 7; }},
        {"the score is -10, out of", [](json& g) { g["score"] = -10; }},
        {"the score 15 is not a multiple of 10", [](json& g) { g["score"] = 15; }},
        {"the score is not an integer", [](json& g) { g["score"] = 1e100; }},
        {"the phase is \"over\", not playing, settling or paused",
         [](json& g) { g["phase"] = "over"; }},
        {"a full line is not clearing",
         [](json& g) {
             // Filling cell (0, 0) makes row 0 full again. The colours need not match: column 9
             // holds 7, the others 4.
             g["phase"] = "paused";
             g["board"][0][0] = 4;
         }},
        {"a full line is not clearing",
         [](json& g) {
             for (int col = 0; col < 9; ++col)
                 g["board"][4][col] = 3;
         },
         true},
        {"the generator's table is not 31 words", [](json& g) { g["rng"]["table"].erase(0); }},
        {"a generator word is out of range", [](json& g) { g["rng"]["table"][5] = 4294967296LL; }},
        {"a generator tap is out of range", [](json& g) { g["rng"]["front"] = 31; }},
        {"the generator's taps are not three apart", [](json& g) { g["rng"]["rear"] = 5; }},
        {"the clock is -1.0, out of range", [](json& g) { g["clock"] = -1.0; }},
        {"the clock is not a number", [](json& g) { g["clock"] = nullptr; }},
        {"the clock is 1e+300, out of range", [](json& g) { g["clock"] = 1e300; }},
        {"pending move 0 due is", [](json& g) { g["pending"][0]["due"] = 100.0; }},
        {"pending move 1 order is", [](json& g) { g["pending"][1]["order"] = g["nextOrder"]; }},
        {"pending move 2 is out of order", [](json& g) { g["pending"][2]["due"] = 0.1; }},
        {"pending move 0 row is 10, out of 0..9", [](json& g) { g["pending"][0]["row"] = 10; }},
        {"pending move 3 is \"finish\", not a clearing or the end test",
         [](json& g) { g["pending"][3]["move"] = "finish"; }},
        {"pending move 9 comes after the end test",
         [](json& g) {
             // After the swap the end test is move 8 and a clearing is move 9. That clearing is
             // given a row and a column, so a missing position is not what gets reported.
             std::swap(g["pending"][8]["move"], g["pending"][9]["move"]);
             g["pending"][9]["row"] = 0;
             g["pending"][9]["col"] = 9;
         }},
        {"a settling game with 0 end tests pending", [](json& g) { g["pending"].erase(9); }},
        {"a playing game with 1 end tests pending",
         [](json& g) {
             g["phase"] = "playing";
             for (int col = 0; col < 10; ++col)
                 g["board"][0][col] = 0;
         }},
        {"a paused game with moves pending",
         [](json& g) {
             // Even without the end test, the clearings still pending are enough for a paused game
             // to be refused.
             g["phase"] = "paused";
             g["board"][0] = json(std::vector<int>(10, 0));
             g["pending"].erase(9);
         }},
        {"the saved game has no \"nextOrder\"", [](json& g) { g.erase("nextOrder"); }},
    };
    const json drag = settlingDrag(), hexagon = playingHexagon();
    {
        // Both saves must load undamaged, or a refusal below would say nothing about the damage
        // done.
        std::string problem;
        ASSERT_TRUE(fromJson(drag, dragRules(), problem)) << problem;
        ASSERT_TRUE(fromJson(hexagon, hexagonRules(), problem)) << problem;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // A fresh copy for each case keeps one case's damage out of the next.
        json saved = c.hexagon ? hexagon : drag;
        c.damage(saved);
        std::string problem;
        EXPECT_FALSE(fromJson(saved, c.hexagon ? hexagonRules() : dragRules(), problem));
        // Searching backwards from position 0 can match only at the start, so this means "begins
        // with" and the message may go on with further detail.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    }
}
