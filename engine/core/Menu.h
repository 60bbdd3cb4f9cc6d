#pragma once
// A menu: a full-screen node (content size = visible size, anchor (0, 0), position (0, 0)) whose
// children are menu items. It claims a touch that begins on an enabled item (front-most item
// first), shows that item pressed while the touch stays on it, and activates it when the touch
// ends on it. A disabled menu claims nothing. Invisible menus (or with an invisible ancestor)
// claim nothing either. Keys reach a menu through a MenuFocus (MenuFocus.h), which presses items
// with press() under the same conditions.

#include "engine/core/Node.h"
#include "engine/core/Touch.h"

#include <initializer_list>
#include <vector>

namespace qe {

class MenuItem;

class Menu : public Node {
public:
    static Menu* create(std::initializer_list<MenuItem*> items = {});
    static Menu* create(const std::vector<MenuItem*>& items);
    ~Menu() override;
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    void onEnter() override;

    // The item under a point in world space, or null (front-most first, enabled and visible
    // items only).
    MenuItem* itemForTouch(Vec2 world) const;

    // Enabled, and neither the menu nor an ancestor is hidden: it takes touches and keys.
    bool takesInput() const;
    // The items a touch could press now (enabled and visible), in child order; none if the menu
    // takes no input.
    std::vector<MenuItem*> pressableItems() const;
    // Presses one of this menu's items as a tap on it does: shown pressed, released, activated.
    // Nothing if the menu takes no input or the item is not pressable.
    void press(MenuItem* item);

private:
    explicit Menu(const std::vector<MenuItem*>& items);
    // The end of a press on the item: shown released, then activated if `activate`.
    void finishPress(const RefPtr<MenuItem>& item, bool activate);
    bool onBegan(const Touch& touch);
    void onMoved(const Touch& touch);
    void onEnded(const Touch& touch);
    void onCancelled();
    bool m_enabled = true;
    RefPtr<MenuItem> m_pressed; // the item the claimed touch began on
    RefPtr<TouchListener> m_listener;
};

} // namespace qe
