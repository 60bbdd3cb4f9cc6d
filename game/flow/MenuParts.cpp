/*
 * Builds the parts that menu screens have in common: the backdrop, the menu node and the keyboard
 * focus. A screen makes its items, hands them to addMenu() and then names its main and back items
 * to addMenuFocus().
 */
#include "flow/MenuParts.h"

#include "app/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuFocus.h"

#include <limits>

void addMenuBackground(qe::Node* layer) {
    const qe::Size size = qe::Director::instance().visibleSize();
    newSprite("bg", size.width / 2, size.height / 2, layer, 0, RatioXY);
    newSprite("Upper-Leaves", size.width / 2, getY(67), layer, 0, RatioMin);
    newSprite("Lower-Leaves", size.width / 2, getY(989), layer, 0, RatioMin);
}

qe::Menu* addMenu(qe::Node* parent, const std::vector<qe::MenuItem*>& items, int z) {
    qe::Menu* menu = qe::Menu::create(items);
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return menu;
}

qe::MenuFocus* addMenuFocus(qe::Node* scope, qe::MenuItem* main, qe::MenuItem* back) {
    // Corners of 36 design units, 6 outside the button's box.
    qe::MenuFocus* focus = qe::MenuFocus::create("focusCorner.png", minRatio(), 6 * minRatio());
    focus->setMain(main);
    if (back) focus->bind("escape", back);
    // Above everything in the scope, so its marker is drawn over the buttons.
    scope->addChild(focus, std::numeric_limits<int>::max());
    // Returned so that the caller can bind more keys, as the pause popup does with P.
    return focus;
}
