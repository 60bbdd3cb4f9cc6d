/*
 * Checks that Rng, once seeded, yields the same numbers as the C library's rand. A fixed table
 * covers the first five draws on every platform, and where glibc is present a longer run compares
 * against the live library. The remaining tests cover copying a generator in mid-sequence and the
 * states isValid must refuse.
 */
#include "app/Random.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The first draws after srand(seed) of the desktop's C library, which every existing seed and
// reference game was dealt from; the page's test holds the same table against its build.
struct Case {
    unsigned seed;
    std::vector<int> first;
};
// Seeds 0 and 1 share a row because glibc's srand takes 0 as 1. The last two rows reach the
// largest int and the largest 32-bit unsigned value, which is -1 when read as signed.
const Case kCases[] = {
    {0u, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}},
    {1u, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}},
    {2u, {1505335290, 1738766719, 190686788, 260874575, 747983061}},
    {3u, {1205554746, 483147985, 844158168, 953350440, 612121425}},
    {42u, {71876166, 708592740, 1483128881, 907283241, 442951012}},
    {12345u, {383100999, 858300821, 357768173, 455528251, 133005921}},
    {2147483647u, {1065668062, 2142264300, 1066566375, 1064012770, 2141034222}},
    {4294967295u, {254925627, 1205188300, 366127624, 1401405153, 76053476}},
};

TEST(RngTest, DealsWhatTheCLibrarysRandDealtForEverySeed) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.seed);
        Rng rng(c.seed);
        std::vector<int> drawn;
        for (std::size_t i = 0; i < c.first.size(); ++i)
            drawn.push_back(rng.next());
        EXPECT_EQ(drawn, c.first);
        // Drawing moves the state on, so it must still be valid afterwards.
        EXPECT_TRUE(rng.isValid());
    }
}

#ifdef __GLIBC__
TEST(RngTest, FollowsTheCLibraryFarIntoTheSequence) {
    for (unsigned seed : {5u, 77u, 100000u}) {
        // std::rand keeps one hidden global state, so it is reseeded beside each new Rng and drawn
        // exactly once per step.
        std::srand(seed);
        Rng rng(seed);
        for (int i = 0; i < 10000; ++i)
            ASSERT_EQ(rng.next(), std::rand()) << "seed " << seed << ", draw " << i;
    }
}
#endif

TEST(RngTest, ACopyDealsOnFromWhereItWasTaken) {
    Rng rng(9);
    for (int i = 0; i < 40; ++i)
        rng.next();
    Rng copy = rng;
    // Draws alternate, so state shared between the two would show at once: copy would get draw 41
    // and rng draw 42.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(copy.next(), rng.next());
}

TEST(RngTest, StatesThatNoGeneratorHasAreNotValid) {
    Rng rng;
    rng.front = 4; // not three ahead of rear
    EXPECT_FALSE(rng.isValid());
    // The gap of three holds here, so the refusal must come from front being out of range.
    rng.front = Rng::kWords;
    rng.rear = Rng::kWords - 3;
    EXPECT_FALSE(rng.isValid());
}

} // namespace
