#pragma once
// The Touch-clear nodes on the null backend with the built assets (GameFixture), g_nEnterMode
// = 3, and helpers to give a level chosen colours and to tap its cells.

#include "app/CellSprite.h"
#include "app/Random.h"
#include "modes/touchclear/TouchClearModeBoard.h"
#include "modes/touchclear/TouchClearModeScene.h"
#include "modes/touchclear/TouchClearRules.h"
#include "tests/game/app/GameFixture.h"

#include <cstdlib>

namespace touchcleartest {

using touchclear::Columns;

class TouchClearFixture : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_nEnterMode = kModeTouchClear;
        launchRng() = Rng(0);
    }

    // Gives the screen's level these columns and shows them on its board.
    static void setColours(TouchClearModeScene* screen, const Columns& colours) {
        screen->state.columns = colours;
        ASSERT_TRUE(screen->board->show(colours));
    }

    // The colours the board's cells show, in its shape.
    static Columns shownColours(const TouchClearModeBoard* board) {
        Columns out;
        for (const auto& column : board->columns) {
            auto& values = out.emplace_back();
            for (const CellSprite* cell : column)
                values.push_back(cell->tag());
        }
        return out;
    }

    // A board with no two edge neighbours alike, but for colour 3 at the listed cells.
    static Columns checkerboardWith(std::initializer_list<touchclear::CellRef> threes) {
        Columns colours(10, touchclear::Column(10));
        for (int c = 0; c < 10; ++c)
            for (int r = 0; r < 10; ++r)
                colours[c][r] = 1 + (r + c) % 2;
        for (const touchclear::CellRef& cell : threes)
            colours[cell.col][cell.row] = 3;
        return colours;
    }

    // The screen point of a cell's centre.
    static qe::Vec2 cellOnScreen(const TouchClearModeBoard* board, int row, int col) {
        const Point p = touchclear::cellCentre(row, col);
        return board->convertToWorldSpace({p.x, p.y});
    }

    // Where the cell stands in board units.
    static qe::Vec2 cellAt(const TouchClearModeBoard* board, int row, int col) {
        return board->columns.at(static_cast<std::size_t>(col))
            .at(static_cast<std::size_t>(row))
            ->position();
    }
    static qe::Vec2 origin(int row, int col) {
        const Point p = touchclear::cellOrigin(row, col);
        return {p.x, p.y};
    }

    int count(const std::string& line) const {
        return static_cast<int>(std::count(traces.begin(), traces.end(), line));
    }

    // Children of the node of a class.
    template <class T> static int childrenOf(const qe::Node* node) {
        int n = 0;
        for (const qe::Node* child : node->children())
            n += dynamic_cast<const T*>(child) ? 1 : 0;
        return n;
    }
    template <class T> static T* firstChild(const qe::Node* node) {
        for (qe::Node* child : node->children())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
};

} // namespace touchcleartest
