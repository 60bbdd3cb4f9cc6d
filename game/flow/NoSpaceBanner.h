#pragma once
// The game-over banner of the modes that end when a piece finds no room: "noSpace" in the
// player's language slides down across the board while it fades in and out, with the fail sound.

namespace qe {
class Node;
}

// Over screen at the board's height boardY (real units); scale is the screen's minimum ratio.
void showNoSpaceBanner(qe::Node* screen, float boardY, float scale);
