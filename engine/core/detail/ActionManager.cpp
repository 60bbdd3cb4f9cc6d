#include "engine/core/detail/ActionManager.h"

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/detail/FirstEntries.h"

#include <algorithm>

namespace qe::detail {

ActionManager& ActionManager::instance() {
    // Never destroyed: nodes released at exit still unregister here.
    static auto* manager = new ActionManager;
    return *manager;
}

void ActionManager::add(Node* target, Action* action) {
    action->retain();
    action->startWithTarget(target);
    if (target->m_actionCount == 0) target->m_firstAction = m_entries.size();
    m_entries.push_back({target, action});
    ++target->m_actionCount;
}

void ActionManager::finish(Entry& entry) {
    // Clear the slot first: stop() may re-enter and must not see the action again.
    Action* action = entry.action;
    entry.action = nullptr;
    --entry.target->m_actionCount;
    ++m_finished;
    action->stop();
    action->release();
}

void ActionManager::remove(Action* action) {
    for (std::size_t i = m_firstLive; i < m_entries.size(); ++i)
        if (m_entries[i].action == action) return finish(m_entries[i]);
}

void ActionManager::removeAll(const Node* target) {
    if (target->m_actionCount == 0) return;
    // Releasing an action may destroy other nodes, which re-enter here: hold the sweep off.
    ++m_busy;
    for (std::size_t i = from(target); i < m_entries.size() && target->m_actionCount > 0; ++i)
        if (m_entries[i].target == target && m_entries[i].action) finish(m_entries[i]);
    --m_busy;
    sweep(false);
}

void ActionManager::removeByTag(const Node* target, int tag) {
    if (target->m_actionCount == 0) return;
    for (std::size_t i = from(target); i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.target == target && e.action && e.action->tag() == tag) return finish(e);
    }
}

Action* ActionManager::byTag(const Node* target, int tag) const {
    if (target->m_actionCount == 0) return nullptr;
    for (std::size_t i = from(target); i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (e.target == target && e.action && e.action->tag() == tag) return e.action;
    }
    return nullptr;
}

int ActionManager::count(const Node* target) const {
    return target->m_actionCount;
}

void ActionManager::step(float dt) {
    ++m_busy;
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry e = m_entries[i];
        if (!e.action || !e.target->isRunning()) continue;
        const RefPtr<Node> keepTarget(e.target);
        const RefPtr<Action> keepAction(e.action);
        e.action->step(dt);
        if (m_entries[i].action == e.action && e.action->isDone()) finish(m_entries[i]);
    }
    --m_busy;
    sweep(true);
}

void ActionManager::sweep(bool always) {
    while (m_firstLive < m_entries.size() && !m_entries[m_firstLive].action)
        ++m_firstLive;
    if (m_busy > 0 || m_finished == 0) return;
    // Outside the frame's step, compacting waits until half the list is finished entries, so
    // that stopping many nodes' actions one by one stays linear.
    if (!always && m_finished * 2 < m_entries.size()) return;
    m_finished = 0;
    m_firstLive = 0;
    std::erase_if(m_entries, [](const Entry& e) { return e.action == nullptr; });
    indexFirstEntries(m_entries, [](Entry& e) -> std::size_t& { return e.target->m_firstAction; });
}

std::size_t ActionManager::from(const Node* target) const {
    return searchFrom(m_firstLive, target->m_firstAction);
}

} // namespace qe::detail
