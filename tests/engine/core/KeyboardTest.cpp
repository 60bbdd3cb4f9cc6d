/*
 * Drives the key dispatcher directly with named presses and releases and checks who hears them.
 * Listeners made by listen() write to one shared log, so the order of its lines shows the order in
 * which nodes were asked and where a press stopped. A press returns true once a listener or the
 * fallback acts, and the listener that acted is remembered for the matching release. The
 * dispatcher is a singleton, so tests reach the same object through keys.
 */
#include "engine/core/Keyboard.h"

#include "CoreFixture.h"
#include "engine/core/Touch.h"

namespace qe {
namespace {

class KeyboardTest : public testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        layer = runLayer();
    }
    // A listener on node that logs "<name> <press|release> <key>" and acts when asked to.
    KeyListener* listen(Node* node, const std::string& name, bool acts = true) {
        auto* l = KeyListener::create();
        // The callback copies name and acts but reaches log through this, so it must not be called
        // after the fixture is gone.
        l->onKey = [this, name, acts](const KeyEvent& e) {
            log.push_back(name + (e.isPress() ? " press " : " release ") + e.name);
            return acts;
        };
        keys.addListener(l, node);
        return l;
    }
    Node* child(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    KeyDispatcher& keys = KeyDispatcher::instance();
    Layer* layer = nullptr;
    std::vector<std::string> log;
};

TEST_F(KeyboardTest, FrontMostListenerThatActsTakesThePressAndItsRelease) {
    Node* back = child(layer, -1);
    Node* front = child(layer, 1);
    listen(back, "back");
    listen(front, "front", false);
    listen(layer, "layer");
    // The layer's children are asked around it by z: front at 1 declines, the layer itself acts,
    // and back at -1 is not reached.
    EXPECT_TRUE(keys.press("shift+tab"));
    // Nobody after the one that acted is asked; the release goes to it alone, bare.
    keys.release("tab");
    EXPECT_EQ(log, (std::vector<std::string>{"front press shift+tab", "layer press shift+tab",
                                             "layer release tab"}));
}

TEST_F(KeyboardTest, FallbackOnlyWhenNoListenerActs) {
    std::vector<std::string> fallen;
    keys.setFallback([&fallen](const KeyEvent& e) {
        fallen.push_back(e.name);
        return e.name == "m";
    });
    listen(layer, "layer", false);
    EXPECT_TRUE(keys.press("m"));
    // The fallback is asked about q too, since fallen records it, but its false makes the press
    // count as unhandled.
    EXPECT_FALSE(keys.press("q"));
    keys.release("m"); // the fallback holds nothing
    EXPECT_EQ(fallen, (std::vector<std::string>{"m", "q"}));
    EXPECT_EQ(log, (std::vector<std::string>{"layer press m", "layer press q"}));
}

TEST_F(KeyboardTest, OnlyTheRunningSceneOutsideTransitions) {
    Node* away = Node::create(); // never added to a scene
    listen(away, "away");
    listen(layer, "layer");
    Director::instance().replaceScene(Scene::create(), 1.0f);
    EXPECT_FALSE(keys.press("return")) << "no key acts during a transition";
    // Two seconds outlast the one-second transition, so the second press meets the new, empty
    // scene.
    Director::instance().tick(2.0f);
    EXPECT_FALSE(keys.press("return")) << "the old scene has left";
    EXPECT_TRUE(log.empty());
}

TEST_F(KeyboardTest, AReleaseIsLostWithItsListener) {
    Node* n = child(layer, 0);
    listen(n, "n");
    EXPECT_TRUE(keys.press("down"));
    n->removeFromParent(); // cleans up its listeners
    keys.release("down");
    EXPECT_EQ(log, (std::vector<std::string>{"n press down"}));
}

TEST_F(KeyboardTest, FocusIsShownFromAKeyPressUntilATouch) {
    EXPECT_FALSE(keys.focusShown());
    // Nothing listens here, so showing the focus does not depend on the press being handled.
    keys.press("left");
    EXPECT_TRUE(keys.focusShown());
    TouchDispatcher::instance().touchBegan({1, 1});
    EXPECT_FALSE(keys.focusShown());
}

} // namespace
} // namespace qe
