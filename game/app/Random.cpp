#include "app/Random.h"

namespace {

// How many draws seeding throws away: ten rounds of the table.
constexpr int kDiscarded = 10 * Rng::kWords;

} // namespace

Rng::Rng(unsigned seed) {
    // Park-Miller's minimal standard (16807 x mod 2^31 - 1) by Schrage's method, as the C
    // library seeds, on the seed taken as a signed 32-bit word.
    std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    table[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < kWords; ++i) {
        const std::int32_t hi = word / 127773, lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += kMax;
        table[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(word);
    }
    for (int i = 0; i < kDiscarded; ++i)
        next();
}

Rng& launchRng() {
    static Rng rng;
    return rng;
}

int Rng::next() {
    std::uint32_t& f = table[static_cast<std::size_t>(front)];
    f += table[static_cast<std::size_t>(rear)];
    const int value = static_cast<int>(f >> 1);
    front = (front + 1) % kWords;
    rear = (rear + 1) % kWords;
    return value;
}

bool Rng::isValid() const {
    return front >= 0 && front < kWords && rear >= 0 && rear < kWords &&
           front == (rear + kFrontStart) % kWords;
}
