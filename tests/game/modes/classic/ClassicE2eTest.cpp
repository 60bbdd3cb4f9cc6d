// The Classic mode end to end: the program runs headless from the Classic start screen, scripts
// press the control buttons, make the touch gestures or press keys and controller buttons, and
// the state dumps, the trace and the store are checked.
//
// With a fixed seed the pieces are known in advance: the cases replay the same rand() draws
// with the mode's rules (three previews when the screen opens, one more at every spawn), plan
// each piece's turns and column, and predict every well, score and preview.

#include "app/Random.h"
#include "modes/classic/ClassicRules.h"
#include "tests/e2e/E2e.h"
#include "tests/e2e/SameGame.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using classic::BoxGrid;
using classic::Piece;
using classic::WellGrid;
using e2e::DumpDir;

// Where things are on a screen of a given visible size, in design coordinates for the scripts.
struct Screen {
    float w = 640, h = 1136;

    float s() const { return std::min(w / 640, h / 1136); }
    Point toDesign(Point real) const { return {real.x * 640 / w, (h - real.y) * 1136 / h}; }
    float wellBottom() const { return h - h * 950 / 1136 - 79.5f * s(); }
    float strip() const { return (w - 420 * s()) / 2; }
    float buttonHeight() const { return strip() / 159 * 160; }
    // Button centres in the button scheme.
    Point left() const { return toDesign({strip() / 2, wellBottom() + buttonHeight() / 2}); }
    Point rotate() const { return toDesign({strip() / 2, wellBottom() + buttonHeight() * 1.5f}); }
    Point right() const { return toDesign({w - strip() / 2, wellBottom() + buttonHeight() / 2}); }
    Point down() const { return toDesign({w - strip() / 2, wellBottom() + buttonHeight() * 1.5f}); }
    Point wellCentre() const { return toDesign({w / 2, wellBottom() + 430 * s()}); }
    Point pause() const { return toDesign({w - 50 * s(), h - 95 * s()}); }
    // A column's width in design units along x.
    float column() const { return 40 * s() * 640 / w; }

    std::vector<std::string> args(unsigned seed) const {
        return e2e::modeArgs("classic", seed, w, h);
    }
};

// Design points of the menus (laid out on the design grid at every size).
constexpr Point kStartButton{325, 795};
constexpr Point kSettingsButton{320, 975};
constexpr Point kOptionTouch{440, 400};
constexpr Point kOptionLeft{440, 730};
constexpr Point kOptionBack{35, 80};
constexpr Point kResume{320, 275};
constexpr Point kRestart{320, 405};
constexpr Point kMenu{320, 535};
constexpr Point kSpeedBoard{330, 535};

std::string at(Point p) {
    std::ostringstream out;
    out << p.x << ' ' << p.y;
    return out.str();
}
std::string tap(Point p) {
    return "tap " + at(p) + '\n';
}
std::string drag(Point from, Point to, float seconds) {
    return "drag " + at(from) + ' ' + at(to) + ' ' + std::to_string(seconds) + '\n';
}
// Start from the start screen; play begins 1.67 s after the tap.
std::string startGame() {
    return "wait 0.5\n" + tap(kStartButton) + "wait 1.8\n";
}

// The game as the program plays it with srand(seed).
class Sim {
public:
    Sim(unsigned seed, int turnDirection) : clock(turnDirection) {
        launchRng() = Rng(seed);
        for (int i = 0; i < 3; ++i)
            previews.push_back(classic::randomPiece(clock));
    }
    // The next piece at the spawn place; false when it does not fit (game over).
    bool spawn() {
        cur = previews.front();
        previews.pop_front();
        previews.push_back(classic::randomPiece(clock));
        return classic::fits(well, cur.grid, classic::kSpawnCol, classic::kSpawnRow);
    }
    int landingRow(const BoxGrid& g, int col, int fromRow) const {
        int row = fromRow;
        while (classic::fits(well, g, col, row - 1))
            --row;
        return row;
    }
    void drop(const BoxGrid& g, int col, int fromRow) {
        classic::land(well, g, col, landingRow(g, col, fromRow));
        const int rows = static_cast<int>(classic::markFullRows(well).size());
        classic::compact(well);
        score += rows * classic::kPointsPerRow;
        cleared += rows;
        ++landed;
    }
    int height() const {
        for (int r = classic::kWellRows - 1; r >= 0; --r)
            for (int c = 0; c < classic::kWellCols; ++c)
                if (well[classic::wellIndex(r, c)] != 0) return r + 1;
        return 0;
    }

    int clock;
    WellGrid well{};
    std::deque<Piece> previews;
    Piece cur;
    int score = 0, cleared = 0, landed = 0;
};

// A plan for the falling piece: turns at the spawn, then the column to go to.
struct Plan {
    int turns = 0, col = classic::kSpawnCol;
    BoxGrid grid{};
};

// Rows the piece may have dropped to before the script turns and moves it.
constexpr int kLowestStart = 14;

// The turns and moves fit from every row the piece may stand at when they come.
bool reachable(const Sim& sim, const Plan& plan, const BoxGrid& start) {
    for (int row = kLowestStart; row <= classic::kSpawnRow; ++row) {
        BoxGrid g = start;
        for (int t = 0; t < plan.turns; ++t) {
            g = classic::rotate(g, sim.clock);
            if (!classic::fits(sim.well, g, classic::kSpawnCol, row)) return false;
        }
        const int step = plan.col < classic::kSpawnCol ? -1 : 1;
        for (int c = classic::kSpawnCol; c != plan.col; c += step)
            if (!classic::fits(sim.well, g, c + step, row)) return false;
    }
    return true;
}

// The well's cost after a drop: height, holes and bumps count against it, full rows for it.
double cost(const WellGrid& before, const BoxGrid& g, int col, int row) {
    WellGrid w = before;
    classic::land(w, g, col, row);
    const double lines = static_cast<double>(classic::markFullRows(w).size());
    classic::compact(w);
    double heights = 0, holes = 0, bumps = 0;
    int previous = -1;
    for (int c = 0; c < classic::kWellCols; ++c) {
        int top = 0;
        for (int r = classic::kWellRows - 1; r >= 0 && top == 0; --r)
            if (w[classic::wellIndex(r, c)] != 0) top = r + 1;
        for (int r = 0; r < top; ++r)
            holes += w[classic::wellIndex(r, c)] == 0;
        heights += top;
        if (previous >= 0) bumps += std::abs(top - previous);
        previous = top;
    }
    return 0.51 * heights + 0.36 * holes + 0.18 * bumps - 0.76 * lines * 10;
}

Plan bestPlan(const Sim& sim) {
    std::optional<Plan> best;
    double bestCost = 0;
    for (int turns = 0; turns < 4; ++turns) {
        BoxGrid g = sim.cur.grid;
        for (int t = 0; t < turns; ++t)
            g = classic::rotate(g, sim.clock);
        for (int col = -3; col < classic::kWellCols; ++col) {
            const Plan plan{turns, col, g};
            if (!classic::fits(sim.well, g, col, classic::kSpawnRow) ||
                !reachable(sim, plan, sim.cur.grid))
                continue;
            const double c = cost(sim.well, g, col, sim.landingRow(g, col, kLowestStart));
            if (!best || c < bestCost) {
                best = plan;
                bestCost = c;
            }
        }
    }
    return *best;
}

nlohmann::json wellJson(const WellGrid& w) {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < classic::kWellRows; ++r)
        rows.push_back(std::vector<int>(w.begin() + r * 10, w.begin() + r * 10 + 10));
    return rows;
}

void expectPieces(const nlohmann::json& mode, const Sim& sim) {
    EXPECT_EQ(mode["piece"]["shapeType"], sim.cur.shapeType);
    EXPECT_EQ(mode["piece"]["grid"], nlohmann::json(sim.cur.grid));
    ASSERT_EQ(mode["previews"].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mode["previews"][i]["shapeType"], sim.previews[i].shapeType) << i;
        EXPECT_EQ(mode["previews"][i]["grid"], nlohmann::json(sim.previews[i].grid)) << i;
    }
}

// How a script works the controls: taps and a held finger on the buttons, or keys (the same
// moves with the same timing, one frame apart at most).
struct Controls {
    const char* name;
    bool keys; // each press is traced as a key
    std::string rotate, left, right, holdDown, letGoDown;
};
Controls buttons(const Screen& screen) {
    return {"buttons",
            false,
            tap(screen.rotate()),
            tap(screen.left()),
            tap(screen.right()),
            "down " + at(screen.down()) + '\n',
            "up " + at(screen.down()) + '\n'};
}
const Controls kKeys{"keys",           true,          "key up\n", "key left\n", "key right\n",
                     "keydown down\n", "keyup down\n"};
const Controls kPad{
    "controller",    true, "pad dpup\n", "pad dpleft\n", "pad dpright\n", "paddown dpdown\n",
    "padup dpdown\n"};

// How a script comes from the start screen to the game, and where it goes from the result.
struct Walk {
    const char* name;
    std::string reach, leave;
    std::vector<std::string> scenes; // from launch
    std::size_t menuKeys;            // key presses on the menus, acted on
};

// One piece of the reference game: its script by a way of working the controls, the control
// presses in it, and the game once it has landed and the next piece has come (or not).
struct PlayedPiece {
    std::string script;
    std::size_t presses = 0;
    Sim after;
};

// The reference game of a seed: played well until three rows are cleared, then every piece
// dropped where it spawns, up to the piece after which the next one does not fit.
void referenceGame(unsigned seed, const Controls& controls, std::vector<PlayedPiece>& pieces) {
    Sim sim(seed, 0);
    ASSERT_TRUE(sim.spawn());
    while (true) {
        const Plan plan = sim.cleared < 3 ? bestPlan(sim) : Plan{0, 4, sim.cur.grid};
        PlayedPiece piece{"", static_cast<std::size_t>(plan.turns + std::abs(plan.col - 4) + 1),
                          sim};
        for (int t = 0; t < plan.turns; ++t)
            piece.script += controls.rotate;
        for (int c = 4; c != plan.col; c += plan.col < 4 ? -1 : 1)
            piece.script += plan.col < 4 ? controls.left : controls.right;
        // Held down just long enough: the first row at once, then one every 0.1 s until a step
        // fails, so the next piece has not moved yet when the down control is let go.
        const int fall =
            classic::kSpawnRow - sim.landingRow(plan.grid, plan.col, classic::kSpawnRow);
        piece.script += controls.holdDown + "wait " + std::to_string(0.1 * fall + 0.15) + '\n' +
                        controls.letGoDown + "wait 0.05\n";
        sim.drop(plan.grid, plan.col, classic::kSpawnRow);
        ASSERT_LE(sim.height(), sim.cleared < 3 ? kLowestStart - 1 : 21) << "the plan needs room";
        const bool next = sim.spawn();
        piece.after = sim;
        pieces.push_back(piece);
        if (!next) break;
        ASSERT_LT(pieces.size(), 60u) << "the game must end";
    }
    ASSERT_GE(sim.cleared, 3);
}

// The same game played on the buttons, by keys and by a controller: each as predicted, and all
// alike in every dump, sound and stored score. By keys it is also played by keys alone from the
// start screen (no menu leads to this mode) to the result screen and back to the title.
TEST(ClassicE2eTest, FullGameToTheResultScreenSavesTheBestScore) {
    const unsigned seed = 3;
    const Screen screen;
    const Walk tapStart{
        "start tapped", startGame(), "", {"StartScene", "ClassicModeScene", "ResultScene"}, 0};
    // The focus starts on start; on the result screen Esc presses the menu button.
    const Walk keysAlone{
        "by keys alone, and back to the title",
        "wait 0.5\nkey return\nwait 1.8\n",
        "key escape\nwait 0.5\nkey escape\nwait 0.5\n",
        {"StartScene", "ClassicModeScene", "ResultScene", "MainScene", "MainScreen"},
        3};
    const Controls onButtons = buttons(screen);
    const std::pair<const Controls&, const Walk&> plays[] = {
        {onButtons, tapStart}, {kKeys, tapStart}, {kPad, tapStart}, {kKeys, keysAlone}};
    e2e::SameGame same("ClassicModeScene");
    for (const auto& [controls, walk] : plays) {
        SCOPED_TRACE(std::string(controls.name) + ", " + walk.name);
        const DumpDir dumps;
        std::vector<PlayedPiece> pieces;
        ASSERT_NO_FATAL_FAILURE(referenceGame(seed, controls, pieces));
        std::string script = walk.reach;
        std::size_t presses = 0; // of controls
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            script += pieces[i].script;
            presses += pieces[i].presses;
            if (i + 1 < pieces.size()) script += dumps.dump("piece" + std::to_string(i));
        }
        const Sim& sim = pieces.back().after;
        script += "wait 1\n" + dumps.dump("result") + walk.leave;
        const e2e::E2eRun r = e2e::run(script, screen.args(seed));
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        e2e::expectNothingMissing(r);

        std::vector<nlohmann::json> played;
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            SCOPED_TRACE("after piece " + std::to_string(i));
            const nlohmann::json d = dumps.read("piece" + std::to_string(i));
            ASSERT_EQ(d["scene"], "ClassicModeScene");
            EXPECT_EQ(d["mode"]["well"], wellJson(pieces[i].after.well));
            expectPieces(d["mode"], pieces[i].after);
            EXPECT_EQ(d["globals"]["g_nScore"], pieces[i].after.score);
            EXPECT_EQ(d["locked"], false);
            played.push_back({{"mode", d["mode"]}, {"globals", d["globals"]}});
        }
        EXPECT_EQ(r.countDetail("effect", "eliminate.mp3"), static_cast<std::size_t>(sim.landed));
        EXPECT_EQ(r.countDetail("effect", "break.mp3"), static_cast<std::size_t>(sim.cleared));
        EXPECT_EQ(r.countDetail("effect", "fail.mp3"), 1u);
        EXPECT_EQ(r.detailsOfKind("scene"), walk.scenes);
        const nlohmann::json result = dumps.read("result");
        EXPECT_EQ(result["scene"], "ResultScene");
        EXPECT_EQ(result["globals"]["g_nScore"], sim.score);
        EXPECT_EQ(result["globals"]["g_aBestScore"][0], sim.score);
        EXPECT_EQ(e2e::storedInt(r.dataDir(), "BestScore0_0"), sim.score);

        EXPECT_EQ(r.detailsOfKind("key").size(), (controls.keys ? presses : 0) + walk.menuKeys)
            << "every key press acted on";
        same.expect(r, played);
    }
}

// The same reference game quit after every third piece, at its pause or by Ctrl+Q in play, and
// continued on the next launch (Continue has the focus, Esc resumes from the popup), on the
// buttons and by keys: each
// launch after the first offers Continue, and every piece, well and score is the one the game
// played straight on shows, dump by dump, to the result screen, which drops the saved game.
TEST(ClassicE2eTest, AGameQuitAfterEveryThirdPieceAndContinuedIsTheSameGame) {
    const unsigned seed = 3;
    constexpr std::size_t kEvery = 3;
    const Screen screen;
    const Controls onButtons = buttons(screen);
    for (const Controls* controls : {&onButtons, &kKeys}) {
        SCOPED_TRACE(controls->name);
        std::vector<PlayedPiece> pieces;
        ASSERT_NO_FATAL_FAILURE(referenceGame(seed, *controls, pieces));
        const auto pieceDump = [](std::size_t i) { return "piece" + std::to_string(i); };

        const DumpDir straightDumps;
        std::string straight = startGame();
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
            straight += pieces[i].script + straightDumps.dump(pieceDump(i));
        ASSERT_EQ(e2e::run(straight, screen.args(seed)).exitCode, 0);

        const DumpDir dumps, data;
        std::vector<std::string> args = screen.args(seed);
        args.insert(args.end(), {"--data-dir", data.file("data")});
        std::size_t landings = 0, rows = 0, ends = 0;
        for (std::size_t first = 0; first < pieces.size(); first += kEvery) {
            SCOPED_TRACE("from piece " + std::to_string(first));
            const std::string startDump = "start" + std::to_string(first);
            // Continue opens the game as it was quit, paused.
            const std::string quitDump = "quit" + std::to_string(first),
                              resumedDump = "resumed" + std::to_string(first);
            std::string script = first == 0 ? startGame()
                                            : "wait 0.5\n" + dumps.dump(startDump) +
                                                  "key return\nwait 1\n" + dumps.dump(resumedDump) +
                                                  "key escape\nwait 0.5\n";
            const std::size_t end = std::min(first + kEvery, pieces.size());
            for (std::size_t i = first; i < end; ++i) {
                script += pieces[i].script;
                if (i + 1 < pieces.size()) script += dumps.dump(pieceDump(i));
            }
            const bool last = end == pieces.size();
            // Quit at the pause, or by Ctrl+Q in play after the piece has fallen a row or two.
            const bool atPause = first / kEvery % 2 == 0;
            const std::string nextQuit = "quit" + std::to_string(end);
            script += last      ? "wait 1\n" + dumps.dump("result")
                      : atPause ? "key p\nwait 0.5\n" + dumps.dump(nextQuit) + "quit\n"
                                : "wait 1.2\n" + dumps.dump(nextQuit) + "key ctrl+q\nwait 0.5\n";
            const e2e::E2eRun r = e2e::run(script, args);
            ASSERT_EQ(r.exitCode, 0) << r.stderrText;
            e2e::expectNothingMissing(r);
            landings += r.countDetail("effect", "eliminate.mp3");
            rows += r.countDetail("effect", "break.mp3");
            ends += r.countDetail("effect", "fail.mp3");
            std::vector<std::string> scenes{"StartScene", "ClassicModeScene"};
            if (last) scenes.push_back("ResultScene");
            EXPECT_EQ(r.detailsOfKind("scene"), scenes);
            if (first > 0) {
                EXPECT_EQ(dumps.read(startDump)["savedGames"]["classic"], true);
                const nlohmann::json resumed = dumps.read(resumedDump);
                EXPECT_EQ(resumed["scene"], "ClassicModeScene");
                EXPECT_EQ(resumed["locked"], true) << "paused";
                EXPECT_EQ(resumed["mode"], dumps.read(quitDump)["mode"]) << "as it was quit";
            }
        }

        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            SCOPED_TRACE("after piece " + std::to_string(i));
            const nlohmann::json d = dumps.read(pieceDump(i));
            ASSERT_EQ(d["scene"], "ClassicModeScene");
            EXPECT_EQ(d["mode"], straightDumps.read(pieceDump(i))["mode"]);
            EXPECT_EQ(d["mode"]["well"], wellJson(pieces[i].after.well));
            expectPieces(d["mode"], pieces[i].after);
            EXPECT_EQ(d["globals"]["g_nScore"], pieces[i].after.score);
        }
        const Sim& sim = pieces.back().after;
        EXPECT_EQ(landings, static_cast<std::size_t>(sim.landed));
        EXPECT_EQ(rows, static_cast<std::size_t>(sim.cleared));
        EXPECT_EQ(ends, 1u);
        const nlohmann::json result = dumps.read("result");
        EXPECT_EQ(result["scene"], "ResultScene");
        EXPECT_EQ(result["globals"]["g_nScore"], sim.score);
        EXPECT_EQ(result["savedGames"]["classic"], false);
        EXPECT_EQ(e2e::storedInt(data.file("data"), "BestScore0_0"), sim.score);
    }
}

// The touch scheme with anticlockwise turns, played by gestures and by keys: a turn, two
// columns to the left and a hard drop, which lands at the next automatic drop.
TEST(ClassicE2eTest, OptionsChooseTouchGesturesAndAnticlockwiseTurns) {
    const unsigned seed = 8;
    const Screen screen{540, 960};
    const Point p = screen.wellCentre();
    struct Play {
        const char* name;
        std::string turn, twoLeft, hardDrop;
    };
    const Play plays[] = {
        // A swipe down lifted drops hard.
        {"gestures", tap(p), drag(p, {p.x - 2.1f * screen.column(), p.y}, 0.2f),
         drag(p, {p.x, p.y + 250}, 0.15f)},
        {"keys", "key x\n", "key left\nkey left\n", "key space\n"},
    };
    for (const Play& play : plays) {
        SCOPED_TRACE(play.name);
        const DumpDir dumps;
        Sim sim(seed, 1);
        ASSERT_TRUE(sim.spawn());
        std::string script = "wait 0.5\n" + tap(kSettingsButton) + "wait 0.5\n" +
                             tap(kOptionTouch) + tap(kOptionLeft) + dumps.dump("options") +
                             tap(kOptionBack) + "wait 0.5\n" + startGame() + dumps.dump("start");
        script += play.turn + dumps.dump("turned") + play.twoLeft;
        script += play.hardDrop + dumps.dump("dropped") + "wait 1.1\n";
        const e2e::E2eRun r = e2e::run(script, screen.args(seed));
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        e2e::expectNothingMissing(r);

        const nlohmann::json options = dumps.read("options");
        EXPECT_EQ(options["scene"], "ClassicModeOptionScene");
        EXPECT_EQ(options["globals"]["g_nMode"], 1);
        EXPECT_EQ(options["globals"]["g_nClock"], 1);
        const nlohmann::json start = dumps.read("start");
        ASSERT_EQ(start["scene"], "ClassicModeScene");
        expectPieces(start["mode"], sim);

        const BoxGrid turned = classic::rotate(sim.cur.grid, 1);
        EXPECT_EQ(dumps.read("turned")["mode"]["piece"]["grid"], nlohmann::json(turned));
        const nlohmann::json dropped = dumps.read("dropped");
        EXPECT_EQ(dropped["mode"]["piece"]["col"], 2);
        EXPECT_EQ(dropped["mode"]["piece"]["row"], sim.landingRow(turned, 2, classic::kSpawnRow));
        EXPECT_EQ(dropped["mode"]["well"], wellJson({})) << "still falling";
        sim.drop(turned, 2, classic::kSpawnRow);
        ASSERT_TRUE(sim.spawn());
        EXPECT_EQ(r.state["mode"]["well"], wellJson(sim.well));
        expectPieces(r.state["mode"], sim);
    }
}

TEST(ClassicE2eTest, SpeedPauseResumeRestartAndMenu) {
    const Screen screen;
    const DumpDir dumps;
    // Two drags of two numbers each: speed 5.
    std::string script = "wait 0.3\n" + drag(kSpeedBoard, {kSpeedBoard.x - 220, 535}, 0.2f) +
                         drag(kSpeedBoard, {kSpeedBoard.x - 220, 535}, 0.2f) + startGame();
    script += dumps.dump("started") + tap(screen.pause()) + "wait 0.5\n" + dumps.dump("paused") +
              "wait 2\n" + dumps.dump("stillPaused");
    script +=
        tap(kResume) + "wait 0.4\n" + dumps.dump("resumed") + "wait 1.3\n" + dumps.dump("going");
    script +=
        tap(screen.pause()) + "wait 0.5\n" + tap(kRestart) + "wait 0.5\n" + dumps.dump("restarted");
    script += tap(screen.pause()) + "wait 0.5\n" + tap(kMenu) + "wait 0.5\n";
    const e2e::E2eRun r = e2e::run(script, screen.args(0));
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    e2e::expectNothingMissing(r);

    const nlohmann::json started = dumps.read("started");
    ASSERT_EQ(started["scene"], "ClassicModeScene");
    EXPECT_EQ(started["globals"]["g_nSpeed"], 5);
    EXPECT_EQ(started["globals"]["g_nLevel"], 5);
    EXPECT_FLOAT_EQ(started["mode"]["dropInterval"].get<float>(), 0.6f);
    const nlohmann::json paused = dumps.read("paused");
    const nlohmann::json stillPaused = dumps.read("stillPaused");
    EXPECT_EQ(paused["locked"], true);
    EXPECT_EQ(stillPaused["mode"]["piece"], paused["mode"]["piece"]) << "no drop while paused";
    const nlohmann::json resumed = dumps.read("resumed");
    const nlohmann::json going = dumps.read("going");
    EXPECT_EQ(resumed["locked"], false);
    EXPECT_LE(going["mode"]["piece"]["row"].get<int>(),
              resumed["mode"]["piece"]["row"].get<int>() - 2)
        << "a row every 0.6 s again";
    const nlohmann::json restarted = dumps.read("restarted");
    EXPECT_EQ(restarted["scene"], "ClassicModeScene");
    EXPECT_EQ(restarted["globals"]["g_nLevel"], 5) << "the chosen speed again";
    EXPECT_EQ(restarted["mode"]["piece"]["grid"], nlohmann::json(BoxGrid{})) << "not started yet";
    EXPECT_EQ(r.countDetail("scene", "ClassicModeScene"), 2u);
    EXPECT_EQ(r.state["scene"], "MainScene");
    EXPECT_EQ(r.countDetail("bridge", "kxUM 5"), 1u);
}

} // namespace
