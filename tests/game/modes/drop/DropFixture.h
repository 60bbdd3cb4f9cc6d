#pragma once
// The Drop mode's nodes on the null backend with the generated pictures (cells 60 x 60, the
// board 378 x 750), g_nEnterMode = 2, and helpers to stack cells on a board's columns.

#include "app/CellSprite.h"
#include "modes/drop/DropModeBoard.h"
#include "tests/game/app/GameFixture.h"

#include <initializer_list>

namespace droptest {

inline constexpr float kPitch = 62;

class DropFixture : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_nEnterMode = kModeDrop;
    }

    // Runs a fresh scene holding one layer and returns the layer.
    static qe::Layer* runLayer() {
        qe::Scene* scene = qe::Scene::create();
        qe::Layer* layer = qe::Layer::create();
        scene->addChild(layer);
        qe::Director::instance().runWithScene(scene);
        return layer;
    }

    // Board position of cell (row, col).
    static qe::Vec2 cellAt(int row, int col) {
        return {kPitch * static_cast<float>(col) + 4, kPitch * static_cast<float>(row) + 4};
    }

    // Puts cells of these colours on top of the game's column and shows them at rest in their
    // places on the board.
    static void stack(drop::State& state, DropModeBoard* board, int col,
                      std::initializer_list<int> colours) {
        std::vector<CellSprite*>& column = board->columns[static_cast<std::size_t>(col)];
        for (int colour : colours) {
            state.columns[static_cast<std::size_t>(col)].push_back({colour});
            CellSprite* cell = CellSprite::create();
            cell->update(colour);
            cell->setPosition(cellAt(static_cast<int>(column.size()), col));
            board->addChild(cell);
            column.push_back(cell);
        }
    }

    // Stacks cells of colours 1 and 2 alternating like a chessboard on the column up to
    // `height`: no two neighbours on the board share a colour.
    static void chequer(drop::State& state, DropModeBoard* board, int col, int height) {
        for (int row = static_cast<int>(board->columns[static_cast<std::size_t>(col)].size());
             row < height; ++row)
            stack(state, board, col, {1 + (row + col) % 2});
    }

    // The heights of the columns the board shows.
    static std::vector<int> heights(const DropModeBoard* board) {
        std::vector<int> h;
        for (const auto& column : board->columns)
            h.push_back(static_cast<int>(column.size()));
        return h;
    }

    int count(const std::string& line) const {
        return static_cast<int>(std::count(traces.begin(), traces.end(), line));
    }
};

} // namespace droptest
