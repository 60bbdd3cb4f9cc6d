#include "engine/core/Touch.h"

#include "engine/core/Director.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Create.h"
#include "engine/core/detail/FirstEntries.h"
#include "engine/core/detail/SceneOrder.h"
#include "engine/core/detail/ScratchList.h"

#include <algorithm>
#include <utility>

namespace qe {

using detail::collectDrawOrder;
using detail::inRunningScene;

TouchListener* TouchListener::create() {
    return detail::autoreleased(new TouchListener);
}

TouchDispatcher& TouchDispatcher::instance() {
    // Never destroyed: nodes released at exit still unregister here.
    static auto* dispatcher = new TouchDispatcher;
    return *dispatcher;
}

void TouchDispatcher::addListener(TouchListener* listener, Node* node) {
    if (!listener || !node || listener->m_owner) return;
    listener->retain();
    listener->m_owner = node;
    if (node->m_listenerCount == 0) node->m_firstListener = m_entries.size();
    m_entries.push_back({listener, node});
    ++node->m_listenerCount;
}

void TouchDispatcher::removeListener(TouchListener* listener) {
    if (!listener || !listener->m_owner) return;
    for (std::size_t i = m_firstLive; i < m_entries.size(); ++i)
        if (m_entries[i].listener == listener) return removeAt(i);
}

void TouchDispatcher::removeAt(std::size_t i) {
    // The entry is cleared in place and dropped later, so that removing many listeners one by
    // one stays linear; releasing may re-enter and remove others.
    TouchListener* listener = std::exchange(m_entries[i].listener, nullptr);
    --m_entries[i].node->m_listenerCount;
    ++m_removed;
    if (m_claimer == listener) m_claimer = nullptr;
    listener->m_owner = nullptr;
    ++m_busy;
    listener->release();
    while (m_firstLive < m_entries.size() && !m_entries[m_firstLive].listener)
        ++m_firstLive;
    endRemoval();
}

void TouchDispatcher::endRemoval() {
    // Only the outermost removal compacts, since the inner ones walk the list by index; it
    // compacts for every removal it covered, so the list stays bounded by the live listeners.
    if (--m_busy > 0 || m_removed * 2 < m_entries.size()) return;
    std::erase_if(m_entries, [](const Entry& e) { return e.listener == nullptr; });
    detail::indexFirstEntries(m_entries,
                              [](Entry& e) -> std::size_t& { return e.node->m_firstListener; });
    m_removed = 0;
    m_firstLive = 0;
}

void TouchDispatcher::removeListenersFor(Node* node) {
    ++m_busy;
    const std::size_t from = detail::searchFrom(m_firstLive, node->m_firstListener);
    for (std::size_t i = from; i < m_entries.size() && node->m_listenerCount > 0; ++i)
        if (m_entries[i].listener && m_entries[i].node == node) removeAt(i);
    endRemoval();
}

void TouchDispatcher::touchBegan(Vec2 p) {
    KeyDispatcher::instance().hideFocus();
    if (m_claimer) touchCancelled();
    Scene* scene = Director::instance().runningScene();
    if (!scene || Director::instance().isInTransition() || m_entries.size() == m_removed) return;

    // Front-most first is the reverse of draw order; a node's own listeners keep their order.
    detail::ScratchList<Node*> nodes(m_order);
    collectDrawOrder(scene, *nodes);
    detail::ScratchList<RefPtr<TouchListener>> asked(m_asked);
    for (auto node = nodes->rbegin(); node != nodes->rend(); ++node)
        for (const Entry& e : m_entries)
            if (e.listener && e.node == *node) asked->emplace_back(e.listener);

    m_touch = {p, p, p};
    for (const RefPtr<TouchListener>& listener : *asked) {
        // Earlier callbacks may have removed listeners or nodes.
        if (!listener->m_owner || !inRunningScene(listener->m_owner) || !listener->onBegan)
            continue;
        if (!listener->onBegan(m_touch)) continue;
        if (!m_claimer && listener->m_owner) m_claimer = listener.get();
        if (listener->swallowTouches) break;
    }
}

// The claimer's owner needs no null check, because removeAt() clears m_claimer together with the
// owner.
TouchListener* TouchDispatcher::liveClaimer() {
    // A claimer whose node left the running scene (removed without clean-up) loses the touch.
    if (m_claimer && !inRunningScene(m_claimer->m_owner)) m_claimer = nullptr;
    return m_claimer;
}

void TouchDispatcher::touchMoved(Vec2 p) {
    // The local reference keeps the listener alive even if its own callback removes it.
    const RefPtr<TouchListener> listener(liveClaimer());
    if (!listener) return;
    m_touch.previousLocation = std::exchange(m_touch.location, p);
    if (listener->onMoved) listener->onMoved(m_touch);
}

void TouchDispatcher::touchEnded(Vec2 p) {
    const RefPtr<TouchListener> listener(liveClaimer());
    if (!listener) return;
    // Cleared before the callback, so a touch begun inside onEnded does not cancel this one.
    m_claimer = nullptr;
    m_touch.previousLocation = std::exchange(m_touch.location, p);
    if (listener->onEnded) listener->onEnded(m_touch);
}

void TouchDispatcher::touchCancelled() {
    const RefPtr<TouchListener> listener(liveClaimer());
    if (!listener) return;
    m_claimer = nullptr;
    if (listener->onCancelled) listener->onCancelled(m_touch);
}

} // namespace qe
