/*
 * Plays games on the rules alone, with no scene running, and sends their states through JSON text
 * and back to show that nothing is lost. Player and dealt() build states by applying moves,
 * including the timed ones a state's own timeline hands out as its clock is pushed on.
 * throughText() makes the round trip. midGame() supplies a loadable game that a table of cases
 * then spoils one way at a time, expecting the same problem text from the loader and from the
 * scene that resumes it. The last test covers putting a paused state back into play.
 */
#include "modes/touchclear/TouchClearSavedGame.h"

#include "modes/touchclear/TouchClearModeScene.h"

#include <gtest/gtest.h>

namespace touchclear {
namespace {

constexpr float kFrame = 1.0f / 60;

// A game played on the rules alone as the screen plays it: frames of 1/60 s, the timed moves
// made as they come due, and a tap on the largest group whenever the game takes one; every
// state after a move goes to `seen`.
class Player {
public:
    explicit Player(unsigned seed) : state(newGame(Rng(seed))) {}

    void make(const Move& move) {
        state = touchclear::apply(std::move(state), move).state;
        seen.push_back(state);
    }
    void frame() {
        state.timeline.now += kFrame;
        // takeDue() hands out one move per call, and make() replaces the whole state, so the
        // timeline is read afresh each time round. A move that a timed move has just queued is
        // thus made in this same frame if it is already due.
        while (std::optional<Move> move = state.timeline.takeDue())
            make(*move);
    }
    // Plays until the game is over or `levels` levels have begun, tapping every `every` frames.
    void play(int levels, int every = 60) {
        // There is no frame limit: the loop ends only when the game is over or the level passes
        // `levels`, so play(2) stops as level 3 begins.
        for (int f = 0; state.phase != Phase::Over && state.level <= levels; ++f) {
            frame();
            // Timed moves come first in a frame, so the phase tested here is the one they leave
            // behind. With the default of 60 a tap falls about once a second of game time.
            if (f % every == 0 && state.phase == Phase::Playing)
                if (const std::optional<CellRef> cell = largestGroup()) make(Tap{cell, {600, 700}});
        }
    }
    std::optional<CellRef> largestGroup() const {
        std::optional<CellRef> best;
        // Starting at 1 keeps lone cells out, so the result is empty when no group is left. The
        // strict comparison below keeps the first of equal groups, by column and then by row.
        std::size_t size = 1;
        const Columns& columns = state.columns;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (int r = 0; r < static_cast<int>(columns[c].size()); ++r) {
                const std::size_t n = groupInRemovalOrder(columns, r, c, columns[c][r]).size();
                if (n > size) {
                    best = CellRef{r, c};
                    size = n;
                }
            }
        return best;
    }

    State state;
    std::vector<State> seen;
};

// A new game of the seed once its board is in.
State dealt(unsigned seed) {
    State state = newGame(Rng(seed));
    // Setting the clock straight to the delay makes the deal due at once, without playing the
    // frames before it.
    state.timeline.now = kBoardDelay;
    const std::optional<Move> deal = state.timeline.takeDue();
    EXPECT_EQ(deal, Move(Deal{}));
    return touchclear::apply(state, *deal).state;
}

bool saved(Phase phase) {
    return phase != Phase::Ending && phase != Phase::Over;
}

// The state as a saved game keeps it, through its text and back.
std::optional<State> throughText(const State& state, std::string& problem) {
    // Dumping and parsing, rather than passing the JSON object on, makes the numbers survive being
    // printed as well.
    return fromJson(nlohmann::json::parse(toJson(state).dump()), problem);
}

TEST(TouchClearSavedGame, EveryStateOfAGameComesBackFromItsTextEqual) {
    Player player(6);
    player.play(2);
    // Without a passed level the loop below would miss the states around a change of level.
    // Another seed must be chosen if the rules change and this one stops short.
    ASSERT_GE(player.state.level, 2) << "a seed that passes a level";
    int checked = 0;
    for (const State& state : player.seen) {
        if (!saved(state.phase)) continue;
        std::string problem;
        const std::optional<State> back = throughText(state, problem);
        ASSERT_TRUE(back) << problem << " in " << toJson(state).dump();
        EXPECT_EQ(*back, state) << toJson(state).dump();
        ++checked;
    }
    // Keeps the test from passing with hardly a state compared, as the loop skips the phases that
    // are not saved.
    EXPECT_GT(checked, 100);

    // Paused over the last tap's settling: the end check finds the end during the pause.
    State state = dealt(6);
    // Tapping the pair of 1s leaves a lone 2, so no group remains and the coming end check must
    // find the end.
    state.columns = {{1, 1}, {2}};
    state = apply(state, Tap{CellRef{0, 0}}).state;
    state = apply(state, Pause{}).state;
    // Five seconds bring the tap's timed moves due while the phase is still Paused, which is how
    // PausedAtEnd is reached.
    state.timeline.now += 5;
    while (std::optional<Move> move = state.timeline.takeDue())
        state = touchclear::apply(state, *move).state;
    ASSERT_EQ(state.phase, Phase::PausedAtEnd);
    std::string problem;
    EXPECT_EQ(throughText(state, problem), state) << problem;
}

TEST(TouchClearSavedGame, TheFormatReadsAsWritten) {
    State state = newGame(Rng(1));
    // 0.25 and the 1.5 below are exact in binary, so they can be compared with plain equality.
    state.timeline.now = 0.25;
    const nlohmann::json game = toJson(state);
    EXPECT_EQ(game["level"], 1);
    EXPECT_EQ(game["goal"], 1000);
    EXPECT_EQ(game["phase"], "playing");
    EXPECT_EQ(game["columns"], nlohmann::json::array());
    EXPECT_EQ(game["cursor"], nullptr);
    EXPECT_EQ(game["rng"]["table"].size(), 31u);
    EXPECT_EQ(game["clock"], 0.25);
    EXPECT_EQ(game["pending"],
              nlohmann::json::parse(R"([{"due": 1.5, "order": 0, "move": "deal"}])"));
}

// A game in the middle of a level: two taps' points and end checks still to come.
nlohmann::json midGame() {
    State state = dealt(6);
    // The taps take the 1s and then the 3s. The pair of 6s stays, and the case that claims a
    // paused end needs that group to contradict it.
    state.columns = {{1, 1, 2}, {3, 3, 4}, {5, 6, 6}};
    state.cursor = CellRef{1, 0};
    state = apply(state, Tap{CellRef{0, 0}, {600, 700}}).state;
    // The second tap comes while the first one's timed moves are still waiting, so moves of both
    // are pending together.
    state.timeline.now += 0.2;
    state = apply(state, Tap{CellRef{0, 1}, {600, 700}}).state;
    return toJson(state);
}

TEST(TouchClearSavedGame, DamagedAndImpossibleGamesNameTheirProblem) {
    using nlohmann::json;
    struct Case {
        // Compared in full with the reported text, so rewording a message in the loader means
        // changing it here too.
        const char* problem;
        void (*damage)(json& game);
    };
    // Many values sit just past a limit: 11 cells in a column, 101 remaining, a generator word of
    // 2 to the 32nd. A score of 2 to the 63rd is one more than a signed 64-bit number holds.
    const Case cases[] = {
        {"not an object", [](json& g) { g = json::array(); }},
        {"no level", [](json& g) { g.erase("level"); }},
        {"level out of range", [](json& g) { g["level"] = 0; }},
        {"level is not a whole number", [](json& g) { g["level"] = 1.5; }},
        {"goal is not the level's", [](json& g) { g["goal"] = 3000; }},
        {"score out of range", [](json& g) { g["score"] = -1; }},
        {"score is not a whole number", [](json& g) { g["score"] = "12"; }},
        {"score out of range", [](json& g) { g["score"] = 1ULL << 63; }},
        {"gainCells of a lone cell", [](json& g) { g["gainCells"] = 1; }},
        {"remain out of range", [](json& g) { g["remain"] = 101; }},
        {"phase out of range", [](json& g) { g["phase"] = "ending"; }},
        {"phase is not a name", [](json& g) { g["phase"] = 0; }},
        {"clearShown is not true or false", [](json& g) { g["clearShown"] = 1; }},
        {"clear shown below the goal", [](json& g) { g["clearShown"] = true; }},
        {"a cell value out of range", [](json& g) { g["columns"][0][0] = 8; }},
        {"a cell value out of range", [](json& g) { g["columns"][1][0] = 0; }},
        {"a cell value is not a whole number", [](json& g) { g["columns"][0][0] = nullptr; }},
        {"an empty column", [](json& g) { g["columns"][1] = json::array(); }},
        {"a column taller than 10 cells",
         [](json& g) { g["columns"][0] = json(std::vector<int>(11, 1)); }},
        {"more than 10 columns", [](json& g) { g["columns"] = json(Columns(11, Column{1})); }},
        {"columns is not a list", [](json& g) { g["columns"] = "1,2"; }},
        {"cursor off the cells",
         [](json& g) {
             g["cursor"] = {{"col", 0}, {"row", 5}};
         }},
        {"no cursor.row",
         [](json& g) {
             g["cursor"] = {{"col", 0}};
         }},
        {"the generator's table is not 31 words", [](json& g) { g["rng"]["table"].erase(0); }},
        {"a generator word is out of range", [](json& g) { g["rng"]["table"][4] = -1; }},
        {"a generator word is out of range", [](json& g) { g["rng"]["table"][4] = 1ULL << 32; }},
        {"the generator's taps are not three apart", [](json& g) { g["rng"]["front"] = 5; }},
        {"a generator tap is out of range", [](json& g) { g["rng"]["rear"] = 31; }},
        {"clock out of range", [](json& g) { g["clock"] = -1; }},
        {"a timed move's due out of range",
         [](json& g) { g["pending"][0]["due"] = g["clock"].get<double>() + 61; }},
        {"a timed move's order out of range", [](json& g) { g["pending"][0]["order"] = 99; }},
        {"two timed moves of one order",
         [](json& g) { g["pending"][1]["order"] = g["pending"][0]["order"]; }},
        {"timed moves out of their order",
         [](json& g) { std::swap(g["pending"][0], g["pending"][1]); }},
        {"a timed move that is not deal, check or arrive",
         [](json& g) { g["pending"][0]["move"] = "finish"; }},
        {"arrive points that no tap scores",
         [](json& g) {
             // 21 passes the range check but matches no tap's points, while the 5 in the next case
             // already fails the range.
             g["pending"][0]["move"] = {{"arrive", 21}};
         }},
        {"arrive out of range",
         [](json& g) {
             g["pending"][0]["move"] = {{"arrive", 5}};
         }},
        {"a board still to come beside a board", [](json& g) { g["pending"][0]["move"] = "deal"; }},
        {"no group left and no end check to come",
         [](json& g) {
             // No two neighbours are equal here, so there is no group. The cursor is cleared as
             // well, since one left off the new cells would be reported instead.
             g["columns"] = {{1, 2}, {3}};
             g["cursor"] = nullptr;
             g["pending"] = json::array();
         }},
        {"paused at the end with a group", [](json& g) { g["phase"] = "pausedAtEnd"; }},
        {"pending is not a list", [](json& g) { g["pending"] = json::object(); }},
    };
    const json good = midGame();
    std::string problem;
    // The unspoiled game must load, or the cases below could fail for a reason other than their
    // own damage.
    ASSERT_TRUE(fromJson(good, problem)) << problem;
    // Cases change and swap the first two pending moves, so those must exist.
    ASSERT_EQ(good["pending"].size(), 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        json game = good;
        c.damage(game);
        EXPECT_FALSE(fromJson(game, problem));
        EXPECT_EQ(problem, c.problem);
        // A string of its own, so the text fromJson() left in `problem` cannot stand in for a
        // message the scene failed to give.
        std::string resumeProblem;
        EXPECT_EQ(TouchClearModeScene::resumeScene(game, resumeProblem), nullptr);
        EXPECT_EQ(resumeProblem, c.problem);
    }
}

TEST(TouchClearSavedGame, AResumedGameIsAtPlayWithAPausedEndCheckedAgain) {
    State state = dealt(2);
    state.phase = Phase::Paused;
    State atPlay = state;
    atPlay.phase = Phase::Playing;
    // Whole states are compared: only the phase may change, and a state already at play comes back
    // as it was.
    EXPECT_EQ(forResume(state), atPlay);
    EXPECT_EQ(forResume(atPlay), atPlay);

    // Two different cells form no group, which fits a game paused at its end.
    state.columns = {{1, 2}};
    state.phase = Phase::PausedAtEnd;
    State resumed = forResume(state);
    EXPECT_EQ(resumed.phase, Phase::Playing);
    ASSERT_EQ(resumed.timeline.pending.size(), 1u);
    EXPECT_EQ(resumed.timeline.pending[0].move, Move(Check{}));
    // The clock has not been moved since resuming, so the added check must be due at the current
    // time.
    EXPECT_EQ(resumed.timeline.takeDue(), Move(Check{})) << "due now";
}

} // namespace
} // namespace touchclear
