#pragma once
// Keys from the keyboard and from game controllers, delivered to key listeners.
//
// Keys are named as KeyNames.h says. A press made with modifiers held carries them in front
// ("alt+return", "shift+tab"); a release carries the bare key, since modifiers are often let go
// first. Game controller buttons arrive as the keys they stand for (keyForPadButton). The machine's
// own auto-repeat is not passed on: a held key is one press and one release, and the listener that
// took the press decides how a hold repeats.
//
// Listeners are attached to nodes and asked as touch listeners are: only while their node is in
// the running scene and never during a transition; front-most node first (the reverse of draw
// order), a node's own listeners in the order they were added. Visibility is not checked here.
// The first listener whose onKey returns true has acted on the press and nobody after it is
// asked; if no listener acts, the fallback (the game's screen-independent keys) is asked. A
// release goes only to whoever acted on that key's press, if it is still in the running scene.

#include "engine/core/KeyNames.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

class Node;

struct KeyEvent {
    enum class Phase { Press, Release };
    Phase phase = Phase::Press;
    std::string name; // with modifiers on a press, bare on a release
    // The name without its modifiers ("tab" for "shift+tab").
    std::string_view key() const;
    bool isPress() const { return phase == Phase::Press; }
};

class KeyListener : public Ref {
public:
    static KeyListener* create();
    // Returns true if it acted on the key (a release's return value is ignored).
    std::function<bool(const KeyEvent&)> onKey;
    Node* owner() const { return m_owner; }

private:
    friend class KeyDispatcher;
    Node* m_owner = nullptr;
};

class KeyDispatcher {
public:
    static KeyDispatcher& instance();
    // Attaches a listener (retained) to a node; it lives until removed or the node is cleaned up.
    void addListener(KeyListener* listener, Node* node);
    void removeListener(KeyListener* listener);
    void removeListenersFor(Node* node);
    // Asked for presses no listener acted on; true if it acted. Empty by default.
    void setFallback(std::function<bool(const KeyEvent&)> fallback);

    // A key from the backend or driver. For a press, true if someone acted on it.
    bool press(std::string_view name);
    void release(std::string_view name);

    // Whether keyboard focus markers are shown: from the first key press until the next touch
    // begins (touches hide them), so a mouse player never sees them.
    bool focusShown() const { return m_focusShown; }
    void hideFocus() { m_focusShown = false; }

    // Listeners attached: a removed one is dropped at once.
    std::size_t entryCount() const { return m_entries.size(); }

    // Drops every listener, the fallback, held keys and the shown focus (tests, shutdown).
    void reset();

private:
    struct Entry {
        KeyListener* listener;
        Node* node;
    };
    struct Held {
        std::string key; // bare name
        RefPtr<KeyListener> listener;
    };
    std::vector<Entry> m_entries;
    std::vector<Held> m_held;
    // press()'s lists, kept for their storage (detail/ScratchList.h).
    std::vector<Node*> m_order;
    std::vector<RefPtr<KeyListener>> m_asked;
    std::function<bool(const KeyEvent&)> m_fallback;
    bool m_focusShown = false;
};

} // namespace qe
