// The Touch-clear mode end to end: the program runs headless from the Touch-clear start screen,
// scripts tap groups of cells (by touch, or by keys and controller buttons moving the cursor),
// and the state dumps, the trace and the store are checked.
//
// With a fixed seed every board is known in advance: the cases replay the game's rand() draws
// with the mode's rules, play the same taps on that model and predict each board, score, level
// and goal, so a whole game across levels to the result screen is one script.

#include "app/Random.h"
#include "modes/touchclear/TouchClearRules.h"
#include "tests/e2e/E2e.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace {

using e2e::DumpDir;
using touchclear::CellRef;
using touchclear::Columns;

// Design coordinates the scripts use (640 x 1136, y down).
constexpr Point kStartButton{325, 775};
constexpr Point kPauseButton{590, 95};
// Pause panel items: (270, 495 / 365 / 235) in a 540 x 620 panel centred on design y 535.
constexpr Point kResumeButton{320, 350};
constexpr Point kRestartButton{320, 480};
constexpr Point kMenuButton{320, 610};
constexpr Point kRetryButton{320, 660};
// Board picture 626 units square at the screen's centre.
constexpr float kBoardHalf = 313;

// Into the game: the start button, the fade and the 1.5 s until the board is in.
const std::string kStartGame = "wait 0.5\ntap 325 775\nwait 2.0\n";
// After a tap: the cells have settled and the points have arrived.
const std::string kAfterTap = "wait 2.0\n";
// After a level's last tap: its end check, sweep, bonus and the next screen's board are done.
const std::string kAfterLevel = "wait 12.5\n";

struct Screen {
    float w = 640, h = 1136;

    // The centre of board cell (row, col) in design coordinates.
    Point cell(int row, int col) const {
        const float s = std::min(w / 640, h / 1136);
        const Point c = touchclear::cellCentre(row, col);
        const float x = w / 2 + (c.x - kBoardHalf) * s;
        const float y = h / 2 + (c.y - kBoardHalf) * s;
        return {x * 640 / w, (h - y) * 1136 / h};
    }
    std::vector<std::string> args(unsigned seed) const {
        return e2e::modeArgs("touchclear", seed, w, h);
    }
};

std::string tapLine(Point p) {
    std::ostringstream out;
    out << "tap " << p.x << ' ' << p.y << '\n';
    return out.str();
}

// The game as the program plays it with srand(seed): every board from the same draws.
class Game {
public:
    explicit Game(unsigned seed) {
        launchRng() = Rng(seed);
        columns = touchclear::generateColumns();
    }

    // The cell of the largest group (the first found on a tie), nullopt when no move is left.
    std::optional<CellRef> largestGroup() const {
        std::optional<CellRef> best;
        std::size_t size = 0;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (int r = 0; r < static_cast<int>(columns[c].size()); ++r) {
                const std::size_t n =
                    touchclear::groupInRemovalOrder(columns, r, c, columns[c][r]).size();
                if (n >= 2 && n > size) {
                    best = CellRef{r, c};
                    size = n;
                }
            }
        return best;
    }
    std::optional<CellRef> loneCell() const {
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (int r = 0; r < static_cast<int>(columns[c].size()); ++r)
                if (!touchclear::isRemovableSameCells(columns, r, c, columns[c][r]))
                    return CellRef{r, c};
        return std::nullopt;
    }

    // One tap; the level's end check after it sees at least the score before it (the earlier
    // taps' points have long arrived), so a score already above the goal shows the effect.
    int play(CellRef cell) {
        if (score > goal) clearSure = true;
        const int removed = touchclear::tap(columns, cell.row, cell.col);
        score += touchclear::gainForCells(removed);
        return removed;
    }

    // The sweep, the bonus and the next level; false when the game is over.
    bool endLevel() {
        remain = 0;
        for (const auto& column : columns)
            remain += static_cast<int>(column.size());
        // Whether the effect shows depends on the check timing only when the last tap alone
        // took the score over the goal.
        clearShown = clearSure || score <= goal ? std::optional<bool>(clearSure) : std::nullopt;
        clearSure = false;
        score += std::max(0, touchclear::remainBonus(remain));
        if (score < goal) return false;
        goal = touchclear::nextGoal(level);
        ++level;
        columns = touchclear::generateColumns();
        return true;
    }

    Columns columns;
    int score = 0, level = 1, goal = touchclear::kFirstGoal, remain = 0;
    // Of the level just ended: whether the clear effect showed (nullopt: cannot tell).
    std::optional<bool> clearShown;

private:
    bool clearSure = false;
};

// What the model expects after one tap.
struct Expected {
    Columns columns;
    int score = 0, gainCube = 0;
    bool lastOfLevel = false;
};
// What the model expects when a level's screen has its board.
struct LevelStart {
    Columns columns;
    int score = 0, level = 1, goal = 1000, remainBefore = 0;
};

TEST(TouchClearE2eTest, FullGameAcrossLevelsToTheResultScreen) {
    const unsigned seed = 6;
    const Screen screen;
    const DumpDir dumps;
    Game game(seed);
    std::vector<LevelStart> levels{{game.columns, 0, 1, 1000, 0}};
    std::vector<Expected> taps;
    std::vector<bool> clearShown;
    std::string script = kStartGame + dumps.dump("level0");
    for (bool playing = true; playing;) {
        while (const std::optional<CellRef> cell = game.largestGroup()) {
            script += tapLine(screen.cell(cell->row, cell->col)) + kAfterTap;
            script += dumps.dump("tap" + std::to_string(taps.size()));
            const int removed = game.play(*cell);
            taps.push_back({game.columns, game.score, removed, false});
        }
        taps.back().lastOfLevel = true;
        script += kAfterLevel;
        playing = game.endLevel();
        ASSERT_TRUE(game.clearShown.has_value()) << "pick a seed whose effects can be told";
        clearShown.push_back(*game.clearShown);
        if (playing) {
            script += dumps.dump("level" + std::to_string(levels.size()));
            levels.push_back({game.columns, game.score, game.level, game.goal, game.remain});
        }
    }
    ASSERT_GE(levels.size(), 2u) << "a seed that passes a level";
    script += dumps.dump("result");
    // Retry starts again at level 1 with a new board from the next draws.
    script += tapLine(kRetryButton) + "wait 2.0\n";
    const Columns retryBoard = touchclear::generateColumns();

    const e2e::E2eRun r = e2e::run(script, screen.args(seed), 240);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const nlohmann::json d = dumps.read("level" + std::to_string(i));
        ASSERT_EQ(d["scene"], "TouchClearModeScene");
        EXPECT_EQ(d["mode"]["columns"], nlohmann::json(levels[i].columns));
        EXPECT_EQ(d["globals"]["g_nScore"], levels[i].score) << "carried over with the bonus";
        EXPECT_EQ(d["globals"]["g_nLevel"], levels[i].level);
        EXPECT_EQ(d["globals"]["g_nGoalScore"], levels[i].goal);
        EXPECT_EQ(d["globals"]["g_nRemainCount"], levels[i].remainBefore);
        EXPECT_EQ(d["locked"], false);
    }
    for (std::size_t i = 0; i < taps.size(); ++i) {
        SCOPED_TRACE("tap " + std::to_string(i));
        const nlohmann::json d = dumps.read("tap" + std::to_string(i));
        EXPECT_EQ(d["globals"]["g_nGainCube"], taps[i].gainCube);
        EXPECT_EQ(d["globals"]["g_nScore"], taps[i].score);
        // After a level's last tap its end check may already have swept the board.
        if (taps[i].lastOfLevel && d["mode"]["columns"].empty()) continue;
        EXPECT_EQ(d["mode"]["columns"], nlohmann::json(taps[i].columns));
        EXPECT_EQ(d["locked"], false);
    }
    EXPECT_EQ(r.countDetail("effect", "break.mp3"), taps.size());
    EXPECT_EQ(r.countDetail("effect", "clear.mp3"),
              static_cast<std::size_t>(std::count(clearShown.begin(), clearShown.end(), true)));

    std::vector<std::string> scenes{"StartScene"};
    scenes.insert(scenes.end(), levels.size(), "TouchClearModeScene");
    scenes.insert(scenes.end(), {"ResultScene", "TouchClearModeScene"});
    EXPECT_EQ(r.detailsOfKind("scene"), scenes);

    const nlohmann::json result = dumps.read("result");
    ASSERT_EQ(result["scene"], "ResultScene");
    EXPECT_EQ(result["globals"]["g_nScore"], game.score);
    EXPECT_EQ(result["globals"]["g_aBestScore"][9], game.score);
    EXPECT_EQ(e2e::storedInt(r.dataDir(), "BestScore3_0"), game.score);

    EXPECT_EQ(r.state["scene"], "TouchClearModeScene");
    EXPECT_EQ(r.state["globals"]["g_nLevel"], 1);
    EXPECT_EQ(r.state["globals"]["g_nGoalScore"], 1000);
    EXPECT_EQ(r.state["globals"]["g_nScore"], 0);
    EXPECT_EQ(r.state["mode"]["columns"], nlohmann::json(retryBoard));
}

class TouchClearTapE2eTest : public ::testing::TestWithParam<Screen> {};

TEST_P(TouchClearTapE2eTest, TapsRemoveGroupsAndLoneCellsStay) {
    const Screen screen = GetParam();
    const unsigned seed = 3;
    const DumpDir dumps;
    Game game(seed);
    std::string script = "wait 0.5\ntap 325 775\nwait 1.0\n" + dumps.dump("intro");
    script += "wait 1.0\n" + dumps.dump("board");
    const std::optional<CellRef> lone = game.loneCell();
    ASSERT_TRUE(lone.has_value());
    script += tapLine(screen.cell(lone->row, lone->col)) + "wait 0.5\n" + dumps.dump("lone");
    std::vector<Expected> taps;
    for (int i = 0; i < 3; ++i) {
        const CellRef cell = *game.largestGroup();
        script +=
            tapLine(screen.cell(cell.row, cell.col)) + kAfterTap + dumps.dump(std::to_string(i));
        const int removed = game.play(cell);
        taps.push_back({game.columns, game.score, removed, false});
    }
    const e2e::E2eRun r = e2e::run(script, screen.args(seed));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    EXPECT_EQ(dumps.read("intro")["mode"]["columns"], nlohmann::json::array()) << "no board yet";
    const Game fresh(seed);
    EXPECT_EQ(dumps.read("board")["mode"]["columns"], nlohmann::json(fresh.columns));
    const nlohmann::json loneDump = dumps.read("lone");
    EXPECT_EQ(loneDump["mode"]["columns"], nlohmann::json(fresh.columns));
    EXPECT_EQ(loneDump["globals"]["g_nGainCube"], 0);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json d = dumps.read(std::to_string(i));
        EXPECT_EQ(d["mode"]["columns"], nlohmann::json(taps[i].columns));
        EXPECT_EQ(d["globals"]["g_nGainCube"], taps[i].gainCube);
        EXPECT_EQ(d["globals"]["g_nGainScore"], touchclear::gainForCells(taps[i].gainCube));
        EXPECT_EQ(d["globals"]["g_nScore"], taps[i].score);
    }
    EXPECT_EQ(r.countDetail("effect", "break.mp3"), 3u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TouchClearTapE2eTest,
                         ::testing::Values(Screen{640, 1136}, Screen{540, 960}, Screen{768, 1024}),
                         [](const auto& param) {
                             return std::to_string(static_cast<int>(param.param.w)) + "x" +
                                    std::to_string(static_cast<int>(param.param.h));
                         });

TEST(TouchClearE2eTest, PauseResumeRestartAndMenu) {
    const unsigned seed = 3;
    const Screen screen;
    const DumpDir dumps;
    Game game(seed);
    const CellRef cell = *game.largestGroup();
    std::string script = kStartGame;
    script += tapLine(kPauseButton) + "wait 0.5\n" + dumps.dump("paused");
    script += tapLine(screen.cell(cell.row, cell.col)) + "wait 0.5\n" + dumps.dump("refused");
    script += tapLine(kResumeButton) + "wait 0.5\n";
    script += tapLine(screen.cell(cell.row, cell.col)) + kAfterTap + dumps.dump("played");
    script += tapLine(kPauseButton) + "wait 0.5\n" + tapLine(kRestartButton) + "wait 2.0\n";
    script += dumps.dump("restarted");
    script += tapLine(kPauseButton) + "wait 0.5\n" + tapLine(kMenuButton) + "wait 0.5\n";
    const e2e::E2eRun r = e2e::run(script, screen.args(seed));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    const nlohmann::json paused = dumps.read("paused");
    EXPECT_EQ(paused["locked"], true);
    const nlohmann::json refused = dumps.read("refused");
    EXPECT_EQ(refused["mode"]["columns"], nlohmann::json(game.columns));
    EXPECT_EQ(refused["globals"]["g_nGainCube"], 0);
    const int removed = game.play(cell);
    const nlohmann::json played = dumps.read("played");
    EXPECT_EQ(played["locked"], false);
    EXPECT_EQ(played["mode"]["columns"], nlohmann::json(game.columns));
    EXPECT_EQ(played["globals"]["g_nScore"], touchclear::gainForCells(removed));

    const nlohmann::json restarted = dumps.read("restarted");
    ASSERT_EQ(restarted["scene"], "TouchClearModeScene");
    EXPECT_EQ(restarted["globals"]["g_nScore"], 0);
    EXPECT_EQ(restarted["globals"]["g_nLevel"], 1);
    EXPECT_EQ(restarted["globals"]["g_nGoalScore"], 1000);
    EXPECT_EQ(restarted["mode"]["columns"], nlohmann::json(touchclear::generateColumns()))
        << "a new board from the next draws";
    EXPECT_EQ(r.state["scene"], "MainScene");
    EXPECT_EQ(r.state["globals"]["g_nScore"], 0);
}

// A whole game as the largest-group player plays it: each level's taps, with the board each
// tap is made on and the board it leaves.
struct PlannedTap {
    CellRef cell;
    Columns before, after;
};
struct Plan {
    std::vector<std::vector<PlannedTap>> levels;
    int finalScore = 0;
};
Plan planGame(unsigned seed) {
    Game game(seed);
    Plan plan;
    for (bool playing = true; playing;) {
        auto& taps = plan.levels.emplace_back();
        while (const std::optional<CellRef> cell = game.largestGroup()) {
            PlannedTap& tap = taps.emplace_back(PlannedTap{*cell, game.columns, {}});
            game.play(*cell);
            tap.after = game.columns;
        }
        playing = game.endLevel();
    }
    plan.finalScore = game.score;
    return plan;
}

// After `reach` has opened the game, dumps "level<i>" when a level's board is in, "tap<n>" after
// each tap and "result" on the result screen; `pick` gives the lines that make a tap (and
// whether it is the level's first).
std::string playScript(const Plan& plan, const DumpDir& dumps, const std::string& reach,
                       const std::function<std::string(const PlannedTap&, bool)>& pick) {
    std::string script = reach;
    std::size_t n = 0;
    for (std::size_t level = 0; level < plan.levels.size(); ++level) {
        script += dumps.dump("level" + std::to_string(level));
        bool first = true;
        for (const PlannedTap& tap : plan.levels[level]) {
            script += pick(tap, first) + kAfterTap + dumps.dump("tap" + std::to_string(n++));
            first = false;
        }
        script += kAfterLevel;
    }
    return script + dumps.dump("result");
}

struct Controls {
    const char* name;
    // Script lines for left, right, up, down, the tap (Enter) and back (Esc).
    std::string left, right, up, down, tap, back;

    // From the title by these controls alone: Play, Touch-clear two below the first mode,
    // Start, and the board in.
    std::string fromTheTitle() const {
        return "wait 2.5\n" + tap + "wait 0.5\n" + down + down + tap + "wait 0.5\n" + tap +
               "wait 2.0\n";
    }
    // From the result screen back to the mode selection and on to the title.
    std::string backToTheTitle() const { return back + "wait 0.5\n" + back + "wait 0.5\n"; }
};

// The script's lines that are keys or controller buttons.
std::size_t keyLines(const std::string& script) {
    std::istringstream in(script);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.rfind("key ", 0) == 0 || line.rfind("pad ", 0) == 0;
    return n;
}

// The sounds of a run but the buttons' (menu buttons are pressed on other screens by keys than
// by touch).
std::vector<std::string> soundsButButtons(const e2e::E2eRun& run) {
    std::vector<std::string> sounds = run.detailsOfKind("effect");
    std::erase(sounds, "button.mp3");
    return sounds;
}

int height(const Columns& columns, int col) {
    return static_cast<int>(columns[static_cast<std::size_t>(col)].size());
}

// The keys that take the cursor to each planned cell, by the cursor's stated rules: a level's
// first key brings it to the bottom-left cell, an arrow to a shorter column lands on its top
// cell, and after a tap it keeps its place (in the last column and at the column's top when
// they got fewer or shorter). Dumps "aim<n>" before each tap.
class KeyPlayer {
public:
    KeyPlayer(const Controls& with, const DumpDir& into) : controls(with), dumps(into) {}

    std::string pick(const PlannedTap& tap, bool firstOfLevel) {
        std::string lines;
        if (firstOfLevel) {
            lines += controls.up;
            at = CellRef{0, 0};
        }
        while (at.col != tap.cell.col) {
            const bool right = tap.cell.col > at.col;
            lines += right ? controls.right : controls.left;
            at.col += right ? 1 : -1;
            at.row = std::min(at.row, height(tap.before, at.col) - 1);
        }
        for (; at.row < tap.cell.row; ++at.row)
            lines += controls.up;
        for (; at.row > tap.cell.row; --at.row)
            lines += controls.down;
        lines += dumps.dump("aim" + std::to_string(taps++)) + controls.tap;
        if (!tap.after.empty()) {
            at.col = std::min(at.col, static_cast<int>(tap.after.size()) - 1);
            at.row = std::min(at.row, height(tap.after, at.col) - 1);
        }
        return lines;
    }

private:
    const Controls& controls;
    const DumpDir& dumps;
    std::size_t taps = 0;
    CellRef at;
};

// The game played by touch from the start screen (--mode, a tap on Start), then by keys and by
// controller buttons alone from the title, to the result screen and back to the title.
TEST(TouchClearE2eTest, GamePlayedByKeysOrAControllerFromTheTitleIsTheTouchPlayedGame) {
    const unsigned seed = 6;
    const Screen screen;
    const Plan plan = planGame(seed);
    ASSERT_GE(plan.levels.size(), 2u) << "a seed that passes a level";

    const DumpDir touchDumps;
    const std::string touchScript =
        playScript(plan, touchDumps, kStartGame, [&screen](const PlannedTap& tap, bool) {
            return tapLine(screen.cell(tap.cell.row, tap.cell.col));
        });
    const e2e::E2eRun touched = e2e::run(touchScript, screen.args(seed), 240);
    ASSERT_EQ(touched.exitCode, 0) << touched.stderrText;
    ASSERT_EQ(touched.detailsOfKind("key"), std::vector<std::string>{});

    const Controls table[] = {
        {"keyboard", "key left\n", "key right\n", "key up\n", "key down\n", "key return\n",
         "key escape\n"},
        {"controller", "pad dpleft\n", "pad dpright\n", "pad dpup\n", "pad dpdown\n", "pad a\n",
         "pad b\n"},
    };
    for (const Controls& controls : table) {
        SCOPED_TRACE(controls.name);
        const DumpDir dumps;
        KeyPlayer player(controls, dumps);
        const std::string script = playScript(plan, dumps, controls.fromTheTitle(),
                                              [&player](const PlannedTap& tap, bool first) {
                                                  return player.pick(tap, first);
                                              }) +
                                   controls.backToTheTitle();
        // The same options without "--mode touchclear", their first two.
        std::vector<std::string> fromTheTitle = screen.args(seed);
        fromTheTitle.erase(fromTheTitle.begin(), fromTheTitle.begin() + 2);
        const e2e::E2eRun r = e2e::run(script, fromTheTitle, 240);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        e2e::expectNothingMissing(r);
        EXPECT_EQ(r.linesOfKind("key").size(), keyLines(script)) << "every key was acted on";
        EXPECT_EQ(script.find("tap "), std::string::npos) << "no touch";

        std::size_t n = 0;
        for (std::size_t level = 0; level < plan.levels.size(); ++level) {
            SCOPED_TRACE("level " + std::to_string(level + 1));
            const nlohmann::json d = dumps.read("level" + std::to_string(level));
            const nlohmann::json t = touchDumps.read("level" + std::to_string(level));
            ASSERT_EQ(d["scene"], "TouchClearModeScene");
            EXPECT_EQ(d["mode"]["columns"], t["mode"]["columns"]);
            EXPECT_EQ(d["globals"], t["globals"]);
            EXPECT_EQ(d["mode"]["cursor"], nullptr) << "a new level: no cursor until a key";
            for (const PlannedTap& planned : plan.levels[level]) {
                const CellRef cell = planned.cell;
                const std::string tap = std::to_string(n++);
                SCOPED_TRACE("tap " + tap);
                EXPECT_EQ(dumps.read("aim" + tap)["mode"]["cursor"],
                          nlohmann::json({{"col", cell.col}, {"row", cell.row}}));
                const nlohmann::json kd = dumps.read("tap" + tap);
                const nlohmann::json td = touchDumps.read("tap" + tap);
                EXPECT_EQ(kd["mode"]["columns"], td["mode"]["columns"]);
                EXPECT_EQ(kd["globals"], td["globals"]);
                EXPECT_EQ(kd["locked"], td["locked"]);
                EXPECT_EQ(td["mode"]["cursor"], nullptr) << "never drawn in a touch game";
            }
        }
        const nlohmann::json result = dumps.read("result");
        ASSERT_EQ(result["scene"], "ResultScene");
        EXPECT_EQ(result["globals"], touchDumps.read("result")["globals"]);
        EXPECT_EQ(result["globals"]["g_nScore"], plan.finalScore);
        EXPECT_EQ(e2e::storedInt(r.dataDir(), "BestScore3_0"), plan.finalScore);
        EXPECT_EQ(e2e::storedInt(touched.dataDir(), "BestScore3_0"), plan.finalScore);
        EXPECT_EQ(soundsButButtons(r), soundsButButtons(touched));
        std::vector<std::string> scenes = touched.detailsOfKind("scene");
        scenes.insert(scenes.begin(), {"MainScreen", "MainScene"});
        scenes.insert(scenes.end(), {"MainScene", "MainScreen"});
        EXPECT_EQ(r.detailsOfKind("scene"), scenes);
    }
}

// The same game quit after every k-th tap (the script ends, the program exits) and opened again
// by Continue from a relaunch on the same data folder, resumed from its pause popup, then played
// on: by touch, and by keys alone (resumed by keys, the focus is shown and so is the cursor, where
// it was). Every dump, the sounds and the result match the uninterrupted touch-played game. A
// game quit after a level's last tap, during its ending, was saved before its end check, and
// ends its level after the resume.
TEST(TouchClearE2eTest, AGameQuitAfterEveryKthTapComesBackByContinueAndEndsTheSame) {
    const unsigned seed = 6;
    const int k = 3;
    const Screen screen;
    const Plan plan = planGame(seed);
    const DumpDir reference;
    const e2e::E2eRun played =
        e2e::run(playScript(plan, reference, kStartGame,
                            [&screen](const PlannedTap& tap, bool) {
                                return tapLine(screen.cell(tap.cell.row, tap.cell.col));
                            }),
                 screen.args(seed), 240);
    ASSERT_EQ(played.exitCode, 0) << played.stderrText;

    const Controls keys{"keyboard",   "key left\n",   "key right\n", "key up\n",
                        "key down\n", "key return\n", "key escape\n"};
    struct Way {
        const char* name;
        bool byKeys;
        std::string resume; // from the start screen: Continue, then the popup's resume
    };
    const Way ways[] = {
        {"touch", false,
         "wait 0.5\ntap 325 420\nwait 1.0\n" + tapLine(kResumeButton) + "wait 0.5\n"},
        {"keys", true, "wait 0.5\nkey return\nwait 1.0\nkey return\nwait 0.5\n"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const DumpDir dumps;
        KeyPlayer player(keys, dumps);
        // The runs, each ending k taps after the last began.
        std::vector<std::string> scripts{way.byKeys ? "wait 0.5\nkey return\nwait 2.0\n"
                                                    : kStartGame};
        std::size_t n = 0;
        for (std::size_t level = 0; level < plan.levels.size(); ++level) {
            scripts.back() += dumps.dump("level" + std::to_string(level));
            bool first = true;
            for (const PlannedTap& tap : plan.levels[level]) {
                scripts.back() += way.byKeys ? player.pick(tap, first)
                                             : tapLine(screen.cell(tap.cell.row, tap.cell.col));
                scripts.back() += kAfterTap + dumps.dump("tap" + std::to_string(n++));
                first = false;
                // Every k-th tap, and every level's last: quit during the level's ending.
                if (n % k == 0 || &tap == &plan.levels[level].back()) scripts.push_back(way.resume);
            }
            scripts.back() += kAfterLevel;
        }
        scripts.back() += dumps.dump("result");
        ASSERT_GE(scripts.size(), 5u);

        std::vector<std::string> args = screen.args(seed);
        args.insert(args.end(), {"--data-dir", dumps.file("data")});
        std::size_t breaks = 0, clears = 0;
        e2e::E2eRun last;
        for (std::size_t i = 0; i < scripts.size(); ++i) {
            SCOPED_TRACE("run " + std::to_string(i));
            last = e2e::run(scripts[i], args, 240);
            ASSERT_EQ(last.exitCode, 0) << last.stderrText;
            e2e::expectNothingMissing(last);
            breaks += last.countDetail("effect", "break.mp3");
            clears += last.countDetail("effect", "clear.mp3");
            if (i > 0) {
                const std::vector<std::string> scenes = last.detailsOfKind("scene");
                ASSERT_GE(scenes.size(), 2u);
                EXPECT_EQ(scenes[1], "TouchClearModeScene") << "Continue opened the game";
            }
        }
        n = 0;
        for (std::size_t level = 0; level < plan.levels.size(); ++level) {
            SCOPED_TRACE("level " + std::to_string(level + 1));
            const nlohmann::json d = dumps.read("level" + std::to_string(level));
            const nlohmann::json t = reference.read("level" + std::to_string(level));
            ASSERT_EQ(d["scene"], "TouchClearModeScene");
            EXPECT_EQ(d["mode"]["columns"], t["mode"]["columns"]);
            EXPECT_EQ(d["globals"], t["globals"]);
            for (std::size_t tap = 0; tap < plan.levels[level].size(); ++tap, ++n) {
                SCOPED_TRACE("tap " + std::to_string(n));
                const nlohmann::json dt = dumps.read("tap" + std::to_string(n));
                const nlohmann::json tt = reference.read("tap" + std::to_string(n));
                EXPECT_EQ(dt["mode"]["columns"], tt["mode"]["columns"]);
                EXPECT_EQ(dt["globals"], tt["globals"]);
                EXPECT_EQ(dt["locked"], tt["locked"]);
            }
        }
        EXPECT_EQ(breaks, played.countDetail("effect", "break.mp3"));
        EXPECT_EQ(clears, played.countDetail("effect", "clear.mp3"));
        const nlohmann::json result = dumps.read("result");
        ASSERT_EQ(result["scene"], "ResultScene");
        EXPECT_EQ(result["globals"], reference.read("result")["globals"]);
        EXPECT_EQ(result["globals"]["g_nScore"], plan.finalScore);
        EXPECT_EQ(e2e::storedInt(dumps.file("data"), "BestScore3_0"), plan.finalScore);
        EXPECT_FALSE(std::filesystem::exists(dumps.path / "data" / "game-touchclear.kv.corrupt"));
    }
}

} // namespace
