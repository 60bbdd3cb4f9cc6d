#include "engine/core/Node.h"

#include "CoreFixture.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Touch.h"

#include <cmath>
#include <utility>

namespace qe {
namespace {

using testing::CoreFixture;
using testing::kFrame;

// Records what happens to it into a shared log.
class Probe : public Node {
public:
    // The constructor is private, so a Probe is made here, on the heap, and handed out already
    // autoreleased. A test that wants to keep it must add it to a parent or hold a reference
    // before the pool drains.
    static Probe* create(std::vector<std::string>* log = nullptr, std::string name = {}) {
        auto* p = new Probe(log, std::move(name));
        p->autorelease();
        return p;
    }
    void update(float) override { record("update"); }
    // Stores the opacity and colour that visit() worked out for this node, including what its
    // parents passed down. Nothing is sent to the renderer, and a second visit overwrites the
    // stored values.
    void draw(Renderer&, const Affine&, std::uint8_t opacity, Color3B color) override {
        record("draw");
        drawnOpacity = opacity;
        drawnColor = color;
    }
    // Logs before calling the base, which enters the children, so a parent's line comes ahead of
    // its children's.
    void onEnter() override {
        record("enter");
        Node::onEnter();
    }
    void onExit() override {
        record("exit");
        Node::onExit();
    }
    // Starts at 0, so a probe that was never drawn fails against the 64 or 128 a test expects.
    std::uint8_t drawnOpacity = 0;
    Color3B drawnColor;

private:
    Probe(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void record(const char* what) {
        // A probe named "mid" logs "mid draw"; one without a name logs just "draw".
        if (m_log) m_log->push_back(m_name.empty() ? what : m_name + " " + what);
    }
    // Borrowed from the test. Null means nothing is recorded; otherwise the vector must outlive
    // every event the probe can still receive.
    std::vector<std::string>* m_log;
    std::string m_name;
};

// Reads the tags in the stored order of the children, so an expected order can be written as plain
// numbers.
std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const Node* child : parent.children())
        tags.push_back(child->tag());
    return tags;
}

TEST(NodeTreeTest, ChildrenSortedByZWithEqualZInArrivalOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> adds; // (tag, z) in order of addition
        std::vector<int> expected;
    };
    // In the mixed case tag 5 has z -3 and comes first, tags 2 and 4 share z 0 and keep their
    // arrival order, and tags 1 and 3 follow with z 5.
    const Case cases[] = {
        {"equal z keeps arrival", {{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}},
        {"higher z in front", {{1, 2}, {2, 1}, {3, 0}}, {3, 2, 1}},
        {"negative z behind", {{1, 0}, {2, -1}, {3, 0}, {4, -1}}, {2, 4, 1, 3}},
        {"mixed", {{1, 5}, {2, 0}, {3, 5}, {4, 0}, {5, -3}}, {5, 2, 4, 1, 3}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> parent(Node::create());
        for (auto [tag, z] : c.adds)
            parent->addChild(Node::create(), z, tag);
        EXPECT_EQ(tagsOf(*parent), c.expected) << c.name;
    }
    // The pool still holds the creator's reference to each node made above. Draining here destroys
    // them now instead of leaving them to a later test.
    AutoreleasePool::instance().drain();
}

TEST(NodeTreeTest, SetLocalZOrderResortsAsIfNewlyAdded) {
    RefPtr<Node> parent(Node::create());
    Node* a = Node::create();
    for (int tag = 1; tag <= 3; ++tag)
        parent->addChild(tag == 1 ? a : Node::create(), 0, tag);
    // Setting the z it already has still moves the node: it counts as the newest at z 0, so 1, 2,
    // 3 becomes 2, 3, 1.
    a->setLocalZOrder(0);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 3, 1}));
    a->setLocalZOrder(-1);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{1, 2, 3}));
    // Tag 4 shares z -1 with tag 1 and arrived later, so it goes after tag 1 but ahead of the two
    // at z 0.
    parent->addChild(Node::create(), -1, 4);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{1, 4, 2, 3}));
    EXPECT_EQ(parent->getChildByTag(4)->localZOrder(), -1);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    AutoreleasePool::instance().drain();
}

TEST(NodeTreeTest, RemovalsInAnyOrderKeepTheRestInDrawOrder) {
    // Removed children leave holes that later reads, additions and z changes must not see.
    RefPtr<Node> parent(Node::create());
    std::vector<Node*> nodes;
    for (int tag = 1; tag <= 6; ++tag) {
        nodes.push_back(Node::create());
        parent->addChild(nodes.back(), tag % 2, tag);
    }
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 6, 1, 3, 5}));
    nodes[3]->removeFromParent(); // 4
    nodes[0]->removeFromParent(); // 1
    EXPECT_EQ(parent->getChildByTag(4), nullptr);
    nodes[5]->setLocalZOrder(1); // 6 goes in front
    parent->addChild(Node::create(), 0, 7);
    nodes[4]->removeFromParent(); // 5
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 7, 3, 6}));
    parent->removeAllChildren();
    EXPECT_TRUE(parent->children().empty());
    AutoreleasePool::instance().drain();
}

TEST(NodeTreeTest, AddChildRefusesNodeThatHasAParent) {
    RefPtr<Node> a(Node::create()), b(Node::create());
    Node* child = Node::create();
    a->addChild(child);
    // The second call changes nothing: the child keeps its first parent and b stays empty. Moving
    // a node therefore takes a removal first.
    b->addChild(child);
    EXPECT_EQ(child->parent(), a.get());
    EXPECT_TRUE(b->children().empty());
    AutoreleasePool::instance().drain();
}

TEST(NodeDrawTest, VisitDrawsNegativeZFirstThenSelfThenTheRest) {
    std::vector<std::string> log;
    RefPtr<Node> root(Probe::create(&log, "root"));
    root->addChild(Probe::create(&log, "front"), 1);
    Node* mid = Probe::create(&log, "mid");
    root->addChild(mid, 0);
    // A z value is compared among siblings only. Even at -5 this node is drawn after root, because
    // its whole branch waits for mid's turn.
    mid->addChild(Probe::create(&log, "under-mid"), -5);
    root->addChild(Probe::create(&log, "back"), -1);
    Node* hidden = Probe::create(&log, "hidden");
    hidden->setVisible(false);
    // The child is visible itself but must not be drawn: an invisible node takes its whole branch
    // out of the visit.
    hidden->addChild(Probe::create(&log, "in-hidden"));
    root->addChild(hidden, 2);

    NullRenderDevice device;
    // Full opacity and white leave colours unchanged when multiplied, so the root's own values are
    // what counts.
    root->visit(device, Affine::identity(), 255, Color3B::white());
    EXPECT_EQ(log, (std::vector<std::string>{"back draw", "root draw", "under-mid draw", "mid draw",
                                             "front draw"}));
    AutoreleasePool::instance().drain();
}

TEST(NodeDrawTest, CascadeMultipliesOpacityAndColourOnlyWhenOn) {
    for (bool cascade : {false, true}) {
        RefPtr<Node> parent(Node::create());
        parent->setOpacity(128);
        parent->setColor({255, 0, 128});
        parent->setCascadeOpacityEnabled(cascade);
        parent->setCascadeColorEnabled(cascade);
        Probe* child = Probe::create();
        child->setOpacity(128);
        child->setColor({100, 200, 255});
        parent->addChild(child);
        NullRenderDevice device;
        parent->visit(device, Affine::identity(), 255, Color3B::white());
        // With cascade on, 128 * 128 / 255 is about 64.25, drawn as 64. With it off, the parent's
        // 128 has no effect on the child.
        EXPECT_EQ(child->drawnOpacity, cascade ? 64 : 128) << cascade;
        // Channel by channel the product is 100 * 255 / 255 = 100, 200 * 0 / 255 = 0 and 255 * 128
        // / 255 = 128.
        const Color3B expected = cascade ? Color3B{100, 0, 128} : Color3B{100, 200, 255};
        EXPECT_EQ(child->drawnColor, expected);
    }
    AutoreleasePool::instance().drain();
}

// Rotations go through sines and cosines, whose float results are rarely exact, hence the
// tolerance.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// The box is in the parent's coordinates and axis-aligned. Scale 2 about the centre gives 200 x
// 100 with its origin at (200 - 100, 300 - 50). A quarter turn about the centre swaps the sides to
// 50 x 100 and keeps the centre at (200, 300), so the origin is (175, 250).
TEST(NodeGeometryTest, BoundingBoxScalesAndRotatesAboutTheAnchor) {
    struct Case {
        Vec2 anchor;
        float scale, rotation;
        Rect expected;
    };
    // A 100 x 50 box placed with its anchor at (200, 300).
    const Case cases[] = {
        {{0, 0}, 1, 0, {200, 300, 100, 50}},        {{0.5f, 0.5f}, 1, 0, {150, 275, 100, 50}},
        {{0.5f, 0.5f}, 2, 0, {100, 250, 200, 100}}, {{0.5f, 0.5f}, 1, 90, {175, 250, 50, 100}},
        {{0, 0}, 1, 90, {200, 200, 50, 100}}, // clockwise: the box swings below its anchor
    };
    for (const Case& c : cases) {
        RefPtr<Node> node(Node::create());
        node->setContentSize({100, 50});
        node->setAnchorPoint(c.anchor);
        node->setPosition(200, 300);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        const Rect box = node->boundingBox();
        expectNear(box.origin, c.expected.origin);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f);
    }
    AutoreleasePool::instance().drain();
}

TEST(NodeGeometryTest, ConvertsBetweenNestedNodeSpaceAndWorld) {
    RefPtr<Node> outer(Node::create());
    outer->setPosition(100, 50);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setContentSize({10, 10});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(20, 30);
    inner->setRotation(90);
    outer->addChild(inner);
    // Inner's (10, 5) is 5 right of its centre; clockwise 90 puts that 5 below, scaled by 2.
    expectNear(inner->convertToWorldSpace({10, 5}), {140, 100});
    // The way back undoes outer first: (140, 100) less (100, 50), halved, is (20, 25). That is 5
    // below inner's centre at (20, 30), which was 5 to its right before the turn.
    expectNear(inner->convertToNodeSpace({140, 100}), {10, 5});
    // (3, -7) lies outside the 10 x 10 box, so this also shows that neither conversion clamps to
    // the content size.
    expectNear(inner->convertToNodeSpace(inner->convertToWorldSpace({3, -7})), {3, -7});
    AutoreleasePool::instance().drain();
}

// Adds nothing to CoreFixture; it gives these tests a suite name of their own.
class NodeLifeTest : public CoreFixture {};

TEST_F(NodeLifeTest, RunningFollowsTheRunningSceneTree) {
    std::vector<std::string> log;
    Layer* layer = runLayer();
    Node* parent = Probe::create(&log, "p");
    // Joining a parent that is not running enters nothing. The child's "enter" is logged only once
    // the parent joins the layer.
    parent->addChild(Probe::create(&log, "c"));
    EXPECT_FALSE(parent->isRunning());
    layer->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->children()[0]->isRunning());
    // Removal gives up the layer's reference. This one keeps the node readable afterwards and is
    // returned at the end of the test.
    parent->retain();
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(parent->children()[0]->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"p enter", "c enter", "p exit", "c exit"}));
    parent->release();
}

TEST_F(NodeLifeTest, ExtraRetainSurvivesRemovalAndDrain) {
    Layer* layer = runLayer();
    Node* cell = Node::create();
    cell->retain();
    layer->addChild(cell);
    EXPECT_EQ(cell->referenceCount(), 3u); // creator's (pooled), extra, parent's
    // The frame drains the pool and takes the creator's reference, so 3 becomes 2; the removal
    // that follows makes it 1.
    frames(1);
    cell->removeFromParent();
    frames(1);
    EXPECT_EQ(cell->referenceCount(), 1u);
    EXPECT_EQ(cell->parent(), nullptr);
    layer->addChild(cell);
    EXPECT_TRUE(cell->isRunning());
    // Gives back the extra reference. From here on the layer alone keeps the cell alive.
    cell->release();
}

TEST_F(NodeLifeTest, CleanupStopsActionsTimersAndListenersForGood) {
    Layer* layer = runLayer();
    Node* node = Node::create();
    node->retain();
    layer->addChild(node);
    node->runAction(MoveBy::create(1, {100, 0}));
    node->schedule([](float) {}, 0.1f, "tick");
    auto* listener = TouchListener::create();
    TouchDispatcher::instance().addListener(listener, node);

    // Without cleanup the node leaves the tree but keeps its action, timer and listener, so it can
    // be put back and carry on.
    node->removeFromParent(false);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_TRUE(node->isScheduled("tick"));
    EXPECT_EQ(listener->owner(), node);

    layer->addChild(node);
    // With cleanup all three are dropped, and the listener no longer has an owner. Adding the node
    // to a parent again would not bring them back.
    node->removeFromParent(true);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(listener->owner(), nullptr);
    node->release();
}

TEST_F(NodeLifeTest, CleanupInAnyOrderLeavesTheOthersEntriesFound) {
    // The managers start each node's search at its first entry; cleaning nodes up out of the
    // order their entries were made, across the managers' compactions, must find them all.
    Layer* layer = runLayer();
    constexpr int kNodes = 12;
    std::vector<RefPtr<Node>> nodes;
    std::vector<RefPtr<TouchListener>> listeners; // the second round's, one per node
    for (int i = 0; i < kNodes; ++i) {
        nodes.emplace_back(Node::create());
        layer->addChild(nodes.back().get());
    }
    // Entries made round by round, so every node's are spread over the lists.
    for (int round = 0; round < 2; ++round)
        for (const RefPtr<Node>& node : nodes) {
            node->runAction(MoveBy::create(1, {1, 0}))->setTag(round);
            node->schedule([](float) {}, 0.1f, "t" + std::to_string(round));
            auto* listener = TouchListener::create();
            TouchDispatcher::instance().addListener(listener, node.get());
            if (round == 1) listeners.emplace_back(listener);
        }
    for (int i : {7, 2, 11, 0, 5, 9, 3})
        nodes[i]->removeFromParent();
    frames(1);
    for (int i = 0; i < kNodes; ++i) {
        const bool kept = nodes[i]->parent() != nullptr;
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[i]->numberOfRunningActions(), kept ? 2 : 0);
        EXPECT_EQ(nodes[i]->getActionByTag(1) != nullptr, kept);
        EXPECT_EQ(nodes[i]->isScheduled("t1"), kept);
        EXPECT_EQ(nodes[i]->isScheduled("t0"), kept);
        EXPECT_EQ(listeners[i]->owner(), kept ? nodes[i].get() : nullptr);
    }
    for (const RefPtr<Node>& node : nodes)
        if (node->parent()) node->removeFromParent();
    for (const RefPtr<Node>& node : nodes) {
        EXPECT_EQ(node->numberOfRunningActions(), 0);
        EXPECT_FALSE(node->isScheduled("t0"));
    }
    for (const RefPtr<TouchListener>& listener : listeners)
        EXPECT_EQ(listener->owner(), nullptr);
}

TEST_F(NodeLifeTest, ExitPausesActionsAndTimersAndEnterResumesThem) {
    Layer* layer = runLayer();
    Node* node = Node::create();
    // The pool has been drained by the time the node is removed below, so without this reference
    // the removal would destroy it.
    node->retain();
    layer->addChild(node);
    int fired = 0;
    // An interval of 0 fires on each frame, which makes the counter a count of the frames the node
    // was running.
    node->schedule([&](float) { ++fired; }, 0, "count");
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    node->removeFromParent(false);
    // Half a second outside the tree must leave no trace: the counter stays at 30 and the move at
    // 30 of 60, halfway through its second.
    frames(30);
    EXPECT_EQ(fired, 30);
    EXPECT_NEAR(node->positionX(), 30, 1e-3f);
    layer->addChild(node);
    frames(30);
    EXPECT_EQ(fired, 60);
    EXPECT_FLOAT_EQ(node->positionX(), 60);
    node->release();
}

TEST_F(NodeLifeTest, ActionRunBeforeEnteringStartsWhenTheNodeEnters) {
    Layer* layer = runLayer();
    // Nothing else would keep the node alive over the ten frames it spends outside the tree.
    const RefPtr<Node> node(Node::create());
    node->setPosition(10, 0);
    node->runAction(MoveTo::create(0.5f, {40, 0}));
    frames(10);
    EXPECT_FLOAT_EQ(node->positionX(), 10);
    layer->addChild(node.get());
    // Fifteen frames are 0.25 s, half of the action's 0.5 s, so x has gone from 10 halfway to 40,
    // which is 25. The ten frames before entering used up none of that time.
    frames(15);
    EXPECT_NEAR(node->positionX(), 25, 1e-3f);
    frames(15);
    // Compared exactly: a finished move has to land on its target, with no rounding left over.
    EXPECT_EQ(node->position(), Vec2(40, 0));
}

TEST_F(NodeLifeTest, DestroyedNodeGetsNoCallbacks) {
    Layer* layer = runLayer();
    bool called = false;
    Node* node = Node::create();
    layer->addChild(node);
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { called = true; })}));
    node->schedule([&](float) { called = true; }, 0.05f, "t");
    node->scheduleUpdate();
    auto* listener = TouchListener::create();
    listener->onBegan = [&](const Touch&) { return called = true; };
    TouchDispatcher::instance().addListener(listener, node);
    // Cleaned-up or not, once the node is destroyed nothing may reach it.
    node->removeFromParent(false);
    // This frame drains the pool and drops the last reference. At 1/60 s neither the 0.05 s timer
    // nor the 0.1 s delay has run out, so both are still pending when the node dies.
    frames(1);
    // Twenty more frames are a third of a second, well past both delays.
    frames(20);
    TouchDispatcher::instance().touchBegan({1, 1});
    EXPECT_FALSE(called);
}

using NodeTimerTest = testing::RunningNodeFixture;

// A frame lasts about 0.0167 s, so a 0.01 s timer is due once or twice in it and about 100 times
// in 60 frames. The bounds of 99 and 101 leave room for float rounding.
TEST_F(NodeTimerTest, IntervalShorterThanAFrameCatchesUp) {
    int calls = 0;
    float argSum = 0;
    node->schedule(
        [&](float dt) {
            ++calls;
            argSum += dt;
        },
        0.01f, "fast");
    for (int frame = 0; frame < 60; ++frame) {
        const int before = calls;
        frames(1);
        EXPECT_GE(calls - before, 1);
        EXPECT_LE(calls - before, 2);
    }
    EXPECT_GE(calls, 99);
    EXPECT_LE(calls, 101);
    // Each call is given the interval, not the frame time, even when two fall in one frame.
    EXPECT_NEAR(argSum, calls * 0.01f, 1e-4f);
}

TEST_F(NodeTimerTest, FiringFramesFollowIntervalDelayAndRepeat) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames; // 1-based frames at 1/60 s that fire, within the first 70
    };
    // A delay of 0.1 s ends on frame 6, and 0.25 s is 15 frames, so the third case fires at 6, 21
    // and 36. The repeat count excludes the first firing: 2 means three calls and 0 means one.
    const Case cases[] = {
        {"every frame", 0, Node::kRepeatForever, 0, {1, 2, 3}},
        {"half a second", 0.5f, Node::kRepeatForever, 0, {30, 60}},
        {"delay then repeat twice", 0.25f, 2, 0.1f, {6, 21, 36}},
        {"once after delay", 0, 0, 1.0f, {60}},
        {"once at once", 0, 0, 0, {1}},
    };
    for (const Case& c : cases) {
        std::vector<int> fired;
        // Declared outside the loop because the callback captures it by reference and reads the
        // current frame from it.
        int frame = 0;
        node->schedule([&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay, "t");
        for (frame = 1; frame <= 70; ++frame)
            frames(1);
        // This timer fires on all 70 frames; the first three are enough to compare.
        if (c.interval == 0 && c.repeat == Node::kRepeatForever)
            fired.resize(std::min<std::size_t>(fired.size(), 3));
        EXPECT_EQ(fired, c.frames) << c.name;
        // The callback refers to locals of this iteration, so a timer that repeats forever must be
        // gone before they are.
        node->unschedule("t");
    }
}

TEST_F(NodeTimerTest, ArgumentIsIntervalOrFrameTime) {
    std::vector<float> args;
    node->schedule([&](float dt) { args.push_back(dt); }, 0, "frame");
    node->schedule([&](float dt) { args.push_back(dt); }, 0.02f, "fixed");
    // One long frame: the per-frame timer gets the whole 0.05, while the 0.02 timer is due at 0.02
    // and 0.04 and gets its interval both times.
    frames(1, 0.05f);
    EXPECT_EQ(args, (std::vector<float>{0.05f, 0.02f, 0.02f}));
}

TEST_F(NodeTimerTest, ScheduleOnceAndIsScheduled) {
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.5f, "once");
    EXPECT_TRUE(node->isScheduled("once"));
    EXPECT_FALSE(node->isScheduled("other"));
    // One frame short of 0.5 s; the thirtieth reaches it.
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(NodeTimerTest, UnscheduleOrRescheduleFromInsideItsOwnCallback) {
    int first = 0, second = 0;
    // At 0.001 s the timer is due some 16 times within one frame. Unscheduling itself in the first
    // call has to cancel the rest of that catch-up too.
    node->schedule(
        [&](float) {
            ++first;
            node->unschedule("self");
        },
        0.001f, "self");
    node->scheduleOnce(
        [&](float) {
            ++second;
            // Reuses the key of the timer that is just ending. The end of the old timer must not
            // take the new one with it, so second becomes 1 + 10 = 11.
            node->scheduleOnce([&](float) { second += 10; }, 0, "again");
        },
        0, "again");
    frames(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 11);
    EXPECT_FALSE(node->isScheduled("self"));
}

TEST_F(NodeTimerTest, SameKeyReplacesDifferentKeysCoexist) {
    std::vector<std::string> calls;
    node->schedule([&](float) { calls.push_back("old"); }, 0, "k");
    // The key is already taken on this node, so this callback replaces "old", which never gets to
    // run.
    node->schedule([&](float) { calls.push_back("new"); }, 0, "k");
    node->schedule([&](float) { calls.push_back("other"); }, 0, "k2");
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"new", "other"}));
    node->unscheduleAllCallbacks();
    frames(1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(NodeTimerTest, TimersFireInSchedulingOrderAcrossNodes) {
    Node* other = Node::create();
    node->parent()->addChild(other);
    std::vector<int> order;
    other->schedule([&](float) { order.push_back(1); }, 0, "a");
    node->schedule([&](float) { order.push_back(2); }, 0, "a");
    // Added to a node that already has a timer, yet it fires after node's: the order is one
    // sequence over all nodes, not grouped by node. The key "a" used on both shows that keys
    // belong to a node.
    other->schedule([&](float) { order.push_back(3); }, 0, "b");
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(NodeTimerTest, FrameRunsActionsThenUpdatesThenTimers) {
    Probe* probe = Probe::create(&log);
    node->addChild(probe);
    probe->schedule([&](float) { log.push_back("timer"); }, 0, "t");
    probe->scheduleUpdate();
    probe->scheduleUpdate(); // once is enough
    probe->runAction(RepeatForever::create(
        Sequence::create({CallFunc::create([&] { log.push_back("action"); })})));
    // Drops the "enter" logged when the probe joined the running node.
    log.clear();
    frames(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"action", "update", "timer", "action", "update", "timer"}));
    // One call is enough to undo the two scheduleUpdate() calls above.
    probe->unscheduleUpdate();
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"action", "timer"}));
}

TEST_F(NodeTimerTest, CallbackMayDestroyOtherTimersNodes) {
    Node* victim = Node::create();
    node->addChild(victim);
    int victimCalls = 0;
    // Scheduled first, so in the first frame it removes victim while victim's own timer is still
    // waiting in the same pass. That timer must be skipped, and the later frames find no children
    // to remove.
    node->schedule([&](float) { node->removeAllChildren(); }, 0, "killer");
    victim->schedule([&](float) { ++victimCalls; }, 0, "victim");
    frames(3);
    EXPECT_EQ(victimCalls, 0);
}

namespace inner {
// Sits one namespace deeper so that className() has several qualifiers to strip.
class NamedLayer : public Layer {};
} // namespace inner

TEST(NodeClassNameTest, DropsNamespaces) {
    RefPtr<Node> node(Node::create());
    EXPECT_EQ(className(*node), "Node");
    RefPtr<Layer> layer(Layer::create());
    EXPECT_EQ(className(*layer), "Layer");
    inner::NamedLayer named;
    EXPECT_EQ(className(named), "NamedLayer");
    AutoreleasePool::instance().drain();
}

} // namespace
} // namespace qe
