/*
 * Implements pressable items that keep pressed and enabled flags, show a matching picture and run
 * a callback. State changes set the base flags first; the overrides then update what is seen, by
 * switching sprite visibility or by passing the state on to sub-items. The callback runs from
 * MenuItem::activate(), which the toggle's override also ends in. Sprites are owned through the
 * child list, while a toggle also retains its sub-items, since those not shown have no parent to
 * hold them.
 */
#include "engine/core/MenuItem.h"

#include "engine/core/Sprite.h"
#include "engine/core/detail/Create.h"

namespace qe {

using detail::autoreleased;

// --- MenuItem -------------------------------------------------------------------------------

MenuItem::MenuItem(Callback cb) : m_callback(std::move(cb)) {
    // With a centred anchor the item's position is its centre, and scaling keeps that centre in
    // place.
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

MenuItem* MenuItem::create(Callback cb) {
    return autoreleased(new MenuItem(std::move(cb)));
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // A copy: the callback may replace itself or destroy this item's menu.
    const Callback callback = m_callback;
    const RefPtr<MenuItem> keep(this);
    callback(this);
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool on) {
    m_enabled = on;
}

// --- MenuItemSprite -------------------------------------------------------------------------

MenuItemSprite::MenuItemSprite(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb)
    : MenuItem(std::move(cb)) {
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
}

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* selected, Sprite* disabled,
                                       Callback cb) {
    return autoreleased(new MenuItemSprite(normal, selected, disabled, std::move(cb)));
}

MenuItemSprite* MenuItemSprite::create(const std::string& normalFile,
                                       const std::string& selectedFile,
                                       const std::string& disabledFile, Callback cb) {
    const auto load = [](const std::string& file) {
        return file.empty() ? nullptr : Sprite::create(file);
    };
    return create(load(normalFile), load(selectedFile), load(disabledFile), std::move(cb));
}

void MenuItemSprite::replace(Sprite*& slot, Sprite* s) {
    // Setting the same sprite again must stop here: removing it could drop its last reference
    // before it is added back.
    if (slot == s) return;
    if (slot) removeChild(slot);
    // The slot does not own its sprite. The old one may be gone after removeChild(), so the slot
    // is overwritten before updateShown() reads it.
    slot = s;
    if (s) {
        addChild(s);
        // The pictures fill the item's box.
        s->setAnchorPoint({0, 0});
        s->setPosition(0, 0);
    }
    updateShown();
}

void MenuItemSprite::setNormalImage(Sprite* s) {
    replace(m_normal, s);
    // The normal picture alone sets the size, and with it the hit area; passing null keeps the
    // last size.
    if (s) setContentSize(s->contentSize());
}

void MenuItemSprite::setSelectedImage(Sprite* s) {
    replace(m_selectedImage, s);
}

void MenuItemSprite::setDisabledImage(Sprite* s) {
    replace(m_disabled, s);
}

Sprite* MenuItemSprite::shownImage() const {
    // The disabled picture takes precedence over the pressed one.
    if (!m_enabled && m_disabled) return m_disabled;
    if (m_selected && m_selectedImage) return m_selectedImage;
    return m_normal;
}

void MenuItemSprite::updateShown() {
    Sprite* shown = shownImage();
    for (Sprite* s : {m_normal, m_selectedImage, m_disabled})
        if (s) s->setVisible(s == shown);
}

void MenuItemSprite::selected() {
    // The flag must be set first, because shownImage() reads it.
    MenuItem::selected();
    updateShown();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateShown();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateShown();
}

// --- MenuItemToggle -------------------------------------------------------------------------

MenuItemToggle::MenuItemToggle(Callback cb, std::vector<MenuItem*> items)
    : MenuItem(std::move(cb)), m_items(std::move(items)) {
    // Nulls are dropped before anything else, so the other methods can use each entry unchecked.
    std::erase(m_items, nullptr);
    for (MenuItem* item : m_items)
        item->retain();
    setSelectedIndex(0);
}

MenuItemToggle* MenuItemToggle::create(Callback cb, std::initializer_list<MenuItem*> items) {
    return autoreleased(new MenuItemToggle(std::move(cb), items));
}

MenuItemToggle::~MenuItemToggle() {
    // Drops the constructor's references; the shown item's reference as a child is released later,
    // by ~Node().
    for (MenuItem* item : m_items)
        item->release();
}

void MenuItemToggle::setSelectedIndex(unsigned i) {
    // This also covers an empty list: the constructor's call with index 0 stops here, as 0 is not
    // below size 0.
    if (i >= m_items.size()) return;
    MenuItem* old = m_items[m_index];
    // Switching keeps the sub-items: only the shown one is a child.
    if (old->parent() == this) removeChild(old, false);
    m_index = i;
    MenuItem* shown = m_items[i];
    addChild(shown);
    shown->setAnchorPoint({0, 0});
    shown->setPosition(0, 0);
    setContentSize(shown->contentSize());
}

MenuItem* MenuItemToggle::selectedItem() const {
    return m_items.empty() ? nullptr : m_items[m_index];
}

const std::string& MenuItemToggle::name() const {
    const MenuItem* shown = selectedItem();
    return m_name.empty() && shown ? shown->name() : m_name;
}

void MenuItemToggle::activate() {
    // The callback sees the new index: with 2 items, index 1 becomes (1 + 1) % 2 = 0. The
    // sub-items' own callbacks are not run.
    if (m_enabled && !m_items.empty())
        setSelectedIndex((m_index + 1) % static_cast<unsigned>(m_items.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    // Sub-items not shown are updated too, so a later switch shows them in the right state.
    for (MenuItem* item : m_items)
        item->setEnabled(on);
}

} // namespace qe
