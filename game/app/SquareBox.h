#pragma once
// The square piece box of the modes that turn their pieces (Classic, Drag): Side x Side cells,
// rows upward (index row * Side + col), 0 an empty cell.

#include <algorithm>
#include <array>
#include <cstddef>

template <int Side> using SquareBox = std::array<int, static_cast<std::size_t>(Side* Side)>;

// Shifts the occupied cells up against the top row and left against column 0, so that a turned
// piece keeps its place in the box; an empty box comes back as it is.
template <int Side> SquareBox<Side> trimToTopLeft(SquareBox<Side> g) {
    const auto at = [&g](int row, int col) -> int& {
        return g[static_cast<std::size_t>(row * Side + col)];
    };
    const auto rowEmpty = [&at](int row) {
        for (int c = 0; c < Side; ++c)
            if (at(row, c) != 0) return false;
        return true;
    };
    const auto colEmpty = [&at](int col) {
        for (int r = 0; r < Side; ++r)
            if (at(r, col) != 0) return false;
        return true;
    };
    if (std::all_of(g.begin(), g.end(), [](int v) { return v == 0; })) return g;
    while (rowEmpty(Side - 1)) {
        for (int r = Side - 1; r > 0; --r)
            for (int c = 0; c < Side; ++c)
                at(r, c) = at(r - 1, c);
        for (int c = 0; c < Side; ++c)
            at(0, c) = 0;
    }
    while (colEmpty(0)) {
        for (int r = 0; r < Side; ++r) {
            for (int c = 0; c < Side - 1; ++c)
                at(r, c) = at(r, c + 1);
            at(r, Side - 1) = 0;
        }
    }
    return g;
}
