#pragma once
// Pieces the menu screens share.

namespace qe {
class Node;
}

// The menus' background "bg" stretched to the screen and the leaf borders at the top and bottom.
void addMenuBackground(qe::Node* layer);
