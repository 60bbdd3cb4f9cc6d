/*
 * Checks the elastic ease-out twice: as a bare function at chosen points, then as a running scale
 * action that must pass its target and still end exactly on it.
 */
#include "engine/core/ActionEase.h"

#include "CoreFixture.h"
#include "engine/core/AutoreleasePool.h"

namespace qe {
namespace {

TEST(EaseElasticOutTest, FollowsTheSpringCurve) {
    struct Case {
        float period, t, expected;
    };
    // The values follow 1 + 2^(-10t) * sin((t - period / 4) * 2 * pi / period). For period 0.3 and
    // t 0.1 that is 1 + 0.5 * sin(30 degrees) = 1.25.
    const Case cases[] = {
        {0.3f, 0, 0},
        {0.3f, 1, 1},
        {0.3f, 0.075f, 1}, // sine crosses zero
        {0.3f, 0.1f, 1.25f},
        {0.3f, 0.15f, 1.35355f},
        {0.3f, 0.3f, 0.875f}, // 1 - 2^-3
        {0.3f, 0.5f, 1.015625f},
        {0.4f, 0.2f, 1.25f},
    };
    RefPtr<Node> target(Node::create());
    for (const Case& c : cases) {
        RefPtr<EaseElasticOut> ease(EaseElasticOut::create(MoveTo::create(1, {1, 0}), c.period));
        EXPECT_NEAR(ease->ease(c.t), c.expected, 1e-4f) << c.period << " " << c.t;
    }
    AutoreleasePool::instance().drain();
}

using EaseElasticOutRunTest = testing::RunningNodeFixture;

TEST_F(EaseElasticOutRunTest, OvershootsThenSettlesExactlyOnTheTarget) {
    node->setScale(0.5f);
    node->runAction(EaseElasticOut::create(ScaleTo::create(0.6f, 1)));
    float highest = 0;
    // Stops one frame before the action's end, so the next frame alone must bring the exact value.
    for (int i = 0; i < 35; ++i) {
        frames(1);
        highest = std::max(highest, node->scale());
    }
    // Going from 0.5 to 1, a scale above 1.1 means the curve itself rose above 1.2.
    EXPECT_GT(highest, 1.1f);
    frames(1);
    EXPECT_EQ(node->scale(), 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

} // namespace
} // namespace qe
