#pragma once
// The application object: the game's entry into the engine. Exactly one is current; the
// program's loop calls its handlers on the main thread.

#include "engine/core/Backend.h"

namespace qe {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The most recently constructed application that still exists, or null.
    static Application* instance();

    // Asked before the view is created.
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    // Once, when the program has started; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The window lost / regained the keyboard focus (another window is active, or the window is
    // being minimised). Nothing by default.
    virtual void applicationDidLoseFocus() {}
    virtual void applicationDidGainFocus() {}

private:
    Application* m_previous = nullptr;
};

} // namespace qe
