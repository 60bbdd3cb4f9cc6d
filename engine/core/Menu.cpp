/*
 * Lets a touch press one menu item: onBegan picks the item and keeps it in m_pressed, onMoved
 * switches its selected look as the touch leaves and returns, and onEnded activates it if the
 * touch lifts over it. A call to press takes the same final step, finishPress, without a touch.
 * Input counts only while takesInput holds, and it is asked again at each of these stages because
 * the menu may be disabled or hidden in between.
 */
#include "engine/core/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/detail/Create.h"

namespace qe {

Menu::Menu(const std::vector<MenuItem*>& items) : m_listener(TouchListener::create()) {
    setContentSize(Director::instance().visibleSize());
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (MenuItem* item : items)
        addChild(item);
    m_listener->onBegan = [this](const Touch& t) { return onBegan(t); };
    m_listener->onMoved = [this](const Touch& t) { onMoved(t); };
    m_listener->onEnded = [this](const Touch& t) { onEnded(t); };
    m_listener->onCancelled = [this](const Touch&) { onCancelled(); };
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return create(std::vector<MenuItem*>(items));
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    return detail::autoreleased(new Menu(items));
}

Menu::~Menu() = default;

void Menu::setEnabled(bool on) {
    m_enabled = on;
    // A press under way is dropped, so its item does not stay selected and a later lift activates
    // nothing.
    if (!on) onCancelled();
}

void Menu::onEnter() {
    Node::onEnter();
    // Clean-up drops the listener; a menu that comes back registers it again.
    if (!m_listener->owner()) TouchDispatcher::instance().addListener(m_listener.get(), this);
}

bool Menu::takesInput() const {
    if (!m_enabled) return false;
    // A hidden ancestor hides the menu too, though the menu's own flag stays set.
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

std::vector<MenuItem*> Menu::pressableItems() const {
    std::vector<MenuItem*> items;
    if (!takesInput()) return items;
    for (Node* child : children()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->isVisible() && item->isEnabled()) items.push_back(item);
    }
    return items;
}

void Menu::press(MenuItem* item) {
    // The parent test turns away an item that has left this menu since the caller got hold of it.
    if (!item || item->parent() != this || !takesInput() || !item->isVisible() ||
        !item->isEnabled())
        return;
    const RefPtr<MenuItem> pressed(item);
    pressed->selected();
    finishPress(pressed, true);
}

void Menu::finishPress(const RefPtr<MenuItem>& item, bool activate) {
    if (item->isSelected()) item->unselected();
    // The callback may remove this menu or replace the scene.
    const RefPtr<Menu> keep(this);
    if (activate) item->activate();
}

MenuItem* Menu::itemForTouch(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const auto& items = children();
    // Backwards, so that where items overlap the later child wins.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onBegan(const Touch& touch) {
    MenuItem* item = takesInput() ? itemForTouch(touch.location) : nullptr;
    if (!item) return false;
    m_pressed = item;
    item->selected();
    return true;
}

void Menu::onMoved(const Touch& touch) {
    if (!m_pressed) return;
    const bool onItem = takesInput() && itemForTouch(touch.location) == m_pressed.get();
    // Acts on a change only, so selected and unselected are not repeated for every move within or
    // outside the item.
    if (onItem == m_pressed->isSelected()) return;
    if (onItem)
        m_pressed->selected();
    else
        m_pressed->unselected();
}

void Menu::onEnded(const Touch& touch) {
    // Taken out of m_pressed first, as the item's callback may start another press or disable this
    // menu.
    const RefPtr<MenuItem> item = std::move(m_pressed);
    if (!item) return;
    finishPress(item, takesInput() && itemForTouch(touch.location) == item.get());
}

void Menu::onCancelled() {
    const RefPtr<MenuItem> item = std::move(m_pressed);
    if (item && item->isSelected()) item->unselected();
}

} // namespace qe
