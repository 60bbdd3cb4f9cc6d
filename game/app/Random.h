#pragma once
// Where the rules draw their random numbers: a function giving values in 0..RAND_MAX. The game
// passes the C library's rand() (seeded by --seed), so every seed still deals the games it always
// dealt; tests may pass a sequence of their own.

#include <cstdlib>
#include <functional>

using Random = std::function<int()>;

// The C library's rand(), as a Random.
inline int cRandom() {
    return std::rand();
}
