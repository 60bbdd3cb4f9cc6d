// The Drag mode end to end: the program runs headless from the Drag start screen, scripts drag
// pieces from the tray onto the board, and the state dumps, the trace and the store are checked.
//
// With a fixed seed the game's pieces are known in advance: the cases replay the same rand()
// draws with the mode's rules to know every tray piece, plan the moves and predict each board,
// score and tray, so a whole game to the result screen is one script.

#include "modes/drag/DragRules.h"
#include "tests/e2e/E2e.h"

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

namespace fs = std::filesystem;
using drag::BoardGrid;
using drag::BoxGrid;
using drag::Point;

// Design coordinates the scripts use (640 x 1136, y down).
constexpr Point kStartButton{325, 775};
constexpr Point kPauseButton{590, 95};
// Pause panel items: (270, 495 / 365 / 235) in a 540 x 620 panel centred on design y 535.
constexpr Point kResumeButton{320, 350};
constexpr Point kRestartButton{320, 480};
constexpr Point kMenuButton{320, 610};
constexpr Point kOffBoard{600, 100};
constexpr Point kRetryButton{320, 660};
// Board picture 626 units square; cells 60 units at a pitch of 62 after a 4-unit border.
constexpr float kBoardHalf = 313;
// Real units: the piece's cells are centred this far above the finger on every screen size.
constexpr float kHoldAbove = 350;

// Where things are on a screen of a given visible size, in design coordinates for the scripts.
struct Screen {
    float w = 640, h = 1136;

    float scale() const { return std::min(w / 640, h / 1136); }
    Point slot(int i) const { return {115.0f + 205.0f * static_cast<float>(i), 930}; }
    Point toDesign(Point real) const { return {real.x * 640 / w, (h - real.y) * 1136 / h}; }

    // Real centre of board cell (row, col).
    Point cellCentre(int row, int col) const {
        const float s = scale();
        const Point origin{w / 2 - kBoardHalf * s, h - h * 510 / 1136 - kBoardHalf * s};
        return {origin.x + (62.0f * static_cast<float>(col) + 34) * s,
                origin.y + (62.0f * static_cast<float>(row) + 34) * s};
    }

    // The touch that drops a piece with the first occupied cell of its top box row on board cell
    // (row, col), the way the fit test anchors it.
    Point dropPoint(const BoxGrid& grid, int row, int col) const {
        int k0 = 0;
        while (grid[drag::boxIndex(4, k0)] < 1)
            ++k0;
        float sx = 0, sy = 0;
        int n = 0;
        for (int i = 0; i < drag::kBoxCells; ++i) {
            if (grid[i] < 1) continue;
            const Point c = cellCentre(row - (4 - i / 5), col - k0 + i % 5);
            sx += c.x;
            sy += c.y;
            ++n;
        }
        return toDesign({sx / static_cast<float>(n), sy / static_cast<float>(n) - kHoldAbove});
    }

    std::vector<std::string> sizeArgs() const {
        return {"--size",
                std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h))};
    }
};

std::string point(Point p) {
    std::ostringstream out;
    out << p.x << ' ' << p.y;
    return out.str();
}

std::string dragLine(Point from, Point to, float seconds = 0.3f) {
    return "drag " + point(from) + ' ' + point(to) + ' ' + std::to_string(seconds) + '\n';
}

// From the start screen into the game, and the first set slid in.
std::string startGame() {
    return "wait 0.5\ntap " + point(kStartButton) + "\nwait 1.2\n";
}

// The cells the fit test maps the piece onto, anchored at (row, col).
std::vector<int> cellsAt(const BoxGrid& grid, int row, int col) {
    int k0 = 0;
    while (grid[drag::boxIndex(4, k0)] < 1)
        ++k0;
    std::vector<int> cells;
    for (int i = 0; i < drag::kBoxCells; ++i)
        if (grid[i] > 0) cells.push_back(drag::boardIndex(row - (4 - i / 5), col - k0 + i % 5));
    return cells;
}

struct Tray {
    std::array<drag::Piece, drag::kTraySlots> pieces;
    std::array<int, drag::kTraySlots> available{1, 1, 1};
};

// The game as the program plays it with srand(seed): the first set, then one new piece for a
// slot each time its piece is placed.
class Game {
public:
    explicit Game(unsigned seed) {
        std::srand(seed);
        for (drag::Piece& p : tray.pieces)
            p = drag::randomPiece();
    }

    struct Move {
        int slot, row, col;
        BoxGrid grid;
        bool cleared;
    };

    // The next move: the first tray piece that fits. Until the score reaches kScoreFirst the
    // piece goes as low as it fits, clearing lines when it can; after that it goes where it
    // leaves the fewest places for the twelve shapes without clearing, so the game ends soon.
    std::optional<Move> next() const {
        for (int s = 0; s < drag::kTraySlots; ++s) {
            if (!tray.available[s]) continue;
            const BoxGrid& grid = tray.pieces[s].grid;
            std::optional<Move> best;
            long bestCost = 0;
            for (int i = 0; i < drag::kBoardCells; ++i) {
                const int r = i / drag::kBoardSide, c = i % drag::kBoardSide;
                if (board[i] != 0 || !drag::isPutQuarvosWithRowAndCol(board, grid, r, c)) continue;
                BoardGrid after = board;
                for (int cell : cellsAt(grid, r, c))
                    after[cell] = 1;
                const long clears = static_cast<long>(drag::clearingPlan(after).size());
                const long cost =
                    score < kScoreFirst ? -clears * 1000 + i : clears * 1000 + fits(after);
                if (!best || cost < bestCost) {
                    best = Move{s, r, c, grid, clears > 0};
                    bestCost = cost;
                }
            }
            if (best) return best;
        }
        return std::nullopt;
    }

    void play(const Move& m) {
        for (int cell : cellsAt(m.grid, m.row, m.col))
            board[cell] = drag::shapeColour(tray.pieces[m.slot].shapeType);
        const std::vector<drag::Clearing> plan = drag::clearingPlan(board);
        score += static_cast<int>(plan.size()) * drag::kPointsPerCell;
        clearedCells += static_cast<int>(plan.size());
        for (const drag::Clearing& c : plan)
            board[drag::boardIndex(c.row, c.col)] = 0;
        tray.pieces[m.slot] = drag::randomPiece();
        tray.available[m.slot] = 0;
        if (std::ranges::all_of(tray.available, [](int a) { return a == 0; }))
            tray.available = {1, 1, 1};
    }

    // How many (shape, anchor) pairs fit on a board.
    static long fits(const BoardGrid& b) {
        long n = 0;
        for (int shape = 0; shape < drag::kShapeCount; ++shape)
            for (int a = 0; a < drag::kBoardCells; ++a)
                n += b[a] == 0 &&
                     drag::isPutQuarvosWithRowAndCol(b, drag::shapeGrid(shape), a / 10, a % 10);
        return n;
    }

    static constexpr int kScoreFirst = 200;
    BoardGrid board{};
    Tray tray;
    int score = 0;
    int clearedCells = 0;
};

nlohmann::json boardJson(const BoardGrid& b) {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < drag::kBoardSide; ++r)
        rows.push_back(std::vector<int>(b.begin() + r * 10, b.begin() + r * 10 + 10));
    return rows;
}

void expectTray(const nlohmann::json& dumped, const Tray& tray) {
    ASSERT_EQ(dumped.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(dumped[i]["shapeType"], tray.pieces[i].shapeType);
        EXPECT_EQ(dumped[i]["grid"], nlohmann::json(tray.pieces[i].grid));
        EXPECT_EQ(dumped[i]["available"], tray.available[i]);
    }
}

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The int the store file holds for a key, nullopt if absent.
std::optional<int> storedInt(const fs::path& dataDir, const std::string& key) {
    std::ifstream in(dataDir / "store.kv");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string k, type;
        int value = 0;
        if (std::getline(fields, k, '\t') && k == key && std::getline(fields, type, '\t') &&
            type == "int" && fields >> value)
            return value;
    }
    return std::nullopt;
}

std::size_t countDetail(const e2e::E2eRun& r, std::string_view kind, std::string_view detail) {
    const auto details = r.detailsOfKind(kind);
    return static_cast<std::size_t>(std::count(details.begin(), details.end(), detail));
}

double firstTime(const e2e::E2eRun& r, std::string_view kind, std::string_view detail) {
    for (const e2e::TraceLine& l : r.linesOfKind(kind))
        if (l.detail == detail) return l.time;
    return -1;
}

// A folder for the dumps a script writes along the way.
class DumpDir {
public:
    DumpDir() {
        std::string pattern = (fs::temp_directory_path() / "drag-e2e-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~DumpDir() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
    fs::path path;
};

// A whole game's script: each move, then a dump once it has settled (lines cleared, the
// game-over test passed), and at the end the wait for the result screen.
std::string fullGameScript(Game& game, const Screen& screen, const DumpDir& dumps,
                           std::vector<Game>& after) {
    std::string script = startGame();
    int n = 0;
    while (const std::optional<Game::Move> m = game.next()) {
        script += dragLine(screen.slot(m->slot), screen.dropPoint(m->grid, m->row, m->col));
        script += m->cleared ? "wait 1.6\n" : "wait 0.6\n";
        script += "dump " + dumps.file("move" + std::to_string(n++) + ".json") + '\n';
        game.play(*m);
        after.push_back(game);
    }
    return script;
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
    const Game::Move m0{0, 9, 0, game.tray.pieces[0].grid, false};
    const Game::Move m1{1, 4, 5, game.tray.pieces[1].grid, false};
    ASSERT_TRUE(drag::isPutQuarvosWithRowAndCol(game.board, m0.grid, m0.row, m0.col));
    ASSERT_TRUE(drag::isPutQuarvosWithRowAndCol(game.board, m1.grid, m1.row, m1.col));

    std::string script = startGame();
    script += "dump " + dumps.file("start.json") + '\n';
    script += dragLine(screen.slot(0), kOffBoard);
    script += "dump " + dumps.file("returned.json") + '\n';
    script += dragLine(screen.slot(0), screen.dropPoint(m0.grid, m0.row, m0.col));
    // Still locked: this second drop is refused.
    script += dragLine(screen.slot(1), screen.dropPoint(m1.grid, m1.row, m1.col), 0.2f);
    script += "wait 0.2\ndump " + dumps.file("locked.json") + '\n';
    script += "wait 0.1\ndump " + dumps.file("unlocked.json") + '\n';
    script += dragLine(screen.slot(1), screen.dropPoint(m1.grid, m1.row, m1.col));
    script += "wait 0.6\n";
    std::vector<std::string> args{"--mode", "drag", "--seed", std::to_string(seed)};
    const auto size = screen.sizeArgs();
    args.insert(args.end(), size.begin(), size.end());
    const e2e::E2eRun r = e2e::run(script, args);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    const nlohmann::json start = readJson(dumps.file("start.json"));
    const nlohmann::json returned = readJson(dumps.file("returned.json"));
    ASSERT_EQ(start["scene"], "DragModeScene");
    EXPECT_EQ(returned["mode"]["board"], boardJson({}));
    EXPECT_EQ(returned["mode"]["tray"], start["mode"]["tray"]) << "back in its slot";
    EXPECT_EQ(returned["locked"], false);

    const nlohmann::json locked = readJson(dumps.file("locked.json"));
    const nlohmann::json unlocked = readJson(dumps.file("unlocked.json"));
    const double placedAt = firstTime(r, "effect", "eliminate.mp3");
    ASSERT_GT(placedAt, 0);
    EXPECT_LT(locked["time"].get<double>() - placedAt, 0.5);
    EXPECT_GT(unlocked["time"].get<double>() - placedAt, 0.5);
    EXPECT_EQ(locked["locked"], true);
    EXPECT_EQ(unlocked["locked"], false);
    game.play(m0);
    EXPECT_EQ(locked["mode"]["board"], boardJson(game.board)) << "only the first piece placed";
    expectTray(unlocked["mode"]["tray"], game.tray);

    game.play(m1);
    EXPECT_EQ(r.state["mode"]["board"], boardJson(game.board));
    expectTray(r.state["mode"]["tray"], game.tray);
    EXPECT_EQ(countDetail(r, "effect", "eliminate.mp3"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DragPlacementE2eTest,
                         ::testing::Values(Screen{640, 1136}, Screen{540, 960}),
                         [](const auto& param) {
                             return std::to_string(static_cast<int>(param.param.w)) + "x" +
                                    std::to_string(static_cast<int>(param.param.h));
                         });

TEST(DragE2eTest, FullGameToTheResultScreenSavesTheBestScore) {
    const unsigned seed = 5;
    const Screen screen;
    Game game(seed);
    const DumpDir dumps;
    std::vector<Game> after;
    std::string script = fullGameScript(game, screen, dumps, after);
    ASSERT_GE(after.size(), 3u);
    ASSERT_GE(game.score, Game::kScoreFirst) << "a score that shows in the store";
    script += "wait 2.5\ndump " + dumps.file("result.json") + '\n';
    // Retry: a fresh game of the same mode.
    script += "tap " + point(kRetryButton) + "\nwait 1.2\n";
    const e2e::E2eRun r = e2e::run(script, {"--mode", "drag", "--seed", std::to_string(seed)});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE("after move " + std::to_string(i));
        const nlohmann::json d = readJson(dumps.file("move" + std::to_string(i) + ".json"));
        if (i + 1 < after.size()) {
            ASSERT_EQ(d["scene"], "DragModeScene");
            EXPECT_EQ(d["mode"]["board"], boardJson(after[i].board));
            expectTray(d["mode"]["tray"], after[i].tray);
            EXPECT_EQ(d["locked"], false);
        }
        EXPECT_EQ(d["globals"]["g_nScore"], after[i].score);
    }
    EXPECT_EQ(countDetail(r, "effect", "eliminate.mp3"), after.size());
    EXPECT_EQ(countDetail(r, "effect", "success.mp3"), static_cast<std::size_t>(game.clearedCells));

    // The banner's "fail.mp3", then the result screen 1.5 s later after its 0.3 s fade.
    const double failAt = firstTime(r, "effect", "fail.mp3");
    const double resultAt = firstTime(r, "scene", "ResultScene");
    ASSERT_GT(failAt, 0);
    EXPECT_NEAR(resultAt - failAt, 1.8, 0.05);
    const nlohmann::json result = readJson(dumps.file("result.json"));
    EXPECT_EQ(result["scene"], "ResultScene");
    EXPECT_EQ(result["globals"]["g_nScore"], game.score);
    EXPECT_EQ(result["globals"]["g_aBestScore"][3], game.score);
    EXPECT_EQ(storedInt(r.dataDir(), "BestScore1_0"), game.score);

    EXPECT_EQ(r.state["scene"], "DragModeScene");
    EXPECT_EQ(r.state["mode"]["board"], boardJson({}));
    EXPECT_EQ(r.state["globals"]["g_nScore"], 0);
    EXPECT_EQ(r.state["locked"], false);
}

TEST(DragE2eTest, BestScoreSurvivesAKillRightAfterTheResultScreen) {
    const unsigned seed = 5;
    Game game(seed);
    const DumpDir dumps;
    std::vector<Game> after;
    std::string script = fullGameScript(game, Screen{}, dumps, after);
    ASSERT_GT(game.score, 0);
    // Dump as soon as the result screen runs (game over test, 1.5 s banner, 0.3 s fade), then
    // keep the program busy until it is killed.
    script += "wait 2.0\ndump " + dumps.file("result.json") + "\nwait 600\n";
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
        result = readJson(dumps.file("result.json"));
        if (!result.is_discarded()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the program must still have been running";
    EXPECT_EQ(result["scene"], "ResultScene");
    EXPECT_EQ(storedInt(data, "BestScore1_0"), game.score);
}

TEST(DragE2eTest, PauseResumeRestartAndMenu) {
    const unsigned seed = 3;
    const Game game(seed);
    const Screen screen;
    const DumpDir dumps;
    const BoxGrid& grid = game.tray.pieces[0].grid;
    std::string script = startGame();
    script += "tap " + point(kPauseButton) + "\nwait 0.5\n";
    script += "dump " + dumps.file("paused.json") + '\n';
    script += dragLine(screen.slot(0), screen.dropPoint(grid, 9, 0));
    script += "dump " + dumps.file("refused.json") + '\n';
    script += "tap " + point(kResumeButton) + "\nwait 0.5\n";
    script += dragLine(screen.slot(0), screen.dropPoint(grid, 9, 0));
    script += "wait 0.6\ndump " + dumps.file("resumed.json") + '\n';
    script += "tap " + point(kPauseButton) + "\nwait 0.5\n";
    script += "tap " + point(kRestartButton) + "\nwait 1.2\n";
    script += "dump " + dumps.file("restarted.json") + '\n';
    script += "tap " + point(kPauseButton) + "\nwait 0.5\n";
    script += "tap " + point(kMenuButton) + "\nwait 0.5\n";
    const e2e::E2eRun r = e2e::run(script, {"--mode", "drag", "--seed", std::to_string(seed)});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    const nlohmann::json paused = readJson(dumps.file("paused.json"));
    const nlohmann::json refused = readJson(dumps.file("refused.json"));
    const nlohmann::json resumed = readJson(dumps.file("resumed.json"));
    const nlohmann::json restarted = readJson(dumps.file("restarted.json"));
    EXPECT_EQ(paused["locked"], true);
    EXPECT_EQ(refused["mode"]["board"], boardJson({}));
    EXPECT_EQ(resumed["locked"], false);
    EXPECT_NE(resumed["mode"]["board"], boardJson({}));
    ASSERT_EQ(restarted["scene"], "DragModeScene");
    EXPECT_EQ(restarted["mode"]["board"], boardJson({}));
    EXPECT_EQ(restarted["globals"]["g_nScore"], 0);
    EXPECT_EQ(countDetail(r, "scene", "DragModeScene"), 2u);
    EXPECT_EQ(r.state["scene"], "MainScene");
}

} // namespace
