#pragma once
// The shortest run of arrow keys that takes a key-held piece from one board cell to another, as
// tray::moveCursor moves it: for the reachability checks and the scripts that play by keys.

#include "modes/tray/TrayRules.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace tray {
// How test messages show a cell.
inline void PrintTo(const Cell& cell, std::ostream* out) {
    *out << "(" << cell.row << ", " << cell.col << ")";
}
} // namespace tray

namespace traytest {

inline constexpr std::array<tray::Arrow, 4> kArrows = {tray::Arrow::Left, tray::Arrow::Right,
                                                       tray::Arrow::Up, tray::Arrow::Down};

// The key name of an arrow.
inline std::string keyName(tray::Arrow arrow) {
    switch (arrow) {
    case tray::Arrow::Left:
        return "left";
    case tray::Arrow::Right:
        return "right";
    case tray::Arrow::Up:
        return "up";
    case tray::Arrow::Down:
        return "down";
    }
    return {};
}

// Breadth first over the cursor's moves; nullopt when to cannot be reached from from.
inline std::optional<std::vector<tray::Arrow>>
arrowsTo(const tray::Rules& rules, const tray::BoxGrid& piece, tray::Cell from, tray::Cell to) {
    const auto key = [](tray::Cell c) { return std::pair(c.row, c.col); };
    std::map<std::pair<int, int>, std::pair<tray::Cell, tray::Arrow>> cameFrom;
    std::queue<tray::Cell> open;
    open.push(from);
    cameFrom[key(from)] = {from, tray::Arrow::Left};
    while (!open.empty()) {
        const tray::Cell at = open.front();
        open.pop();
        if (at == to) {
            std::vector<tray::Arrow> path;
            for (tray::Cell c = to; !(c == from); c = cameFrom[key(c)].first)
                path.push_back(cameFrom[key(c)].second);
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (tray::Arrow arrow : kArrows) {
            const tray::Cell next = tray::moveCursor(rules, piece, at, arrow);
            if (cameFrom.emplace(key(next), std::pair(at, arrow)).second) open.push(next);
        }
    }
    return std::nullopt;
}

// Every cell of the board where the piece lies on the field and that the arrows cannot reach
// from where a piece picked by keys with this home starts; empty when all can be reached.
inline std::vector<tray::Cell> unreachable(const tray::Rules& rules, const tray::BoxGrid& piece,
                                           tray::Cell home) {
    const tray::Cell start = tray::startCursor(rules, piece, home);
    std::vector<tray::Cell> cells;
    for (int row = 0; row < rules.rows; ++row)
        for (int col = 0; col < rules.cols; ++col)
            if (tray::liesOnField(rules, piece, {row, col}) &&
                !arrowsTo(rules, piece, start, {row, col}))
                cells.push_back({row, col});
    return cells;
}

} // namespace traytest
