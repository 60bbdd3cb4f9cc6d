/*
 * Delivers key presses and releases to listeners attached to nodes. A press collects the running
 * scene's listeners front to back, asks them in turn until one acts, and remembers that one in
 * m_held under the bare key. The matching release looks it up there, so it needs no search of the
 * scene. Callbacks may attach or remove listeners meanwhile, so the lists being walked hold
 * references, and ownership is checked again before each call.
 */
#include "engine/core/Keyboard.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Create.h"
#include "engine/core/detail/SceneOrder.h"
#include "engine/core/detail/ScratchList.h"

#include <algorithm>
#include <utility>

namespace qe {

std::string_view KeyEvent::key() const {
    return bareKey(name);
}

KeyListener* KeyListener::create() {
    return detail::autoreleased(new KeyListener);
}

KeyDispatcher& KeyDispatcher::instance() {
    // Never destroyed: nodes released at exit still unregister here.
    static auto* dispatcher = new KeyDispatcher;
    return *dispatcher;
}

void KeyDispatcher::addListener(KeyListener* listener, Node* node) {
    // A listener that already has an owner is ignored, so each has at most one entry; to move it
    // to another node, remove it first.
    if (!listener || !node || listener->m_owner) return;
    listener->retain();
    listener->m_owner = node;
    m_entries.push_back({listener, node});
}

void KeyDispatcher::removeListener(KeyListener* listener) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [listener](const Entry& e) { return e.listener == listener; });
    if (it == m_entries.end()) return;
    m_entries.erase(it);
    // Forgetting held keys means a removed listener gets no release. The reference taken in
    // addListener keeps it alive through this and the next line, so release() must come last.
    std::erase_if(m_held, [listener](const Held& h) { return h.listener.get() == listener; });
    listener->m_owner = nullptr;
    listener->release();
}

void KeyDispatcher::removeListenersFor(Node* node) {
    // Collected first, because removeListener erases from m_entries and would invalidate a loop
    // over it.
    std::vector<KeyListener*> doomed;
    for (const Entry& e : m_entries)
        if (e.node == node) doomed.push_back(e.listener);
    for (KeyListener* listener : doomed)
        removeListener(listener);
}

void KeyDispatcher::setFallback(std::function<bool(const KeyEvent&)> fallback) {
    m_fallback = std::move(fallback);
}

bool KeyDispatcher::press(std::string_view name) {
    m_focusShown = true;
    const KeyEvent event{KeyEvent::Phase::Press, std::string(name)};
    const std::string_view key = event.key();
    // A second press of a held key (a lost release) starts afresh.
    std::erase_if(m_held, [key](const Held& h) { return h.key == key; });

    Scene* scene = Director::instance().runningScene();
    if (scene && !Director::instance().isInTransition() && !m_entries.empty()) {
        detail::ScratchList<Node*> nodes(m_order);
        detail::collectDrawOrder(scene, *nodes);
        detail::ScratchList<RefPtr<KeyListener>> asked(m_asked);
        // If A is drawn before B, with listeners a1 and a2 on A and b1 on B, the order asked is
        // b1, a1, a2.
        for (auto node = nodes->rbegin(); node != nodes->rend(); ++node)
            for (const Entry& e : m_entries)
                if (e.node == *node) asked->emplace_back(e.listener);
        for (const RefPtr<KeyListener>& listener : *asked) {
            // Earlier callbacks may have removed listeners or nodes.
            if (!listener->m_owner || !detail::inRunningScene(listener->m_owner) ||
                !listener->onKey)
                continue;
            if (!listener->onKey(event)) continue;
            // The callback may have removed its own listener; the press still counts as acted on,
            // but no release will follow.
            if (listener->m_owner) m_held.push_back({std::string(key), listener});
            return true;
        }
    }
    return m_fallback && m_fallback(event);
}

void KeyDispatcher::release(std::string_view name) {
    const std::string_view key = bareKey(name);
    const auto it =
        std::find_if(m_held.begin(), m_held.end(), [key](const Held& h) { return h.key == key; });
    if (it == m_held.end()) return;
    // Copied before the erase destroys the held entry, so the listener outlives its own callback
    // even if that removes it.
    const RefPtr<KeyListener> listener = it->listener;
    m_held.erase(it);
    if (!listener->m_owner || !detail::inRunningScene(listener->m_owner) || !listener->onKey)
        return;
    listener->onKey(KeyEvent{KeyEvent::Phase::Release, std::string(key)});
}

void KeyDispatcher::reset() {
    m_held.clear();
    while (!m_entries.empty())
        removeListener(m_entries.back().listener);
    m_fallback = {};
    m_focusShown = false;
}

} // namespace qe
