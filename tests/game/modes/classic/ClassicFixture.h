#pragma once
// A null-backend fixture for the Classic mode's nodes: the game fixture (built assets, globals
// at their launch values, trace captured) with g_nEnterMode 0, and helpers that open the Classic
// screen past its opening and set up the well and the falling piece.

#include "app/Random.h"
#include "engine/core/Keyboard.h"
#include "modes/classic/ClassicModeBoard.h"
#include "modes/classic/ClassicModeScene.h"
#include "tests/game/app/GameFixture.h"

#include <cstdlib>

namespace classictest {

// The opening's length: "Go!" calls start 1.67 s after the screen opens.
inline constexpr float kOpening = 1.7f;

class ClassicFixture : public gametest::GameFixture {
protected:
    // Opens a Classic screen (random pieces from seed 0) and, unless told otherwise, waits
    // until play has begun. The automatic drop is stopped so that a test drops by hand.
    ClassicModeScene* open(bool pastOpening = true) {
        launchRng() = Rng(0);
        screen = run<ClassicModeScene>(ClassicModeScene::createScene());
        board = screen->board;
        if (pastOpening) {
            seconds(kOpening);
            classic::stopDrop(screen->state);
        }
        traces.clear();
        return screen;
    }

    // One row down, as the automatic drop makes it.
    void drop() const { screen->make(classic::Down{}); }

    int value(int row, int col) const {
        return board->cells[static_cast<std::size_t>(classic::wellIndex(row, col))]->tag();
    }
    // Puts a value on a well cell of the game and shows it.
    void fill(int row, int col, int v = 1) {
        screen->state.well[static_cast<std::size_t>(classic::wellIndex(row, col))] = v;
        board->showWell(screen->state.well);
    }
    // Every cell of the row but the listed columns.
    void fillRowBut(int row, std::initializer_list<int> gaps) {
        for (int c = 0; c < classic::kWellCols; ++c)
            if (std::find(gaps.begin(), gaps.end(), c) == gaps.end()) fill(row, c);
    }
    int filledCells() const {
        int n = 0;
        for (const CellSprite* cell : board->cells)
            n += cell->tag() > 0;
        return n;
    }

    // Makes the falling piece the shape's box standing at (col, row), committed and shown there;
    // the game's falling piece.
    const classic::FallingPiece* place(const classic::BoxGrid& grid, int shapeType, int col,
                                       int row) {
        screen->state.piece = {shapeType, grid, grid, col, row};
        board->curTetminos->show(grid);
        board->curTetminos->changeOrbit(shapeType, col, row);
        return &screen->state.piece;
    }
    const classic::FallingPiece* place(int shapeType, int col, int row) {
        return place(classic::shapeGrid(shapeType), shapeType, col, row);
    }

    // The screen point at the centre of a control button's normal image.
    qe::Vec2 buttonCentre(int control) const {
        const qe::Rect box =
            screen->controlButtons[static_cast<std::size_t>(control)].second->boundingBox();
        return {box.midX(), box.midY()};
    }
    // A point over the middle of the well, away from every button.
    qe::Vec2 wellCentre() const {
        const qe::Rect box = board->boundingBox();
        return {box.midX(), box.midY()};
    }

    static void touchDown(qe::Vec2 p) {
        qe::TouchDispatcher::instance().touchBegan(p);
        frames(1);
    }
    static void touchMove(qe::Vec2 p) {
        qe::TouchDispatcher::instance().touchMoved(p);
        frames(1);
    }
    static void touchUp(qe::Vec2 p) {
        qe::TouchDispatcher::instance().touchEnded(p);
        frames(1);
    }

    // One phase of a key; no frame passes. A press returns whether it was acted on.
    static bool keyDown(const char* key) { return qe::KeyDispatcher::instance().press(key); }
    static void keyUp(const char* key) { qe::KeyDispatcher::instance().release(key); }

    int count(const std::string& line) const {
        return static_cast<int>(std::count(traces.begin(), traces.end(), line));
    }

    ClassicModeScene* screen = nullptr;
    ClassicModeBoard* board = nullptr;
};

} // namespace classictest
