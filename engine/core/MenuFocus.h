#pragma once
// Keyboard focus over the buttons of one screen or popup: a node added to that screen or popup
// (its scope, the parent), which holds a key listener and draws the focus marker.
//
// The focusable items are the pressable items (Menu::pressableItems) of every menu in the
// scope's subtree but outside the scopes of other focuses (a popup's), in reading order: rows from
// the top, a row being the items whose centre lies within the vertical extent (edges included) of
// its highest item, each row left to right (world positions). So a disabled menu takes no keys and
// a locked screen stays locked.
//
// Keys: right, down and tab move the focus to the next item, left, up and shift+tab to the one
// before; both ends wrap around. Return and space press the focused item as a tap does
// (Menu::press); a key bound with bind() presses its item wherever the focus is. With no
// focusable item nothing is acted on. The focus starts on the main item; when the focused item
// stops being focusable, it is on the main item again (or on the first, if the main one is not
// focusable either).
//
// The marker, four corner pictures around the corners of the focused item's box, is drawn only
// while KeyDispatcher::focusShown() is true, and only by the front-most focus that has an item (the
// one shownItem() names); it follows the item as it moves.

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace qe {

struct KeyEvent;
class MenuItem;
class Sprite;

class MenuFocus : public Node {
public:
    // corner: the marker's top-left corner picture (an L opening to the bottom right, its corner
    // in the picture's top left); the other three are it turned. cornerScale: the corners' scale
    // (their size in the scope's units is the picture's content size times it). margin: how far
    // the corners' outer edges stand outside the item's box, in world units.
    static MenuFocus* create(const std::string& corner, float cornerScale, float margin);

    void setMain(MenuItem* item);
    // The key (a press's name, as "escape" or "p") presses item.
    void bind(const std::string& key, MenuItem* item);

    std::vector<MenuItem*> items() const;
    // The item with the focus (whether or not it is shown); null without focusable items.
    MenuItem* focused() const;
    // True if it acted on the key.
    bool onKey(const KeyEvent& event);

    // The focused item of the front-most focus in the running scene that has one, while focus
    // is shown; else null.
    static MenuItem* shownItem();

    void visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity,
               Color3B parentColor) override;

private:
    MenuFocus(const std::string& corner, float cornerScale, float margin);
    void move(int step);
    static void press(MenuItem* item);
    // Puts the corners around the item.
    void placeMarker(const MenuItem& item);

    RefPtr<MenuItem> m_current; // the item moved to; null until the first move
    RefPtr<MenuItem> m_main;
    std::vector<std::pair<std::string, RefPtr<MenuItem>>> m_bindings;
    Sprite* m_corners[4] = {}; // children: top-left, top-right, bottom-right, bottom-left
    float m_margin;
};

} // namespace qe
