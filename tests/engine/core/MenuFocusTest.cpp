/*
 * Checks keyboard focus over the menus of a layer: which items can take it, in what order keys
 * move it, how keys press items and when the marker is drawn. The fixture builds two menus at
 * different depths and one focus object over them, then feeds keys and touches to the singleton
 * dispatchers. Item callbacks append to pressed, and the items map finds an item by name. The
 * focused item is worked out from the current state of menus and items, so locking one moves the
 * focus without a key.
 */
#include "engine/core/MenuFocus.h"

#include "CoreFixture.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Touch.h"

#include <map>

namespace qe {
namespace {

// Two menus, one a grandchild of the layer, with their items out of reading order:
//
//   a (100, 1010)   b (300, 1000)   c (500, 1000)      one row: centres within a's height
//           d (200, 800)
//   hidden (100, 600), off (400, 600)                  never focused
//
// Items are 100 x 40, so a's box spans y 990..1030.
class MenuFocusTest : public testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        backend.nullRender().setFakePicture("item.png", {100, 40});
        backend.nullRender().setFakePicture("corner.png", {10, 10});
        layer = runLayer();
        MenuItem* hidden = item("hidden", {100, 600});
        hidden->setVisible(false);
        MenuItem* off = item("off", {400, 600});
        off->setEnabled(false);
        // The items are added out of reading order, so a result in order must come from their
        // positions and not from the child lists.
        first = Menu::create({item("d", {200, 800}), item("b", {300, 1000}), hidden, off});
        layer->addChild(first);
        second = Menu::create({item("c", {500, 1000}), item("a", {100, 1010})});
        Node* holder = Node::create();
        holder->addChild(second);
        layer->addChild(holder);
        focus = MenuFocus::create("corner.png", 1, 2);
        // The main item is where the focus starts and where it returns when the focused item can
        // no longer be pressed.
        focus->setMain(items.at("b"));
        layer->addChild(focus, 10);
    }
    MenuItem* item(const std::string& name, Vec2 at) {
        MenuItemSprite* i = MenuItemSprite::create("item.png", "", "",
                                                   [this, name](Ref*) { pressed.push_back(name); });
        i->setName(name);
        i->setPosition(at);
        // Names must be unique within a test, as a second item with the same name replaces the
        // first in the map.
        items[name] = i;
        return i;
    }
    std::string focused() const {
        const MenuItem* i = focus->focused();
        return i ? i->name() : "none";
    }
    // The centres of the pictures drawn 10 x 10 (the marker's corners) in one frame.
    std::vector<Vec2> cornersDrawn() {
        backend.nullRender().beginFrame();
        Director::instance().drawFrame(backend.nullRender());
        backend.nullRender().endFrame();
        std::vector<Vec2> centres;
        // The items are 100 x 40, so size alone separates the corners from them. Local (5, 5) is
        // the middle of a 10 x 10 picture, and the world transform carries it to screen space.
        for (const auto& call : backend.nullRender().lastFrame())
            if (call.size == Size{10, 10}) centres.push_back(call.world.apply({5, 5}));
        return centres;
    }
    KeyDispatcher& keys = KeyDispatcher::instance();
    Layer* layer = nullptr;
    Menu* first = nullptr;
    Menu* second = nullptr;
    MenuFocus* focus = nullptr;
    std::map<std::string, MenuItem*> items;
    std::vector<std::string> pressed;
};

TEST_F(MenuFocusTest, ReadingOrderOfTheFocusableItemsOfEveryMenu) {
    std::vector<std::string> names;
    for (const MenuItem* i : focus->items())
        names.push_back(i->name());
    // b and c are 10 lower than a but inside its 990..1030 span, so the three form one row read by
    // x; d at 800 starts the next.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(MenuFocusTest, ArrowsAndTabMoveAlongTheOrderAndWrapAtBothEnds) {
    EXPECT_EQ(focused(), "b") << "starts on the main item";
    const struct {
        const char* key;
        const char* after;
    } steps[] = {{"tab", "c"},  {"right", "d"}, {"down", "a"}, {"shift+tab", "d"},
                 {"left", "c"}, {"up", "b"},    {"up", "a"},   {"left", "d"}};
    // Starting on b, the keys step to c and d, wrap forward to a, wrap back to d, then walk back
    // through c, b and a to wrap to d again. Up and down follow the same order as left and right.
    for (const auto& s : steps) {
        EXPECT_TRUE(keys.press(s.key)) << s.key;
        EXPECT_EQ(focused(), s.after) << s.key;
    }
    EXPECT_TRUE(pressed.empty()) << "moving presses nothing";
}

TEST_F(MenuFocusTest, ReturnSpaceAndBoundKeysPressAsATapDoes) {
    focus->bind("escape", items.at("d"));
    // The same item tapped, for comparison.
    TouchDispatcher::instance().touchBegan({300, 1000});
    EXPECT_TRUE(items.at("b")->isSelected());
    TouchDispatcher::instance().touchEnded({300, 1000});
    EXPECT_TRUE(keys.press("return"));
    EXPECT_TRUE(keys.press("space"));
    EXPECT_TRUE(keys.press("escape")) << "a bound key presses its item wherever the focus is";
    EXPECT_FALSE(keys.press("q"));
    // The tap, return and space account for one b each; escape adds d without moving the focus.
    EXPECT_EQ(pressed, (std::vector<std::string>{"b", "b", "b", "d"}));
    for (const auto& [name, i] : items)
        EXPECT_FALSE(i->isSelected()) << name << " is left shown pressed";
    EXPECT_EQ(focused(), "b");
}

TEST_F(MenuFocusTest, OnlyPressableItemsTakeTheFocusSoLocksHold) {
    keys.press("tab");
    ASSERT_EQ(focused(), "c");
    items.at("c")->setEnabled(false);
    EXPECT_EQ(focused(), "b") << "back to the main item";
    // This menu holds b and d, and c is already disabled, so a is the only item left to focus.
    first->setEnabled(false);
    EXPECT_EQ(focused(), "a") << "the first, the main item being locked";
    focus->bind("escape", items.at("d"));
    EXPECT_FALSE(keys.press("escape")) << "a bound item in a locked menu is not pressed";
    second->setVisible(false);
    EXPECT_EQ(focused(), "none");
    // With nothing to focus, the keys are reported as unhandled and so stay free for others.
    for (const char* key : {"tab", "left", "return", "space"})
        EXPECT_FALSE(keys.press(key)) << key;
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuFocusTest, MarkerAndShownItemOnlyFromAKeyUntilATouch) {
    EXPECT_EQ(MenuFocus::shownItem(), nullptr);
    EXPECT_TRUE(cornersDrawn().empty());
    // The same press both reveals the focus and moves it from b to c.
    keys.press("tab");
    EXPECT_EQ(MenuFocus::shownItem(), items.at("c"));
    // c's box: 450..550 x 980..1020, 2 wider on each side for the marker, each 10 x 10 corner
    // inside its corner of that.
    EXPECT_EQ(cornersDrawn(),
              (std::vector<Vec2>{{453, 1017}, {547, 1017}, {547, 983}, {453, 983}}));
    // The marker follows the item.
    items.at("c")->setPosition(500, 500);
    // The box is now 450..550 x 480..520. Widened by 2 its top left is (448, 522), and half a
    // corner inward gives (453, 517).
    EXPECT_EQ(cornersDrawn()[0], Vec2(453, 517));
    TouchDispatcher::instance().touchBegan({1, 1});
    EXPECT_EQ(MenuFocus::shownItem(), nullptr);
    EXPECT_TRUE(cornersDrawn().empty());
}

TEST_F(MenuFocusTest, APopupsFocusIsItsOwnAndTheFrontMostIsShownAndAskedFirst) {
    // A popup inside the layer with a focus of its own, as a pause popup has.
    Layer* popup = Layer::create();
    popup->addChild(Menu::create({item("resume", {300, 500})}));
    popup->addChild(MenuFocus::create("corner.png", 1, 2));
    // At z 20 the popup is in front of the layer's own focus at 10, so its focus is asked first.
    layer->addChild(popup, 20);
    EXPECT_EQ(focus->items().size(), 4u) << "the popup's items are not the layer's";
    // The popup's focus was given no main item, so it falls to its first one, resume.
    EXPECT_TRUE(keys.press("return"));
    EXPECT_EQ(pressed, std::vector<std::string>{"resume"});
    EXPECT_EQ(MenuFocus::shownItem(), items.at("resume"));
    const std::vector<Vec2> corners = cornersDrawn();
    ASSERT_EQ(corners.size(), 4u) << "one marker, the popup's";
    // The item at (300, 500) has its top left at (250, 520); 2 outward and 5 inward gives (253,
    // 517).
    EXPECT_EQ(corners[0], Vec2(253, 517));
}

} // namespace
} // namespace qe
