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

// The whole resume path on the screens: the pause writes the saved game, a new screen opens
// from it (paused, with its popup) and its popup resumes.
class ClassicResumeTest : public ClassicFixture {
protected:
    // A new game at a speed, in play with its automatic drop.
    void openPlaying(int speed, unsigned seed) {
        g_nSpeed = speed;
        launchRng() = Rng(seed);
        screen = run<ClassicModeScene>(ClassicModeScene::createScene());
        board = screen->board;
        seconds(kOpening);
    }
    PausePopup* popup() const {
        for (qe::Node* child : screen->children())
            if (auto* found = dynamic_cast<PausePopup*>(child)) return found;
        return nullptr;
    }
    // The pause, then the game's saved text, written at the end of the frame.
    json pauseAndRead() {
        screen->onClickPause(nullptr);
        frames(1);
        const std::optional<json> saved = readSavedGame("classic");
        EXPECT_TRUE(saved) << "written on the pause";
        return saved.value_or(json{});
    }
    // The saved game's screen, run in place of the current one.
    void resumeFrom(const json& saved) {
        std::string problem;
        qe::Scene* scene = ClassicModeScene::resumeScene(saved, problem);
        ASSERT_NE(scene, nullptr) << problem;
        screen = run<ClassicModeScene>(scene);
        board = screen->board;
    }
    // Frames until the game's clock reaches t.
    void until(double t) const {
        while (screen->state.timeline.now + 1e-9 < t)
            frames(1);
    }
    // What the board and the header show.
    struct Drawn {
        std::vector<int> cells, piece, previews;
        qe::Vec2 piecePlace;
        std::vector<qe::Vec2> previewPlaces;
        std::string score, speed;
        float bar = 0;
    };
    Drawn drawn() const {
        Drawn d;
        for (const CellSprite* cell : board->cells)
            d.cells.push_back(cell->tag());
        for (const CellSprite* cell : board->curTetminos->cells)
            d.piece.push_back(cell->tag());
        for (const TetminosSprite* preview : board->previews) {
            for (const CellSprite* cell : preview->cells)
                d.previews.push_back(cell->tag());
            d.previewPlaces.push_back(preview->position());
        }
        d.piecePlace = board->curTetminos->position();
        d.score = screen->scoreLabel->string();
        d.speed = board->speedLabel->string();
        d.bar = board->speedBar->percentage();
        return d;
    }
};

TEST_F(ClassicResumeTest, ASavedGameOpensDrawnAsItWasPausedWithItsPopupAndPlaysOn) {
    openPlaying(3, 11);
    for (int n = 0; n < 6; ++n) {
        keyDown("space"); // a hard drop, then the landing at the next drop
        keyUp("space");
        seconds(1);
    }
    screen->state.score = 120; // as if rows had been cleared: the label must show it
    screen->state.barPercent = 40;
    board->speedBar->setPercentage(40);
    screen->make(classic::Left{});
    seconds(1); // the glide and the score's count are over
    const Drawn before = drawn();
    ASSERT_EQ(before.score, "120");
    const json saved = pauseAndRead();
    classic::State expected = screen->state;

    resumeFrom(saved);
    EXPECT_TRUE(screen->isPaused());
    EXPECT_EQ(screen->inputLocked(), true);
    ASSERT_NE(popup(), nullptr) << "opened with its pause popup";
    expected.timeline.now = screen->state.timeline.now; // the clock runs under the pause
    EXPECT_EQ(screen->state, expected);
    const Drawn after = drawn();
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(after.piece, before.piece);
    EXPECT_EQ(after.piecePlace, before.piecePlace);
    EXPECT_EQ(after.previews, before.previews);
    EXPECT_EQ(after.previewPlaces, before.previewPlaces);
    EXPECT_EQ(std::tie(after.score, after.speed, after.bar),
              std::tie(before.score, before.speed, before.bar));
    EXPECT_EQ(g_nScore, 120);
    EXPECT_EQ(g_nLevel, 3);

    const int row = screen->state.piece.row;
    popup()->onClickGoOn(nullptr);
    seconds(0.35f);
    EXPECT_EQ(screen->inputLocked(), false);
    seconds(0.8f);
    EXPECT_EQ(screen->state.piece.row, row - 1) << "the automatic drop goes on";
    EXPECT_TRUE(keyDown("left")) << "keys are taken";
    keyUp("left");
}

// The automatic drop's falls are not written as they come (a game left alone writes nothing),
// but leaving the screen (quitting) writes them.
TEST_F(ClassicResumeTest, LeavingTheScreenKeepsTheRowsThePieceFellSinceTheLastWrite) {
    openPlaying(1, 5);
    keyDown("left");
    keyUp("left");
    frames(1);
    const auto savedRow = [] { return readSavedGame("classic").value_or(json{})["piece"]["row"]; };
    const json written = savedRow();
    seconds(2.5f);
    const int row = screen->state.piece.row;
    ASSERT_LT(row, written.get<int>());
    EXPECT_EQ(savedRow(), written) << "the falls are not written as they come";
    run<qe::Layer>(sceneWith(qe::Layer::create()));
    EXPECT_EQ(savedRow(), row);
}

TEST_F(ClassicResumeTest, AGameSavedDuringTheOpeningStartsWhenItsStartIsDue) {
    launchRng() = Rng(2);
    screen = run<ClassicModeScene>(ClassicModeScene::createScene());
    board = screen->board;
    seconds(0.5f);
    resumeFrom(pauseAndRead());
    EXPECT_EQ(board->curTetminos->parent(), nullptr) << "no piece yet";
    popup()->onClickGoOn(nullptr);
    until(classic::kOpeningSeconds + 0.02);
    EXPECT_EQ(board->curTetminos->parent(), board);
    EXPECT_EQ(screen->state.spawns, 1);
    EXPECT_TRUE(keyDown("right")) << "input counts from the start";
    keyUp("right");
}

// A reference game by keys and the control buttons, played twice: once straight on (pausing
// and resuming where the other is interrupted), once interrupted after every third input
// (saved by the pause, a new screen from the saved game, resumed from its popup). Inputs come
// at set times on the game's clock; the games must match state by state, sound by sound, to
// the result screen.
TEST_F(ClassicResumeTest, AGameInterruptedAfterEveryThirdInputEndsAsTheSameGameStraightOn) {
    using Act = std::function<void()>;
    const auto key = [](const char* name) -> Act {
        return [name] {
            keyDown(name);
            keyUp(name);
        };
    };
    const auto button = [this](int control) -> Act {
        return [this, control] {
            touchDown(buttonCentre(control));
            touchUp(buttonCentre(control));
        };
    };
    // Each piece: turns, steps sideways, a soft drop, then the hard drop; the last pieces drop
    // where they come until the well is full.
    std::vector<Act> inputs;
    for (int p = 0; p < 24; ++p) {
        const int shift = p < 12 ? p % 7 - 3 : 0;
        for (int t = 0; t < p % 3; ++t)
            inputs.push_back(p % 2 ? key("up") : button(classic::ControlRotate));
        for (int n = 0; n < std::abs(shift); ++n)
            inputs.push_back(shift < 0 ? (n % 2 ? key("left") : button(classic::ControlLeft))
                                       : (n % 2 ? button(classic::ControlRight) : key("right")));
        inputs.push_back(p % 2 ? key("down") : button(classic::ControlDown));
        inputs.push_back(key("space"));
    }
    constexpr double kStep = 0.45, kPaused = 0.1;
    constexpr std::size_t kEvery = 3;
    struct Run {
        std::vector<json> states;
        std::vector<std::string> effects;
        int score = 0;
    };
    const auto play = [&](bool interrupted) {
        Run run;
        traces.clear();
        openPlaying(4, 21);
        const double start = screen->state.timeline.now;
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const double at = start + static_cast<double>(i) * kStep;
            until(at);
            inputs[i]();
            run.states.push_back(classic::toJson(screen->state));
            // The screen goes with the fade to the result screen.
            if (screen->state.phase == classic::Phase::Over) break;
            if ((i + 1) % kEvery != 0) continue;
            const json saved = pauseAndRead();
            if (interrupted) resumeFrom(saved);
            until(at + kPaused);
            popup()->onClickGoOn(nullptr);
        }
        seconds(30);
        EXPECT_EQ(runningLayer(), "ResultScene");
        run.score = g_nScore;
        for (const std::string& line : traces)
            if (line.starts_with("effect ")) run.effects.push_back(line);
        return run;
    };
    const Run straight = play(false);
    const Run interrupted = play(true);
    ASSERT_EQ(interrupted.states.size(), straight.states.size());
    for (std::size_t i = 0; i < straight.states.size(); ++i)
        ASSERT_EQ(interrupted.states[i], straight.states[i]) << "after input " << i;
    EXPECT_EQ(interrupted.effects, straight.effects);
    EXPECT_EQ(interrupted.score, straight.score);
    EXPECT_GT(straight.states.size(), 40u);
}

} // namespace
} // namespace classictest
