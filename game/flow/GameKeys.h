#pragma once
// The keys every screen shares, asked for the presses no screen's own keys acted on (the key
// dispatcher's fallback, set at launch): on a game screen Esc and P press its pause button, as a
// tap does, so nothing happens while the button cannot be pressed (locked, or already paused:
// the open pause popup takes Esc and P itself, to resume). M, on every screen, switches music and
// effects off together, or both on when both are off (switchMusicAndSound).

namespace qe {
struct KeyEvent;
}

// True if it acted on the key.
bool onGameKey(const qe::KeyEvent& event);
