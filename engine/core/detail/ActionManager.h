#pragma once
// Runs every node's actions, in the order they were started. Private to the engine: nodes and
// the director are its only users.
//
// Callbacks inside a step may start, stop or destroy anything: entries are only marked while
// stepping and swept afterwards, and the action and its target are retained during their step.

#include <vector>

namespace qe {
class Action;
class Node;
} // namespace qe

namespace qe::detail {

class ActionManager {
public:
    static ActionManager& instance();
    // Retains the action and binds it to the target.
    void add(Node* target, Action* action);
    void remove(Action* action);
    void removeAll(const Node* target);
    void removeByTag(const Node* target, int tag);
    Action* byTag(const Node* target, int tag) const;
    int count(const Node* target) const;
    // Steps the actions of running targets that existed when the step began.
    void step(float dt);

private:
    struct Entry {
        Node* target;
        Action* action; // null once removed
    };
    void finish(Entry& entry);
    // Where the target's entries start (see FirstEntries.h).
    std::size_t from(const Node* target) const;
    // Drops finished entries: always (the frame's step walks them all anyway), or once they are
    // half of the list.
    void sweep(bool always);
    std::vector<Entry> m_entries;
    std::size_t m_firstLive = 0; // every entry before it is finished
    int m_busy = 0;              // loops over m_entries in progress
    std::size_t m_finished = 0;  // entries cleared since the last sweep
};

} // namespace qe::detail
