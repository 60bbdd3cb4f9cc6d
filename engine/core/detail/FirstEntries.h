#pragma once
// The managers of actions, timers and touch listeners keep one list each, in the order entries
// were made, and each node remembers an index at or before its own first entry, so that finding
// a node's entries never walks the entries of nodes made before it. Private to the engine.

#include <cstddef>

namespace qe::detail {

// Where a search for target's entries starts in a list whose first live entry is firstLive.
inline std::size_t searchFrom(std::size_t firstLive, std::size_t firstOfTarget) {
    return firstLive > firstOfTarget ? firstLive : firstOfTarget;
}

// After the list was compacted: every target's first entry, by walking it from the back.
// first(entry) is the target's index member to set (nodes with no entry keep a stale index,
// which is set again with their next entry).
template <class List, class First> void indexFirstEntries(List& entries, First first) {
    for (std::size_t i = entries.size(); i-- > 0;)
        first(entries[i]) = i;
}

} // namespace qe::detail
