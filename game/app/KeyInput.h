#pragma once
// The key hook-up every key-driven game screen uses, beside TouchInput.h's for touches.

#include "engine/core/Keyboard.h"

// Registers a listener on node that forwards every key to screen->onKey (true when it acted).
// The node is one in front of the screen's layer, such as the board, so that a popup above the
// game (the pause popup) is asked first. The listener lives as long as that node.
template <class Screen> void listenToKeys(Screen* screen, qe::Node* node) {
    qe::KeyListener* listener = qe::KeyListener::create();
    listener->onKey = [screen](const qe::KeyEvent& key) { return screen->onKey(key); };
    qe::KeyDispatcher::instance().addListener(listener, node);
}
