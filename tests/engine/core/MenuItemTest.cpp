/*
 * Checks menu items on their own, without a menu or touches: tests call selected(), setEnabled()
 * and activate() directly. A sprite item holds up to three pictures as children and shows one
 * according to its state, falling back to the normal picture when the wanted one was not given. A
 * toggle holds several items, keeps just the chosen one as its child, takes that one's size and
 * passes its own state on to it.
 */
#include "engine/core/MenuItem.h"

#include "CoreFixture.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Sprite.h"

namespace qe {
namespace {

class MenuItemTest : public testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        backend.nullRender().setFakePicture("itemN.png", {80, 30});
        backend.nullRender().setFakePicture("itemS.png", {80, 30});
        backend.nullRender().setFakePicture("itemD.png", {80, 30});
        backend.nullRender().setFakePicture("itemBig.png", {120, 60});
    }
    // Items that tests leave in the pool are released before the base fixture is torn down.
    void TearDown() override {
        AutoreleasePool::instance().drain();
        CoreFixture::TearDown();
    }
};

TEST_F(MenuItemTest, SpriteItemShowsThePictureOfItsState) {
    struct Case {
        bool withSelected, withDisabled, enabled, selected;
        const char* expected;
    };
    // Disabled outranks selected. A state without a picture of its own shows the normal one, even
    // when a selected picture exists, as in the last case.
    const Case cases[] = {
        {true, true, true, false, "normal"},    {true, true, true, true, "selected"},
        {true, true, false, false, "disabled"}, {true, true, false, true, "disabled"},
        {false, false, true, true, "normal"},   {false, false, false, false, "normal"},
        {true, false, false, false, "normal"},
    };
    for (const Case& c : cases) {
        MenuItemSprite* item =
            MenuItemSprite::create("itemN.png", c.withSelected ? "itemS.png" : "",
                                   c.withDisabled ? "itemD.png" : "", nullptr);
        item->setEnabled(c.enabled);
        if (c.selected) item->selected();
        const Sprite* shown = item->shownImage();
        const char* name = shown == item->normalImage()     ? "normal"
                           : shown == item->selectedImage() ? "selected"
                                                            : "disabled";
        EXPECT_STREQ(name, c.expected)
            << c.withSelected << c.withDisabled << c.enabled << c.selected;
        // Counting visible children catches a picture left showing beneath the right one, which
        // shownImage() alone would not reveal.
        int visible = 0;
        for (const Node* child : item->children())
            visible += child->isVisible();
        EXPECT_EQ(visible, 1);
        EXPECT_TRUE(shown->isVisible());
    }
}

TEST_F(MenuItemTest, SpriteItemTakesItsNormalPicturesSize) {
    MenuItemSprite* item = MenuItemSprite::create("itemN.png", "itemS.png", "", nullptr);
    item->setPosition(100, 100);
    EXPECT_EQ(item->contentSize(), Size(80, 30));
    EXPECT_EQ(item->rect(), Rect(60, 85, 80, 30)); // centred on its position
    EXPECT_TRUE(item->isCascadeOpacityEnabled());
    Sprite* big = Sprite::create("itemBig.png");
    // Taken before the swap, because normalImage() returns the new sprite afterwards.
    Sprite* old = item->normalImage();
    item->setNormalImage(big);
    EXPECT_EQ(item->contentSize(), Size(120, 60));
    EXPECT_EQ(old->parent(), nullptr);
    // The children are the new normal picture and the selected one; the empty disabled name added
    // none.
    EXPECT_EQ(item->children().size(), 2u);
}

TEST_F(MenuItemTest, ActivateCallsBackOnlyWhenEnabled) {
    int calls = 0;
    Ref* sender = nullptr;
    MenuItem* item = MenuItem::create([&](Ref* s) {
        ++calls;
        sender = s;
    });
    item->activate();
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(calls, 1);
    // The sender still comes from the first call, as the disabled item did not call back.
    EXPECT_EQ(sender, item);
}

TEST_F(MenuItemTest, ToggleShowsOneSubItemAndForwardsState) {
    MenuItemSprite* on = MenuItemSprite::create("itemN.png", "itemS.png", "itemD.png", nullptr);
    MenuItemSprite* off = MenuItemSprite::create("itemBig.png", "", "", nullptr);
    // The first item given is selected at the start, so the toggle begins with its 80 x 30.
    MenuItemToggle* toggle = MenuItemToggle::create(nullptr, {on, off});
    EXPECT_EQ(toggle->selectedItem(), on);
    EXPECT_EQ(toggle->contentSize(), Size(80, 30));
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->selectedItem(), off);
    EXPECT_EQ(toggle->contentSize(), Size(120, 60));
    // The item not chosen is detached rather than hidden.
    EXPECT_EQ(toggle->children(), (std::vector<Node*>{off}));
    toggle->setSelectedIndex(2); // out of range: ignored
    EXPECT_EQ(toggle->selectedIndex(), 1u);
    toggle->setSelectedIndex(0);
    toggle->selected();
    // Selecting the toggle puts its current sub-item into the selected state.
    EXPECT_EQ(on->shownImage(), on->selectedImage());
    toggle->unselected();
    toggle->setEnabled(false);
    EXPECT_EQ(on->shownImage(), on->disabledImage());
    // Disabling reaches the sub-item that is not shown as well, so switching to it later would not
    // bring up an enabled one.
    EXPECT_FALSE(off->isEnabled());
    toggle->activate(); // disabled: no advance
    EXPECT_EQ(toggle->selectedIndex(), 0u);
}

} // namespace
} // namespace qe
