#pragma once
// The flash of a cell that a line or a group takes off the board: rings of the cell picture that
// fade in, grow and go, with the particles of the cell's colour.

#include "engine/core/Geometry.h"

#include <string>

namespace qe {
class Node;
}

struct RemovalEffect {
    std::string picture{};
    qe::Vec2 centre{}; // the parent's space
    int colour = 0;
    // Only colours 1..colours have particles.
    int colours = 0;
    float delay = 0; // seconds until the rings fade in
    bool withLargeFlash = true;
    // Played by the large ring as it fades in, just before the fade or just after; none if empty.
    std::string sound{};
    bool soundBeforeFadeIn = false;
};

// Adds to parent, after effect.delay: a large ring growing from 0.375 to full size (left out
// without withLargeFlash) and a small one from 0.09375 to 0.375; each shows 0.25 s and fades out
// in 0.25 s while it grows for 0.5 s, then goes. As the small ring starts to grow it sets off
// "pub<colour>.plist" at the centre, gone after 5 s.
void showRemovalEffect(qe::Node* parent, const RemovalEffect& effect);
