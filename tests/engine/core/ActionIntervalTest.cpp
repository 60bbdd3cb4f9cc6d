/*
 * Checks the timed actions: their values along the way, their exact end values, and how time
 * passes through sequences, repeats, spawns and clones. Most tests start an action on a running
 * node and advance the director with frames(), where 60 default frames make one second. One test
 * calls step() by hand instead, to read the time an action leaves unused. That leftover is what
 * lets chained actions keep to the clock rather than to whole frames.
 */
#include "engine/core/ActionInterval.h"

#include "CoreFixture.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/AutoreleasePool.h"

#include <functional>

namespace qe {
namespace {

using testing::kFrame;
using ActionIntervalTest = testing::RunningNodeFixture;

TEST_F(ActionIntervalTest, EachActionIsHalfwayAtHalfTimeAndExactAtTheEnd) {
    // make builds a fresh action for the case, and read picks out the one property it changes, as
    // a float, so a single loop can compare them.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<float(const Node&)> read;
        float half, end;
    };
    const auto x = [](const Node& n) { return n.positionX(); };
    // The halfway values follow from a new node's defaults. FadeTo goes from 255 to 55, so 255 -
    // 200 / 2 = 155. FadeOut passes 127.5, which is stored as 128. ScaleTo goes from 1 to 3 and
    // passes 2. The single jump is at its full height of 20 at half time and back at 0 at the end.
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(1, {60, 5});
         },
         x, 30, 60},
        {"MoveBy",
         [] {
             return MoveBy::create(1, {-60, 0});
         },
         x, -30, -60},
        {"ScaleTo", [] { return ScaleTo::create(1, 3); }, [](const Node& n) { return n.scaleY(); },
         2, 3},
        {"FadeTo", [] { return FadeTo::create(1, 55); },
         [](const Node& n) { return float(n.opacity()); }, 155, 55},
        {"FadeOut", [] { return FadeOut::create(1); },
         [](const Node& n) { return float(n.opacity()); }, 128, 0},
        {"RotateBy", [] { return RotateBy::create(1, -90); },
         [](const Node& n) { return n.rotation(); }, -45, -90},
        {"TintTo",
         [] {
             return TintTo::create(1, {55, 0, 255});
         },
         [](const Node& n) { return float(n.color().r); }, 155, 55},
        {"JumpTo",
         [] {
             return JumpTo::create(1, {60, 0}, 20, 1);
         },
         [](const Node& n) { return n.positionY(); }, 20, 0},
    };
    for (const Case& c : cases) {
        // A new node for each case starts from the defaults, untouched by the action before it.
        RefPtr<Node> n(Node::create());
        node->addChild(n.get());
        n->runAction(c.make());
        frames(30);
        EXPECT_NEAR(c.read(*n), c.half, 1e-3f) << c.name;
        frames(30);
        // Compared without tolerance, unlike the halfway value: the last step has to set the end
        // value itself and not a sum of rounded parts.
        EXPECT_EQ(c.read(*n), c.end) << c.name;
        EXPECT_EQ(n->numberOfRunningActions(), 0) << c.name;
        n->removeFromParent();
    }
}

TEST_F(ActionIntervalTest, MoveToLandsExactlyWhateverTheFrameTimes) {
    node->setPosition(0.1f, 0.7f);
    node->runAction(MoveTo::create(1, {33.3f, 77.7f}));
    // 14 frames of 0.07 s make 0.98 s, just short of the end. The 15th makes 1.05 s and
    // overshoots, yet the position must equal the target exactly.
    frames(14, 0.07f);
    EXPECT_NE(node->position(), Vec2(33.3f, 77.7f));
    frames(1, 0.07f);
    EXPECT_EQ(node->position(), Vec2(33.3f, 77.7f));
}

TEST(ActionIntervalStepTest, StepReturnsTheUnusedTime) {
    RefPtr<Node> target(Node::create());
    struct Case {
        float duration;
        std::vector<float> steps, leftovers;
    };
    // With a duration of 1, steps of 0.5 and 0.75 add up to 1.25, so the second returns 0.25. An
    // action of no duration uses nothing and returns the whole 0.3.
    const Case cases[] = {
        {0, {0.3f}, {0.3f}},
        {1, {0.5f, 0.75f}, {0, 0.25f}},
        {1, {1}, {0}},
    };
    for (const Case& c : cases) {
        // No node runs this action, so the test holds the reference that keeps it alive.
        RefPtr<Action> move(MoveBy::create(c.duration, {1, 0}));
        move->startWithTarget(target.get());
        EXPECT_FALSE(move->isDone()); // even with no duration: it must get its step
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_NEAR(move->step(c.steps[i]), c.leftovers[i], 1e-6f) << c.duration << " " << i;
        EXPECT_TRUE(move->isDone());
    }
    // No director ticks in this test, so the autoreleased objects are let go by hand.
    AutoreleasePool::instance().drain();
}

TEST_F(ActionIntervalTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    node->runAction(
        Sequence::create({MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {0, 10})}));
    // The first move uses 0.1 s of the 0.15 s frame. The other 0.05 s goes to the second move,
    // which gets halfway, to y = 5, in the same frame.
    frames(1, 0.15f);
    EXPECT_NEAR(node->positionX(), 10, 1e-4f);
    EXPECT_NEAR(node->positionY(), 5, 1e-4f);
    frames(1, 0.05f);
    EXPECT_NEAR(node->positionY(), 10, 1e-4f);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionIntervalTest, ZeroLengthStepsAllHappenInOneFrame) {
    // Nothing here takes time, so each step must pass the whole frame time on, through the nested
    // Sequence, Repeat and Spawn as well. The log order shows that they still run one after
    // another.
    node->runAction(Sequence::create({
        CallFunc::create([this] { log.push_back("a"); }),
        DelayTime::create(0),
        MoveTo::create(0, {7, 8}),
        Sequence::create({CallFunc::create([this] { log.push_back("b"); })}),
        Repeat::create(CallFunc::create([this] { log.push_back("r"); }), 2),
        Spawn::create({CallFunc::create([this] { log.push_back("s"); }), DelayTime::create(0)}),
    }));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "r", "r", "s"}));
    EXPECT_EQ(node->position(), Vec2(7, 8));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionIntervalTest, ChainedDelaysDoNotDriftByAFramePerStep) {
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 10; ++i)
        steps.push_back(DelayTime::create(0.1f));
    // frame is declared outside the loop because the callback reads it to note the frame it ran
    // in.
    int frame = 0, doneAt = 0, rounds = 0;
    steps.push_back(CallFunc::create([&] { doneAt = frame; }));
    node->runAction(Sequence::create(steps));
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; })})));
    for (frame = 1; frame <= 600; ++frame)
        frames(1);
    // Ten delays of 0.1 s make 1 s, or 60 frames. Losing one frame per delay would give 70.
    EXPECT_EQ(doneAt, 60);
    // 600 frames are 10 s, and 10 / 0.25 = 40 rounds. If a round took 16 frames instead of 15,
    // there would be just 37.
    EXPECT_EQ(rounds, 40);
}

TEST_F(ActionIntervalTest, RepeatRunsItsActionThatManyTimes) {
    node->runAction(Sequence::create({Repeat::create(MoveBy::create(0.1f, {10, 0}), 3),
                                      CallFunc::create([this] { log.push_back("done"); })}));
    // Three rounds of 0.1 s take 18 frames. After 17 the callback must not have run; the 18th
    // finishes the last round and runs the callback too.
    frames(17);
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_NEAR(node->positionX(), 30, 1e-3f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ActionIntervalTest, RepeatForeverWithZeroLengthBodyRunsOncePerFrame) {
    int calls = 0;
    // The body uses up no time, so repeating until the frame's time is spent would never end. One
    // round per frame is the rule: 5 frames, 5 calls.
    node->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++calls; })})));
    frames(5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(ActionIntervalTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    Spawn* spawn = Spawn::create({MoveBy::create(0.5f, {30, 0}), FadeTo::create(1, 55)});
    // The spawn's duration is that of its longest member, here the 1 s fade.
    EXPECT_FLOAT_EQ(spawn->duration(), 1);
    node->runAction(spawn);
    frames(30);
    // After 0.5 s the move is finished while the fade is halfway, at 155. The spawn has to go on
    // for the fade alone.
    EXPECT_NEAR(node->positionX(), 30, 1e-3f);
    EXPECT_EQ(node->opacity(), 155);
    frames(30);
    EXPECT_EQ(node->opacity(), 55);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionIntervalTest, JumpByHopsOnAParabolaAndLandsOnTheOffset) {
    node->setPosition(5, 10);
    node->runAction(JumpBy::create(1, {40, 0}, 20, 2));
    // frames counts from the previous sample. x grows evenly from 5 by 40 per second, so 0.25 s
    // gives 15; y is the starting 10 plus the hop, 30 at a top.
    struct Sample {
        int frames;
        float x, y;
    };
    // Two hops of 0.5 s: the tops at 0.25 s and 0.75 s, touching down at 0.5 s.
    const Sample samples[] = {{15, 15, 30}, {15, 25, 10}, {15, 35, 30}, {15, 45, 10}};
    for (const Sample& s : samples) {
        frames(s.frames);
        EXPECT_NEAR(node->positionX(), s.x, 1e-3f);
        EXPECT_NEAR(node->positionY(), s.y, 1e-3f);
    }
    EXPECT_EQ(node->position(), Vec2(45, 10));
}

TEST_F(ActionIntervalTest, CloneRunsTheSameWayOnAnotherNode) {
    Node* other = Node::create();
    node->parent()->addChild(other);
    Sequence* original = Sequence::create(
        {MoveBy::create(0.2f, {10, 0}), DelayTime::create(0.1f), ScaleTo::create(0.2f, 2)});
    node->runAction(original);
    frames(6);
    // The original is 0.1 s into its 0.5 s when it is cloned. The clone must start from the
    // beginning and not take over that progress.
    other->runAction(original->clone());
    // The original has now had 30 frames and is done. The clone has had 24 and needs 6 more.
    frames(24);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(other->numberOfRunningActions(), 1);
    frames(6);
    EXPECT_EQ(other->position(), node->position());
    EXPECT_EQ(other->scale(), node->scale());
}

TEST_F(ActionIntervalTest, TaggedActionsCanBeFoundAndStopped) {
    Action* slide = node->runAction(MoveBy::create(1, {60, 0}));
    slide->setTag(7);
    node->runAction(FadeOut::create(1));
    EXPECT_EQ(node->getActionByTag(7), slide);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    frames(30);
    // Stopped at half time, the move stays at 60 / 2 = 30, while the untagged fade goes on to 0.
    node->stopActionByTag(7);
    frames(30);
    EXPECT_NEAR(node->positionX(), 30, 1e-3f);
    EXPECT_EQ(node->opacity(), 0);
}

} // namespace
} // namespace qe
