/*
 * Turns key presses into focus moves and presses on menu items, and frames the focused item. The
 * item list is not cached: items() walks the parent's subtree afresh for each query, so focused(),
 * move() and onKey() act on what is pressable at that moment. m_current and m_main are preferences
 * checked against that list. Presses go on to Menu::press(), while visit() asks shownItem() which
 * item gets the marker and places the corners just before drawing.
 */
#include "engine/core/MenuFocus.h"

#include "engine/core/Director.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/detail/Create.h"
#include "engine/core/detail/SceneOrder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qe {

namespace {

// Looks at direct children only: the node a focus is added to is the scope's root.
bool hasFocus(const Node& node) {
    const auto& children = node.children();
    return std::any_of(children.begin(), children.end(),
                       [](const Node* child) { return dynamic_cast<const MenuFocus*>(child); });
}

// The menus under node, leaving out the subtrees of other focuses' scopes.
void collectMenus(Node* node, std::vector<Menu*>& out) {
    if (auto* menu = dynamic_cast<Menu*>(node)) out.push_back(menu);
    // The starting node itself is not tested: items() starts at this focus's own parent, which
    // holds a focus and would otherwise be left out with its whole subtree.
    for (Node* child : node->children())
        if (!hasFocus(*child)) collectMenus(child, out);
}

// The item's box in world space (items are not turned).
Rect worldBox(const MenuItem& item) {
    // boundingBox() is in the parent's space, so the parent converts two opposite corners. min and
    // abs keep the size positive if an ancestor mirrors the item with a negative scale. The item
    // must have a parent.
    const Rect box = item.boundingBox();
    const Node* menu = item.parent();
    const Vec2 a = menu->convertToWorldSpace(box.origin);
    const Vec2 b = menu->convertToWorldSpace({box.maxX(), box.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

} // namespace

MenuFocus::MenuFocus(const std::string& corner, float cornerScale, float margin)
    : m_margin(margin) {
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    constexpr std::array<float, 4> kTurns = {0, 90, 180, 270};
    // The turns are clockwise, so the top-left picture becomes the top-right, bottom-right and
    // bottom-left corner in turn, the order placeMarker() relies on.
    for (std::size_t i = 0; i < kTurns.size(); ++i) {
        Sprite* sprite = Sprite::create(corner);
        sprite->setScale(cornerScale);
        sprite->setRotation(kTurns[i]);
        addChild(sprite);
        m_corners[i] = sprite;
    }
    KeyListener* listener = KeyListener::create();
    // The lambda holds a plain this; the listener is registered for this node, and ~Node() and
    // cleanup() remove it.
    listener->onKey = [this](const KeyEvent& event) { return event.isPress() && onKey(event); };
    KeyDispatcher::instance().addListener(listener, this);
}

MenuFocus* MenuFocus::create(const std::string& corner, float cornerScale, float margin) {
    return detail::autoreleased(new MenuFocus(corner, cornerScale, margin));
}

void MenuFocus::setMain(MenuItem* item) {
    m_main = item;
}

void MenuFocus::bind(const std::string& key, MenuItem* item) {
    // A key may be bound more than once: onKey() takes the first binding whose item is focusable
    // at that moment.
    m_bindings.emplace_back(key, item);
}

std::vector<MenuItem*> MenuFocus::items() const {
    std::vector<MenuItem*> items;
    if (!parent()) return items;
    std::vector<Menu*> menus;
    collectMenus(parent(), menus);
    for (const Menu* menu : menus)
        for (MenuItem* item : menu->pressableItems())
            items.push_back(item);

    struct Placed {
        MenuItem* item;
        Rect box;
    };
    std::vector<Placed> placed;
    for (MenuItem* item : items)
        placed.push_back({item, worldBox(*item)});
    // Higher centres come first, as y points up.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.box.midY() > b.box.midY(); });
    // Cuts the sorted list into rows. If the highest item spans y 80 to 120, centres at 100, 95
    // and 80 join its row and one at 79 starts the next. An item's centre is not below its own
    // bottom, so each pass takes at least one item.
    for (auto row = placed.begin(); row != placed.end();) {
        const float bottom = row->box.minY();
        const auto end = std::find_if(row, placed.end(),
                                      [bottom](const Placed& p) { return p.box.midY() < bottom; });
        std::stable_sort(
            row, end, [](const Placed& a, const Placed& b) { return a.box.midX() < b.box.midX(); });
        row = end;
    }
    items.clear();
    for (const Placed& p : placed)
        items.push_back(p.item);
    return items;
}

MenuItem* MenuFocus::focused() const {
    const std::vector<MenuItem*> all = items();
    if (all.empty()) return nullptr;
    // A choice that is not pressable now is passed over but not cleared, so the focus returns to
    // m_current once that item is pressable again.
    for (const RefPtr<MenuItem>& choice : {m_current, m_main})
        if (choice && std::find(all.begin(), all.end(), choice.get()) != all.end())
            return choice.get();
    return all.front();
}

void MenuFocus::move(int step) {
    const std::vector<MenuItem*> all = items();
    const auto at = std::find(all.begin(), all.end(), focused());
    const auto n = static_cast<long>(all.size());
    // Adding n keeps the sum from going negative: with 3 items, (0 - 1 + 3) % 3 is 2 and (2 + 1 +
    // 3) % 3 is 0. The list must not be empty; onKey() ensures this by returning early when
    // focused() is null.
    const long next = ((at - all.begin()) + step + n) % n;
    m_current = all[static_cast<std::size_t>(next)];
}

void MenuFocus::press(MenuItem* item) {
    if (auto* menu = dynamic_cast<Menu*>(item->parent())) menu->press(item);
}

bool MenuFocus::onKey(const KeyEvent& event) {
    MenuItem* item = focused();
    if (!item) return false;
    const std::string& name = event.name;
    if (name == "right" || name == "down" || name == "tab") {
        move(1);
        return true;
    }
    if (name == "left" || name == "up" || name == "shift+tab") {
        move(-1);
        return true;
    }
    if (name == "return" || name == "space") {
        press(item);
        return true;
    }
    const std::vector<MenuItem*> all = items();
    // Bindings come after the built-in keys, so one on "space" is not reached. The loop ends at
    // the first press, as its callback may change the menus.
    for (const auto& [key, bound] : m_bindings)
        if (key == name && std::find(all.begin(), all.end(), bound.get()) != all.end()) {
            press(bound.get());
            return true;
        }
    return false;
}

MenuItem* MenuFocus::shownItem() {
    Scene* scene = Director::instance().runningScene();
    if (!KeyDispatcher::instance().focusShown() || !scene) return nullptr;
    std::vector<Node*> nodes;
    detail::collectDrawOrder(scene, nodes);
    // Walking the draw order backwards meets the front-most focus first; one without items leaves
    // the marker to a focus behind it.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
        if (const auto* focus = dynamic_cast<const MenuFocus*>(*node))
            if (MenuItem* item = focus->focused()) return item;
    return nullptr;
}

void MenuFocus::placeMarker(const MenuItem& item) {
    const Rect box = worldBox(item);
    // The margin is added in world units, then the points are converted because the corners are
    // children of this node.
    const Vec2 low = convertToNodeSpace({box.minX() - m_margin, box.minY() - m_margin});
    const Vec2 high = convertToNodeSpace({box.maxX() + m_margin, box.maxY() + m_margin});
    // Each corner's centre sits half its size inside the widened box's corner, so the L's outer
    // edges run along that box's edges.
    const std::array<Vec2, 4> outer = {Vec2{low.x, high.y}, Vec2{high.x, high.y},
                                       Vec2{high.x, low.y}, Vec2{low.x, low.y}};
    const std::array<Vec2, 4> inward = {Vec2{1, -1}, Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, 1}};
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const Size s = m_corners[i]->contentSize();
        // A picture 20 wide at scale 0.5 gives half = 5, so a top-left corner at (100, 200) is
        // centred on (105, 195). The width serves both axes, so the picture is expected to be
        // square.
        const float half = s.width * m_corners[i]->scaleX() / 2;
        m_corners[i]->setPosition(outer[i].x + inward[i].x * half, outer[i].y + inward[i].y * half);
    }
}

void MenuFocus::visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity,
                      Color3B parentColor) {
    // One marker on screen, the front-most focus's. Placed at draw time: the item may have moved
    // (a sliding panel) since the last key.
    const MenuItem* shown = shownItem();
    if (!shown || shown != focused()) return;
    placeMarker(*shown);
    Node::visit(renderer, parentWorld, parentOpacity, parentColor);
}

} // namespace qe
