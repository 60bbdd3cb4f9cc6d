#include "engine/core/Keyboard.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Create.h"
#include "engine/core/detail/SceneOrder.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qe {

namespace {

constexpr std::array<std::string_view, 3> kModifiers = {"ctrl+", "alt+", "shift+"};

constexpr std::array<std::string_view, 8> kNamedKeys = {"escape", "return", "space", "tab",
                                                        "left",   "right",  "up",    "down"};

struct PadKey {
    std::string_view button, key;
};
constexpr std::array<PadKey, 12> kPadButtons = {{
    {"a", "return"},
    {"b", "escape"},
    {"x", ""},
    {"y", ""},
    {"start", "p"},
    {"back", ""},
    {"dpup", "up"},
    {"dpdown", "down"},
    {"dpleft", "left"},
    {"dpright", "right"},
    {"leftshoulder", "shift+tab"},
    {"rightshoulder", "tab"},
}};

bool isBareKey(std::string_view key) {
    if (key.size() == 1)
        return (key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9');
    if (std::find(kNamedKeys.begin(), kNamedKeys.end(), key) != kNamedKeys.end()) return true;
    // f1 ... f12
    if (key.size() < 2 || key.size() > 3 || key[0] != 'f') return false;
    int n = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return key[1] != '0' && n >= 1 && n <= 12;
}

} // namespace

std::string_view bareKey(std::string_view name) {
    for (std::string_view modifier : kModifiers)
        if (name.size() > modifier.size() && name.substr(0, modifier.size()) == modifier)
            name.remove_prefix(modifier.size());
    return name;
}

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
    std::erase_if(m_held, [listener](const Held& h) { return h.listener.get() == listener; });
    listener->m_owner = nullptr;
    listener->release();
}

void KeyDispatcher::removeListenersFor(Node* node) {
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
        std::vector<Node*> nodes;
        detail::collectDrawOrder(scene, nodes);
        std::vector<RefPtr<KeyListener>> asked;
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
            for (const Entry& e : m_entries)
                if (e.node == *node) asked.emplace_back(e.listener);
        for (const RefPtr<KeyListener>& listener : asked) {
            // Earlier callbacks may have removed listeners or nodes.
            if (!listener->m_owner || !detail::inRunningScene(listener->m_owner) ||
                !listener->onKey)
                continue;
            if (!listener->onKey(event)) continue;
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

std::string_view keyForPadButton(std::string_view button) {
    for (const PadKey& p : kPadButtons)
        if (p.button == button) return p.key;
    return {};
}

bool isKeyName(std::string_view name) {
    // bareKey strips modifiers only in their fixed order, so any other order stays unknown.
    return isBareKey(bareKey(name));
}

bool isPadButton(std::string_view name) {
    return std::any_of(kPadButtons.begin(), kPadButtons.end(),
                       [name](const PadKey& p) { return p.button == name; });
}

} // namespace qe
