#pragma once
// End-to-end support for the modes that drag pieces from a tray (Drag, Hexagon): script lines,
// the shared screen buttons, reading dumps and the store, and a model of the game.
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
//   };

#include "modes/tray/TrayRules.h"
#include "tests/e2e/E2e.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace traye2e {

namespace fs = std::filesystem;
using tray::BoxGrid;
using tray::Point;

// Design coordinates the scripts use (640 x 1136, y down).
inline constexpr Point kStartButton{325, 775};
inline constexpr Point kPauseButton{590, 95};
// Pause panel items: (270, 495 / 365 / 235) in a 540 x 620 panel centred on design y 535.
inline constexpr Point kResumeButton{320, 350};
inline constexpr Point kRestartButton{320, 480};
inline constexpr Point kMenuButton{320, 610};
inline constexpr Point kOffBoard{600, 100};
inline constexpr Point kRetryButton{320, 660};
// Real units: the piece's cells are centred this far above the finger on every screen size.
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
    std::vector<std::string> sizeArgs() const {
        return {"--size",
                std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h))};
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

inline nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The int the store file holds for a key, nullopt if absent.
inline std::optional<int> storedInt(const fs::path& dataDir, const std::string& key) {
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

inline std::size_t countDetail(const e2e::E2eRun& r, std::string_view kind,
                               std::string_view detail) {
    const auto details = r.detailsOfKind(kind);
    return static_cast<std::size_t>(std::count(details.begin(), details.end(), detail));
}

inline double firstTime(const e2e::E2eRun& r, std::string_view kind, std::string_view detail) {
    for (const e2e::TraceLine& l : r.linesOfKind(kind))
        if (l.detail == detail) return l.time;
    return -1;
}

// A folder for the dumps a script writes along the way.
class DumpDir {
public:
    DumpDir() {
        std::string pattern = (fs::temp_directory_path() / "tray-e2e-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~DumpDir() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    DumpDir(const DumpDir&) = delete;
    DumpDir& operator=(const DumpDir&) = delete;
    std::string file(const std::string& name) const { return (path / name).string(); }
    fs::path path;
};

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
template <class Rules> class TrayGame {
public:
    using BoardGrid = typename Rules::BoardGrid;

    static constexpr int kScoreFirst = Rules::kScoreFirst;

    explicit TrayGame(unsigned seed) {
        std::srand(seed);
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

// A whole game's script: each move, then a dump once it has settled (lines cleared, the
// game-over test passed). dropPoint(move) is the design point that drops the move's piece.
template <class Game, class DropPoint>
std::string fullGameScript(Game& game, DropPoint dropPoint, const DumpDir& dumps,
                           std::vector<Game>& after) {
    std::string script = startGame();
    int n = 0;
    while (const std::optional<typename Game::Move> m = game.next()) {
        script += dragLine(slot(m->slot), dropPoint(*m));
        script += m->cleared ? "wait 1.6\n" : "wait 0.6\n";
        script += "dump " + dumps.file("move" + std::to_string(n++) + ".json") + '\n';
        game.play(*m);
        after.push_back(game);
    }
    return script;
}

} // namespace traye2e
