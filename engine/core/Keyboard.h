#pragma once
// Keys from the keyboard and from game controllers, delivered to key listeners.
//
// A key is named in lower case as the desktop shortcuts write it: "escape", "return", "space",
// "tab", "left", "right", "up", "down", "f1" ... "f12", "0" ... "9", "a" ... "z". A press made
// with modifiers held carries them in front, in the order "ctrl+", "alt+", "shift+" ("alt+return",
// "shift+tab"); a release carries the bare key, since modifiers are often let go first. Game
// controller buttons arrive as the keys they stand for (keyForPadButton). The machine's own
// auto-repeat is not passed on: a held key is one press and one release, and the listener that
// took the press decides how a hold repeats.
//
// Listeners are attached to nodes and asked as touch listeners are: only while their node is in
// the running scene and never during a transition; front-most node first (the reverse of draw
// order), a node's own listeners in the order they were added. Visibility is not checked here.
// The first listener whose onKey returns true has acted on the press and nobody after it is
// asked; if no listener acts, the fallback (the game's screen-independent keys) is asked. A
// release goes only to whoever acted on that key's press, if it is still in the running scene.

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
    std::function<bool(const KeyEvent&)> m_fallback;
    bool m_focusShown = false;
};

// The key a game controller button stands for: "dpleft", "dpright", "dpup", "dpdown" the
// arrows, "a" "return", "b" "escape", "start" "p", "rightshoulder" "tab", "leftshoulder"
// "shift+tab"; empty for the others. Buttons are named as SDL's game controller API names them.
std::string_view keyForPadButton(std::string_view button);

// The key without its modifiers; they are stripped only in their fixed order, each at most once.
std::string_view bareKey(std::string_view name);

// Names a script may use: keys as above (with modifiers), and the controller buttons "a", "b",
// "x", "y", "start", "back", "dpup", "dpdown", "dpleft", "dpright", "leftshoulder",
// "rightshoulder".
bool isKeyName(std::string_view name);
bool isPadButton(std::string_view name);

} // namespace qe
