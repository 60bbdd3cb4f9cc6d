#pragma once
// Board cells the Hexagon tests fill to make lines.

#include <array>
#include <utility>

namespace hexagontest {

// The field's two longest diagonals, all but their crossing (4, 4), which row 4 crosses too.
inline constexpr std::array<std::pair<int, int>, 16> kLongDiagonalsButCentre{{{0, 6},
                                                                              {1, 5},
                                                                              {2, 5},
                                                                              {3, 4},
                                                                              {5, 3},
                                                                              {6, 3},
                                                                              {7, 2},
                                                                              {8, 2},
                                                                              {0, 2},
                                                                              {1, 2},
                                                                              {2, 3},
                                                                              {3, 3},
                                                                              {5, 4},
                                                                              {6, 5},
                                                                              {7, 5},
                                                                              {8, 6}}};

} // namespace hexagontest
