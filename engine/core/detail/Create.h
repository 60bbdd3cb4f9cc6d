#pragma once
// The tail of every create() factory: hand the creator's reference to the pool.

namespace qe::detail {

template <class T> T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

} // namespace qe::detail
