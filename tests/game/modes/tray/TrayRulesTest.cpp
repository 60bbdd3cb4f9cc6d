#include "modes/tray/TrayRules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tray;

TEST(TrayShadow, CastsWholeShadowOrNone) {
    // Any mode's cell array: cell 0 taken, cell 9 an old shadow.
    std::array<int, 10> board{};
    board[0] = 5;
    board[9] = 14;
    struct Case {
        const char* name;
        std::vector<ShadowCell> cells;
        bool ok;
    };
    const Case cases[] = {
        {"free", {{1, 4}, {2, 4}}, true},
        {"last cell over an occupied one", {{1, 4}, {0, 4}}, false},
        {"last cell off the board", {{1, 4}, {std::nullopt, 4}}, false},
        {"first cell off the board", {{std::nullopt, 4}, {1, 4}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<int, 10> b = board;
        EXPECT_EQ(castShadow(b, c.cells), c.ok);
        std::array<int, 10> expected{};
        expected[0] = 5;
        if (c.ok)
            for (const ShadowCell& s : c.cells)
                expected[static_cast<std::size_t>(*s.boardCell)] = 14;
        EXPECT_EQ(b, expected);
    }
}

TEST(TrayShadow, BoardPointUnderAPieceCell) {
    // Board origin (10, 20) at scale 0.5; the piece at (60, 70), its cell at (68, 120) locally.
    EXPECT_EQ(boardPointUnder({60, 70}, {10, 20}, 0.5f, {68, 120}, {35, 40}),
              (Point{100 + 68 + 35, 100 + 120 + 40}));
}

TEST(TrayPickUp, GoesToTheLowestNearSlotAndSkipsHidden) {
    const Point centres[] = {{115, 206}, {320, 206}, {525, 206}};
    const bool none[] = {false, false, false};
    const bool firstHidden[] = {true, false, false};
    struct Case {
        Point p;
        const bool* hidden;
        std::optional<int> slot;
    };
    const Case cases[] = {
        {{115, 206}, none, 0},
        {{217, 206}, none, 0},
        {{217, 206}, firstHidden, 1},
        {{320, 326}, none, std::nullopt},
        {{320, 325.9f}, none, 1},
        {{640, 206}, none, 2},
        {{320, 700}, none, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(slotForTouch(c.p, centres, std::span(c.hidden, 3), 120), c.slot);
    }
}

TEST(TrayPickUp, SetIsUsedUpWhenNoSlotIsAvailable) {
    const int placed[] = {0, 0, 0};
    const int onePlaying[] = {0, 1, 0};
    EXPECT_TRUE(isSetUsedUp(placed));
    EXPECT_FALSE(isSetUsedUp(onePlaying));
}

TEST(TrayCentring, CentresTheOccupiedCells) {
    // Cells 60 units at a pitch of 62: a vertical bar in column 0, rows 4..2.
    BoxGrid g{};
    for (int r = 2; r <= 4; ++r)
        g[boxIndex(r, 0)] = 1;
    std::array<Point, kBoxCells> origins;
    for (int i = 0; i < kBoxCells; ++i)
        origins[i] = {62.0f * static_cast<float>(i % 5), 62.0f * static_cast<float>(i / 5)};
    // Centre of their centres at (30, 186 + 30) in piece units.
    const Point pos = centredPosition({100, 100}, g, origins, 30, 30, 0.5f);
    EXPECT_FLOAT_EQ(pos.x, 100 - 30 * 0.5f);
    EXPECT_FLOAT_EQ(pos.y, 100 - 216 * 0.5f);
    EXPECT_EQ(centredPosition({7, 8}, BoxGrid{}, origins, 30, 30, 1), (Point{7, 8}));
}
