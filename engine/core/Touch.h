#pragma once
// Single-touch input: one touch at a time, delivered to one-by-one listeners.
//
// A listener is attached to a node and gets touches only while that node is running (in the
// running scene, not in a scene that is leaving). On a touch's beginning, listeners are asked
// front-most node first (the reverse of draw order); the first whose onBegan returns true claims
// the touch, and if it swallows, nobody after it is asked. Moved, ended and cancelled go only to
// the claimer. While the director is in a transition, no touch begins. Several listeners of one
// node are asked in the order they were added. Visibility is not checked here (menus do their
// own). A claimer whose node leaves the running scene loses the touch without further calls.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace qe {

class Node;

struct Touch {
    Vec2 location;      // world (screen) space, y up
    Vec2 startLocation; // where it began
    Vec2 previousLocation;
};

class TouchListener : public Ref {
public:
    static TouchListener* create();
    std::function<bool(const Touch&)> onBegan; // return true to claim
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallowTouches = true;
    Node* owner() const { return m_owner; }

private:
    friend class TouchDispatcher;
    Node* m_owner = nullptr;
};

class TouchDispatcher {
public:
    static TouchDispatcher& instance();
    // Attaches a listener (retained) to a node; it lives until removed or the node is cleaned up.
    void addListener(TouchListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListenersFor(Node* node);

    // Input from the backend or driver, in world space. A begin while a touch is down cancels
    // the old touch first; moves and ends without a claimed touch are ignored.
    void touchBegan(Vec2 p);
    void touchMoved(Vec2 p);
    void touchEnded(Vec2 p);
    void touchCancelled();
    bool hasClaimedTouch() const { return m_claimer != nullptr; }
    // Entries a touch's beginning walks: the live listeners and those removed but not yet
    // dropped, at most twice the live ones plus one.
    std::size_t entryCount() const { return m_entries.size(); }

private:
    // The claiming listener, or null (dropping a claimer that left the running scene).
    TouchListener* liveClaimer();
    struct Entry {
        TouchListener* listener; // null once removed
        Node* node;
    };
    // Clears entry i; cleared entries are dropped once they are half of the list.
    void removeAt(std::size_t i);
    // Ends a removal begun with ++m_busy, dropping cleared entries if it was the outermost.
    void endRemoval();
    std::vector<Entry> m_entries;
    std::size_t m_firstLive = 0; // every entry before it is cleared
    std::size_t m_removed = 0;   // entries cleared since the last compaction
    int m_busy = 0;              // removals in progress
    TouchListener* m_claimer = nullptr;
    // touchBegan()'s lists, kept for their storage (detail/ScratchList.h).
    std::vector<Node*> m_order;
    std::vector<RefPtr<TouchListener>> m_asked;
    Touch m_touch;
};

} // namespace qe
