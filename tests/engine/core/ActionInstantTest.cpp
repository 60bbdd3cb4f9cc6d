/*
 * Checks the actions that take no time (removal, callbacks, show and hide), above all when they
 * change the tree or scene that is running them. A test builds a Sequence on a node of the running
 * scene, ticks the director with frames(), then compares the callback log, the destruction counter
 * and the node's state. Marker callbacks placed after the critical step turn a sequence that ran
 * too far into an extra log entry.
 */
#include "engine/core/ActionInstant.h"

#include "CoreFixture.h"
#include "engine/core/ActionInterval.h"

namespace qe {
namespace {

// Counts its own destruction, so tests see exactly when a removed node goes away.
class Tracked : public Node {
public:
    // The node keeps the raw counter pointer and writes to it in its destructor, so the counter
    // has to outlive the node.
    static Tracked* create(int* destroyed) {
        auto* t = new Tracked(destroyed);
        t->autorelease();
        return t;
    }
    ~Tracked() override { ++*m_destroyed; }

private:
    explicit Tracked(int* destroyed) : m_destroyed(destroyed) {}
    int* m_destroyed;
};

class ActionInstantTest : public testing::RunningNodeFixture {
protected:
    // The callback keeps the bare pointer, so pass string literals. It writes to the fixture's
    // log, which is still there when TearDown drops the scene.
    CallFunc* note(const char* what) {
        return CallFunc::create([this, what] { log.push_back(what); });
    }
};

TEST_F(ActionInstantTest, RemovingTheTargetMidSequenceStopsTheRestSafely) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*(Node*)> remover;
    };
    const Case cases[] = {
        {"RemoveSelf", [](Node*) { return RemoveSelf::create(); }},
        {"CallFunc", [](Node* n) { return CallFunc::create([n] { n->removeFromParent(); }); }},
    };
    for (const Case& c : cases) {
        // Both cases share the log, so entries of the first would fail the comparison in the
        // second.
        log.clear();
        int destroyed = 0;
        Tracked* target = Tracked::create(&destroyed);
        node->addChild(target);
        // The MoveBy lasts a second, so a sequence that survived the removal would still be
        // running after the first frame.
        target->runAction(Sequence::create(
            {note("before"), c.remover(target), note("after"), MoveBy::create(1, {5, 0})}));
        frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"before"})) << c.name;
        EXPECT_EQ(destroyed, 1) << c.name;
        EXPECT_TRUE(node->children().empty()) << c.name;
        // Two more ticks give a leftover action the chance to touch the deleted target.
        frames(2);
    }
}

TEST_F(ActionInstantTest, RemoveSelfWithoutCleanupKeepsTheNodesActions) {
    // This reference keeps the node alive once its parent has let go of it.
    RefPtr<Node> target(Node::create());
    node->addChild(target.get());
    // The false argument turns cleanup off: the node leaves its parent but its half-finished
    // sequence stays registered.
    target->runAction(Sequence::create({RemoveSelf::create(false), MoveBy::create(0.5f, {10, 0})}));
    frames(1);
    EXPECT_EQ(target->parent(), nullptr);
    EXPECT_EQ(target->numberOfRunningActions(), 1);
    node->addChild(target.get());
    // 30 frames of 1/60 s cover the 0.5 s move, so x reaches 10 after the node is back in the
    // tree.
    frames(30);
    EXPECT_NEAR(target->positionX(), 10, 1e-3f);
}

TEST_F(ActionInstantTest, CallFuncReplacingTheSceneEndsTheOldSceneAfterTheFrame) {
    int destroyed = 0;
    Tracked* oldLayer = Tracked::create(&destroyed);
    Scene* oldScene = Director::instance().runningScene();
    // The old scene may be gone afterwards, so it is told apart by a mark, not its address.
    constexpr int kOldScene = 4711;
    oldScene->setTag(kOldScene);
    oldScene->addChild(oldLayer);
    // Replacing the scene stops the old layer at once, hence "stopped", yet the layer can still be
    // asked. It is destroyed by the end of that frame, and "after" never runs.
    oldLayer->runAction(Sequence::create({CallFunc::create([&] {
                                              Scene* next = Scene::create();
                                              next->addChild(Layer::create());
                                              Director::instance().replaceScene(next);
                                              // The old tree must still be usable here.
                                              log.push_back(oldLayer->isRunning() ? "running"
                                                                                  : "stopped");
                                          }),
                                          note("after")}));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"stopped"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_NE(Director::instance().runningScene()->tag(), kOldScene);
    EXPECT_EQ(traces.back(), "scene Layer");
}

TEST_F(ActionInstantTest, ShowAndHideSetVisibility) {
    node->runAction(Sequence::create({Hide::create(), note("hidden")}));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionInstantTest, StoppingAllActionsFromACallbackStopsTheSequence) {
    node->runAction(Sequence::create(
        {note("first"), CallFunc::create([this] { node->stopAllActions(); }), note("never")}));
    // An unrelated endless action shows that stopAllActions also ends actions other than the
    // sequence calling it.
    node->runAction(RepeatForever::create(DelayTime::create(1)));
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

} // namespace
} // namespace qe
