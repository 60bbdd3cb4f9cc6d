/*
 * Keeps two lists, keyed timers and per-frame updates, and steps each over the nodes that are
 * running. Nodes are held by raw pointer and carry their own bookkeeping (timer count, first-timer
 * index, update flag), so a node has to be unscheduled before it is destroyed. Removal marks an
 * entry, and sweep() compacts both lists later, once no step is in progress. Because of that,
 * indices and Timer references stay valid while callbacks schedule and unschedule.
 */
#include "engine/core/detail/Scheduler.h"

#include "engine/core/Node.h"
#include "engine/core/detail/FirstEntries.h"
#include "engine/core/detail/Time.h"

#include <algorithm>

namespace qe::detail {

Scheduler& Scheduler::instance() {
    // Never destroyed: nodes released at exit still unregister here.
    static auto* scheduler = new Scheduler;
    return *scheduler;
}

// Counts down the target's live timers, so the walk ends at the last of them. With a count of zero
// it reads nothing, which makes a stale first index harmless.
Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    int left = target->m_timerCount;
    for (std::size_t i = from(target); i < m_timers.size() && left > 0; ++i) {
        Timer& t = *m_timers[i];
        if (t.dead || t.target != target) continue;
        if (t.key == key) return &t;
        --left;
    }
    return nullptr;
}

void Scheduler::schedule(Node* target, TimerFn fn, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    // Must come before the index is taken below: it may compact the list and change its size.
    unschedule(target, key);
    if (target->m_timerCount == 0) target->m_firstTimer = m_timers.size();
    std::unique_ptr<Timer> timer;
    if (m_spare.empty()) {
        timer = std::make_unique<Timer>();
    } else {
        timer = std::move(m_spare.back());
        m_spare.pop_back();
    }
    // Assigned field by field: the key keeps a spare timer's storage.
    timer->target = target;
    timer->key = key;
    timer->fn = std::move(fn);
    timer->interval = std::max(interval, 0.0f);
    timer->delay = std::max(delay, 0.0f);
    timer->repeat = repeat;
    timer->fired = 0;
    timer->waiting = delay > 0;
    timer->pending = 0;
    timer->dead = false;
    m_timers.push_back(std::move(timer));
    ++target->m_timerCount;
}

void Scheduler::kill(Timer& t) {
    if (t.dead) return;
    t.dead = true;
    // Needs the target still alive, and the early return above keeps a timer from being counted
    // twice.
    --t.target->m_timerCount;
    ++m_removed;
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (Timer* t = find(target, key)) kill(*t);
    sweep(false);
}

void Scheduler::unscheduleAll(const Node* target) {
    for (std::size_t i = from(target); i < m_timers.size() && target->m_timerCount > 0; ++i)
        if (m_timers[i]->target == target) kill(*m_timers[i]);
    unscheduleUpdate(target);
    sweep(false);
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (target->m_updateScheduled) return;
    m_updates.push_back(target);
    target->m_updateScheduled = true;
}

void Scheduler::unscheduleUpdate(const Node* target) {
    if (!target->m_updateScheduled) return;
    const auto it = std::find(m_updates.begin(), m_updates.end(), target);
    (*it)->m_updateScheduled = false;
    *it = nullptr;
    ++m_removed;
    sweep(false);
}

void Scheduler::stepUpdates(float dt) {
    ++m_busy;
    // Updates added by a callback land past n and wait for the next frame. Indexing survives the
    // reallocation they may cause.
    const std::size_t n = m_updates.size();
    for (std::size_t i = 0; i < n; ++i) {
        Node* node = m_updates[i];
        if (!node || !node->isRunning()) continue;
        const RefPtr<Node> keep(node);
        node->update(dt);
    }
    --m_busy;
    sweep(true);
}

void Scheduler::stepTimers(float dt) {
    ++m_busy;
    const std::size_t n = m_timers.size();
    for (std::size_t i = 0; i < n; ++i) {
        Timer& t = *m_timers[i];
        // The dead flag is tested first, since a dead timer's target may already be gone.
        if (t.dead || !t.target->isRunning()) continue;
        // advance() reads the target again after each callback, which may have released it.
        const RefPtr<Node> keep(t.target);
        advance(t, dt);
    }
    --m_busy;
    sweep(true);
}

void Scheduler::advance(Timer& t, float dt) {
    if (!t.waiting && t.interval == 0) return fire(t, dt);
    t.pending += dt;
    // Catches up on a long frame: with interval 0.5 and dt 1.2 it fires twice, passing 0.5 each
    // time, and carries 0.2 over.
    while (!t.dead && t.target->isRunning()) {
        const float due = t.waiting ? t.delay : t.interval;
        if (t.pending + kTimeEpsilon < due) return;
        t.pending -= due;
        const bool wasWaiting = t.waiting;
        t.waiting = false;
        fire(t, due);
        // A per-frame timer starts its every-frame calls on the frame after its delay.
        if (wasWaiting && t.interval == 0) return;
    }
}

void Scheduler::fire(Timer& t, float arg) {
    ++t.fired;
    // Mark a finished timer before the call, so the callback may schedule the key afresh.
    if (t.repeat != Node::kRepeatForever && t.fired > t.repeat) kill(t);
    t.fn(arg);
}

void Scheduler::sweep(bool always) {
    while (m_firstLive < m_timers.size() && m_timers[m_firstLive]->dead)
        ++m_firstLive;
    if (m_busy > 0 || m_removed == 0) return;
    // Outside the frame's steps, compacting waits until half the lists are removed entries, so
    // that unscheduling many nodes one by one stays linear.
    if (!always && m_removed * 2 < m_timers.size() + m_updates.size()) return;
    m_removed = 0;
    m_firstLive = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        if (!m_timers[i]->dead) {
            if (kept != i) m_timers[kept] = std::move(m_timers[i]);
            ++kept;
            continue;
        }
        // What the function holds goes now, as when the timer itself went.
        m_timers[i]->fn = nullptr;
        if (m_spare.size() < kSpareTimers) m_spare.push_back(std::move(m_timers[i]));
    }
    m_timers.resize(kept);
    std::erase(m_updates, nullptr);
    // Only live timers remain here, so each target can be written to.
    indexFirstEntries(m_timers, [](std::unique_ptr<Timer>& t) -> std::size_t& {
        return t->target->m_firstTimer;
    });
}

std::size_t Scheduler::from(const Node* target) const {
    return searchFrom(m_firstLive, target->m_firstTimer);
}

} // namespace qe::detail
