/*
 * Checks when reference-counted objects are destroyed, through plain retain and release, RefPtr
 * and the autorelease pool. The test objects add one to an int that belongs to the test, so a
 * destruction can still be seen once the object is gone.
 */
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace qe {
namespace {

class Counted : public Ref {
public:
    explicit Counted(int* destroyed) : m_destroyed(destroyed) {}
    ~Counted() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

TEST(RefTest, LastReleaseDestroys) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    // A new object starts with one reference, which belongs to its creator.
    object->retain();
    EXPECT_EQ(object->referenceCount(), 2u);
    object->release();
    EXPECT_EQ(destroyed, 0);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, RefPtrOwnsOneReference) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    {
        RefPtr<Counted> a(object);
        RefPtr<Counted> b = a;
        EXPECT_EQ(object->referenceCount(), 3u);
        // Moving hands over b's reference, so the count stays at 3: the creator's, a's and now
        // c's.
        RefPtr<Counted> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(object->referenceCount(), 3u);
        a = RefPtr<Counted>();
        EXPECT_EQ(object->referenceCount(), 2u);
    }
    EXPECT_EQ(object->referenceCount(), 1u);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(AutoreleasePoolTest, DrainReleasesOncePerAdd) {
    int destroyed = 0;
    auto* kept = new Counted(&destroyed);
    kept->retain();
    kept->autorelease();
    auto* twice = new Counted(&destroyed);
    // Two references and two autoreleases: the drain must release this object twice to destroy it,
    // while kept has one reference left.
    twice->retain();
    twice->autorelease();
    twice->autorelease();
    AutoreleasePool& pool = AutoreleasePool::instance();
    EXPECT_TRUE(pool.contains(kept));
    pool.drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(pool.contains(kept));
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

// Hands another object to the pool from its destructor.
class Chained : public Ref {
public:
    Chained(int* destroyed, int depth) : m_destroyed(destroyed), m_depth(depth) {}
    ~Chained() override {
        ++*m_destroyed;
        if (m_depth > 0) (new Chained(m_destroyed, m_depth - 1))->autorelease();
    }

private:
    int* m_destroyed;
    int m_depth;
};

TEST(AutoreleasePoolTest, ObjectsAddedWhileDrainingGoInTheSameDrain) {
    int destroyed = 0;
    (new Chained(&destroyed, 3))->autorelease();
    // Depth 3 makes a chain of four objects, with depths 3, 2, 1 and 0. Each of the last three
    // enters the pool while its predecessor is being destroyed, so a single drain has to go on
    // until nothing is left.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(destroyed, 4);
}

} // namespace
} // namespace qe
