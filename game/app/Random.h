#pragma once
// The game's random numbers. `Rng` is the generator every platform deals from: the C library's
// additive-feedback rand() of the desktop, written out so the page deals the same games and a
// game's generator is a value that can be saved with it. Every existing seed deals exactly the
// games the desktop's srand(seed) and rand() dealt.
//
// `Random` is where the rules draw from: a function giving values in 0..Rng::kMax. A game's
// rules draw from the generator in its state unless a test hands them a sequence of its own.

#include <array>
#include <cstdint>
#include <functional>

// The generator: a table of 31 words, new(i) = old(i - 3) + old(i - 31) modulo 2^32, each draw
// giving the new word shifted right by one. Seeding fills the table with the Park-Miller
// sequence from the seed (0 counts as 1) and throws the first 310 draws away.
class Rng {
public:
    static constexpr int kMax = 2147483647;
    static constexpr int kWords = 31;
    // Where the two taps stand after seeding.
    static constexpr int kFrontStart = 3;

    explicit Rng(unsigned seed = 0);
    // The next value, 0..kMax.
    int next();

    // The whole state, as a saved game keeps it: the table and the two taps' places (front is
    // always rear + 3 modulo 31).
    std::array<std::uint32_t, kWords> table{};
    int front = kFrontStart;
    int rear = 0;
    // Whether a state read back from outside could have come from a generator: taps in range and
    // three apart.
    bool isValid() const;

    bool operator==(const Rng&) const = default;
};

using Random = std::function<int()>;

// The launch's generator, seeded by the launch options (0 unless a seed is given): every game
// takes its own generator from it as it starts and hands it back as it draws, so the games of
// one launch deal, one after another, what one generator deals.
Rng& launchRng();
inline int launchDraw() {
    return launchRng().next();
}

// A Random that draws from (and advances) the generator, which must outlive it.
inline Random drawFrom(Rng& rng) {
    return [&rng] { return rng.next(); };
}
