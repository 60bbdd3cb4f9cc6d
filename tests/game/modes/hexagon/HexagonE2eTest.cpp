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
// Row 0's boxes reach up to 87; the point under a piece cell is its centre.
constexpr float kBottomRowReach = 87;
constexpr float kCellW = hexagon::kCellWidth, kCellH = hexagon::kCellHeight;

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
    static nlohmann::json boardJson(const BoardGrid& b) { return ::boardJson(b); }
    static tray::Rules trayRules() { return hexagon::trayRules(kCellW, kCellH); }
};
using Game = TrayGame<HexagonGameRules>;

struct Screen : ScreenSize {
    // The touch that lays the corner of the first cell of the piece's top box row on the corner
    // of board cell `cell`, the way the fit test anchors it: the piece is centred on its
    // occupied cells holdAbove units above the finger, which stays on the screen.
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
        return finger({origin.x + (target.x - anchor.x + mx / count) * s,
                       origin.y + (target.y - anchor.y + my / count) * s -
                           holdAbove(kBottomRowReach, kBoardH)});
    }
    Point dropPoint(const Game::Move& m) const { return dropPoint(m.grid, m.cell); }
};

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
    script += dumps.dump("start");
    script += dragLine(slot(1), screen.dropPoint(game.tray.pieces[1].grid, *corner));
    script += dumps.dump("corner");
    script += dragLine(slot(0), kOffBoard);
    script += dumps.dump("returned");
    script += lockScript(screen.dropPoint(m0), screen.dropPoint(m1), dumps);
    const e2e::E2eRun r = e2e::run(script, screen.args("hexagon", seed));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    const nlohmann::json start = dumps.read("start");
    ASSERT_EQ(start["scene"], "HexagonModeScene");
    for (const char* name : {"corner", "returned"}) {
        SCOPED_TRACE(name);
        const nlohmann::json returned = dumps.read(name);
        EXPECT_EQ(returned["mode"]["board"], boardJson({}));
        EXPECT_EQ(returned["mode"]["tray"], start["mode"]["tray"]) << "back in its slot";
        EXPECT_EQ(returned["locked"], false);
    }

    expectLockThenPlace(r, dumps, placed, m1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HexagonPlacementE2eTest,
                         ::testing::Values(Screen{{640, 1136}}, Screen{{540, 960}}),
                         [](const auto& param) {
                             return std::to_string(static_cast<int>(param.param.w)) + "x" +
                                    std::to_string(static_cast<int>(param.param.h));
                         });

// Played by touch, then again by keys alone from the title, with the same outcome.
TEST(HexagonE2eTest, FullGameToTheResultScreenSavesTheBestScore) {
    const unsigned seed = 5;
    const Screen screen;
    expectKeysPlayAsTouches<HexagonGameRules>(
        seed, "HexagonModeScene", {"BestScore4_0", 3 * 4}, screen.args("hexagon", seed),
        [&screen](const Game::Move& m) { return screen.dropPoint(m); }, 3);
}

// A small window: the board is smaller but every place a piece fits stays within reach of a
// finger on the screen, so the game goes on to its end.
// Quit after every third move, or in the middle of one, and continued by a new launch: the same
// game to the same end.
TEST(HexagonE2eTest, AGameQuitAndContinuedEndsAsTheGamePlayedThrough) {
    const Screen screen;
    expectContinuedGameEndsAsPlayedThrough<HexagonGameRules>(
        5, "hexagon", "HexagonModeScene", {"BestScore4_0", 3 * 4},
        [&screen](const Game::Move& m) { return screen.dropPoint(m); }, 3);
}

TEST(HexagonE2eTest, FullGameOnASmallWindow) {
    const unsigned seed = 0;
    const Screen screen{{480, 640}};
    expectFullGame<HexagonGameRules>(
        seed, "HexagonModeScene", {"BestScore4_0", 3 * 4}, screen.args("hexagon", seed),
        byTouch([&screen](const Game::Move& m) { return screen.dropPoint(m); }));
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
    script += dumps.dump("refused");
    script += "tap " + point(kResumeButton) + "\nwait 0.5\n";
    script += dragLine(slot(0), screen.dropPoint(m));
    script += "wait 0.6\n" + dumps.dump("resumed");
    script += "tap " + point(kPauseButton) + "\nwait 0.5\n";
    script += "tap " + point(kRestartButton) + "\nwait 0.1\n";
    script += dumps.dump("restarted");
    script += "wait 1\ntap " + point(kPauseButton) + "\nwait 0.5\n";
    script += "tap " + point(kMenuButton) + "\nwait 0.5\n";
    const e2e::E2eRun r = e2e::run(script, screen.args("hexagon", seed));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    EXPECT_EQ(dumps.read("refused")["mode"]["board"], boardJson({}));
    const nlohmann::json resumed = dumps.read("resumed");
    EXPECT_EQ(resumed["locked"], false);
    Game played = game;
    played.play(m);
    EXPECT_EQ(resumed["mode"]["board"], boardJson(played.board));

    // 0.1 s after the tap the new screen already runs, empty and with the score reset.
    const nlohmann::json restarted = dumps.read("restarted");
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

// Esc first puts a key-held piece back; only with none held does it pause. While paused the
// tray's keys are refused; Esc resumes and they work again.
TEST(HexagonE2eTest, EscPutsTheKeyHeldPieceBackBeforeItPauses) {
    const DumpDir dumps;
    std::string script = startGame() + "key 1\nkey down\n" + dumps.dump("held");
    script += "key escape\n" + dumps.dump("back");
    script += "key escape\nwait 0.5\nkey 2\nkey left\n" + dumps.dump("paused");
    script += "key escape\nwait 0.5\nkey 2\n";
    const e2e::E2eRun r = e2e::run(script, {"--mode", "hexagon", "--seed", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    const nlohmann::json held = dumps.read("held");
    EXPECT_EQ(held["mode"]["cursor"]["slot"], 0);
    EXPECT_NE(held["mode"]["board"], boardJson({})) << "its shadow";
    const nlohmann::json back = dumps.read("back");
    EXPECT_EQ(back["mode"]["cursor"], nullptr);
    EXPECT_EQ(back["mode"]["board"], boardJson({}));
    EXPECT_EQ(back["paused"], false);
    const nlohmann::json paused = dumps.read("paused");
    EXPECT_EQ(paused["paused"], true);
    EXPECT_EQ(paused["mode"]["cursor"], nullptr);
    EXPECT_EQ(r.state["paused"], false);
    EXPECT_EQ(r.state["mode"]["cursor"]["slot"], 1);
    EXPECT_EQ(r.detailsOfKind("key"),
              (std::vector<std::string>{"1", "down", "escape", "escape", "left", "escape", "2"}))
        << "2 refused while paused; left moves the popup's focus";
}

} // namespace
