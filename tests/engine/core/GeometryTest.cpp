/*
 * Checks the 2D affine and rectangle arithmetic on small hand-worked cases. Composed and inverted
 * transforms are judged by where they send a point, within a tolerance that absorbs float
 * rounding.
 */
#include "engine/core/Geometry.h"

#include <gtest/gtest.h>

namespace qe {
namespace {

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(AffineTest, ProductAppliesRightOperandFirst) {
    const Affine scale{2, 0, 0, 3, 0, 0};
    const Affine shift{1, 0, 0, 1, 10, 20};
    // Scaling first takes (1, 1) to (2, 3) and the shift then gives (12, 23); the other order goes
    // through (11, 21) to (22, 63).
    expectNear((shift * scale).apply({1, 1}), {12, 23});
    expectNear((scale * shift).apply({1, 1}), {22, 63});
}

TEST(AffineTest, InverseUndoesTransform) {
    const Affine t{0.5f, -0.8f, 1.2f, 0.3f, 7, -4};
    const Vec2 p{3, -9};
    expectNear(t.inverse().apply(t.apply(p)), p);
    expectNear((t * t.inverse()).apply(p), p);
}

TEST(AffineTest, SingularInverseIsIdentity) {
    // The determinant is 0, so no inverse exists; the identity result drops the translation too,
    // or (3, 4) would move.
    const Affine flat{0, 0, 0, 0, 5, 5};
    expectNear(flat.inverse().apply({3, 4}), {3, 4});
}

TEST(AffineTest, RectBoundsAfterQuarterTurn) {
    // (x, y) -> (-y, x): the 4 x 2 box at the origin lands on x in [-2, 0], y in [0, 4].
    const Affine quarter{0, 1, -1, 0, 0, 0};
    const Rect r = quarter.applyToRect({0, 0, 4, 2});
    EXPECT_NEAR(r.minX(), -2, 1e-5f);
    EXPECT_NEAR(r.minY(), 0, 1e-5f);
    EXPECT_NEAR(r.size.width, 2, 1e-5f);
    EXPECT_NEAR(r.size.height, 4, 1e-5f);
}

TEST(RectTest, ContainsPointIncludesEveryEdge) {
    const Rect r{0, 0, 10, 5};
    struct Case {
        Vec2 p;
        bool inside;
    };
    // The far edges count as inside too, so rectangles that touch share their border points.
    const Case cases[] = {{{0, 0}, true},      {{10, 5}, true},      {{10, 0}, true},
                          {{5, 2.5f}, true},   {{-0.01f, 2}, false}, {{5, 5.01f}, false},
                          {{10.01f, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Vec2Test, Length) {
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5);
}

} // namespace
} // namespace qe
