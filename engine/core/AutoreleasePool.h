#pragma once
// The deferred-release pool: objects handed to it are released once when it is drained. The
// director drains it at the end of every frame; tests may drain it themselves.

#include <vector>

namespace qe {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    // Releases every object added so far, each once per add. Objects added while draining
    // (by destructors) are released in the same drain.
    void drain();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_batch; // being released by drain()
    bool m_draining = false;
};

} // namespace qe
