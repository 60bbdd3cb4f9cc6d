#pragma once
// Where a game stands, for the modes whose every move settles before the next one may come
// (Drag, Hexagon, Drop): the screen takes input only while Playing.

enum class Phase {
    Playing,
    // A move was made: its effects play out before the screen takes the next.
    Settling,
    Paused,
    // No move is left: the result screen follows.
    Over,
};

// Whether the screen refuses input (the state dump's "locked").
constexpr bool isLocked(Phase phase) {
    return phase != Phase::Playing;
}
