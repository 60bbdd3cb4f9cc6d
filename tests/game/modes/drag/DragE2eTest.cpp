// The Drag mode end to end: the program runs headless from the Drag start screen, scripts drag
// pieces from the tray onto the board, and the state dumps, the trace and the store are checked.
// With a fixed seed a whole game is planned in advance (TrayE2e.h).

#include "modes/drag/DragRules.h"
#include "tests/game/modes/tray/TrayE2e.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace traye2e;
using drag::BoardGrid;

// Board picture 626 units square; cells 60 units at a pitch of 62 after a 4-unit border.
constexpr float kBoardSize = 626;
// Row 0's top edge is at 64, and the point under a piece cell lies 1 above the cell's centre.
constexpr float kBottomRowReach = 63;

// The cells the fit test maps the piece onto, anchored at (row, col).
std::vector<int> cellsAt(const BoxGrid& grid, int row, int col) {
    const int k0 = topRowAnchor(grid);
    std::vector<int> cells;
    for (int i = 0; i < drag::kBoxCells; ++i)
        if (grid[i] > 0) cells.push_back(drag::boardIndex(row - (4 - i / 5), col - k0 + i % 5));
    return cells;
}

nlohmann::json boardJson(const BoardGrid& b) {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < drag::kBoardSide; ++r)
        rows.push_back(std::vector<int>(b.begin() + r * 10, b.begin() + r * 10 + 10));
    return rows;
}

struct DragGameRules {
    using BoardGrid = drag::BoardGrid;
    static constexpr int kBoardCells = drag::kBoardCells;
    static constexpr int kShapeCount = drag::kShapeCount;
    static constexpr int kScoreFirst = 200;
    static int index(int row, int col) { return drag::boardIndex(row, col); }
    static tray::Piece randomPiece() { return drag::randomPiece(); }
    static BoxGrid shapeGrid(int shapeType) { return drag::shapeGrid(shapeType); }
    static bool isAnchor(int) { return true; }
    static bool fits(const BoardGrid& b, const BoxGrid& g, int cell) {
        return drag::isPutQuarvosWithRowAndCol(b, g, cell / 10, cell % 10);
    }
    static std::vector<int> cellsAt(const BoxGrid& g, int cell) {
        return ::cellsAt(g, cell / 10, cell % 10);
    }
    static std::vector<tray::Clearing> clearingPlan(const BoardGrid& b) {
        return drag::clearingPlan(b);
    }
    static nlohmann::json boardJson(const BoardGrid& b) { return ::boardJson(b); }
    static tray::Rules trayRules() { return drag::trayRules(); }
};
using Game = TrayGame<DragGameRules>;

// Where things are on a screen of a given visible size, in design coordinates for the scripts.
struct Screen : ScreenSize {
    // Real centre of board cell (row, col).
    Point cellCentre(int row, int col) const {
        const float s = scale();
        const Point origin = boardOrigin(kBoardSize, kBoardSize);
        return {origin.x + (62.0f * static_cast<float>(col) + 34) * s,
                origin.y + (62.0f * static_cast<float>(row) + 34) * s};
    }

    // The touch that drops a piece with the first occupied cell of its top box row on board cell
    // (row, col), the way the fit test anchors it, kept on the screen.
    Point dropPoint(const BoxGrid& grid, int row, int col) const {
        const int k0 = topRowAnchor(grid);
        float sx = 0, sy = 0;
        int n = 0;
        for (int i = 0; i < drag::kBoxCells; ++i) {
            if (grid[i] < 1) continue;
            const Point c = cellCentre(row - (4 - i / 5), col - k0 + i % 5);
            sx += c.x;
            sy += c.y;
            ++n;
        }
        return finger({sx / static_cast<float>(n),
                       sy / static_cast<float>(n) - holdAbove(kBottomRowReach, kBoardSize)});
    }
    Point dropPoint(const Game::Move& m) const {
        return dropPoint(m.grid, m.cell / 10, m.cell % 10);
    }
};

std::string touchGameScript(Game& game, const Screen& screen, const DumpDir& dumps,
                            std::vector<Game>& after) {
    return traye2e::fullGameScript(
        game, byTouch([&screen](const Game::Move& m) { return screen.dropPoint(m); }), dumps,
        after);
}

TEST(DragE2eTest, FixedSeedGivesTheSameFirstTrayEveryRun) {
    for (unsigned seed : {0u, 7u}) {
        SCOPED_TRACE(seed);
        std::vector<std::string> args{"--mode", "drag"};
        if (seed != 0) args.insert(args.end(), {"--seed", std::to_string(seed)});
        const e2e::E2eRun first = e2e::run(startGame(), args);
        const e2e::E2eRun second = e2e::run(startGame(), args);
        ASSERT_EQ(first.exitCode, 0) << first.stderrText;
        ASSERT_EQ(first.state["scene"], "DragModeScene");
        EXPECT_EQ(first.state["mode"]["tray"], second.state["mode"]["tray"]);
        expectTray(first.state["mode"]["tray"], Game(seed).tray);
        e2e::expectNothingMissing(first);
    }
    EXPECT_NE(Game(0).tray.pieces, Game(7).tray.pieces) << "the two seeds must differ to tell";
}

class DragPlacementE2eTest : public ::testing::TestWithParam<Screen> {};

TEST_P(DragPlacementE2eTest, PlaceReturnAndLock) {
    const Screen screen = GetParam();
    const unsigned seed = 3;
    Game game(seed);
    const DumpDir dumps;
    const Game::Move m0{0, drag::boardIndex(9, 0), game.tray.pieces[0].grid, false};
    const Game::Move m1{1, drag::boardIndex(4, 5), game.tray.pieces[1].grid, false};
    ASSERT_TRUE(DragGameRules::fits(game.board, m0.grid, m0.cell));
    ASSERT_TRUE(DragGameRules::fits(game.board, m1.grid, m1.cell));

    std::string script = startGame();
    script += dumps.dump("start");
    script += dragLine(slot(0), kOffBoard);
    script += dumps.dump("returned");
    script += lockScript(screen.dropPoint(m0), screen.dropPoint(m1), dumps);
    const e2e::E2eRun r = e2e::run(script, screen.args("drag", seed));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    const nlohmann::json start = dumps.read("start");
    const nlohmann::json returned = dumps.read("returned");
    ASSERT_EQ(start["scene"], "DragModeScene");
    EXPECT_EQ(returned["mode"]["board"], boardJson({}));
    EXPECT_EQ(returned["mode"]["tray"], start["mode"]["tray"]) << "back in its slot";
    EXPECT_EQ(returned["locked"], false);

    game.play(m0);
    expectLockThenPlace(r, dumps, game, m1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DragPlacementE2eTest,
                         ::testing::Values(Screen{640, 1136}, Screen{540, 960}),
                         [](const auto& param) {
                             return std::to_string(static_cast<int>(param.param.w)) + "x" +
                                    std::to_string(static_cast<int>(param.param.h));
                         });

// Played by touch, then again by keys alone from the title, with the same outcome.
TEST(DragE2eTest, FullGameToTheResultScreenSavesTheBestScore) {
    const unsigned seed = 5;
    const Screen screen;
    expectKeysPlayAsTouches<DragGameRules>(
        seed, "DragModeScene", {"BestScore1_0", 3},
        {"--mode", "drag", "--seed", std::to_string(seed)},
        [&screen](const Game::Move& m) { return screen.dropPoint(m); }, 0);
}

// A small window: the board is smaller but every place a piece fits stays within reach of a
// finger on the screen, so the game goes on to its end.
// Quit after every third move, or in the middle of one, and continued by a new launch: the same
// game to the same end.
TEST(DragE2eTest, AGameQuitAndContinuedEndsAsTheGamePlayedThrough) {
    const Screen screen;
    expectContinuedGameEndsAsPlayedThrough<DragGameRules>(
        5, "drag", "DragModeScene", {"BestScore1_0", 3},
        [&screen](const Game::Move& m) { return screen.dropPoint(m); }, 3);
}

TEST(DragE2eTest, FullGameOnASmallWindow) {
    const unsigned seed = 5;
    const Screen screen{540, 960};
    expectFullGame<DragGameRules>(
        seed, "DragModeScene", {"BestScore1_0", 3}, screen.args("drag", seed),
        byTouch([&screen](const Game::Move& m) { return screen.dropPoint(m); }));
}

TEST(DragE2eTest, BestScoreSurvivesAKillRightAfterTheResultScreen) {
    const unsigned seed = 5;
    Game game(seed);
    const DumpDir dumps;
    std::vector<Game> after;
    std::string script = touchGameScript(game, Screen{}, dumps, after);
    ASSERT_GT(game.score, 0);
    // Dump as soon as the result screen runs (game over test, 1.5 s banner, 0.3 s fade), then
    // keep the program busy until it is killed: headless time runs thousands of times faster
    // than wall time, so the wait must be far longer than any pause of this test under load.
    script += "wait 2.0\n" + dumps.dump("result") + "wait 1000000\n";
    const std::string scriptFile = dumps.file("game.txt");
    std::ofstream(scriptFile) << script;
    const fs::path data = dumps.path / "data";

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(QUARVOS_EXE, QUARVOS_EXE, "--headless", "--mode", "drag", "--seed", "5", "--script",
                scriptFile.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(dumps.file("result.json")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Let the dump finish writing: it appears before it is complete.
    nlohmann::json result;
    while (std::chrono::steady_clock::now() < deadline) {
        result = dumps.read("result");
        if (!result.is_discarded()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the program must still have been running";
    EXPECT_EQ(result["scene"], "ResultScene");
    EXPECT_EQ(e2e::storedInt(data, "BestScore1_0"), game.score);
}

TEST(DragE2eTest, PauseResumeRestartAndMenu) {
    const unsigned seed = 3;
    const Game game(seed);
    const Screen screen;
    const DumpDir dumps;
    const BoxGrid& grid = game.tray.pieces[0].grid;
    std::string script = startGame();
    script += "tap " + point(kPauseButton) + "\nwait 0.5\n";
    script += dumps.dump("paused");
    script += dragLine(slot(0), screen.dropPoint(grid, 9, 0));
    script += dumps.dump("refused");
    script += "tap " + point(kResumeButton) + "\nwait 0.5\n";
    script += dragLine(slot(0), screen.dropPoint(grid, 9, 0));
    script += "wait 0.6\n" + dumps.dump("resumed");
    script += "tap " + point(kPauseButton) + "\nwait 0.5\n";
    script += "tap " + point(kRestartButton) + "\nwait 1.2\n";
    script += dumps.dump("restarted");
    script += "tap " + point(kPauseButton) + "\nwait 0.5\n";
    script += "tap " + point(kMenuButton) + "\nwait 0.5\n";
    const e2e::E2eRun r = e2e::run(script, {"--mode", "drag", "--seed", std::to_string(seed)});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    const nlohmann::json paused = dumps.read("paused");
    const nlohmann::json refused = dumps.read("refused");
    const nlohmann::json resumed = dumps.read("resumed");
    const nlohmann::json restarted = dumps.read("restarted");
    EXPECT_EQ(paused["locked"], true);
    EXPECT_EQ(refused["mode"]["board"], boardJson({}));
    EXPECT_EQ(resumed["locked"], false);
    EXPECT_NE(resumed["mode"]["board"], boardJson({}));
    ASSERT_EQ(restarted["scene"], "DragModeScene");
    EXPECT_EQ(restarted["mode"]["board"], boardJson({}));
    EXPECT_EQ(restarted["globals"]["g_nScore"], 0);
    EXPECT_EQ(r.countDetail("scene", "DragModeScene"), 2u);
    EXPECT_EQ(r.state["scene"], "MainScene");
}

// The controller's buttons stand for the keys: the shoulders cycle the tray, the D-pad moves the
// piece, B puts it back and A lets it go.
TEST(DragE2eTest, GamepadPicksMovesPutsBackAndPlaces) {
    const unsigned seed = 3;
    Game game(seed);
    const DumpDir dumps;
    std::string script = startGame();
    script += "pad rightshoulder\n" + dumps.dump("held");
    script += "pad b\n" + dumps.dump("back");
    script += "pad leftshoulder\npad dpup\n" + dumps.dump("moved");
    script += "pad a\nwait 0.6\n";
    const e2e::E2eRun r = e2e::run(script, {"--mode", "drag", "--seed", std::to_string(seed)});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    const nlohmann::json held = dumps.read("held");
    const nlohmann::json back = dumps.read("back");
    const nlohmann::json moved = dumps.read("moved");
    const tray::Rules rules = drag::trayRules();
    const tray::Cell start = tray::startCursor(rules, game.tray.pieces[0].grid, {5, 4});
    EXPECT_EQ(held["mode"]["cursor"],
              (nlohmann::json{{"slot", 0}, {"row", start.row}, {"col", start.col}}));
    EXPECT_EQ(held["mode"]["tray"][0]["available"], 1);
    EXPECT_EQ(back["mode"]["cursor"], nullptr);
    EXPECT_EQ(back["mode"]["board"], boardJson({}));
    EXPECT_EQ(back["locked"], false);

    // Slot 2 starts where slot 0 was put back, then a row up.
    const BoxGrid& grid = game.tray.pieces[2].grid;
    const tray::Cell to =
        tray::moveCursor(rules, grid, tray::startCursor(rules, grid, start), tray::Arrow::Up);
    EXPECT_EQ(moved["mode"]["cursor"],
              (nlohmann::json{{"slot", 2}, {"row", to.row}, {"col", to.col}}));
    game.play({2, drag::boardIndex(to.row, to.col), grid, false});
    EXPECT_EQ(r.state["mode"]["board"], boardJson(game.board));
    EXPECT_EQ(r.state["mode"]["cursor"], nullptr);
    EXPECT_EQ(r.detailsOfKind("key"),
              (std::vector<std::string>{"tab", "escape", "shift+tab", "up", "return"}));
    EXPECT_EQ(r.countDetail("effect", "eliminate.mp3"), 1u);
}

} // namespace
