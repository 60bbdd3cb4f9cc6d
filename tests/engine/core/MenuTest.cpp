/*
 * Checks how a menu turns touches into item presses. Tests send began, moved and ended points to
 * the singleton touch dispatcher; the menu claims a touch that begins on an item it may press,
 * shows that item selected while the touch stays on it, and activates it if the touch ends there.
 * Button callbacks append their names to activations, and shown() tells which picture the
 * fixture's item displays. Later tests cover overlap, scaled parents, toggles, and a menu that is
 * removed or added again.
 */
#include "engine/core/Menu.h"

#include "CoreFixture.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"

namespace qe {
namespace {

class MenuTest : public testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // The pictures must be registered before button() is called, since an item takes its size
        // from its normal picture. The 100 x 40 here gives the boxes worked out below.
        for (const char* name : {"menuN.png", "menuS.png", "menuD.png"})
            backend.nullRender().setFakePicture(name, {100, 40});
        layer = runLayer();
        item = button("a");
        item->setPosition(200, 300); // box 150..250 x 280..320
        menu = Menu::create({item});
        layer->addChild(menu);
    }
    MenuItemSprite* button(const std::string& name) {
        // The name is copied into the callback, so it outlives the argument passed in.
        return MenuItemSprite::create("menuN.png", "menuS.png", "menuD.png",
                                      [this, name](Ref*) { activations.push_back(name); });
    }
    std::string shown() const {
        const Sprite* s = item->shownImage();
        // The normal picture is compared first, and anything that is neither normal nor selected
        // counts as disabled.
        return s == item->normalImage()     ? "normal"
               : s == item->selectedImage() ? "selected"
                                            : "disabled";
    }
    TouchDispatcher& touches = TouchDispatcher::instance();
    Layer* layer = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* item = nullptr;
    std::vector<std::string> activations;
};

TEST_F(MenuTest, FillsTheScreenAndCascades) {
    EXPECT_EQ(menu->contentSize(), Director::instance().visibleSize());
    EXPECT_EQ(menu->position(), Vec2(0, 0));
    EXPECT_TRUE(menu->isCascadeOpacityEnabled());
}

TEST_F(MenuTest, PressedWhileHeldOnTheItemActivatesOnReleaseThere) {
    enum Kind { Began, Moved, Ended };
    struct Step {
        Kind kind;
        Vec2 p;
        const char* shownAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::size_t activations;
    };
    // The item's box ends at x = 250, so off is well to its right at the same height.
    const Vec2 on{200, 300}, off{400, 300};
    const Case cases[] = {
        {"tap", {{Began, on, "selected"}, {Ended, on, "normal"}}, 1},
        {"release off",
         {{Began, on, "selected"}, {Moved, off, "normal"}, {Ended, off, "normal"}},
         0},
        {"off and back",
         {{Began, on, "selected"},
          {Moved, off, "normal"},
          {Moved, {210, 310}, "selected"},
          {Ended, {210, 310}, "normal"}},
         1},
        {"edges count", {{Began, {250, 320}, "selected"}, {Ended, {150, 280}, "normal"}}, 1},
        {"begins off", {{Began, {250.5f, 300}, "normal"}, {Ended, on, "normal"}}, 0},
    };
    // The cases share one item, so each has to finish its touch and leave the normal picture for
    // the next. "edges count" begins on the top right corner and ends on the bottom left one, both
    // part of the box. "begins off" starts half a unit outside, and releasing on the item cannot
    // make up for that.
    for (const Case& c : cases) {
        activations.clear();
        for (const Step& s : c.steps) {
            if (s.kind == Began) touches.touchBegan(s.p);
            if (s.kind == Moved) touches.touchMoved(s.p);
            if (s.kind == Ended) touches.touchEnded(s.p);
            EXPECT_EQ(shown(), s.shownAfter) << c.name;
        }
        EXPECT_EQ(activations.size(), c.activations) << c.name;
    }
}

TEST_F(MenuTest, DisabledOrHiddenMenusAndItemsRefuse) {
    struct Case {
        const char* name;
        std::function<void(Menu*, MenuItem*, Layer*)> set, undo;
    };
    const Case cases[] = {
        {"menu disabled", [](Menu* m, MenuItem*, Layer*) { m->setEnabled(false); },
         [](Menu* m, MenuItem*, Layer*) { m->setEnabled(true); }},
        {"item disabled", [](Menu*, MenuItem* i, Layer*) { i->setEnabled(false); },
         [](Menu*, MenuItem* i, Layer*) { i->setEnabled(true); }},
        {"menu hidden", [](Menu* m, MenuItem*, Layer*) { m->setVisible(false); },
         [](Menu* m, MenuItem*, Layer*) { m->setVisible(true); }},
        {"ancestor hidden", [](Menu*, MenuItem*, Layer* l) { l->setVisible(false); },
         [](Menu*, MenuItem*, Layer* l) { l->setVisible(true); }},
        {"item hidden", [](Menu*, MenuItem* i, Layer*) { i->setVisible(false); },
         [](Menu*, MenuItem* i, Layer*) { i->setVisible(true); }},
    };
    // Each case makes a single change and undoes it, so a refusal has one cause.
    for (const Case& c : cases) {
        c.set(menu, item, layer);
        touches.touchBegan({200, 300});
        // A refused touch is left unclaimed, which keeps it available to other listeners.
        EXPECT_FALSE(touches.hasClaimedTouch()) << c.name;
        EXPECT_FALSE(item->isSelected()) << c.name;
        touches.touchEnded({200, 300});
        c.undo(menu, item, layer);
    }
    EXPECT_TRUE(activations.empty());
    // An ordinary tap shows that the undo steps restored the menu, so the refusals did not come
    // from a broken setup.
    touches.touchBegan({200, 300});
    touches.touchEnded({200, 300});
    EXPECT_EQ(activations.size(), 1u);
}

TEST_F(MenuTest, DisablingWhileHeldDropsThePress) {
    touches.touchBegan({200, 300});
    // The item returns to normal at once, without waiting for the finger to lift, and the later
    // release finds no press to complete.
    menu->setEnabled(false);
    EXPECT_EQ(shown(), "normal");
    touches.touchEnded({200, 300});
    EXPECT_TRUE(activations.empty());
}

TEST_F(MenuTest, FrontMostItemWinsWhereItemsOverlap) {
    MenuItemSprite* over = button("b");
    over->setPosition(220, 300);
    menu->addChild(over);
    MenuItemSprite* under = button("c");
    under->setPosition(180, 300);
    menu->addChild(under, -1);
    // The boxes span x 170..270 for over, 150..250 for item and 130..230 for under, so the three
    // meet at 200. over wins there because it was added after item at the same z, while under has
    // z -1. At 160 item covers under, at 135 only under is left, and at 100 there is nothing.
    EXPECT_EQ(menu->itemForTouch({200, 300}), over);
    EXPECT_EQ(menu->itemForTouch({160, 300}), item);
    EXPECT_EQ(menu->itemForTouch({135, 300}), under);
    EXPECT_EQ(menu->itemForTouch({100, 300}), nullptr);
}

TEST_F(MenuTest, HitTestsInTheMenusOwnSpace) {
    // A popup panel: scaled, moved, the menu at (0, 0) inside it.
    Node* panel = Node::create();
    panel->setPosition(100, 100);
    panel->setScale(2);
    layer->addChild(panel);
    MenuItemSprite* inPanel = button("panel");
    inPanel->setPosition(50, 20); // world box 100..300 x 100..180
    Menu* panelMenu = Menu::create({inPanel});
    panel->addChild(panelMenu);
    struct Case {
        Vec2 p;
        bool hit;
    };
    // World points map back by subtracting 100 and halving. (290, 170) becomes (95, 35), inside
    // the local box 0..100 x 0..40; (310, 170) becomes x = 105 and (200, 185) becomes y = 42.5,
    // both outside.
    for (const Case& c : {Case{{290, 170}, true}, Case{{110, 105}, true}, Case{{310, 170}, false},
                          Case{{200, 185}, false}})
        EXPECT_EQ(panelMenu->itemForTouch(c.p) == inPanel, c.hit) << c.p.x << "," << c.p.y;
    touches.touchBegan({290, 170});
    touches.touchEnded({290, 170});
    EXPECT_EQ(activations, (std::vector<std::string>{"panel"}));
}

TEST_F(MenuTest, ToggleAdvancesBeforeItsCallback) {
    std::vector<unsigned> seen;
    MenuItemToggle* toggle = MenuItemToggle::create(
        [&seen](Ref* sender) {
            // Reading the index inside the callback is what shows that the toggle has already
            // advanced.
            seen.push_back(static_cast<MenuItemToggle*>(sender)->selectedIndex());
        },
        {button("on"), button("off"), button("auto")});
    toggle->setPosition(400, 600);
    menu->addChild(toggle);
    for (int i = 0; i < 4; ++i) {
        touches.touchBegan({400, 600});
        touches.touchEnded({400, 600});
    }
    // From index 0, four taps over three items give 1, 2, then 0 on wrapping, then 1 again.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0, 1}));
    EXPECT_TRUE(activations.empty()); // sub-items are shown, not activated
}

TEST_F(MenuTest, CallbackMayReplaceTheSceneOrRemoveTheMenu) {
    // The callback runs while touchEnded is still working through this menu and item, so neither
    // may be used afterwards as if it were still in the scene.
    item->setCallback([this](Ref*) {
        menu->removeFromParent();
        Director::instance().replaceScene(Scene::create());
    });
    touches.touchBegan({200, 300});
    touches.touchEnded({200, 300});
    // The replacement takes effect by the next frame, so one is run before the trace is read.
    frames(1);
    EXPECT_EQ(traces.back(), "scene Scene");
}

TEST_F(MenuTest, MenuListensAgainAfterCleanupAndReentry) {
    // This reference keeps the menu alive while it has no parent.
    const RefPtr<Menu> keep(menu);
    // Cleanup drops the menu's touch listener, so the tap below works only if entering the scene
    // again registers it. One activation, not two, also shows that it was not registered twice.
    menu->removeFromParent(true);
    layer->addChild(menu);
    touches.touchBegan({200, 300});
    touches.touchEnded({200, 300});
    EXPECT_EQ(activations.size(), 1u);
}

} // namespace
} // namespace qe
