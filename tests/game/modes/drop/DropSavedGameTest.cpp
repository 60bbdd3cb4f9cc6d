/*
 * Tests that a drop game survives being saved as JSON and that damaged saves are refused with a
 * named problem. seededGame plays by the rules alone and supplies states for the round trip and
 * for the two base games that the refusal cases damage. The fixture tests go through
 * DropModeScene: savedGame gives the JSON, resumeScene builds a scene from it or returns null and
 * fills in the problem. The last two save in the middle of a move, reopen the game paused and
 * resume it, comparing both the state and what is drawn.
 */
#include "modes/drop/DropSavedGame.h"

#include "DropFixture.h"
#include "engine/core/Label.h"
#include "flow/PausePopup.h"
#include "flow/ScoreBoard.h"
#include "modes/drop/DropModeScene.h"

#include <functional>
#include <string>
#include <vector>

namespace droptest {
namespace {

using nlohmann::json;

// Every state of a seeded game, move after move: a shift or two before each drop, the timed
// moves made as they come due at 60 frames a second.
std::vector<drop::State> seededGame(unsigned seed, int turns) {
    // Draws come from the state's own generator, so the seed and the number of turns settle the
    // whole game. A state is recorded after each move, and a timed move has by then left the
    // pending list.
    std::vector<drop::State> states;
    drop::State s;
    s.rng = Rng(seed);
    const auto make = [&](const drop::Move& move) {
        s = drop::apply(std::move(s), move).state;
        states.push_back(s);
    };
    make(drop::Start{});
    for (int turn = 0; turn < turns && s.phase != drop::Phase::Over; ++turn) {
        for (int i = 0; i < turn % 3; ++i)
            make(drop::ShiftLeft{});
        make(drop::Drop{});
        while (!s.timeline.empty()) {
            // One frame can bring several moves due, such as landings of equal length, so the
            // inner loop empties them before the clock goes on. The outer loop ends when a chain
            // has nothing more scheduled.
            s.timeline.now += gametest::kFrame;
            while (std::optional<drop::Move> move = s.timeline.takeDue())
                make(*move);
        }
    }
    return states;
}

// After a drop several Lands, the NewLine and the Settle are pending; a single move left while
// settling is the Settle that makes the next pass.
bool hasPendingPass(const drop::State& s) {
    return s.phase == drop::Phase::Settling && s.timeline.pending.size() == 1;
}

TEST(DropSavedGame, EveryStateOfASeededGameComesBackFromItsTextEqual) {
    // Going through dump and parse tests the text itself, so clock and due times must survive
    // being written as decimals. The counts at the end keep the test from passing on resting
    // states alone, and the game must reach its end within the 60 turns.
    const std::vector<drop::State> states = seededGame(11, 60);
    int settling = 0, midPass = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const drop::State& s = states[i];
        if (s.phase == drop::Phase::Over) continue; // never saved
        SCOPED_TRACE("move " + std::to_string(i));
        std::string problem;
        const std::optional<drop::State> back =
            drop::fromJson(json::parse(drop::toJson(s).dump()), problem);
        ASSERT_TRUE(back) << problem;
        EXPECT_EQ(*back, s);
        settling += s.phase == drop::Phase::Settling ? 1 : 0;
        midPass += hasPendingPass(s) && s.score > 0 ? 1 : 0;
    }
    EXPECT_GT(settling, 100) << "states in the middle of chains";
    EXPECT_GT(midPass, 3) << "states between passes of a scoring chain";
    EXPECT_EQ(states.back().phase, drop::Phase::Over) << "the game is played to its end";
}

// A game cut short just after a drop: colourless cells with their Lands, the NewLine and the
// first Settle pending.
json droppedGame() {
    // More than one cell in column 0 means the tallest column is at least two high. The first
    // Land, having the shortest fall, belongs to such a column, so the case that moves its row to
    // 0 hits a coloured cell.
    for (const drop::State& s : seededGame(11, 3))
        if (s.phase == drop::Phase::Settling && s.timeline.pending.size() > 3 && s.score == 0 &&
            !s.columns[0].empty() && s.columns[0].size() > 1)
            return drop::toJson(s);
    // Becomes a JSON null, which the is_object checks in the test catch.
    return nullptr;
}
// A game at rest with points.
json restingGame() {
    // Searches from the end for the latest such state. The vector is kept in a variable because
    // the iterators point into it.
    const std::vector<drop::State> states = seededGame(11, 60);
    for (auto s = states.rbegin(); s != states.rend(); ++s)
        if (s->phase == drop::Phase::Playing && s->score > 0) return drop::toJson(*s);
    return nullptr;
}

class DropResumeTest : public DropFixture {
protected:
    DropModeScene* runNewGame() {
        // The seed must be set before the scene is created, so that each new game deals the same
        // lines.
        launchRng() = Rng(2);
        return run<DropModeScene>(DropModeScene::createScene());
    }
    // A sprite's tag holds its colour. The two overloads turn drawn and stored columns into the
    // same type, so they can be compared directly.
    static std::vector<int> colours(const std::vector<CellSprite*>& column) {
        std::vector<int> out;
        for (const CellSprite* cell : column)
            out.push_back(cell->tag());
        return out;
    }
    static std::vector<int> colours(const std::vector<drop::Cell>& column) {
        std::vector<int> out;
        for (const drop::Cell& cell : column)
            out.push_back(cell.colour);
        return out;
    }
};

// Each refused by the reader, which names the problem, and so by Continue's resumeScene.
TEST_F(DropResumeTest, DamagedAndImpossibleGamesAreRefusedWithTheirProblem) {
    // The cases damage one thing each in a valid game. Those about pending moves start from the
    // dropped game, the others from the resting one.
    const json dropped = droppedGame(), resting = restingGame();
    ASSERT_TRUE(dropped.is_object());
    ASSERT_TRUE(resting.is_object());
    struct Case {
        const char* name;
        const json& base;
        std::function<void(json&)> damage;
        const char* problem; // the start of what fromJson names
    };
    // Returns a reference into the game, so that a case can change the landing in place. The
    // fallback gives the function a result when there is no landing.
    const auto firstLand = [](json& g) -> json& {
        for (json& p : g["pending"])
            if (p["move"] == "land") return p;
        return g["pending"][0];
    };
    // Several values lie just past a limit: eleven cells, colour 8, and 4294967296, which is 2 to
    // the 32nd and one more than a 32-bit word holds. In the dropped game the last pending move is
    // the Settle, due a row after the longest fall, so the cases that use back() or erase the last
    // entry act on it.
    const Case cases[] = {
        {"not an object", resting, [](json& g) { g = json::array(); }, "the game is not"},
        {"no columns", resting, [](json& g) { g.erase("columns"); }, "columns is missing"},
        {"five columns", resting, [](json& g) { g["columns"].erase(0); }, "columns does not"},
        {"a column not a list", resting, [](json& g) { g["columns"][2] = 3; }, "column 2 is not"},
        {"a column of eleven", resting,
         [](json& g) { g["columns"][1] = json(std::vector<int>(11, 1)); }, "column 1 is taller"},
        {"a colour of 8", resting, [](json& g) { g["columns"][0] = json::array({8}); },
         "column 0 colour is out"},
        {"a colour below 0", resting, [](json& g) { g["columns"][0] = json::array({-1}); },
         "column 0 colour is out"},
        {"a colour as text", resting, [](json& g) { g["columns"][0] = json::array({"red"}); },
         "column 0 colour is not"},
        {"a line of five", resting, [](json& g) { g["line"].erase(0); }, "line does not"},
        {"a colourless line cell", resting, [](json& g) { g["line"][3] = 0; },
         "line colour is out"},
        {"a negative score", resting, [](json& g) { g["score"] = -15; }, "score is out"},
        {"a score of 1.5", resting, [](json& g) { g["score"] = 1.5; }, "score is not"},
        {"an unknown phase", resting, [](json& g) { g["phase"] = "falling"; }, "phase is not"},
        {"a finished game", resting, [](json& g) { g["phase"] = "over"; }, "phase is not"},
        {"a short generator", resting, [](json& g) { g["rng"]["table"].erase(0); },
         "the generator's table is not"},
        {"a generator word too big", resting, [](json& g) { g["rng"]["table"][4] = 4294967296LL; },
         "a generator word is out"},
        {"generator taps not three apart", resting,
         [](json& g) { g["rng"]["front"] = (g["rng"]["rear"].get<int>() + 1) % 31; },
         "the generator's taps are not"},
        {"a negative clock", resting, [](json& g) { g["clock"] = -1; }, "clock is negative"},
        {"a clock as text", resting, [](json& g) { g["clock"] = "soon"; }, "clock is not"},
        {"a move due an hour on", dropped,
         [](json& g) { g["pending"].back()["due"] = g["clock"].get<double>() + 3600; },
         "pending move"},
        {"moves out of order", dropped,
         [](json& g) { std::swap(g["pending"][0], g["pending"].back()); }, "pending move"},
        {"an order not yet given", dropped,
         [](json& g) { g["pending"].back()["order"] = g["nextOrder"]; }, "pending move"},
        {"an unknown timed move", dropped, [](json& g) { g["pending"].back()["move"] = "drop"; },
         "pending move"},
        {"a landing off the board", dropped, [&](json& g) { firstLand(g)["col"] = 6; },
         "pending move"},
        {"a landing on a coloured cell", dropped, [&](json& g) { firstLand(g)["row"] = 0; },
         "pending move"},
        {"a colourless cell with no landing", dropped,
         [&](json& g) {
             json& pending = g["pending"];
             // erase invalidates the iterator, so the lambda must return at once; the cast to void
             // drops the result of erase. The cell keeps colour 0 with nothing left to colour it.
             for (auto p = pending.begin(); p != pending.end(); ++p)
                 if ((*p)["move"] == "land") return void(pending.erase(p));
         },
         "the colourless cell"},
        {"a chain without its Settle", dropped,
         [](json& g) { g["pending"].erase(g["pending"].size() - 1); }, "the pending moves"},
        {"a Settle before a landing", dropped,
         [](json& g) {
             json& pending = g["pending"];
             // Copied before it is erased, as back() refers into the list. Due 0.001 s before the
             // first move and put in front of it, the Settle leaves the list sorted, so the
             // refusal is for its place before the landings and not for unsorted times.
             json settle = pending.back();
             pending.erase(pending.size() - 1);
             settle["due"] = pending[0]["due"].get<double>() - 0.001;
             pending.insert(pending.begin(), settle);
         },
         "the pending moves"},
        {"a game in play with moves pending", dropped, [](json& g) { g["phase"] = "playing"; },
         "a game in play"},
        {"a settling game with nothing pending", resting, [](json& g) { g["phase"] = "settling"; },
         "a settling game"},
        {"a column of ten at rest", resting,
         [](json& g) { g["columns"][5] = json(std::vector<int>(10, 2)); }, "a column of ten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json game = c.base;
        c.damage(game);
        std::string problem;
        EXPECT_FALSE(drop::fromJson(game, problem));
        // rfind from position 0 can match only at the start, so this tests the beginning of the
        // message and leaves its details free.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        std::string resumeProblem;
        // The score board is valid here, so the state is the one thing to refuse and both paths
        // must name the same problem.
        const json saved{{"state", game}, {"scoreBoard", {{"score", 0}, {"best", 0}}}};
        EXPECT_EQ(DropModeScene::resumeScene(saved, resumeProblem), nullptr);
        EXPECT_EQ(resumeProblem, problem);
    }
    // The undamaged games must be accepted, or the refusals above would prove nothing about the
    // damage.
    std::string problem;
    EXPECT_TRUE(drop::fromJson(dropped, problem)) << problem;
    EXPECT_TRUE(drop::fromJson(resting, problem)) << problem;
}

// Here the save comes from a running scene, and the damage includes the score board kept beside
// the state. Replacing the board with a number must be reported like a missing score, and the
// untouched save must still open.
TEST_F(DropResumeTest, ASavedGameOrItsScreenWithAProblemIsRefused) {
    const json good = runNewGame()->savedGame();
    struct Case {
        const char* name;
        std::function<void(json&)> damage;
        const char* problem;
    };
    const Case cases[] = {
        {"no state", [](json& g) { g.erase("state"); }, "the game has no state"},
        {"a damaged state", [](json& g) { g["state"]["score"] = -1; }, "score is out"},
        {"no score board", [](json& g) { g.erase("scoreBoard"); }, "scoreBoard score"},
        {"a score board that is a number", [](json& g) { g["scoreBoard"] = 7; },
         "scoreBoard score"},
        {"a negative shown best", [](json& g) { g["scoreBoard"]["best"] = -3; }, "scoreBoard best"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json game = good;
        c.damage(game);
        std::string problem;
        EXPECT_EQ(DropModeScene::resumeScene(game, problem), nullptr);
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    }
    std::string problem;
    EXPECT_NE(DropModeScene::resumeScene(good, problem), nullptr) << problem;
}

// A drop whose three 5s make a group, saved in the middle of its flashes, opens paused and
// drawn as it was, its clock still while paused; resumed, it ends as the game not interrupted.
TEST_F(DropResumeTest, AGameSavedInTheMiddleOfItsChainOpensPausedAndEndsTheSame) {
    DropModeScene* played = runNewGame();
    // On the empty board the three 5s land side by side in the bottom row, a group worth 3 x 15 =
    // 45. The first Settle comes after 12 rows, 0.18 s, so at 0.3 s the score is in while the
    // chain still runs.
    played->state.line = {5, 5, 5, 1, 2, 3};
    played->make(drop::Drop{});
    seconds(0.3f);
    ASSERT_EQ(played->state.score, 45);
    ASSERT_EQ(played->state.phase, drop::Phase::Settling);
    const json saved = json::parse(played->savedGame().dump());
    // The label counts up towards the score, so the save must carry the number shown as well as
    // the 45 in the state.
    const int shownScore = played->scoreBoard->scoreLabel->tag();
    ASSERT_LT(shownScore, 45) << "still counting";
    seconds(3);
    // Taken as a copy, since another scene is run below and the end of this game is needed after
    // that.
    const drop::State uninterrupted = played->state;
    ASSERT_EQ(uninterrupted.phase, drop::Phase::Playing);

    // A different seed, so that the launch generator can equal the saved one later only if
    // resuming has set it.
    launchRng() = Rng(99);
    std::string problem;
    qe::Scene* scene = DropModeScene::resumeScene(saved, problem);
    ASSERT_NE(scene, nullptr) << problem;
    DropModeScene* resumed = run<DropModeScene>(scene);
    std::optional<drop::State> state = drop::fromJson(saved["state"], problem);
    // The phase is the one intended difference: the save says Settling, the scene opens Paused.
    state->phase = drop::Phase::Paused;
    EXPECT_EQ(resumed->state, *state);
    EXPECT_EQ(launchRng(), state->rng) << "the launch deals on from the saved game";
    EXPECT_TRUE(resumed->isPaused());
    EXPECT_EQ(resumed->inputLocked(), std::optional<bool>(true));
    EXPECT_FALSE(resumed->controlMenu->isEnabled());
    int popups = 0;
    for (qe::Node* child : resumed->scoreBoard->children())
        popups += dynamic_cast<PausePopup*>(child) ? 1 : 0;
    EXPECT_EQ(popups, 1);
    for (int col = 0; col < drop::kColumns; ++col) {
        const auto c = static_cast<std::size_t>(col);
        EXPECT_EQ(colours(resumed->board->columns[c]), colours(state->columns[c])) << col;
        // Exact positions show that the reopened cells stand in their places at once, with no fall
        // replayed.
        for (std::size_t row = 0; row < resumed->board->columns[c].size(); ++row)
            EXPECT_EQ(resumed->board->columns[c][row]->position(),
                      cellAt(static_cast<int>(row), col));
    }
    for (std::size_t i = 0; i < drop::kColumns; ++i)
        EXPECT_EQ(resumed->board->line->cells[i]->tag(), state->line[i]);
    EXPECT_EQ(resumed->scoreBoard->scoreLabel->string(), std::to_string(shownScore));
    EXPECT_EQ(g_nScore, 45);

    // Two seconds would be long enough for the pending Settle to come due, so an unchanged clock
    // shows that the pause holds it back.
    seconds(2);
    EXPECT_EQ(resumed->state.timeline.now, state->timeline.now) << "paused, the clock stands";
    resumed->make(drop::Resume{});
    EXPECT_EQ(resumed->state.phase, drop::Phase::Settling) << "the chain goes on";
    seconds(3);
    // The generator is compared too: an extra or missing draw after resuming could leave this
    // board equal and still change later lines.
    EXPECT_EQ(resumed->state.columns, uninterrupted.columns);
    EXPECT_EQ(resumed->state.line, uninterrupted.line);
    EXPECT_EQ(resumed->state.score, uninterrupted.score);
    EXPECT_EQ(resumed->state.rng, uninterrupted.rng);
    EXPECT_EQ(resumed->state.phase, drop::Phase::Playing);
    EXPECT_EQ(resumed->scoreBoard->scoreLabel->string(), "45");
}

// Saved as the line goes down: the line is gone until its NewLine, the cells still waiting for
// their colour show none; resumed, they come as they would have.
TEST_F(DropResumeTest, AGameSavedAsItsLineFallsShowsTheLineGone) {
    DropModeScene* played = runNewGame();
    played->make(drop::Drop{});
    // One frame is about 0.017 s and the shortest fall on the empty board 11 rows, 0.165 s, so no
    // colour has landed when the game is saved.
    frames(1);
    const json saved = played->savedGame();
    std::string problem;
    DropModeScene* resumed = run<DropModeScene>(DropModeScene::resumeScene(saved, problem));
    ASSERT_NE(resumed, nullptr) << problem;
    // The state keeps the dropped line until its NewLine, though the screen shows none. It is
    // copied now because the NewLine replaces it below.
    const drop::Line old = resumed->state.line;
    for (const CellSprite* cell : resumed->board->line->cells)
        EXPECT_EQ(cell->opacity(), 0);
    for (const auto& column : resumed->board->columns)
        EXPECT_EQ(column.back()->tag(), 0) << "its colour still falling";
    resumed->make(drop::Resume{});
    // Covers the landings and the NewLine at 0.165 s and the first Settle at 0.18 s. The check of
    // the top cells therefore needs a seed whose line has no three equal neighbours, which that
    // Settle would remove.
    seconds(0.3f);
    for (std::size_t i = 0; i < drop::kColumns; ++i) {
        EXPECT_EQ(resumed->board->line->cells[i]->opacity(), 255);
        EXPECT_EQ(resumed->board->line->cells[i]->tag(), resumed->state.line[i]);
        EXPECT_EQ(resumed->board->columns[i].back()->tag(), old[i]) << "landed";
    }
}

} // namespace
} // namespace droptest
