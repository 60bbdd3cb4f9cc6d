#pragma once
// The director: runs one scene at a time, steps game time frame by frame and draws.
//
// A frame (tick): touches already delivered; then actions, per-frame updates and timers of
// running nodes are stepped by dt; a transition in progress advances; the autorelease pool is
// drained. Drawing is separate (drawFrame), so a headless run can skip it.
//
// Fade transitions (replaceScene with seconds > 0): the incoming scene enters at once, so its
// actions and timers run from the transition's start; the outgoing scene exits at once, so its
// actions and timers stop there. For the first half the outgoing scene is drawn fading to black,
// for the second half the incoming one fading in from black. It lasts its seconds of game time
// from the moment it was asked for, so a 0.3 s fade is 18 frames at 60 per second whether a
// touch between frames or a timed step inside a tick started it. No touch begins during it. The
// trace line "scene <layer class>" is written when the new scene has become the running scene
// (after the transition; at once without one). A replace during a fade cuts it short: the scene
// that was fading out is dropped, the one that was fading in now fades out and is never traced.
// The director lets go of a replaced scene at the end of the frame (or of the fade), so a
// callback of the old scene that replaces it may go on using its own nodes until it returns.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <string>

namespace qe {

class Scene;
class View;
class Renderer;

class Director {
public:
    static Director& instance();

    // The size of the visible area in its own units (pixels); set when the view is created.
    Size visibleSize() const { return m_visibleSize; }
    void setVisibleSize(Size s) { m_visibleSize = s; }
    View* view() const { return m_view; }
    // Creates the backend's window for the view's title; sets the visible size.
    void setView(View* view);

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void replaceScene(Scene* scene, float fadeSeconds);
    // The scene that is running (during a transition: the incoming one).
    Scene* runningScene() const;
    bool isInTransition() const;

    // Seconds per frame the game asks for.
    void setAnimationInterval(float seconds) { m_interval = seconds; }
    float animationInterval() const { return m_interval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    // While stopped, the program's loop does not tick or draw.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Through the backend; traces "url <address>". Returns whether it could be handed over.
    bool openURL(const std::string& url);

    // One frame of game time.
    void tick(float dt);
    // Draws the running scene (and the transition) through the renderer.
    void drawFrame(Renderer& renderer);
    // Game time since start, in seconds.
    double totalTime() const { return m_time; }
    unsigned long frames() const { return m_frames; }

    // Ends the running scene and clears everything (tests use it between cases).
    void reset();

private:
    Director() = default;
    // Makes scene the running one: the old one exits (and is kept for the fade, if any).
    void enter(Scene* scene, float fadeSeconds);
    void endTransition();
    void releaseOutgoing();
    Scene* m_running = nullptr;  // retained
    Scene* m_outgoing = nullptr; // retained while a fade shows it
    bool m_sceneGone = false;    // a screen was replaced: trim the pictures once it is freed
    // Game time since the fade began. A fade started by a timed step inside a tick begins at
    // that tick's time, so the frame time the step has used up is not counted twice.
    double fadeElapsed() const { return m_time - m_fadeStart; }
    float m_fadeSeconds = 0; // > 0 while in transition
    double m_fadeStart = 0;  // game time at the fade's start
    Size m_visibleSize{640, 1136};
    View* m_view = nullptr;
    float m_interval = 1.0f / 60;
    bool m_displayStats = false;
    bool m_animating = true;
    double m_time = 0;
    unsigned long m_frames = 0;
};

} // namespace qe
