/*
 * Drives the touch dispatcher by hand through begin, move, end and cancel, and checks who is
 * asked, in which order, and who gets the rest of the touch. Listeners made by listen() write to
 * one shared log, which most tests compare with an expected sequence. The answer to a begin claims
 * the touch or passes it on, and a listener takes part only while its node runs in the running
 * scene.
 */
#include "engine/core/Touch.h"

#include "CoreFixture.h"
#include "engine/core/Keyboard.h"

namespace qe {
namespace {

class TouchTest : public testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        layer = runLayer();
    }
    // A listener on node that logs "<name> <event>" and claims when asked to.
    TouchListener* listen(Node* node, const std::string& name, bool claim = true,
                          bool swallow = true) {
        auto* l = TouchListener::create();
        l->swallowTouches = swallow;
        // The callbacks run after listen() has returned, so name and claim are captured by copy,
        // not by reference.
        l->onBegan = [this, name, claim](const Touch&) {
            log.push_back(name + " began");
            return claim;
        };
        l->onMoved = [this, name](const Touch& t) {
            // The x is cut to a whole number, so a move to {5, 1} is logged as "front moved 5".
            log.push_back(name + " moved " + std::to_string(int(t.location.x)));
        };
        l->onEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        l->onCancelled = [this, name](const Touch&) { log.push_back(name + " cancelled"); };
        TouchDispatcher::instance().addListener(l, node);
        return l;
    }
    Node* child(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    TouchDispatcher& touches = TouchDispatcher::instance();
    Layer* layer = nullptr;
    std::vector<std::string> log;
};

TEST_F(TouchTest, AsksFrontMostFirstByZAndTreeOrder) {
    // A child with a negative z lies under its parent, and children of equal z lie in the order
    // they were added. So sameZLater is in front of mid and of everything inside mid.
    Node* back = child(layer, -1);
    Node* mid = child(layer, 0);
    Node* midChild = child(mid, 0);
    Node* midUnder = child(mid, -2);
    Node* front = child(layer, 1);
    Node* sameZLater = child(layer, 0);
    // The listeners are added in an order that is neither the drawing order nor its reverse, so
    // the log shows that the tree decides who comes first. None of them claims, which lets the
    // asking run through to the last.
    for (auto [node, name] :
         std::initializer_list<std::pair<Node*, const char*>>{{back, "back"},
                                                              {layer, "layer"},
                                                              {front, "front"},
                                                              {mid, "mid"},
                                                              {midChild, "midChild"},
                                                              {midUnder, "midUnder"},
                                                              {sameZLater, "sameZLater"}})
        listen(node, name, false);
    touches.touchBegan({1, 1});
    // Draw order: back, layer, midUnder, mid, midChild, sameZLater, front.
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "sameZLater began", "midChild began",
                                             "mid began", "midUnder began", "layer began",
                                             "back began"}));
    EXPECT_FALSE(touches.hasClaimedTouch());
}

TEST_F(TouchTest, SwallowingClaimerStopsTheAskingOthersAreStillAsked) {
    struct Case {
        bool swallow;
        std::vector<std::string> expected;
    };
    // Both listeners would claim. Without swallowing, back is still asked, but front claimed first
    // and keeps the touch: back gets neither the move nor the end.
    const Case cases[] = {
        {true, {"front began", "front moved 5", "front ended"}},
        {false, {"front began", "back began", "front moved 5", "front ended"}},
    };
    for (const Case& c : cases) {
        log.clear();
        Node* back = child(layer, 0);
        Node* front = child(layer, 1);
        listen(back, "back");
        listen(front, "front", true, c.swallow);
        touches.touchBegan({1, 1});
        touches.touchMoved({5, 1});
        touches.touchEnded({5, 1});
        touches.touchMoved({9, 1}); // no touch is down any more
        EXPECT_EQ(log, c.expected) << c.swallow;
        // Takes this round's nodes out of the scene, so that their listeners are not asked in the
        // next round.
        layer->removeAllChildren();
    }
}

TEST_F(TouchTest, UnclaimedTouchGoesOnToTheNextListener) {
    listen(child(layer, 0), "back");
    listen(child(layer, 1), "front", false);
    touches.touchBegan({1, 1});
    touches.touchEnded({1, 1});
    // The front listener has swallowTouches set but refused the touch: swallowing counts only
    // together with a claim, and a listener that refused hears nothing of the end.
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began", "back ended"}));
}

TEST_F(TouchTest, OnlyNodesRunningInTheRunningSceneAreAsked) {
    // Three nodes must stay silent: one never added, one in a scene that does not run and one
    // removed again. Each is kept alive by a reference, so their silence comes from not running
    // and not from having been destroyed.
    const RefPtr<Node> detached(Node::create());
    listen(detached.get(), "detached");
    Scene* other = Scene::create();
    const RefPtr<Scene> keep(other);
    listen(child(other, 0), "other scene");
    Node* removed = child(layer, 0);
    removed->retain();
    listen(removed, "removed");
    removed->removeFromParent(false);
    listen(child(layer, 0), "running", false);
    touches.touchBegan({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"running began"}));
    removed->release();
}

TEST_F(TouchTest, ClaimerLeavingTheSceneLosesTheTouch) {
    Node* node = child(layer, 0);
    // Keeps the node alive after its removal, so the test is about leaving the scene and not about
    // destruction.
    node->retain();
    listen(node, "n");
    touches.touchBegan({1, 1});
    node->removeFromParent(false);
    touches.touchMoved({2, 2});
    touches.touchEnded({2, 2});
    // The claimer is not told that it lost the touch: there is no "n cancelled", and the later
    // move and end reach nobody.
    EXPECT_EQ(log, (std::vector<std::string>{"n began"}));
    EXPECT_FALSE(touches.hasClaimedTouch());
    node->release();
}

TEST_F(TouchTest, NewBeginCancelsTheTouchStillDown) {
    listen(child(layer, 0), "n");
    touches.touchBegan({1, 1});
    // The first touch never ended. Its claimer has to hear a cancel before it is asked about the
    // new one, so that each began in the log is closed before the next.
    touches.touchBegan({3, 3});
    touches.touchCancelled();
    EXPECT_EQ(log, (std::vector<std::string>{"n began", "n cancelled", "n began", "n cancelled"}));
}

TEST_F(TouchTest, ListenerMayRemoveNodesBehindIt) {
    Node* back = child(layer, 0);
    listen(back, "back");
    auto* front = listen(child(layer, 1), "front", false);
    // Replaces the logging callback, so only back could still write to the log. It runs in the
    // middle of the asking and returns false, so the dispatcher goes on to the entries behind,
    // where back's must no longer be called.
    front->onBegan = [&](const Touch&) {
        back->removeFromParent();
        return false;
    };
    touches.touchBegan({1, 1});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(touches.hasClaimedTouch());
}

TEST_F(TouchTest, TouchCarriesStartAndPreviousLocations) {
    auto* l = listen(child(layer, 0), "n");
    std::vector<Touch> seen;
    l->onMoved = [&](const Touch& t) { seen.push_back(t); };
    touches.touchBegan({1, 2});
    touches.touchMoved({3, 4});
    touches.touchMoved({5, 6});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].location, Vec2(5, 6));
    // The previous location follows each move, here from {3, 4} to {5, 6}, while the start stays
    // where the touch began.
    EXPECT_EQ(seen[1].previousLocation, Vec2(3, 4));
    EXPECT_EQ(seen[1].startLocation, Vec2(1, 2));
}

// Screens shown one after the other, each with a menu-like node holding touch and key listeners
// whose callbacks keep other nodes alive (so releasing one removes more from inside a removal):
// what a tap walks after 10,000 screens is what it walks after 10.
TEST_F(TouchTest, ListenersOfScreensGoneAreDroppedSoATapWalksTheSameEntries) {
    auto showScreens = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Scene* scene = Scene::create();
            Node* screen = child(scene, 0);
            const RefPtr<Node> kept(child(screen, 1));
            listen(kept.get(), "inner");
            auto* outer = listen(screen, "outer");
            outer->onEnded = [kept](const Touch&) {};
            auto* keys = KeyListener::create();
            // This callback holds the very node its listener is attached to, so the node lives at
            // least as long as the listener. An entry that waited for the node's destruction
            // before it went would pile up with every screen.
            keys->onKey = [kept](const KeyEvent&) { return false; };
            KeyDispatcher::instance().addListener(keys, kept.get());
            Director::instance().replaceScene(scene);
            frames(2);
        }
        touches.touchBegan({1, 1});
        touches.touchEnded({1, 1});
        return std::pair(touches.entryCount(), KeyDispatcher::instance().entryCount());
    };
    // The second call adds 9990 screens to the first 10, which makes 10,000; any entry left behind
    // per screen would show as a difference between the two pairs.
    const auto afterTen = showScreens(10);
    const auto afterMany = showScreens(9990);
    EXPECT_EQ(afterMany, afterTen);
    EXPECT_LE(afterTen.first, 5u); // the running screen's 2, and at most as many removed
    EXPECT_EQ(afterTen.second, 1u);
}

} // namespace
} // namespace qe
