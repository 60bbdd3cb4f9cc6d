#pragma once
// Runs every node's timers (in the order they were scheduled) and per-frame updates (in the
// order they were asked for). Private to the engine: nodes and the director are its only users.
//
// Timers are only marked while callbacks run and swept afterwards, so a callback may unschedule
// or replace its own timer, and its function object stays alive until it returns.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qe {
class Node;
} // namespace qe

namespace qe::detail {

class Scheduler {
public:
    using TimerFn = std::function<void(float)>;
    static Scheduler& instance();
    // Replaces a timer of the same target and key.
    void schedule(Node* target, TimerFn fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const Node* target, const std::string& key);
    void unscheduleAll(const Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(const Node* target);

    // One frame for running targets: updates, then timers.
    void stepUpdates(float dt);
    void stepTimers(float dt);

private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        TimerFn fn;
        float interval = 0, delay = 0;
        unsigned repeat = 0;
        unsigned fired = 0;
        bool waiting = false; // the initial delay has not passed yet
        double pending = 0;   // time accumulated towards the next call
        bool dead = false;
    };
    Timer* find(const Node* target, const std::string& key) const;
    // Where the target's timers start (see FirstEntries.h).
    std::size_t from(const Node* target) const;
    // Marks the timer dead (once), to be swept.
    void kill(Timer& t);
    void advance(Timer& t, float dt);
    void fire(Timer& t, float arg);
    // Drops removed timers and updates: always (the frame's steps walk them all anyway), or
    // once they are half of the lists.
    void sweep(bool always);
    std::vector<std::unique_ptr<Timer>> m_timers;
    // Swept timers kept for the next ones, so that a timer started again and again (a held
    // key's repeat) allocates nothing.
    static constexpr std::size_t kSpareTimers = 32;
    std::vector<std::unique_ptr<Timer>> m_spare;
    std::vector<Node*> m_updates; // null once removed
    std::size_t m_firstLive = 0;  // every timer before it is dead
    int m_busy = 0;               // loops over the lists in progress
    std::size_t m_removed = 0;    // timers and updates marked since the last sweep
};

} // namespace qe::detail
