#pragma once
// A null-backend fixture for the nodes of a mode that drags pieces from a tray: the mode's cell
// pictures, board and frame at their sizes, every other picture and font of the game screen and
// the result screen faked, the trace captured, the globals at launch with g_nEnterMode set, and
// a running scene with one layer to put nodes in so their actions and touches run.

#include "app/CellSprite.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "app/Random.h"
#include "app/SavedGame.h"
#include "engine/core/Assets.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/core/Touch.h"
#include "engine/core/Trace.h"
#include "engine/null/NullBackend.h"
#include "flow/GameModes.h"
#include "flow/PausePopup.h"
#include "flow/ScoreBoard.h"
#include "modes/tray/TrayBoard.h"
#include "modes/tray/TrayModeScene.h"
#include "modes/tray/TrayPieceSprite.h"
#include "modes/tray/TrayRules.h"
#include "tests/engine/core/EngineReset.h"
#include "tests/game/modes/tray/KeyPath.h"
#include "tests/game/modes/tray/TrayShapes.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace traytest {

inline constexpr float kFrame = 1.0f / 60;

// The pictures one mode's board and pieces load.
struct ModePictures {
    int enterMode;
    const char* cellFamily; // "cellDragMode": its numbered pictures and the bare clearing flash
    qe::Size cell;
    std::vector<int> cellValues;
    const char* board;
    qe::Size boardSize;
    const char* frame;
};

// The game on a board without its screen: every move's state shown on the board, the score
// published, a placement's effects played, and the game's timed moves made as the board's
// frames go by.
class BoardGame {
public:
    explicit BoardGame(TrayBoard* shownOn)
        : board(shownOn), rules(shownOn->rules()), state(tray::emptyState(rules)) {
        board->schedule(
            [this](float dt) {
                state.timeline.now += dt;
                while (const std::optional<tray::Move> due = state.timeline.takeDue())
                    make(*due);
            },
            0, "game");
    }

    tray::Effects make(const tray::Move& move) {
        tray::Step step = tray::apply(state, move, rules);
        state = step.state;
        g_nScore = state.score;
        board->show(state.board);
        if (!step.effects.placed.empty())
            board->playPlacement(step.effects.placed, step.effects.clearings);
        return step.effects;
    }
    // Puts a value on a board cell.
    void set(int row, int col, int value) {
        state.board[static_cast<std::size_t>(row * rules.cols + col)] = value;
        board->show(state.board);
    }
    // A piece with this grid dragged to where the sprite stands: true when its shadow shows.
    bool hover(const tray::BoxGrid& grid, const qe::Node* piece) {
        state.dragSlot = 0;
        make(tray::Hover{board->cellsUnder(grid, piece->position())});
        return std::any_of(state.board.begin(), state.board.end(), [](int v) { return v > 9; });
    }
    // It is let go there: true when it was placed.
    bool drop(const tray::BoxGrid& grid, const qe::Node* piece) {
        state.dragSlot = 0;
        state.available = {1, 1, 1};
        const tray::Effects effects = make(tray::Drop{board->cellsUnder(grid, piece->position())});
        lastClearings = static_cast<int>(effects.clearings.size());
        return !effects.placed.empty();
    }

    TrayBoard* board;
    tray::Rules rules;
    tray::State state;
    // The clearings of the last placement.
    int lastClearings = 0;
};

class TrayFixture : public ::testing::Test {
protected:
    explicit TrayFixture(const ModePictures& modePictures) : pictures(modePictures) {}

    void SetUp() override {
        qe::setBackend(&backend);
        qe::setLogSink([](qe::LogPriority, std::string_view, std::string_view) {});
        qe::setTraceSink([this](std::string_view kind, std::string_view detail) {
            traces.push_back(std::string(kind) + " " + std::string(detail));
        });
        qe::Director::instance().reset();
        qe::Director::instance().setVisibleSize({640, 1136});
        // Only the fakes below exist, whatever folder the tests run in.
        savedRoot = qe::Assets::root();
        qe::Assets::setRoot("tray-tests-have-no-asset-folder");
        auto& render = backend.nullRender();
        const std::string family = pictures.cellFamily;
        for (int n : pictures.cellValues)
            render.setFakePicture(family + std::to_string(n) + ".png", pictures.cell);
        render.setFakePicture(family + ".png", pictures.cell);
        for (const char* name :
             {"cellQuarvos.png", "bg.png", "Lower-Leaves.png", "ads.png", "noSpace0.png",
              "btnPause.png", "scoreBg.png", "resultBg.png", "newRecord.png", "btnRestart0.png",
              "btnMenu0.png", "btnWriteReview0.png"})
            render.setFakePicture(name, {100, 100});
        render.setFakePicture(pictures.board, pictures.boardSize);
        render.setFakePicture(std::string(pictures.frame) + ".png", pictures.boardSize);
        render.setFakeFont("fonts/font.ttf");
        backend.nullAudio().setAcceptAll(true);
        g_game = {};
        g_nEnterMode = pictures.enterMode;
    }

    void TearDown() override {
        qe::test::resetEngine();
        qe::KeyDispatcher::instance().reset();
        qe::Assets::setRoot(savedRoot);
    }

    // Runs a fresh scene holding one layer and returns the layer.
    qe::Layer* runLayer() {
        qe::Scene* scene = qe::Scene::create();
        qe::Layer* layer = qe::Layer::create();
        scene->addChild(layer);
        qe::Director::instance().runWithScene(scene);
        return layer;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            qe::Director::instance().tick(kFrame);
    }
    static void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // Runs a mode's game screen with srand(0) until its first set has slid in; screen and board
    // are set to its layer and board.
    template <class ModeScene, class ModeBoard>
    void startScene(ModeScene*& screen, ModeBoard*& board) {
        launchRng() = Rng(0);
        qe::Scene* scene = ModeScene::createScene();
        qe::Director::instance().runWithScene(scene);
        ASSERT_EQ(scene->children().size(), 1u);
        screen = dynamic_cast<ModeScene*>(scene->children()[0]);
        ASSERT_NE(screen, nullptr);
        board = dynamic_cast<ModeBoard*>(screen->board);
        ASSERT_NE(board, nullptr);
        seconds(0.5f);
    }

    // Gives the screen's tray slot this piece and shows it, on the slot when the slot's piece is
    // on the screen.
    static void setTrayPiece(TrayModeScene* screen, int slotIndex, const tray::Piece& piece) {
        TrayPieceSprite* sprite = screen->trayPieces[static_cast<std::size_t>(slotIndex)];
        screen->state.tray[static_cast<std::size_t>(slotIndex)] = piece;
        sprite->show(piece.grid);
        if (sprite->positionX() < qe::Director::instance().visibleSize().width)
            sprite->setCenterPos(slot(slotIndex), piece.grid);
    }
    // Puts a value on a cell of the screen's board.
    static void setCell(TrayModeScene* screen, int index, int value) {
        screen->state.board[static_cast<std::size_t>(index)] = value;
        screen->board->show(screen->state.board);
    }

    // The centre of tray slot i.
    static qe::Vec2 slot(int i) { return {getX(115 + 205 * i), getY(930)}; }

    // A whole drag from tray slot slotIndex to p, a few moves on the way.
    static void drag(int slotIndex, qe::Vec2 p) {
        auto& touches = qe::TouchDispatcher::instance();
        touches.touchBegan(slot(slotIndex));
        frames(1);
        touches.touchMoved((slot(slotIndex) + p) / 2);
        frames(1);
        touches.touchMoved(p);
        frames(1);
        touches.touchEnded(p);
        frames(1);
    }

    // A key pressed and let go: true when the game acted on the press.
    static bool key(const std::string& name) {
        const bool acted = qe::KeyDispatcher::instance().press(name);
        qe::KeyDispatcher::instance().release(name);
        return acted;
    }

    // The board cells showing a shadow, in index order.
    static std::vector<int> shadowCells(const TrayBoard* board) {
        std::vector<int> shadow;
        for (std::size_t i = 0; i < board->cells.size(); ++i)
            if (board->cells[i]->tag() > tray::kShadowOffset) shadow.push_back(static_cast<int>(i));
        return shadow;
    }

    // Each piece, picked by keys from slot 0 and taken by the arrows to every cell where it lies
    // on the field, shows there the shadow of exactly the cells the fit test maps it onto, and
    // the state dump's cursor names the cell; Esc puts it back.
    static void expectKeyShadowsMatchTheFit(TrayModeScene* screen,
                                            std::span<const tray::BoxGrid> pieces) {
        const tray::Rules rules = screen->board->rules();
        int failures = 0;
        for (const tray::BoxGrid& grid : pieces) {
            setTrayPiece(screen, 0, {0, grid});
            ASSERT_TRUE(key("1"));
            for (int row = 0; row < rules.rows; ++row)
                for (int col = 0; col < rules.cols; ++col) {
                    const tray::Cell cell{row, col};
                    if (!tray::liesOnField(rules, grid, cell)) continue;
                    const auto arrows = arrowsTo(rules, grid, *screen->keyCursor, cell);
                    ASSERT_TRUE(arrows) << ::testing::PrintToString(cell);
                    for (tray::Arrow arrow : *arrows)
                        ASSERT_TRUE(key(keyName(arrow)));
                    std::vector<int> fit;
                    for (const std::optional<int>& c : rules.cellsAt(grid, cell))
                        fit.push_back(*c);
                    std::sort(fit.begin(), fit.end());
                    const nlohmann::json cursor = screen->modeState()["cursor"];
                    if ((shadowCells(screen->board) != fit ||
                         cursor != nlohmann::json{{"slot", 0}, {"row", row}, {"col", col}}) &&
                        ++failures <= 5)
                        ADD_FAILURE() << "at " << ::testing::PrintToString(cell) << " the fit is "
                                      << ::testing::PrintToString(fit) << ", the shadow "
                                      << ::testing::PrintToString(shadowCells(screen->board))
                                      << ", the cursor " << cursor.dump();
                }
            ASSERT_TRUE(key("escape"));
            EXPECT_TRUE(screen->trayPieces[0]->isVisible());
        }
        EXPECT_EQ(failures, 0);
    }

    // The world centre of a node's child cell (anchored at its lower-left corner).
    static qe::Vec2 centreOf(const qe::Node* parent, const CellSprite* cell) {
        const qe::Size size = cell->contentSize();
        return parent->convertToWorldSpace(cell->position() +
                                           qe::Vec2(size.width / 2, size.height / 2));
    }

    // On small and phone-sized screens (480 x 640, 540 x 960, 640 x 1136), every placement of
    // every piece that the fit test counts on an empty board shows as the dragged piece's whole
    // shadow with the finger inside the visible area; on 640 x 1136 the piece is held 350 units
    // above the finger as ever. placements(grid) lists each placement's board cells in index
    // order. The finger goes under the centre of the placement's cells, raised to a pointer's
    // last row of pixels where that lies lower.
    template <class ModeScene, class ModeBoard, class Placements>
    void expectEveryFitReachable(std::span<const tray::BoxGrid> pieces, Placements placements) {
        for (const qe::Size size : {qe::Size(480, 640), qe::Size(540, 960), qe::Size(640, 1136)}) {
            const float held = everyFitReachable<ModeScene, ModeBoard>(size, pieces, placements);
            if (size.height == 1136) {
                EXPECT_FLOAT_EQ(held, 350) << "as it was";
            }
        }
    }

    // The check of expectEveryFitReachable on one size; returns how far above the finger the
    // piece's centre is held.
    template <class ModeScene, class ModeBoard, class Placements>
    float everyFitReachable(qe::Size size, std::span<const tray::BoxGrid> pieces,
                            Placements placements) {
        qe::Director::instance().setVisibleSize(size);
        ModeScene* screen = nullptr;
        ModeBoard* board = nullptr;
        startScene(screen, board);
        if (!board) return 0;
        auto& touches = qe::TouchDispatcher::instance();
        int failures = 0;
        float held = 0;
        for (const tray::BoxGrid& grid : pieces) {
            setTrayPiece(screen, 0, {0, grid});
            touches.touchBegan(slot(0));
            qe::Vec2 centre;
            int n = 0;
            for (const CellSprite* cell : screen->dragPiece->cells) {
                if (cell->tag() < 1) continue;
                centre += centreOf(screen->dragPiece, cell);
                ++n;
            }
            held = centre.y / static_cast<float>(n) - slot(0).y;
            for (const std::vector<int>& cells : placements(grid)) {
                qe::Vec2 target;
                for (int i : cells)
                    target += centreOf(board, board->cells[static_cast<std::size_t>(i)]);
                qe::Vec2 finger = target / static_cast<float>(cells.size()) - qe::Vec2(0, held);
                finger.y = std::max(finger.y, tray::kLowestFinger);
                touches.touchMoved(finger);
                std::vector<int> shadow;
                for (std::size_t i = 0; i < board->cells.size(); ++i)
                    if (board->cells[i]->tag() > tray::kShadowOffset)
                        shadow.push_back(static_cast<int>(i));
                const bool inside =
                    finger.x >= 0 && finger.x <= size.width && finger.y <= size.height;
                if ((shadow != cells || !inside) && ++failures <= 5)
                    ADD_FAILURE() << size.width << "x" << size.height << ": the placement on cells "
                                  << ::testing::PrintToString(cells) << " shows "
                                  << ::testing::PrintToString(shadow) << " with the finger at ("
                                  << finger.x << ", " << finger.y << ")";
            }
            // Far above the board: no shadow, the piece goes back to its slot.
            touches.touchEnded({1, size.height - 1});
        }
        EXPECT_EQ(failures, 0) << size.width << "x" << size.height;
        return held;
    }

    // ---- Saved games ----

    // What the screen shows of its game, which a saved game must bring back: the dump's board,
    // tray (shapes, grids, flags) and piece held last without where they stand, the score and
    // what both score labels show.
    static nlohmann::json shownGame(const TrayModeScene* screen) {
        nlohmann::json shown = screen->modeState();
        for (nlohmann::json& piece : shown["tray"]) {
            piece.erase("x");
            piece.erase("y");
        }
        shown["dragPiece"].erase("x");
        shown["dragPiece"].erase("y");
        shown["score"] = g_nScore;
        shown["scoreLabel"] = screen->scoreBoard->scoreLabel->tag();
        shown["bestLabel"] = screen->scoreBoard->bestLabel->tag();
        return shown;
    }

    // The running scene's game screen, if it is one.
    static TrayModeScene* runningScreen() {
        const qe::Scene* scene = qe::Director::instance().runningScene();
        return scene && !scene->children().empty()
                   ? dynamic_cast<TrayModeScene*>(scene->children()[0])
                   : nullptr;
    }

    // The game screen of the mode's saved game in place of the running scene, as a kill after
    // the next frame, a relaunch and Continue leave it; null if it does not open. The launch's
    // generator is changed first: the game must deal on from the saved one.
    static TrayModeScene* openSavedGame() {
        // The frame after the last move, which saves it.
        frames(1);
        const std::optional<nlohmann::json> saved = readSavedGame(currentMode().name);
        EXPECT_TRUE(saved);
        if (!saved) return nullptr;
        launchRng() = Rng(12345);
        std::string problem;
        qe::Scene* scene = currentMode().resumeScene(*saved, problem);
        EXPECT_NE(scene, nullptr) << problem;
        if (!scene) return nullptr;
        qe::Director::instance().replaceScene(scene);
        frames(1);
        return runningScreen();
    }
    // openSavedGame, then the game resumed from its pause popup unless it ended meanwhile.
    static TrayModeScene* continueSavedGame() {
        TrayModeScene* screen = openSavedGame();
        if (!screen) return runningScreen();
        if (screen->state.phase == tray::Phase::Over) return screen;
        EXPECT_TRUE(screen->isPaused()) << "opened paused";
        seconds(0.5f);
        EXPECT_TRUE(key("p")) << "the pause popup's resume";
        seconds(0.6f);
        EXPECT_FALSE(screen->isPaused());
        return screen;
    }

    struct Placement {
        int slot = 0;
        tray::Cell anchor;
    };
    // The reference player's move n: the first piece in play that fits, for its first 16 moves
    // where it clears the most lines (then the lowest cell), after that where it clears the
    // fewest, spread over the board, so that the game soon ends.
    static std::optional<Placement> nextPlacement(const TrayModeScene* screen, int n) {
        const tray::Rules rules = screen->board->rules();
        const tray::State& state = screen->state;
        for (int slot = 0; slot < tray::kTraySlots; ++slot) {
            if (state.available[static_cast<std::size_t>(slot)] == 0) continue;
            const tray::BoxGrid& grid = state.tray[static_cast<std::size_t>(slot)].grid;
            std::optional<Placement> best;
            long bestCost = 0;
            for (int row = 0; row < rules.rows; ++row)
                for (int col = 0; col < rules.cols; ++col) {
                    if (!tray::liesOnField(rules, grid, {row, col})) continue;
                    std::vector<int> after = state.board;
                    bool free = true;
                    for (const std::optional<int>& cell : rules.cellsAt(grid, {row, col})) {
                        int& v = after[static_cast<std::size_t>(*cell)];
                        free = free && v == 0;
                        v = 1;
                    }
                    if (!free) continue;
                    const long clears = static_cast<long>(rules.clearingPlan(after).size());
                    const long index = row * rules.cols + col;
                    const long cost =
                        n < 16 ? -clears * 1000 + index : clears * 1000 - index * 37 % 101;
                    if (!best || cost < bestCost) {
                        best = Placement{slot, {row, col}};
                        bestCost = cost;
                    }
                }
            if (best) return best;
        }
        return std::nullopt;
    }

    // A placement made by a finger: the piece dragged from its slot to where its anchor cell
    // lies on the anchor's board cell, the finger kept on the screen.
    static void placeByTouch(const TrayModeScene* screen, const Placement& p) {
        const tray::BoxGrid& grid = screen->state.tray[static_cast<std::size_t>(p.slot)].grid;
        const TrayBoard* board = screen->board;
        const TrayPieceSprite* piece = screen->dragPiece;
        const CellSprite* target = board->cells[static_cast<std::size_t>(
            p.anchor.row * board->rules().cols + p.anchor.col)];
        const CellSprite* anchor = piece->cells[static_cast<std::size_t>(
            tray::boxIndex(tray::kBoxSide - 1, tray::anchorColumn(grid)))];
        const qe::Rect box = board->boundingBox();
        const qe::Vec2 at = qe::Vec2(box.minX(), box.minY()) + target->position() * board->scale() -
                            anchor->position() * piece->scale();
        qe::Vec2 mean;
        int n = 0;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (grid[i] < 1) continue;
            const qe::Size size = piece->cells[i]->contentSize();
            mean += piece->cells[i]->position() + qe::Vec2(size.width / 2, size.height / 2);
            ++n;
        }
        qe::Vec2 finger = at + mean / static_cast<float>(n) * piece->scale() - qe::Vec2(0, 350);
        finger.y = std::max(finger.y, tray::kLowestFinger);
        drag(p.slot, finger);
    }

    // The same placement by keys: the slot's number, the fewest arrows, Enter.
    static void placeByKeys(const TrayModeScene* screen, const Placement& p) {
        ASSERT_TRUE(key(std::to_string(p.slot + 1)));
        const auto arrows = arrowsTo(screen->board->rules(), screen->state.dragged.grid,
                                     *screen->keyCursor, p.anchor);
        ASSERT_TRUE(arrows);
        for (tray::Arrow arrow : *arrows)
            ASSERT_TRUE(key(keyName(arrow)));
        ASSERT_TRUE(key("return"));
    }

    // A whole game from launch seed `seed` by the reference player, by touch and by keys in
    // turn, to the result screen. With every = k > 0 the game is interrupted after every k-th
    // move and continued from its saved game (continueSavedGame), in turn as soon as the piece
    // is placed (while its lines clear) and once the move has settled. Returns what the game
    // screen showed after each move had settled, then the score and best score on the result
    // screen.
    template <class ModeScene>
    std::vector<nlohmann::json> playInterrupted(unsigned seed, int every) {
        g_game = {};
        g_nEnterMode = pictures.enterMode;
        dropSavedGame(currentMode().name);
        launchRng() = Rng(seed);
        qe::Director::instance().runWithScene(ModeScene::createScene());
        TrayModeScene* screen = runningScreen();
        std::vector<nlohmann::json> shown;
        if (!screen) return shown;
        seconds(0.5f);
        for (int n = 0; screen->state.phase != tray::Phase::Over; ++n) {
            const std::optional<Placement> p = nextPlacement(screen, n);
            if (!p || n > 200) {
                ADD_FAILURE() << "the game goes on after move " << n;
                return shown;
            }
            if (n % 2 == 0)
                placeByTouch(screen, *p);
            else
                placeByKeys(screen, *p);
            EXPECT_EQ(screen->state.phase, tray::Phase::Settling) << "placed, move " << n;
            const bool interrupted = every > 0 && n % every == every - 1;
            // A placement whose lines clear is always interrupted as they do.
            const bool clearing = screen->state.timeline.pending.size() > 1;
            const bool whileSettling = clearing || (n / std::max(every, 1)) % 2 == 0;
            if (interrupted && whileSettling) screen = continueSavedGame();
            seconds(1.6f);
            if (interrupted && !whileSettling) screen = continueSavedGame();
            shown.push_back(shownGame(screen));
        }
        seconds(2.5f);
        EXPECT_EQ(runningScreen(), nullptr) << "the result screen";
        shown.push_back({{"score", g_nScore}, {"best", currentMode().bestScores()[0]}});
        return shown;
    }

    // Interrupted after every move, and after every third: the same game to the same end as
    // without interruptions, compared move by move.
    template <class ModeScene> void expectInterruptedGamesEndAsUninterrupted(unsigned seed) {
        const std::vector<nlohmann::json> reference = playInterrupted<ModeScene>(seed, 0);
        ASSERT_GT(reference.size(), 15u);
        EXPECT_GT(reference.back()["score"], 0);
        for (int every : {1, 3}) {
            SCOPED_TRACE("interrupted after every " + std::to_string(every));
            const std::vector<nlohmann::json> interrupted = playInterrupted<ModeScene>(seed, every);
            ASSERT_EQ(interrupted.size(), reference.size());
            for (std::size_t i = 0; i < reference.size(); ++i)
                ASSERT_EQ(interrupted[i], reference[i]) << "after move " << i;
        }
    }

    // A game with points, saved while a piece is held by keys over the board, opens showing at
    // once what it showed before the piece was picked up: the board without the shadow, the
    // piece in its slot, the tray's pieces in their places, the score labels; paused with its
    // popup. A damaged saved game opens no screen and says what is wrong.
    template <class ModeScene> void expectContinueShowsTheGameAsItWas() {
        dropSavedGame(currentMode().name);
        launchRng() = Rng(3);
        qe::Director::instance().runWithScene(ModeScene::createScene());
        TrayModeScene* screen = runningScreen();
        ASSERT_NE(screen, nullptr);
        seconds(0.5f);
        for (int n = 0; screen->state.score == 0; ++n) {
            const std::optional<Placement> p = nextPlacement(screen, n);
            ASSERT_TRUE(p && n < 30) << "points before the game ends";
            placeByTouch(screen, *p);
            seconds(1.6f);
        }
        const nlohmann::json before = shownGame(screen);
        std::array<qe::Vec2, tray::kTraySlots> homes{};
        for (std::size_t i = 0; i < homes.size(); ++i)
            homes[i] = screen->trayPieces[i]->position();
        const std::optional<int> slot = tray::cycleSlot(screen->state.available, std::nullopt, 1);
        ASSERT_TRUE(slot);
        ASSERT_TRUE(key(std::to_string(*slot + 1)));
        ASSERT_EQ(screen->state.dragSlot, slot);
        // Somewhere its shadow shows.
        for (int step = 0; step < 20 && shadowCells(screen->board).empty(); ++step)
            key(keyName(step < 10 ? tray::Arrow::Up : tray::Arrow::Right));
        ASSERT_FALSE(shadowCells(screen->board).empty());

        TrayModeScene* resumed = openSavedGame();
        ASSERT_NE(resumed, nullptr);
        EXPECT_EQ(shownGame(resumed), before);
        EXPECT_TRUE(resumed->isPaused());
        EXPECT_TRUE(hasPausePopup(*resumed->scoreBoard));
        EXPECT_TRUE(shadowCells(resumed->board).empty());
        for (int i = 0; i < tray::kTraySlots; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const TrayPieceSprite* piece = resumed->trayPieces[static_cast<std::size_t>(i)];
            EXPECT_TRUE(piece->isVisible());
            if (resumed->state.available[static_cast<std::size_t>(i)] == 0) {
                EXPECT_GE(piece->positionX(), 640) << "waiting for the next set";
                continue;
            }
            const qe::Vec2 home = homes[static_cast<std::size_t>(i)];
            EXPECT_NEAR(piece->positionX(), home.x, 1e-3);
            EXPECT_NEAR(piece->positionY(), home.y, 1e-3);
        }

        nlohmann::json damaged = *readSavedGame(currentMode().name);
        damaged["score"] = -10;
        std::string problem;
        EXPECT_EQ(currentMode().resumeScene(damaged, problem), nullptr);
        EXPECT_EQ(problem, "the score is -10, out of 0..2147483647");
    }

    int count(const std::string& line) const {
        return static_cast<int>(std::count(traces.begin(), traces.end(), line));
    }

    ModePictures pictures;
    qe::NullBackend backend;
    std::vector<std::string> traces;
    std::string savedRoot;
};

} // namespace traytest
