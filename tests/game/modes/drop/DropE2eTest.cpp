// The Drop mode end to end: the program runs headless from the Drop start screen, scripts shift
// and drop the line with the four buttons, keys or a controller, and the state dumps, the trace
// and the store are checked.
//
// With a fixed seed every line is known in advance: the cases replay the same rand() draws with
// the mode's rules to know each line, choose the shifts, and predict the columns, the score and
// how long each turn takes to settle, so a whole game to the result screen is one script.

#include "app/Globals.h"
#include "app/Random.h"
#include "modes/drop/DropRules.h"
#include "tests/e2e/E2e.h"
#include "tests/e2e/SameGame.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace {

using e2e::DumpDir;

// Design coordinates the scripts use (640 x 1136, y down).
constexpr const char* kStartButton = "325 775";
constexpr const char* kLeftButton = "55 970";
constexpr const char* kRightButton = "585 970";
constexpr const char* kDownButtons[] = {"55 860", "585 860"};
constexpr const char* kPauseButton = "590 95";
// Pause panel items: (270, 495 / 365 / 235) in a 540 x 620 panel centred on design y 535.
constexpr const char* kResumeButton = "320 350";
constexpr const char* kRestartButton = "320 480";
constexpr const char* kMenuButton = "320 610";
constexpr const char* kRetryButton = "320 660";
// The start screen's Continue, shown above Start when the mode has a saved game.
constexpr const char* kContinueButton = "325 420";
constexpr float kFlashSeconds = 0.5f;

// The game as the program plays it with srand(seed): the first line, and a new one after every
// drop; each turn settles the way the screen chains its passes. The lines are drawn up front,
// so copies of a game can look ahead without touching the shared generator.
class Game {
public:
    explicit Game(unsigned seed) {
        launchRng() = Rng(seed);
        for (drop::Line& l : lines)
            l = drop::randomLine();
        line = lines[0];
    }

    struct Turn {
        int lefts = 0;     // shifts to the left before the drop
        float seconds = 0; // from the press until the board is at rest
        int steps = 0;     // delayed steps of the chain
    };

    // Shifts the line `lefts` times, drops it and settles the board.
    Turn play(int lefts) {
        Turn turn{lefts, 0, 1};
        for (int i = 0; i < lefts; ++i)
            line = drop::rotateLeft(line);
        turn.seconds = drop::dropSeconds(drop::heightsOf(columns));
        for (std::size_t i = 0; i < columns.size(); ++i)
            columns[i].push_back({line[i], false});
        line = lines.at(++drawn);
        for (;;) {
            ++turn.steps;
            const std::vector<drop::Group> groups = drop::markGroups(columns);
            if (!groups.empty()) {
                for (const drop::Group& g : groups)
                    score += g.points();
                turn.seconds += drop::gravitySeconds(longestFall()) + kFlashSeconds;
                for (auto& column : columns)
                    std::erase_if(column, [](const drop::Cell& c) { return c.marked; });
                ++passesWithRemoval;
                continue;
            }
            const std::optional<drop::Topple> topple = drop::nextTopple(drop::heightsOf(columns));
            if (!topple) break;
            drop::applyTopple(columns, *topple);
            turn.seconds += topple->seconds();
        }
        return turn;
    }

    // The gain of each number of left shifts before the next drop, on copies of the game.
    std::array<int, drop::kColumns> gains() const {
        std::array<int, drop::kColumns> out{};
        for (int k = 0; k < drop::kColumns; ++k) {
            Game copy = *this;
            copy.play(k);
            out[static_cast<std::size_t>(k)] = copy.score - score;
        }
        return out;
    }

    bool over() const { return drop::isGameOver(drop::heightsOf(columns)); }

    nlohmann::json columnsJson() const {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& column : columns) {
            nlohmann::json values = nlohmann::json::array();
            for (const drop::Cell& c : column)
                values.push_back(c.colour);
            out.push_back(values);
        }
        return out;
    }

    std::array<drop::Line, 200> lines{};
    std::size_t drawn = 0;
    drop::Columns columns;
    drop::Line line{};
    int score = 0;
    int passesWithRemoval = 0;

private:
    // The most rows a cell falls once the marked cells are gone.
    int longestFall() const {
        int longest = 0;
        for (const auto& column : columns) {
            int below = 0;
            for (const drop::Cell& c : column) {
                if (c.marked)
                    ++below;
                else
                    longest = std::max(longest, below);
            }
        }
        return longest;
    }
};

// How long a script waits for a turn: the chain's time, a frame of latency a step, and a margin.
std::string waitFor(const Game::Turn& turn) {
    return "wait " + std::to_string(turn.seconds + static_cast<float>(turn.steps) / 60 + 0.05f) +
           '\n';
}

// How a script shifts the line left and drops it: taps on the buttons (either drop button),
// keys (down or space) or a controller.
struct Controls {
    const char* name;
    bool keys; // each press is traced as a key
    std::string left;
    std::array<std::string, 2> drops;
};
const Controls kButtons{
    "buttons",
    false,
    std::string("tap ") + kLeftButton + '\n',
    {std::string("tap ") + kDownButtons[0] + '\n', std::string("tap ") + kDownButtons[1] + '\n'}};
const Controls kKeys{"keys", true, "key left\n", {"key down\n", "key space\n"}};
const Controls kPad{"controller", true, "pad dpleft\n", {"pad dpdown\n", "pad dpdown\n"}};

// How a script comes to the game and what it does on the result screen and after.
struct Walk {
    const char* name;
    std::vector<std::string> launch; // the program's arguments
    std::string reach;               // from launch to the game
    std::string retry;               // on the result screen
    std::string leave;               // after the retried game has been dumped
    std::vector<std::string> scenes; // from launch
    std::size_t menuKeys;            // key presses on the menus, acted on
};

// A turn: the shifts, then one of the two drops.
std::string turnScript(const Game::Turn& turn, int drop, const Controls& controls = kButtons) {
    std::string s;
    for (int i = 0; i < turn.lefts; ++i)
        s += controls.left;
    return s + controls.drops[static_cast<std::size_t>(drop)] + waitFor(turn);
}

std::string startGame() {
    return std::string("wait 0.5\ntap ") + kStartButton + "\nwait 0.5\n";
}

std::vector<std::string> args(unsigned seed, std::vector<std::string> more = {}) {
    std::vector<std::string> out{"--mode", "drop", "--seed", std::to_string(seed)};
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

TEST(DropE2eTest, FixedSeedGivesTheSameFirstLine) {
    for (unsigned seed : {0u, 7u}) {
        SCOPED_TRACE(seed);
        const e2e::E2eRun r = e2e::run(startGame(), args(seed));
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        e2e::expectNothingMissing(r);
        ASSERT_EQ(r.state["scene"], "DropModeScene");
        EXPECT_EQ(r.state["mode"]["line"], nlohmann::json(Game(seed).line));
        EXPECT_EQ(r.state["mode"]["columns"], Game(seed).columnsJson());
        EXPECT_EQ(r.state["locked"], false);
    }
    EXPECT_NE(Game(0).line, Game(7).line) << "the two seeds must differ to tell";
}

class DropTurnE2eTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DropTurnE2eTest, ShiftDropLockAndUnlock) {
    const unsigned seed = 3;
    Game game(seed);
    const DumpDir dumps;
    const drop::Line first = game.line;
    std::string script = startGame();
    script += std::string("tap ") + kLeftButton + "\ntap " + kLeftButton + "\ntap " + kRightButton +
              '\n' + dumps.dump("shifted");
    script += std::string("tap ") + kDownButtons[0] + '\n';
    // Refused while the drop settles: another drop and a shift.
    script += std::string("tap ") + kDownButtons[1] + "\ntap " + kLeftButton + '\n';
    script += dumps.dump("locked");
    const Game::Turn turn = game.play(1);
    script += waitFor(turn) + dumps.dump("landed");
    const nlohmann::json afterFirst = game.columnsJson();
    const drop::Line second = game.line;
    const Game::Turn next = game.play(0);
    script += turnScript(next, 1);
    const e2e::E2eRun r = e2e::run(script, args(seed, {"--size", GetParam()}));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    const nlohmann::json shifted = dumps.read("shifted");
    EXPECT_EQ(shifted["mode"]["line"], nlohmann::json(drop::rotateLeft(first)));
    EXPECT_EQ(shifted["locked"], false);
    const nlohmann::json locked = dumps.read("locked");
    EXPECT_EQ(locked["locked"], true);
    EXPECT_EQ(locked["mode"]["columns"].size(), 6u);
    for (const auto& column : locked["mode"]["columns"])
        EXPECT_EQ(column.size(), 1u) << "one drop only";
    const nlohmann::json landed = dumps.read("landed");
    EXPECT_EQ(landed["locked"], false);
    EXPECT_EQ(landed["mode"]["columns"], afterFirst);
    EXPECT_EQ(landed["mode"]["line"], nlohmann::json(second));
    // The press plays "eliminate.mp3", and so does the pass that found nothing; the unlock
    // comes (11 + 1) * 0.015 s after the press.
    const auto effects = r.linesOfKind("effect");
    std::vector<double> eliminations;
    for (const e2e::TraceLine& l : effects)
        if (l.detail == "eliminate.mp3") eliminations.push_back(l.time);
    ASSERT_GE(eliminations.size(), 2u);
    EXPECT_NEAR(eliminations[1] - eliminations[0], 0.18, 1.0 / 60 + 1e-6);

    EXPECT_EQ(r.state["mode"]["columns"], game.columnsJson());
    EXPECT_EQ(r.state["globals"]["g_nScore"], game.score);
    EXPECT_EQ(r.state["locked"], false);
    EXPECT_EQ(r.countDetail("effect", "button.mp3"), 3u + 1) << "three shifts and the start";
}

INSTANTIATE_TEST_SUITE_P(Sizes, DropTurnE2eTest, ::testing::Values("640x1136", "540x960"));

// The same game played on the buttons, by keys and by a controller: each as predicted, and all
// alike in every dump, sound and stored score. By keys it is also played by keys alone, from
// the title to the result screen, a retry and back to the title.
TEST(DropE2eTest, FullGameToTheResultScreenSavesTheBestScore) {
    const unsigned seed = 5;
    const std::string retry = std::string("tap ") + kRetryButton + "\nwait 0.5\n";
    const std::vector<std::string> byMode{"StartScene", "DropModeScene", "ResultScene",
                                          "DropModeScene"};
    const Walk fromStart{"from the start screen", args(seed), startGame(), retry, "", byMode, 0};
    // The focus starts on the main button: play, the first mode (Drop is the second), start,
    // retry, resume (the pause popup's menu is two below it).
    const Walk keysAlone{"by keys alone, from the title and back",
                         {"--seed", std::to_string(seed)},
                         "wait 2.5\nkey return\nwait 0.5\nkey down\nkey return\nwait 0.5\n"
                         "key return\nwait 0.5\n",
                         "key return\nwait 0.5\n",
                         "key escape\nwait 0.5\nkey down\nkey down\nkey return\nwait 0.5\n"
                         "key escape\nwait 0.5\n",
                         {"MainScreen", "MainScene", "StartScene", "DropModeScene", "ResultScene",
                          "DropModeScene", "MainScene", "MainScreen"},
                         10};
    const std::pair<const Controls&, const Walk&> plays[] = {
        {kButtons, fromStart}, {kKeys, fromStart}, {kPad, fromStart}, {kKeys, keysAlone}};
    e2e::SameGame same("DropModeScene");
    for (const auto& [controls, walk] : plays) {
        SCOPED_TRACE(std::string(controls.name) + ", " + walk.name);
        Game game(seed);
        const DumpDir dumps;
        std::vector<Game> after;
        std::size_t presses = 0;
        std::string script = walk.reach;
        // Score first, taking the best shift; past 300 points, the worst, so the columns grow.
        constexpr int kScoreFirst = 300;
        while (!game.over()) {
            ASSERT_LT(after.size(), 100u) << "the game must end";
            const std::array<int, drop::kColumns> gains = game.gains();
            const auto pick = game.score < kScoreFirst ? std::ranges::max_element(gains)
                                                       : std::ranges::min_element(gains);
            const Game::Turn turn = game.play(static_cast<int>(pick - gains.begin()));
            script += turnScript(turn, static_cast<int>(after.size() % 2), controls);
            script += dumps.dump("turn" + std::to_string(after.size()));
            presses += static_cast<std::size_t>(turn.lefts + 1);
            after.push_back(game);
        }
        ASSERT_GE(game.score, kScoreFirst);
        ASSERT_GE(game.passesWithRemoval, 3);
        script += "wait 2.5\n" + dumps.dump("result") + walk.retry + dumps.dump("retried");
        script += walk.leave;
        const e2e::E2eRun r = e2e::run(script, walk.launch);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        e2e::expectNothingMissing(r);

        std::vector<nlohmann::json> played;
        for (std::size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE("after turn " + std::to_string(i));
            const nlohmann::json d = dumps.read("turn" + std::to_string(i));
            ASSERT_EQ(d["scene"], "DropModeScene");
            EXPECT_EQ(d["mode"]["columns"], after[i].columnsJson());
            EXPECT_EQ(d["globals"]["g_nScore"], after[i].score);
            if (i + 1 < after.size()) {
                EXPECT_EQ(d["mode"]["line"], nlohmann::json(after[i].line));
                EXPECT_EQ(d["locked"], false);
            } else {
                EXPECT_EQ(d["locked"], true) << "the game is over";
            }
            played.push_back({{"mode", d["mode"]}, {"globals", d["globals"]}});
        }
        EXPECT_EQ(r.countDetail("effect", "break.mp3"),
                  static_cast<std::size_t>(game.passesWithRemoval));
        EXPECT_EQ(r.countDetail("effect", "fail.mp3"), 2u) << "the banner and the result screen";

        // The banner's "fail.mp3", then the result screen 1.5 s later after its 0.3 s fade.
        const double failAt = r.firstTime("effect", "fail.mp3");
        ASSERT_GT(failAt, 0);
        EXPECT_NEAR(r.firstTime("scene", "ResultScene") - failAt, 1.8, 0.05);
        const nlohmann::json result = dumps.read("result");
        EXPECT_EQ(result["scene"], "ResultScene");
        EXPECT_EQ(result["globals"]["g_nScore"], game.score);
        EXPECT_EQ(result["globals"]["g_aBestScore"][kModeDrop * kBestPlaces], game.score);
        EXPECT_EQ(e2e::storedInt(r.dataDir(), "BestScore2_0"), game.score);

        // Retry: a fresh game of the same mode.
        const nlohmann::json retried = dumps.read("retried");
        EXPECT_EQ(retried["scene"], "DropModeScene");
        EXPECT_EQ(retried["mode"]["columns"], Game(seed).columnsJson());
        EXPECT_EQ(retried["globals"]["g_nScore"], 0);
        EXPECT_EQ(retried["locked"], false);

        EXPECT_EQ(r.detailsOfKind("scene"), walk.scenes);
        EXPECT_EQ(r.detailsOfKind("key").size(), (controls.keys ? presses : 0) + walk.menuKeys)
            << "every key press acted on";
        same.expect(r, played);
    }
}

// A game quit after every few presses (a drop among them, so some quits cut its chain short),
// relaunched and continued from the start screen, resumed from its pause popup and played on,
// ends as the same game played in one go: turn by turn the same columns, line and score, the
// same sounds over all its launches and the same result screen and best score.
TEST(DropE2eTest, GameQuitAndContinuedEveryFewPressesEndsAsTheUninterruptedGame) {
    const unsigned seed = 5;
    // A press, and for a drop its turn and how long its chain lasts.
    struct Press {
        std::string line;
        std::optional<std::size_t> turn;
        Game::Turn played;
    };
    std::vector<Press> presses;
    std::vector<Game> after;
    Game game(seed);
    const DumpDir dumps;
    while (!game.over()) {
        ASSERT_LT(after.size(), 100u) << "the game must end";
        const std::array<int, drop::kColumns> gains = game.gains();
        const auto pick =
            game.score < 300 ? std::ranges::max_element(gains) : std::ranges::min_element(gains);
        const Game::Turn turn = game.play(static_cast<int>(pick - gains.begin()));
        // Touches and keys by turns.
        const Controls& controls = after.size() % 2 == 0 ? kButtons : kKeys;
        for (int i = 0; i < turn.lefts; ++i)
            presses.push_back({controls.left, std::nullopt, {}});
        presses.push_back({controls.drops[after.size() % 4 / 2], after.size(), turn});
        after.push_back(game);
    }
    // What the script does after a press unless the game is quit there: after a drop, waits for
    // the chain and dumps.
    const auto afterPress = [](const Press& press, const DumpDir& dir) {
        return press.turn ? waitFor(press.played) + dir.dump("turn" + std::to_string(*press.turn))
                          : std::string();
    };
    const std::string end = "wait 2.5\n" + dumps.dump("result");

    // The reference: the same presses in one go.
    const DumpDir whole;
    std::string uninterrupted = startGame();
    for (const Press& press : presses)
        uninterrupted += press.line + afterPress(press, whole);
    const e2e::E2eRun reference = e2e::run(uninterrupted + "wait 2.5\n", args(seed));
    ASSERT_EQ(reference.exitCode, 0) << reference.stderrText;

    // Quit after every 2nd press, at a different moment of its chain each time (at once, a
    // third of the way, ..., after it); the next launch continues, by a tap or by Return (Continue
    // has the keyboard focus).
    constexpr std::size_t kEvery = 2;
    std::size_t cutChains = 0;
    const std::string dataDir = dumps.file("data");
    const std::vector<std::string> launch = args(seed, {"--data-dir", dataDir});
    std::vector<e2e::E2eRun> runs;
    std::string script = startGame();
    for (std::size_t i = 0; i < presses.size(); ++i) {
        script += presses[i].line;
        if ((i + 1) % kEvery != 0 || i + 1 == presses.size()) {
            script += afterPress(presses[i], dumps);
            continue;
        }
        const std::size_t n = runs.size();
        const float chain = presses[i].played.seconds;
        const float quitAfter = 0.02f + chain * 0.3f * static_cast<float>(n % 5);
        cutChains += quitAfter < chain ? 1 : 0;
        script += "wait " + std::to_string(quitAfter) + "\nquit\n";
        runs.push_back(e2e::run(script, launch));
        ASSERT_EQ(runs.back().exitCode, 0) << runs.back().stderrText;
        // The game opens paused and goes on from its popup's resume.
        const std::string name = "continued" + std::to_string(n);
        const std::string pressContinue =
            n % 2 == 0 ? std::string("tap ") + kContinueButton + '\n' : "key return\n";
        script = "wait 0.5\n" + dumps.dump("start" + std::to_string(n)) + pressContinue +
                 "wait 0.5\n" + dumps.dump(name) + "tap " + kResumeButton + "\nwait 0.5\n" +
                 afterPress(presses[i], dumps);
    }
    runs.push_back(e2e::run(script + end, launch));
    ASSERT_EQ(runs.back().exitCode, 0) << runs.back().stderrText;
    ASSERT_GE(runs.size(), 5u);
    ASSERT_GE(cutChains, 2u) << "some quits must come in the middle of a chain";

    // The game's own sounds (not the buttons'), in order over all the launches.
    const auto gameSounds = [](const e2e::E2eRun& r, std::vector<std::string>& out) {
        for (const std::string& effect : r.detailsOfKind("effect"))
            if (effect == "eliminate.mp3" || effect == "break.mp3" || effect == "fail.mp3")
                out.push_back(effect);
    };
    std::vector<std::string> sounds, referenceSounds;
    gameSounds(reference, referenceSounds);
    for (std::size_t n = 0; n < runs.size(); ++n) {
        SCOPED_TRACE("launch " + std::to_string(n));
        e2e::expectNothingMissing(runs[n]);
        gameSounds(runs[n], sounds);
        EXPECT_EQ(runs[n].countDetail("missing", ""), 0u);
        if (n == 0) continue;
        const nlohmann::json start = dumps.read("start" + std::to_string(n - 1));
        EXPECT_EQ(start["scene"], "StartScene");
        EXPECT_EQ(start["savedGames"]["drop"], true);
        const nlohmann::json continued = dumps.read("continued" + std::to_string(n - 1));
        EXPECT_EQ(continued["scene"], "DropModeScene");
        EXPECT_EQ(continued["paused"], true);
        EXPECT_EQ(continued["locked"], true);
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE("after turn " + std::to_string(i));
        const nlohmann::json d = dumps.read("turn" + std::to_string(i));
        ASSERT_EQ(d["scene"], "DropModeScene");
        const nlohmann::json ref = whole.read("turn" + std::to_string(i));
        EXPECT_EQ(d["mode"], ref["mode"]);
        EXPECT_EQ(d["globals"], ref["globals"]);
        EXPECT_EQ(d["locked"], ref["locked"]);
        EXPECT_EQ(d["mode"]["columns"], after[i].columnsJson());
        EXPECT_EQ(d["globals"]["g_nScore"], after[i].score);
        if (i + 1 < after.size()) {
            EXPECT_EQ(d["mode"]["line"], nlohmann::json(after[i].line));
            EXPECT_EQ(d["locked"], false);
        }
    }
    EXPECT_EQ(sounds, referenceSounds);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "break.mp3"), game.passesWithRemoval);
    const e2e::E2eRun& last = runs.back();
    EXPECT_EQ(last.countDetail("effect", "fail.mp3"), 2u) << "the banner and the result screen";
    const nlohmann::json result = dumps.read("result");
    EXPECT_EQ(result["scene"], "ResultScene");
    EXPECT_EQ(result["globals"]["g_nScore"], game.score);
    EXPECT_EQ(result["savedGames"]["drop"], false) << "the result screen drops it";
    EXPECT_EQ(e2e::storedInt(dataDir, "BestScore2_0"), game.score);
}

TEST(DropE2eTest, PauseLocksTheButtonsThenResumeRestartAndMenu) {
    const unsigned seed = 3;
    const Game game(seed);
    const DumpDir dumps;
    std::string script = startGame();
    script += std::string("tap ") + kPauseButton + "\nwait 0.5\n";
    script += std::string("tap ") + kLeftButton + "\ntap " + kDownButtons[0] + '\n';
    script += dumps.dump("paused");
    script += std::string("tap ") + kResumeButton + "\nwait 0.5\n";
    script += std::string("tap ") + kLeftButton + '\n' + dumps.dump("resumed");
    script += std::string("tap ") + kDownButtons[1] + "\nwait 0.3\n";
    script += std::string("tap ") + kPauseButton + "\nwait 0.5\n";
    script += std::string("tap ") + kRestartButton + "\nwait 0.5\n" + dumps.dump("restarted");
    script += std::string("tap ") + kPauseButton + "\nwait 0.5\n";
    script += std::string("tap ") + kMenuButton + "\nwait 0.5\n";
    const e2e::E2eRun r = e2e::run(script, args(seed));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    const nlohmann::json paused = dumps.read("paused");
    EXPECT_EQ(paused["locked"], true);
    EXPECT_EQ(paused["mode"]["line"], nlohmann::json(game.line));
    EXPECT_EQ(paused["mode"]["columns"], game.columnsJson());
    const nlohmann::json resumed = dumps.read("resumed");
    EXPECT_EQ(resumed["locked"], false);
    EXPECT_EQ(resumed["mode"]["line"], nlohmann::json(drop::rotateLeft(game.line)));
    const nlohmann::json restarted = dumps.read("restarted");
    ASSERT_EQ(restarted["scene"], "DropModeScene");
    EXPECT_EQ(restarted["mode"]["columns"], game.columnsJson());
    EXPECT_EQ(restarted["globals"]["g_nScore"], 0);
    EXPECT_EQ(r.countDetail("scene", "DropModeScene"), 2u);
    EXPECT_EQ(r.state["scene"], "MainScene");
}

} // namespace
