#pragma once
// The point of the game's rules: a position or offset in the units the function using it states
// (board, piece or screen units), x to the right, y up. The rules take it instead of qe::Vec2 so
// that they keep no engine type; a view converts with {p.x, p.y}.

struct Point {
    float x = 0, y = 0;
    constexpr bool operator==(const Point&) const = default;
};
