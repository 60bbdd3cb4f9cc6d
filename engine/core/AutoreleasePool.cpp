#include "engine/core/AutoreleasePool.h"

#include "engine/core/Ref.h"

#include <algorithm>

namespace qe {

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects released at exit may still reach the pool from their destructors.
    static auto* pool = new AutoreleasePool;
    return *pool;
}

void AutoreleasePool::add(Ref* object) {
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    // Destructors may autorelease more objects; keep going until nothing is left.
    // The batch and the list trade places each round, so both keep their capacity and a
    // steady frame allocates nothing here. A drain from inside a release leaves the rest to
    // this loop.
    if (m_draining) return;
    m_draining = true;
    while (!m_objects.empty()) {
        m_batch.swap(m_objects);
        for (Ref* object : m_batch)
            object->release();
        m_batch.clear();
    }
    m_draining = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace qe
