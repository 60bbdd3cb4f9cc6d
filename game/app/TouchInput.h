#pragma once
// The touch hook-up every touch-driven screen uses: one touch at a time, claimed touches are
// swallowed, a cancelled touch is handled as an end.

#include "engine/core/Touch.h"

// Registers a listener on screen that forwards to its onTouchBegan (which claims by returning
// true), onTouchMoved and onTouchEnded. The listener lives as long as the screen.
template <class Screen> void listenToTouches(Screen* screen) {
    qe::TouchListener* listener = qe::TouchListener::create();
    listener->swallowTouches = true;
    listener->onBegan = [screen](const qe::Touch& t) { return screen->onTouchBegan(t); };
    listener->onMoved = [screen](const qe::Touch& t) { screen->onTouchMoved(t); };
    listener->onEnded = [screen](const qe::Touch& t) { screen->onTouchEnded(t); };
    listener->onCancelled = [screen](const qe::Touch& t) { screen->onTouchEnded(t); };
    qe::TouchDispatcher::instance().addListener(listener, screen);
}
