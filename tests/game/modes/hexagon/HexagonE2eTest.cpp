// The Hexagon mode end to end: the program runs headless from the Hexagon start screen, scripts
// drag pieces from the tray onto the hexagonal field, and the state dumps, the trace and the
// store are checked. With a fixed seed a whole game is planned in advance (TrayE2e.h).

#include "modes/hexagon/HexagonRules.h"
#include "tests/game/modes/tray/TrayE2e.h"

namespace {

using namespace traye2e;
using hexagon::BoardGrid;

// The board picture's size; the cells are 70 x 80.
constexpr float kBoardW = 644, kBoardH = 574;
constexpr float kCellW = hexagon::kCellWidth, kCellH = hexagon::kCellHeight;

struct HexagonGameRules {
    using BoardGrid = hexagon::BoardGrid;
    static constexpr int kBoardCells = hexagon::kBoardCells;
    static constexpr int kShapeCount = hexagon::kShapeCount;
    static constexpr int kScoreFirst = 200;
    static int index(int row, int col) { return hexagon::boardIndex(row, col); }
    static tray::Piece randomPiece() { return hexagon::randomPiece(); }
    static BoxGrid shapeGrid(int shapeType) { return hexagon::shapeGrid(shapeType); }
    static bool isAnchor(int cell) { return !hexagon::isMarked(cell / 9, cell % 9); }
    static bool fits(const BoardGrid& b, const BoxGrid& g, int cell) {
        return hexagon::isPutQuarvosWithRowAndCol(b, g, cell / 9, cell % 9, kCellW, kCellH);
    }
    static std::vector<int> cellsAt(const BoxGrid& g, int cell) {
        std::vector<int> cells;
        for (std::optional<int> c : hexagon::cellsAtAnchor(g, cell / 9, cell % 9, kCellW, kCellH))
            cells.push_back(c.value());
        return cells;
    }
    static std::vector<tray::Clearing> clearingPlan(const BoardGrid& b) {
        return hexagon::clearingPlan(b);
    }
};
using Game = TrayGame<HexagonGameRules>;

// The column of the first occupied cell of the box's top row, where the fit test anchors.
int topRowAnchor(const BoxGrid& grid) {
    int k0 = 0;
    while (grid[tray::boxIndex(4, k0)] < 1)
        ++k0;
    return k0;
}

struct Screen : ScreenSize {
    // The touch that lays the corner of the first cell of the piece's top box row on the corner
    // of board cell `cell`, the way the fit test anchors it: the piece is centred on its
    // occupied cells 350 units above the finger.
    Point dropPoint(const BoxGrid& grid, int cell) const {
        float mx = 0, my = 0;
        int n = 0;
        for (int i = 0; i < tray::kBoxCells; ++i) {
            if (grid[i] < 1) continue;
            const Point o = hexagon::pieceCellOrigin(i / 5, i % 5);
            mx += o.x + kCellW / 2;
            my += o.y + kCellH / 2;
            ++n;
        }
        const Point anchor = hexagon::pieceCellOrigin(4, topRowAnchor(grid));
        const Point target = hexagon::boardCellOrigin(cell / 9, cell % 9);
        const Point origin = boardOrigin(kBoardW, kBoardH);
        const float s = scale(), count = static_cast<float>(n);
        return toDesign({origin.x + (target.x - anchor.x + mx / count) * s,
                         origin.y + (target.y - anchor.y + my / count) * s - kHoldAbove});
    }
    Point dropPoint(const Game::Move& m) const { return dropPoint(m.grid, m.cell); }

    std::vector<std::string> args(unsigned seed) const {
        std::vector<std::string> a{"--mode", "hexagon", "--seed", std::to_string(seed)};
        const std::vector<std::string> size = sizeArgs();
        a.insert(a.end(), size.begin(), size.end());
        return a;
    }
};

nlohmann::json boardJson(const BoardGrid& b) {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < 9; ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int c = 0; c < 9; ++c)
            row.push_back(hexagon::isMarked(r, c) ? -1 : b[hexagon::boardIndex(r, c)]);
        rows.push_back(row);
    }
    return rows;
}

// An anchor where the piece lies within the grid but one of its cells over a hidden corner.
std::optional<int> anchorOverACorner(const BoxGrid& grid) {
    const Point anchor = hexagon::pieceCellOrigin(4, topRowAnchor(grid));
    for (int cell = 0; cell < hexagon::kBoardCells; ++cell) {
        if (!HexagonGameRules::isAnchor(cell)) continue;
        const Point target = hexagon::boardCellOrigin(cell / 9, cell % 9);
        bool inGrid = true, overCorner = false;
        for (int i = 0; i < tray::kBoxCells; ++i) {
            if (grid[i] < 1) continue;
            const Point o = hexagon::pieceCellOrigin(i / 5, i % 5);
            const std::optional<int> box = hexagon::cellBoxAt(
                {target.x - anchor.x + kCellW / 2 + o.x, target.y - anchor.y + kCellH / 2 + o.y},
                kCellW, kCellH);
            inGrid = inGrid && box.has_value();
            overCorner = overCorner || (box && hexagon::isMarked(*box / 9, *box % 9));
        }
        if (inGrid && overCorner) return cell;
    }
    return std::nullopt;
}

class HexagonPlacementE2eTest : public ::testing::TestWithParam<Screen> {};

TEST_P(HexagonPlacementE2eTest, PlaceReturnAndLock) {
    const Screen screen = GetParam();
    const unsigned seed = 3;
    const Game game(seed);
    const DumpDir dumps;
    const std::optional<int> corner = anchorOverACorner(game.tray.pieces[1].grid);
    ASSERT_TRUE(corner);
    const Game::Move m0{0, hexagon::boardIndex(3, 2), game.tray.pieces[0].grid, false};
    const Game::Move m1{1, hexagon::boardIndex(7, 3), game.tray.pieces[1].grid, false};
    Game placed = game;
    ASSERT_TRUE(HexagonGameRules::fits(placed.board, m0.grid, m0.cell));
    placed.play(m0);
    ASSERT_TRUE(HexagonGameRules::fits(placed.board, m1.grid, m1.cell));

    std::string script = startGame();
    script += "dump " + dumps.file("start.json") + '\n';
    script += dragLine(slot(1), screen.dropPoint(game.tray.pieces[1].grid, *corner));
    script += "dump " + dumps.file("corner.json") + '\n';
    script += dragLine(slot(0), kOffBoard);
    script += "dump " + dumps.file("returned.json") + '\n';
    script += dragLine(slot(0), screen.dropPoint(m0));
    // Still locked: this second drop is refused.
    script += dragLine(slot(1), screen.dropPoint(m1), 0.2f);
    script += "wait 0.2\ndump " + dumps.file("locked.json") + '\n';
    script += "wait 0.1\ndump " + dumps.file("unlocked.json") + '\n';
    script += dragLine(slot(1), screen.dropPoint(m1));
    script += "wait 0.6\n";
    const e2e::E2eRun r = e2e::run(script, screen.args(seed));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    const nlohmann::json start = readJson(dumps.file("start.json"));
    ASSERT_EQ(start["scene"], "HexagonModeScene");
    for (const char* name : {"corner.json", "returned.json"}) {
        SCOPED_TRACE(name);
        const nlohmann::json returned = readJson(dumps.file(name));
        EXPECT_EQ(returned["mode"]["board"], boardJson({}));
        EXPECT_EQ(returned["mode"]["tray"], start["mode"]["tray"]) << "back in its slot";
        EXPECT_EQ(returned["locked"], false);
    }

    const nlohmann::json locked = readJson(dumps.file("locked.json"));
    const nlohmann::json unlocked = readJson(dumps.file("unlocked.json"));
    const double placedAt = firstTime(r, "effect", "eliminate.mp3");
    ASSERT_GT(placedAt, 0);
    EXPECT_LT(locked["time"].get<double>() - placedAt, 0.5);
    EXPECT_GT(unlocked["time"].get<double>() - placedAt, 0.5);
    EXPECT_EQ(locked["locked"], true);
    EXPECT_EQ(unlocked["locked"], false);
    EXPECT_EQ(locked["mode"]["board"], boardJson(placed.board)) << "only the first piece placed";
    expectTray(unlocked["mode"]["tray"], placed.tray);

    placed.play(m1);
    EXPECT_EQ(r.state["mode"]["board"], boardJson(placed.board));
    expectTray(r.state["mode"]["tray"], placed.tray);
    EXPECT_EQ(countDetail(r, "effect", "eliminate.mp3"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HexagonPlacementE2eTest,
                         ::testing::Values(Screen{{640, 1136}}, Screen{{540, 960}}),
                         [](const auto& param) {
                             return std::to_string(static_cast<int>(param.param.w)) + "x" +
                                    std::to_string(static_cast<int>(param.param.h));
                         });

TEST(HexagonE2eTest, FullGameToTheResultScreenSavesTheBestScore) {
    const unsigned seed = 5;
    const Screen screen;
    Game game(seed);
    const DumpDir dumps;
    std::vector<Game> after;
    std::string script = fullGameScript(
        game, [&screen](const Game::Move& m) { return screen.dropPoint(m); }, dumps, after);
    ASSERT_GE(after.size(), 3u);
    ASSERT_GE(game.score, Game::kScoreFirst) << "a score that shows in the store";
    script += "wait 2.5\ndump " + dumps.file("result.json") + '\n';
    // Retry: a fresh game of the same mode.
    script += "tap " + point(kRetryButton) + "\nwait 1.2\n";
    const e2e::E2eRun r = e2e::run(script, screen.args(seed));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE("after move " + std::to_string(i));
        const nlohmann::json d = readJson(dumps.file("move" + std::to_string(i) + ".json"));
        if (i + 1 < after.size()) {
            ASSERT_EQ(d["scene"], "HexagonModeScene");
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
    EXPECT_EQ(result["globals"]["g_aBestScore"][3 * 4], game.score);
    EXPECT_EQ(storedInt(r.dataDir(), "BestScore4_0"), game.score);

    EXPECT_EQ(r.state["scene"], "HexagonModeScene");
    EXPECT_EQ(r.state["mode"]["board"], boardJson({}));
    EXPECT_EQ(r.state["globals"]["g_nScore"], 0);
    EXPECT_EQ(r.state["locked"], false);
}

TEST(HexagonE2eTest, PauseBlocksAndRestartReplacesAtOnce) {
    const unsigned seed = 3;
    const Game game(seed);
    const Screen screen;
    const DumpDir dumps;
    const Game::Move m{0, hexagon::boardIndex(4, 4), game.tray.pieces[0].grid, false};
    std::string script = startGame();
    script += "tap " + point(kPauseButton) + "\nwait 0.5\n";
    script += dragLine(slot(0), screen.dropPoint(m));
    script += "dump " + dumps.file("refused.json") + '\n';
    script += "tap " + point(kResumeButton) + "\nwait 0.5\n";
    script += dragLine(slot(0), screen.dropPoint(m));
    script += "wait 0.6\ndump " + dumps.file("resumed.json") + '\n';
    script += "tap " + point(kPauseButton) + "\nwait 0.5\n";
    script += "tap " + point(kRestartButton) + "\nwait 0.1\n";
    script += "dump " + dumps.file("restarted.json") + '\n';
    script += "wait 1\ntap " + point(kPauseButton) + "\nwait 0.5\n";
    script += "tap " + point(kMenuButton) + "\nwait 0.5\n";
    const e2e::E2eRun r = e2e::run(script, screen.args(seed));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    EXPECT_EQ(readJson(dumps.file("refused.json"))["mode"]["board"], boardJson({}));
    const nlohmann::json resumed = readJson(dumps.file("resumed.json"));
    EXPECT_EQ(resumed["locked"], false);
    Game played = game;
    played.play(m);
    EXPECT_EQ(resumed["mode"]["board"], boardJson(played.board));

    // 0.1 s after the tap the new screen already runs, empty and with the score reset.
    const nlohmann::json restarted = readJson(dumps.file("restarted.json"));
    ASSERT_EQ(restarted["scene"], "HexagonModeScene");
    EXPECT_EQ(restarted["mode"]["board"], boardJson({}));
    EXPECT_EQ(restarted["globals"]["g_nScore"], 0);
    const std::vector<e2e::TraceLine> scenes = r.linesOfKind("scene");
    std::vector<double> hexagonAt;
    for (const e2e::TraceLine& l : scenes)
        if (l.detail == "HexagonModeScene") hexagonAt.push_back(l.time);
    ASSERT_EQ(hexagonAt.size(), 2u);
    EXPECT_LT(hexagonAt[1], restarted["time"].get<double>());
    EXPECT_EQ(r.state["scene"], "MainScene");
}

} // namespace
