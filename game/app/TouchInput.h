#pragma once
// The touch hook-up every touch-driven screen uses: one touch at a time, claimed touches are
// swallowed.

#include "engine/core/Touch.h"

// Registers a listener on screen that forwards to its onTouchBegan (which claims by returning
// true) and to whichever of onTouchMoved, onTouchEnded and onTouchCancelled it has; a screen
// without onTouchCancelled handles a cancelled touch as an end. The listener lives as long as
// the screen.
template <class Screen> void listenToTouches(Screen* screen) {
    qe::TouchListener* listener = qe::TouchListener::create();
    listener->swallowTouches = true;
    listener->onBegan = [screen](const qe::Touch& t) { return screen->onTouchBegan(t); };
    if constexpr (requires(const qe::Touch& t) { screen->onTouchMoved(t); })
        listener->onMoved = [screen](const qe::Touch& t) { screen->onTouchMoved(t); };
    if constexpr (requires(const qe::Touch& t) { screen->onTouchEnded(t); })
        listener->onEnded = [screen](const qe::Touch& t) { screen->onTouchEnded(t); };
    if constexpr (requires(const qe::Touch& t) { screen->onTouchCancelled(t); })
        listener->onCancelled = [screen](const qe::Touch& t) { screen->onTouchCancelled(t); };
    else if constexpr (requires(const qe::Touch& t) { screen->onTouchEnded(t); })
        listener->onCancelled = [screen](const qe::Touch& t) { screen->onTouchEnded(t); };
    qe::TouchDispatcher::instance().addListener(listener, screen);
}
