#include "engine/core/detail/ActionManager.h"

#include "engine/core/Action.h"
#include "engine/core/Node.h"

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
    m_entries.push_back({target, action});
}

void ActionManager::finish(Entry& entry) {
    // Clear the slot first: stop() may re-enter and must not see the action again.
    Action* action = entry.action;
    entry.action = nullptr;
    action->stop();
    action->release();
}

void ActionManager::remove(Action* action) {
    for (Entry& e : m_entries)
        if (e.action == action) return finish(e);
}

void ActionManager::removeAll(const Node* target) {
    // Releasing an action may destroy other nodes, which re-enter here: hold the sweep off.
    ++m_busy;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].target == target && m_entries[i].action) finish(m_entries[i]);
    --m_busy;
    sweep();
}

void ActionManager::removeByTag(const Node* target, int tag) {
    for (Entry& e : m_entries)
        if (e.target == target && e.action && e.action->tag() == tag) return finish(e);
}

Action* ActionManager::byTag(const Node* target, int tag) const {
    for (const Entry& e : m_entries)
        if (e.target == target && e.action && e.action->tag() == tag) return e.action;
    return nullptr;
}

int ActionManager::count(const Node* target) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.target == target && e.action;
    }));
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
    sweep();
}

void ActionManager::sweep() {
    if (m_busy > 0) return;
    std::erase_if(m_entries, [](const Entry& e) { return e.action == nullptr; });
}

} // namespace qe::detail
