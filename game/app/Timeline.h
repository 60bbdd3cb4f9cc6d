#pragma once
// A game's timed moves as a value: the rules say "this move, after this many seconds", and the
// game's timeline keeps each pending move with its due time on the game's own clock, so a saved
// game holds them and they arrive in one defined order: by due time, and moves due together in
// the order the rules gave them. The screen advances the clock by the frame time and makes the
// moves that are due; nothing else keeps a game's time.
//
// Times are seconds as double on the game's clock, which starts at 0 when the game does. A move
// is due once the clock is within kDueTolerance of its time, as the engine's actions count a
// deadline reached (frame times add up in floating point).

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

inline constexpr double kDueTolerance = 1e-5;

// One pending move. `order` breaks ties between moves due at the same time.
template <class Move> struct Timed {
    double due = 0;
    std::uint64_t order = 0;
    Move move;
    bool operator==(const Timed&) const = default;
};

template <class Move> class Timeline {
public:
    // The game's clock, seconds.
    double now = 0;
    // The pending moves, earliest first (ties by order).
    std::vector<Timed<Move>> pending;
    // The order the next move added gets.
    std::uint64_t nextOrder = 0;

    // Adds a move due `seconds` from now (0 or less: due now).
    void after(double seconds, Move move) {
        Timed<Move> timed{now + std::max(seconds, 0.0), nextOrder++, std::move(move)};
        const auto later = std::upper_bound(
            pending.begin(), pending.end(), timed, [](const Timed<Move>& a, const Timed<Move>& b) {
                return a.due < b.due || (a.due == b.due && a.order < b.order);
            });
        pending.insert(later, std::move(timed));
    }
    // Drops every pending move that the predicate holds for.
    template <class Pred> void cancel(Pred pred) {
        std::erase_if(pending, [&pred](const Timed<Move>& t) { return pred(t.move); });
    }
    // The earliest pending move if it is due, taken off the timeline; nullopt otherwise. Moves
    // the caller adds meanwhile take their place in the order.
    std::optional<Move> takeDue() {
        if (pending.empty() || pending.front().due > now + kDueTolerance) return std::nullopt;
        Move move = std::move(pending.front().move);
        pending.erase(pending.begin());
        return move;
    }
    bool empty() const { return pending.empty(); }

    bool operator==(const Timeline&) const = default;
};
