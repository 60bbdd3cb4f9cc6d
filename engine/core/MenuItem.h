#pragma once
// Menu items: nodes that a Menu hit-tests by their bounding box and activates on release.
// Items turn cascading opacity and colour on, so fading a menu fades its pictures.

#include "engine/core/Node.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace qe {

class Sprite;

class MenuItem : public Node {
public:
    // Receives the activated item.
    using Callback = std::function<void(Ref* sender)>;
    static MenuItem* create(Callback cb);

    // Calls the callback if enabled.
    virtual void activate();
    // The item is pressed / no longer pressed.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // The hit area: the bounding box in the menu's space, edges included.
    Rect rect() const { return boundingBox(); }
    void setCallback(Callback cb) { m_callback = std::move(cb); }
    // The name the game knows the item by (the game uses its picture stem), for automation and
    // logs; empty unless set.
    void setName(std::string name) { m_name = std::move(name); }
    virtual const std::string& name() const { return m_name; }

protected:
    explicit MenuItem(Callback cb);
    Callback m_callback;
    std::string m_name;
    bool m_selected = false;
    bool m_enabled = true;
};

// An item showing one of three sprites: normal, pressed (selected) and disabled. A missing
// pressed or disabled sprite shows the normal one. Content size = normal sprite's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb);
    // Convenience: the three pictures by file name (empty name = none).
    static MenuItemSprite* create(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback cb);
    // Replace one of the pictures (the old sprite is removed).
    void setNormalImage(Sprite* s);
    void setSelectedImage(Sprite* s);
    void setDisabledImage(Sprite* s);
    Sprite* normalImage() const { return m_normal; }
    Sprite* selectedImage() const { return m_selectedImage; }
    Sprite* disabledImage() const { return m_disabled; }
    // The sprite now shown.
    Sprite* shownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

private:
    MenuItemSprite(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb);
    void replace(Sprite*& slot, Sprite* s);
    void updateShown();
    Sprite* m_normal = nullptr;
    Sprite* m_selectedImage = nullptr;
    Sprite* m_disabled = nullptr;
};

// An item that switches between sub-items: each activation first advances the shown index
// (wrapping), then calls the callback. Hit area and content size are the shown item's.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(Callback cb, std::initializer_list<MenuItem*> items);
    ~MenuItemToggle() override;
    void setSelectedIndex(unsigned i);
    unsigned selectedIndex() const { return m_index; }
    MenuItem* selectedItem() const;
    const std::vector<MenuItem*>& subItems() const { return m_items; }
    // Without a name of its own, the shown item's.
    const std::string& name() const override;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

private:
    MenuItemToggle(Callback cb, std::vector<MenuItem*> items);
    std::vector<MenuItem*> m_items;
    unsigned m_index = 0;
};

} // namespace qe
