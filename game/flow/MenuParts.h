#pragma once
// Pieces the menu screens share.

#include <vector>

namespace qe {
class Menu;
class MenuFocus;
class MenuItem;
class Node;
} // namespace qe

// The menus' background "bg" stretched to the screen and the leaf borders at the top and bottom.
void addMenuBackground(qe::Node* layer);
// A menu of the items at (0, 0), so item positions are positions in parent; added at z.
qe::Menu* addMenu(qe::Node* parent, const std::vector<qe::MenuItem*>& items, int z = 0);
// Keyboard focus over the buttons of a screen or popup (qe::MenuFocus, with the game's marker),
// added on top of the scope: it starts on `main`, and Esc presses `back` (none if null).
qe::MenuFocus* addMenuFocus(qe::Node* scope, qe::MenuItem* main, qe::MenuItem* back);
