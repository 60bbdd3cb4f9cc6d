#pragma once
// A list a dispatcher fills on every event (the scene's draw order, the listeners to ask): taken
// from its member for the call and handed back emptied, so that its storage is reused and an
// event allocates nothing once the lists have grown. A call made from inside a callback finds
// the member taken and makes a list of its own. Private to the engine.

#include <utility>
#include <vector>

namespace qe::detail {

template <class T> class ScratchList {
public:
    explicit ScratchList(std::vector<T>& home) : m_home(home), m_list(std::exchange(home, {})) {
        m_list.clear();
    }
    ~ScratchList() {
        m_list.clear();
        if (m_list.capacity() >= m_home.capacity()) m_home = std::move(m_list);
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<T>& operator*() { return m_list; }
    std::vector<T>* operator->() { return &m_list; }

private:
    std::vector<T>& m_home;
    std::vector<T> m_list;
};

} // namespace qe::detail
