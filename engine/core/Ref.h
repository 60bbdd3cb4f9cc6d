#pragma once
// Reference counting for every engine object.
//
// A new object has a count of 1, owned by its creator. `create()` factories hand that reference
// to the AutoreleasePool, which releases it at the end of the current frame: an object nobody
// retained by then is destroyed. Adding a node to a parent, running an action and registering a
// listener each retain; removing releases.

#include <utility>

namespace qe {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++m_refs; }
    // Destroys the object when the count reaches 0.
    void release();
    // Queues one release for the end of the frame; returns this for chaining.
    Ref* autorelease();
    unsigned referenceCount() const { return m_refs; }

private:
    unsigned m_refs = 1;
};

// Owning smart pointer over a Ref: retains on copy/assign, releases on reset/destruction.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_p(p) {
        if (m_p) m_p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
    RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }
    void reset() {
        if (m_p) std::exchange(m_p, nullptr)->release();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

} // namespace qe
