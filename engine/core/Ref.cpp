/*
 * Drops references at once or through the pool, and deletes the object with its last one.
 */
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

#include <cassert>

namespace qe {

Ref::~Ref() = default;

void Ref::release() {
    assert(m_refs > 0 && "released more often than retained");
    if (--m_refs == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

} // namespace qe
