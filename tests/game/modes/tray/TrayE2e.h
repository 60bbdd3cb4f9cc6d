#pragma once
// End-to-end support for the modes that drag pieces from a tray (Drag, Hexagon): script lines,
// the shared screen buttons, a model of the game, and the checks both modes' cases make.
//
// With a fixed seed the game's pieces are known in advance: TrayGame replays the same rand()
// draws with a mode's rules to know every tray piece, plan the moves and predict each board,
// score and tray, so a whole game to the result screen is one script. A mode's rules come in a
// small traits struct:
//
//   struct Rules {
//       using BoardGrid = ...;                            // the board's cell values
//       static constexpr int kBoardCells, kShapeCount;
//       static constexpr int kScoreFirst;                 // see TrayGame::next
//       static int index(int row, int col);
//       static tray::Piece randomPiece();
//       static tray::BoxGrid shapeGrid(int shapeType);
//       static bool isAnchor(int cell);                    // may the fit test anchor there
//       static bool fits(const BoardGrid&, const tray::BoxGrid&, int cell);
//       static std::vector<int> cellsAt(const tray::BoxGrid&, int cell); // where a fit lands
//       static std::vector<tray::Clearing> clearingPlan(const BoardGrid&);
//       static nlohmann::json boardJson(const BoardGrid&); // as the state dump shows it
//       static tray::Rules trayRules();                    // the game's own, for keys
//   };
//
// A script makes each move by touch (a drag from the slot to where the piece drops) or by keys
// (KeyMoves); either way the game must come out the same.

#include "app/Random.h"
#include "modes/tray/TrayRules.h"
#include "tests/e2e/E2e.h"
#include "tests/game/modes/tray/KeyPath.h"
#include "tests/game/modes/tray/TrayShapes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace traye2e {

namespace fs = std::filesystem;
using e2e::DumpDir;
using tray::BoxGrid;
using traytest::topRowAnchor;

// Design coordinates the scripts use (640 x 1136, y down).
inline constexpr Point kStartButton{325, 775};
inline constexpr Point kPauseButton{590, 95};
// Pause panel items: (270, 495 / 365 / 235) in a 540 x 620 panel centred on design y 535.
inline constexpr Point kResumeButton{320, 350};
inline constexpr Point kRestartButton{320, 480};
inline constexpr Point kMenuButton{320, 610};
inline constexpr Point kOffBoard{600, 100};
inline constexpr Point kRetryButton{320, 660};
// Real units: the piece's cells are centred this far above the finger wherever that leaves the
// board's bottom row within a finger's reach.
inline constexpr float kHoldAbove = 350;

// A visible size, and where things are on it for the scripts (design coordinates).
struct ScreenSize {
    float w = 640, h = 1136;

    float scale() const { return std::min(w / 640, h / 1136); }
    Point toDesign(Point real) const { return {real.x * 640 / w, (h - real.y) * 1136 / h}; }
    // Real lower-left corner of a board picture of bw x bh units, centred on (W / 2, getY(510))
    // at the screen's scale.
    Point boardOrigin(float bw, float bh) const {
        const float s = scale();
        return {w / 2 - bw / 2 * s, h - h * 510 / 1136 - bh / 2 * s};
    }
    // How far the game holds the piece above the finger: 350, or 350 at the screen's scale where
    // a finger on the last row of pixels (1 unit up) could not put a one-row piece on the
    // bottom row of a bh-unit-high board with 350; reach: the highest centre of such a piece,
    // in board units, that still lands there.
    float holdAbove(float reach, float bh) const {
        const float top = boardOrigin(0, bh).y + reach * scale();
        return top - kHoldAbove >= 1 ? kHoldAbove : kHoldAbove * scale();
    }
    // The design point of a finger at real p, raised to the last row of pixels where p lies
    // below it: a finger stays on the screen.
    Point finger(Point real) const { return toDesign({real.x, std::max(real.y, 1.0f)}); }
    std::vector<std::string> args(const std::string& mode, unsigned seed) const {
        return e2e::modeArgs(mode, seed, w, h);
    }
};

inline Point slot(int i) {
    return {115.0f + 205.0f * static_cast<float>(i), 930};
}

inline std::string point(Point p) {
    std::ostringstream out;
    out << p.x << ' ' << p.y;
    return out.str();
}

inline std::string dragLine(Point from, Point to, float seconds = 0.3f) {
    return "drag " + point(from) + ' ' + point(to) + ' ' + std::to_string(seconds) + '\n';
}

// From the start screen into the game, and the first set slid in.
inline std::string startGame() {
    return "wait 0.5\ntap " + point(kStartButton) + "\nwait 1.2\n";
}

struct Tray {
    std::array<tray::Piece, tray::kTraySlots> pieces;
    std::array<int, tray::kTraySlots> available{1, 1, 1};
};

inline void expectTray(const nlohmann::json& dumped, const Tray& expected) {
    ASSERT_EQ(dumped.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(dumped[i]["shapeType"], expected.pieces[i].shapeType);
        EXPECT_EQ(dumped[i]["grid"], nlohmann::json(expected.pieces[i].grid));
        EXPECT_EQ(dumped[i]["available"], expected.available[i]);
    }
}

// The game as the program plays it with srand(seed): the first set, then one new piece for a
// slot each time its piece is placed.
template <class RulesT> class TrayGame {
public:
    using Rules = RulesT;
    using BoardGrid = typename Rules::BoardGrid;

    static constexpr int kScoreFirst = Rules::kScoreFirst;

    explicit TrayGame(unsigned seed) {
        launchRng() = Rng(seed);
        for (tray::Piece& p : tray.pieces)
            p = Rules::randomPiece();
    }

    struct Move {
        int slot, cell;
        BoxGrid grid;
        bool cleared;
    };

    // The next move: the first tray piece that fits. Until the score reaches kScoreFirst the
    // piece goes where it clears the most lines, else to the lowest cell it fits; after that it
    // goes where it leaves the fewest places for the shapes without clearing, so the game ends
    // soon.
    std::optional<Move> next() const {
        for (int s = 0; s < tray::kTraySlots; ++s) {
            if (!tray.available[s]) continue;
            const BoxGrid& grid = tray.pieces[s].grid;
            std::optional<Move> best;
            long bestCost = 0;
            for (int i = 0; i < Rules::kBoardCells; ++i) {
                if (board[i] != 0 || !Rules::isAnchor(i) || !Rules::fits(board, grid, i)) continue;
                BoardGrid after = board;
                for (int cell : Rules::cellsAt(grid, i))
                    after[cell] = 1;
                const long clears = static_cast<long>(Rules::clearingPlan(after).size());
                const long cost =
                    score < kScoreFirst ? -clears * 1000 + i : clears * 1000 + fitsLeft(after);
                if (!best || cost < bestCost) {
                    best = Move{s, i, grid, clears > 0};
                    bestCost = cost;
                }
            }
            if (best) return best;
        }
        return std::nullopt;
    }

    void play(const Move& m) {
        // Every occupied cell of a piece has its colour.
        const int colour = *std::ranges::max_element(m.grid);
        for (int cell : Rules::cellsAt(m.grid, m.cell))
            board[cell] = colour;
        const std::vector<tray::Clearing> plan = Rules::clearingPlan(board);
        score += static_cast<int>(plan.size()) * tray::kPointsPerCell;
        clearedCells += static_cast<int>(plan.size());
        for (const tray::Clearing& c : plan)
            board[Rules::index(c.row, c.col)] = 0;
        tray.pieces[m.slot] = Rules::randomPiece();
        tray.available[m.slot] = 0;
        if (std::ranges::all_of(tray.available, [](int a) { return a == 0; }))
            tray.available = {1, 1, 1};
    }

    // How many (shape, anchor) pairs fit on a board.
    static long fitsLeft(const BoardGrid& b) {
        long n = 0;
        for (int shape = 0; shape < Rules::kShapeCount; ++shape)
            for (int a = 0; a < Rules::kBoardCells; ++a)
                n += b[a] == 0 && Rules::isAnchor(a) && Rules::fits(b, Rules::shapeGrid(shape), a);
        return n;
    }

    BoardGrid board{};
    Tray tray;
    int score = 0;
    int clearedCells = 0;
};

// The script lines that make a move by touch: a drag from its slot to dropPoint(move), the
// design point that drops the move's piece.
template <class DropPoint> auto byTouch(DropPoint dropPoint) {
    return [dropPoint](const auto& m) { return dragLine(slot(m.slot), dropPoint(m)); };
}

// Makes moves by keys as a player would: the slot's number picks the piece, which starts where
// the game puts a key-held piece (tray::startCursor from the last cell one was let go on, at
// first by the board's centre), the fewest arrows take it to the move's anchor cell, and Enter
// lets it go there. Every key written is one the game acts on.
class KeyMoves {
public:
    explicit KeyMoves(tray::Rules gameRules)
        : rules(std::move(gameRules)), home{rules.rows / 2, (rules.cols - 1) / 2} {}

    template <class Move> std::string operator()(const Move& m) {
        const tray::Cell to{m.cell / rules.cols, m.cell % rules.cols};
        const tray::Cell from = tray::startCursor(rules, m.grid, home);
        std::string lines = keyLine(std::to_string(m.slot + 1));
        const std::optional<std::vector<tray::Arrow>> arrows =
            traytest::arrowsTo(rules, m.grid, from, to);
        EXPECT_TRUE(arrows) << "no way by keys to cell " << m.cell;
        for (tray::Arrow arrow : arrows.value_or(std::vector<tray::Arrow>{}))
            lines += keyLine(traytest::keyName(arrow));
        home = to;
        return lines + keyLine("return");
    }

private:
    static std::string keyLine(const std::string& name) { return "key " + name + '\n'; }
    tray::Rules rules;
    tray::Cell home;
};

// A whole game's script: reach (the lines into the game), each move (playMove(move) gives its
// script lines), then a dump once it has settled (lines cleared, the game-over test passed).
template <class Game, class PlayMove>
std::string fullGameScript(Game& game, PlayMove&& playMove, const DumpDir& dumps,
                           std::vector<Game>& after, const std::string& reach = startGame()) {
    std::string script = reach;
    int n = 0;
    while (const std::optional<typename Game::Move> m = game.next()) {
        script += playMove(*m);
        script += m->cleared ? "wait 1.6\n" : "wait 0.6\n";
        script += dumps.dump("move" + std::to_string(n++));
        game.play(*m);
        after.push_back(game);
    }
    return script;
}

// Two placements in a row, the second while the first still locks the board: refused, it goes
// through once the board is unlocked. drop0 and drop1 are the design points that drop m0 and m1.
inline std::string lockScript(Point drop0, Point drop1, const DumpDir& dumps) {
    std::string script = dragLine(slot(0), drop0);
    // Still locked: this second drop is refused.
    script += dragLine(slot(1), drop1, 0.2f);
    script += "wait 0.2\n" + dumps.dump("locked");
    script += "wait 0.1\n" + dumps.dump("unlocked");
    return script + dragLine(slot(1), drop1) + "wait 0.6\n";
}

// What a run of lockScript shows: the board locked until 0.5 s after the first placement with
// only that piece on it, then both pieces placed. placed is the game after the first (the model
// draws the next pieces from rand() as it plays, so each move is played once, in order).
template <class Game>
void expectLockThenPlace(const e2e::E2eRun& r, const DumpDir& dumps, Game placed,
                         const typename Game::Move& m1) {
    using Rules = typename Game::Rules;
    const nlohmann::json locked = dumps.read("locked");
    const nlohmann::json unlocked = dumps.read("unlocked");
    const double placedAt = r.firstTime("effect", "eliminate.mp3");
    ASSERT_GT(placedAt, 0);
    EXPECT_LT(locked["time"].get<double>() - placedAt, 0.5);
    EXPECT_GT(unlocked["time"].get<double>() - placedAt, 0.5);
    EXPECT_EQ(locked["locked"], true);
    EXPECT_EQ(unlocked["locked"], false);
    EXPECT_EQ(locked["mode"]["board"], Rules::boardJson(placed.board))
        << "only the first piece placed";
    expectTray(unlocked["mode"]["tray"], placed.tray);

    placed.play(m1);
    EXPECT_EQ(r.state["mode"]["board"], Rules::boardJson(placed.board));
    expectTray(r.state["mode"]["tray"], placed.tray);
    EXPECT_EQ(r.countDetail("effect", "eliminate.mp3"), 2u);
}

// Where a mode keeps its best score.
struct BestScorePlace {
    const char* storeKey; // "BestScore1_0"
    int index;            // in g_aBestScore
};

// How a whole game's script reaches the game and leaves the result screen, and the screens it
// passes through. By default from the mode's start screen (opened with --mode) by a tap on Start,
// and by a tap on Retry to a fresh game of the mode.
struct Route {
    std::string reach = startGame();
    std::string leave = "tap " + point(kRetryButton) + "\nwait 1.2\n";
    // The trace's scenes from the program's start; ending on the game's: a fresh game. By
    // default the start screen, the game, the result screen and the game again.
    std::vector<std::string> scenes;
};

// By keys alone from the title and back: Play, the mode `downs` below the first one on the mode
// selection, Start; after the result screen Esc back to the mode selection and to the title.
// The program starts without --mode.
inline Route byKeysFromTheTitle(int downs, const std::string& scene) {
    Route route;
    route.reach = "wait 2.5\nkey return\nwait 0.5\n";
    for (int i = 0; i < downs; ++i)
        route.reach += "key down\n";
    route.reach += "key return\nwait 0.5\nkey return\nwait 1.2\n";
    route.leave = "key escape\nwait 0.5\nkey escape\nwait 0.5\n";
    route.scenes = {"MainScreen",  "MainScene", "StartScene", scene,
                    "ResultScene", "MainScene", "MainScreen"};
    return route;
}

// The arguments without --mode and its value.
inline std::vector<std::string> withoutMode(std::vector<std::string> args) {
    const auto mode = std::find(args.begin(), args.end(), "--mode");
    if (mode != args.end()) args.erase(mode, mode + 2);
    return args;
}

// What a whole game came to, as the state dumps and the store show it, and how it was played.
struct Outcome {
    std::vector<nlohmann::json> boards; // after each move
    std::vector<int> scores;            // after each move, then on the result screen
    int stored = 0;                     // the best score in the store
    std::size_t keyLines = 0;           // the script's key lines
    std::size_t touchLines = 0;         // its tap, drag, down, move and up lines
    std::size_t keysActedOn = 0;        // the trace's "key" lines
};

// How many of the script's lines start with one of the words.
inline std::size_t linesStartingWith(const std::string& script,
                                     std::initializer_list<std::string> words) {
    std::istringstream in(script);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);)
        n += std::any_of(words.begin(), words.end(),
                         [&line](const std::string& w) { return line.rfind(w + ' ', 0) == 0; });
    return n;
}

// A whole game with srand(seed) to the result screen and on along the route (by default Retry).
// Each settled move shows the predicted board, tray and score; one placing sound a move and one
// clearing sound a cell; the result screen comes 1.8 s after the banner's sound and shows and
// stores the best score; Retry starts a fresh game of the same mode. playMove(move) gives the
// script lines of a move (byTouch, KeyMoves); what came of the game goes to outcome when given.
template <class Rules, class PlayMove>
void expectFullGame(unsigned seed, const std::string& scene, const BestScorePlace& best,
                    const std::vector<std::string>& args, PlayMove&& playMove,
                    Outcome* outcome = nullptr, Route route = {}) {
    using Game = TrayGame<Rules>;
    Game game(seed);
    const DumpDir dumps;
    std::vector<Game> after;
    std::string script = fullGameScript(game, playMove, dumps, after, route.reach);
    ASSERT_GE(after.size(), 3u);
    ASSERT_GE(game.score, Game::kScoreFirst) << "a score that shows in the store";
    script += "wait 2.5\n" + dumps.dump("result") + route.leave;
    if (route.scenes.empty()) route.scenes = {"StartScene", scene, "ResultScene", scene};
    const e2e::E2eRun r = e2e::run(script, args);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE("after move " + std::to_string(i));
        const nlohmann::json d = dumps.read("move" + std::to_string(i));
        if (i + 1 < after.size()) {
            ASSERT_EQ(d["scene"], scene);
            EXPECT_EQ(d["mode"]["board"], Rules::boardJson(after[i].board));
            expectTray(d["mode"]["tray"], after[i].tray);
            EXPECT_EQ(d["locked"], false);
        }
        EXPECT_EQ(d["globals"]["g_nScore"], after[i].score);
        if (outcome) {
            outcome->boards.push_back(d["mode"]["board"]);
            outcome->scores.push_back(d["globals"]["g_nScore"].get<int>());
        }
    }
    EXPECT_EQ(r.countDetail("effect", "eliminate.mp3"), after.size());
    EXPECT_EQ(r.countDetail("effect", "success.mp3"), static_cast<std::size_t>(game.clearedCells));

    // The banner's "fail.mp3", then the result screen 1.5 s later after its 0.3 s fade.
    const double failAt = r.firstTime("effect", "fail.mp3");
    const double resultAt = r.firstTime("scene", "ResultScene");
    ASSERT_GT(failAt, 0);
    EXPECT_NEAR(resultAt - failAt, 1.8, 0.05);
    const nlohmann::json result = dumps.read("result");
    EXPECT_EQ(result["scene"], "ResultScene");
    EXPECT_EQ(result["globals"]["g_nScore"], game.score);
    EXPECT_EQ(result["globals"]["g_aBestScore"][best.index], game.score);
    EXPECT_EQ(e2e::storedInt(r.dataDir(), best.storeKey), game.score);
    if (outcome) {
        outcome->scores.push_back(result["globals"]["g_nScore"].get<int>());
        outcome->stored = e2e::storedInt(r.dataDir(), best.storeKey);
        outcome->keyLines = linesStartingWith(script, {"key"});
        outcome->touchLines = linesStartingWith(script, {"tap", "drag", "down", "move", "up"});
        outcome->keysActedOn = r.linesOfKind("key").size();
    }

    EXPECT_EQ(r.detailsOfKind("scene"), route.scenes);
    if (route.scenes.back() != scene) return;
    EXPECT_EQ(r.state["scene"], scene);
    EXPECT_EQ(r.state["mode"]["board"], Rules::boardJson({}));
    EXPECT_EQ(r.state["globals"]["g_nScore"], 0);
    EXPECT_EQ(r.state["locked"], false);
}

// A whole game played by touch from the mode's start screen, and again by keys alone from the
// title and back to it (modeDowns: the mode's place below the first on the mode selection): the
// same boards and scores after every move, on the result screen and in the store, and by keys
// every key acted on.
template <class Rules, class DropPoint>
void expectKeysPlayAsTouches(unsigned seed, const std::string& scene, const BestScorePlace& best,
                             const std::vector<std::string>& args, DropPoint dropPoint,
                             int modeDowns) {
    Outcome touched, keyed;
    {
        SCOPED_TRACE("by touch");
        expectFullGame<Rules>(seed, scene, best, args, byTouch(dropPoint), &touched);
    }
    {
        SCOPED_TRACE("by keys");
        expectFullGame<Rules>(seed, scene, best, withoutMode(args), KeyMoves(Rules::trayRules()),
                              &keyed, byKeysFromTheTitle(modeDowns, scene));
    }
    EXPECT_EQ(keyed.boards, touched.boards);
    EXPECT_EQ(keyed.scores, touched.scores);
    EXPECT_EQ(keyed.stored, touched.stored);
    EXPECT_GT(keyed.keyLines, keyed.boards.size() * 2) << "a pick and a drop a move, and arrows";
    EXPECT_EQ(keyed.touchLines, 0u);
    EXPECT_EQ(keyed.keysActedOn, keyed.keyLines);
    EXPECT_EQ(touched.keysActedOn, 0u);
}

// What a dump shows of a tray game that a saved game brings back: the board, the tray's shapes,
// grids and flags (not where the pieces stand), the score.
inline nlohmann::json shownGame(const nlohmann::json& dump) {
    nlohmann::json tray = nlohmann::json::array();
    for (const nlohmann::json& piece : dump["mode"]["tray"])
        tray.push_back({{"shapeType", piece["shapeType"]},
                        {"grid", piece["grid"]},
                        {"available", piece["available"]}});
    return {{"scene", dump["scene"]},
            {"board", dump["mode"]["board"]},
            {"tray", tray},
            {"score", dump["globals"]["g_nScore"]}};
}

// A whole game with srand(seed) from the mode's start screen to the result screen, the odd moves
// by keys and the others by touch (dropPoint(move): where a finger lets the piece go), played
// once straight through and once quit after every `every`-th move and continued by a new launch
// (with another seed) in the same data folder: Continue, which has the keyboard focus on the
// start screen, opens the game paused, the pause popup's resume, and on. Every other
// interruption, and every one after a move that clears lines, comes as soon as the piece is
// placed, the others once the move has settled. The continued game shows the same board, tray
// and score after every move, ends on the result screen with the same score and stores the same
// best score; every placement sounds once; the result screen drops the saved game.
template <class Rules, class DropPoint>
void expectContinuedGameEndsAsPlayedThrough(unsigned seed, const std::string& mode,
                                            const std::string& scene, const BestScorePlace& best,
                                            DropPoint dropPoint, int every) {
    using Game = TrayGame<Rules>;
    std::vector<typename Game::Move> moves;
    Game game(seed);
    while (const std::optional<typename Game::Move> m = game.next()) {
        moves.push_back(*m);
        game.play(*m);
    }
    ASSERT_GT(moves.size(), static_cast<std::size_t>(2 * every));
    const DumpDir dumps;
    const std::string data = dumps.file("data");
    const auto args = [&](unsigned launchSeed) {
        return std::vector<std::string>{"--mode",     mode, "--seed", std::to_string(launchSeed),
                                        "--data-dir", data};
    };
    // The scripts: the game played straight through, and the continued game's launches.
    std::string through = startGame();
    std::vector<std::string> launches{startGame()};
    KeyMoves throughKeys(Rules::trayRules()), continuedKeys(Rules::trayRules());
    const std::string resume = "wait 0.5\nkey return\nwait 1.2\n";
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const auto& m = moves[i];
        const auto play = [&](KeyMoves& keys) {
            return i % 2 == 1 ? keys(m) : dragLine(slot(m.slot), dropPoint(m));
        };
        const std::string settle = m.cleared ? "wait 1.6\n" : "wait 0.6\n";
        const std::string n = std::to_string(i);
        through += play(throughKeys) + settle + dumps.dump("through" + n);
        launches.back() += play(continuedKeys);
        // The last move ends the game, which leaves nothing to continue.
        const bool interrupted =
            i % every == static_cast<std::size_t>(every) - 1 && i + 1 < moves.size();
        const bool whileSettling = m.cleared || (i / every) % 2 == 0;
        // The next launch's key-held pieces start from the board's centre again.
        const auto relaunch = [&] {
            launches.push_back(resume + dumps.dump("opened" + n) + "tap " + point(kResumeButton) +
                               "\nwait 0.6\n");
            continuedKeys = KeyMoves(Rules::trayRules());
        };
        if (interrupted && whileSettling) relaunch();
        launches.back() += settle + dumps.dump("continued" + n);
        if (interrupted && !whileSettling) relaunch();
    }
    through += "wait 2.5\n" + dumps.dump("throughResult");
    launches.back() += "wait 2.5\n" + dumps.dump("continuedResult");

    ASSERT_GT(launches.size(), 2u);
    const e2e::E2eRun reference =
        e2e::run(through, {"--mode", mode, "--seed", std::to_string(seed)});
    ASSERT_EQ(reference.exitCode, 0) << reference.stderrText;
    std::size_t placements = 0;
    for (std::size_t l = 0; l < launches.size(); ++l) {
        SCOPED_TRACE("launch " + std::to_string(l));
        const e2e::E2eRun r = e2e::run(launches[l], args(seed + 1000 * static_cast<unsigned>(l)));
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        e2e::expectNothingMissing(r);
        placements += r.countDetail("effect", "eliminate.mp3");
        if (l > 0) {
            EXPECT_EQ(r.detailsOfKind("scene").at(1), scene) << "continued";
        }
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE("after move " + std::to_string(i));
        const nlohmann::json opened = dumps.read("opened" + std::to_string(i));
        if (!opened.is_discarded()) {
            EXPECT_EQ(opened["scene"], scene);
            EXPECT_EQ(opened["paused"], true) << "opened paused";
        }
        ASSERT_EQ(shownGame(dumps.read("continued" + std::to_string(i))),
                  shownGame(dumps.read("through" + std::to_string(i))));
    }
    const nlohmann::json result = dumps.read("continuedResult");
    EXPECT_EQ(result["scene"], "ResultScene");
    EXPECT_EQ(result["globals"]["g_nScore"], dumps.read("throughResult")["globals"]["g_nScore"]);
    EXPECT_EQ(e2e::storedInt(data, best.storeKey),
              e2e::storedInt(reference.dataDir(), best.storeKey));
    EXPECT_EQ(placements, moves.size());
    EXPECT_EQ(reference.countDetail("effect", "eliminate.mp3"), moves.size());
    EXPECT_EQ(result["savedGames"][mode], false) << "dropped by the result screen";
}

} // namespace traye2e
