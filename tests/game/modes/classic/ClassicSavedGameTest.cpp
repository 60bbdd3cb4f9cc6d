#include "modes/classic/ClassicSavedGame.h"

#include "ClassicFixture.h"
#include "app/Random.h"
#include "app/SavedGame.h"
#include "engine/core/Label.h"
#include "engine/core/ProgressBar.h"
#include "flow/PausePopup.h"

#include <functional>

namespace classictest {
namespace {

using nlohmann::json;

// A seeded game played by the rules alone: every few moves one of the player's, the clock
// moving on and the due timed moves made; `at` sees the state after every move.
void playSeeded(unsigned seed, int moves, const std::function<void(const classic::State&)>& at) {
    classic::State state;
    state.rng = Rng(seed);
    state.level = 9; // drops every 0.2 s: landings come quickly
    Rng choices(seed + 1);
    const auto make = [&](const classic::Move& move) {
        state = classic::apply(std::move(state), move).state;
        at(state);
    };
    make(classic::Deal{});
    const classic::Move player[] = {classic::Left{},  classic::Right{}, classic::Rotate{},
                                    classic::Down{},  classic::Left{},  classic::HardDrop{},
                                    classic::Pause{}, classic::Resume{}};
    for (int n = 0; n < moves && state.phase != classic::Phase::Over; ++n) {
        state.timeline.now += 0.05;
        while (std::optional<classic::Move> due = state.timeline.takeDue()) {
            if (auto* start = std::get_if<classic::Start>(&*due))
                start->since = state.timeline.now - 0.05;
            make(*due);
        }
        if (state.spawns > 0 && state.phase != classic::Phase::Over)
            make(player[static_cast<std::size_t>(choices.next()) % std::size(player)]);
    }
}

TEST(ClassicSavedGameTest, EveryStateOfSeededGamesComesBackEqualFromItsText) {
    int states = 0, paused = 0, maxSpawns = 0;
    for (unsigned seed : {5u, 6u, 7u}) {
        playSeeded(seed, 600, [&](const classic::State& state) {
            if (state.phase == classic::Phase::Over) return; // never saved
            ++states;
            paused += state.phase == classic::Phase::Paused;
            maxSpawns = std::max(maxSpawns, state.spawns);
            const json text = classic::toJson(state);
            std::string problem;
            const std::optional<classic::State> back =
                classic::fromJson(json::parse(text.dump()), problem);
            ASSERT_TRUE(back) << problem << "\n" << text.dump();
            ASSERT_EQ(*back, state) << text.dump();
        });
    }
    // The opening, the drops, the player's moves, pauses and many pieces.
    EXPECT_GT(states, 500);
    EXPECT_GT(paused, 10);
    EXPECT_GT(maxSpawns, 10);
}

// A game in play (some pieces landed, the falling piece, a drop pending) as its saved text.
json savedMidGame() {
    json saved;
    int n = 0;
    playSeeded(3, 200, [&](const classic::State& state) {
        if (++n == 150) saved = classic::toJson(state);
    });
    return saved;
}

class ClassicSavedScreenTest : public ClassicFixture {};

TEST_F(ClassicSavedScreenTest, ADamagedOrImpossibleSavedGameIsRefusedWithItsProblemNamed) {
    const json good = savedMidGame();
    ASSERT_GT(good["spawns"].get<int>(), 3);
    std::string problem;
    ASSERT_TRUE(classic::fromJson(good, problem)) << problem;
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        const char* problem;
    };
    const Case cases[] = {
        {"not an object", [](json& g) { g = json::array(); }, "not an object"},
        {"no well", [](json& g) { g.erase("well"); }, "no \"well\""},
        {"a short well", [](json& g) { g["well"].erase(0); }, "\"well\" is not 21 values"},
        {"a short row", [](json& g) { g["well"][3].erase(0); }, "well row 3 is not 10 values"},
        {"the background value in the well", [](json& g) { g["well"][0][0] = 9; },
         "a cell of well row 0"},
        {"a cell that is not a number", [](json& g) { g["well"][1][2] = "1"; },
         "a cell of well row 1"},
        {"a full row", [](json& g) { g["well"][0] = std::vector<int>(10, 2); },
         "well row 0 is full"},
        {"a shape out of range", [](json& g) { g["piece"]["shapeType"] = 7; },
         "\"shapeType\" is not a whole number in 0..6"},
        {"a piece that is not a turn of its shape",
         [](json& g) { g["piece"]["shown"] = std::vector<int>(16, 1); },
         "the falling piece is not a turn of its shape"},
        {"a piece out of the well", [](json& g) { g["piece"]["col"] = 11; }, "\"col\""},
        {"a piece on landed cells",
         [](json& g) {
             const json& piece = g["piece"];
             for (int i = 0; i < 16; ++i)
                 if (piece["shown"][i] > 0) {
                     g["well"][piece["row"].get<int>() + i / 4][piece["col"].get<int>() + i % 4] =
                         1;
                     return;
                 }
         },
         "the falling piece does not fit the well"},
        {"a preview that is not a turn of its shape",
         [](json& g) {
             g["previews"][1]["shapeType"] = (g["previews"][1]["shapeType"].get<int>() + 1) % 7;
         },
         "a preview's grid is not a turn of its shape"},
        {"two previews", [](json& g) { g["previews"].erase(2); }, "\"previews\" is not 3 values"},
        {"a negative score", [](json& g) { g["score"] = -10; }, "\"score\""},
        {"level 0", [](json& g) { g["level"] = 0; }, "\"level\""},
        {"a drop quicker than the quickest", [](json& g) { g["dropInterval"] = 0.05; },
         "\"dropInterval\""},
        {"a bar past full", [](json& g) { g["barPercent"] = 100.5; }, "\"barPercent\""},
        {"an unknown turning direction", [](json& g) { g["clock"] = 2; }, "\"clock\""},
        {"an over game", [](json& g) { g["phase"] = "over"; }, "\"phase\""},
        {"negative spawns", [](json& g) { g["spawns"] = -1; }, "\"spawns\""},
        {"a piece before the first one", [](json& g) { g["spawns"] = 0; },
         "a falling piece before the first one came"},
        {"a generator word out of range", [](json& g) { g["rng"]["table"][4] = 1LL << 32; },
         "a generator word"},
        {"generator taps not three apart",
         [](json& g) { g["rng"]["rear"] = 0, g["rng"]["front"] = 5; },
         "the generator's taps are not three apart"},
        {"a negative clock", [](json& g) { g["timeline"]["now"] = -1; }, "\"now\""},
        {"a move of the player on the timeline",
         [](json& g) { g["timeline"]["pending"][0]["move"]["type"] = "left"; },
         "a pending move of an unknown type"},
        {"a drop further off than its interval",
         [](json& g) {
             auto& drop = g["timeline"]["pending"][0];
             drop["due"] = drop["move"]["due"] = g["timeline"]["now"].get<double>() + 5;
         },
         "\"due\""},
        {"a drop due at two times",
         [](json& g) { g["timeline"]["pending"][0]["due"] = g["timeline"]["now"]; },
         "an automatic drop is due at two times"},
        {"an order not given yet",
         [](json& g) { g["timeline"]["pending"][0]["order"] = g["timeline"]["nextOrder"]; },
         "\"order\""},
        {"no drop pending", [](json& g) { g["timeline"]["pending"] = json::array(); },
         "the automatic drop is not pending alone"},
        {"two drops pending",
         [](json& g) {
             json second = g["timeline"]["pending"][0];
             second["order"] = second["order"].get<int>() + 1;
             g["timeline"]["nextOrder"] = second["order"].get<int>() + 1;
             g["timeline"]["pending"].push_back(second);
         },
         "the automatic drop is not pending alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json damaged = good;
        c.damage(damaged);
        EXPECT_FALSE(classic::fromJson(damaged, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        std::string screenProblem;
        EXPECT_EQ(ClassicModeScene::resumeScene(damaged, screenProblem), nullptr);
        EXPECT_EQ(screenProblem, problem);
    }
}

} // namespace
} // namespace classictest
