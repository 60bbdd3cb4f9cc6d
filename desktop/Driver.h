#pragma once
// The engine's loop on the desktop: launches the application, feeds it input (from the
// window and from the script) and steps and draws frames.
//
// Headless: every frame advances game time by exactly 1/60 s, as fast as the machine runs, and
// a frame is drawn only when a screenshot asks for it. The run ends when the script ends, or
// after --seconds of frames if given (whichever is first with both), or on `quit`.
// Windowed: frames are paced at the director's frame interval and step game time by the real
// time that passed (at most 0.1 s, so a stall does not jump the game ahead); the device skips
// frames that did not change, and between frames the loop sleeps on the event queue. The run
// ends when the window is closed, on `quit`, on Ctrl+Q, or after --seconds.
// Keys: F11 and Alt+Enter toggle full screen and Ctrl+Q quits, whatever the screen; every other
// key goes to the game's key listeners. A key something acted on is traced as `key NAME`.
// While the director is stopped (the app is in the background) frames still pass for the
// script's waits and for --seconds, but the director is neither ticked nor drawn, so game time
// stands still.

#include "desktop/Options.h"
#include "desktop/ScriptRunner.h"
#include "engine/core/Backend.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qe::sdl {
class SdlBackend;
}

namespace desktop {

class Driver final : private ScriptTarget {
public:
    Driver(qe::sdl::SdlBackend& backend, const Options& options, CommandSource script,
           std::function<nlohmann::json()> globals);

    // Launches the application (already created by the game's entry point) and runs frames to
    // the end; false with a one-line reason if there is no application or it failed to launch.
    bool run(std::string& error);
    // The two halves of run for a loop owned by someone else (the browser's frame callback):
    // launch, then one windowed frame per callback.
    bool launch(std::string& error);
    // One windowed frame after `real` seconds of real time: input, game time stepped by that
    // time (at most kMaxWindowedStep, so a stall does not jump the game ahead), and the frame
    // drawn if the director runs. Returns the game time stepped.
    double advance(double real);

    // Hands one event to the game at once, as if the backend had just delivered it (the page's
    // hidden and shown, which come while no frame runs).
    void dispatch(const qe::InputEvent& event);

    // Draw the current frame and write it as PNG / write the state JSON; false (and a line on
    // standard error) on failure.
    bool writeScreenshot(const std::string& path);
    bool writeState(const std::string& path);
    // A screenshot or dump that the script asked for could not be written.
    bool scriptOutputFailed() const { return m_outputFailed; }
    // Frames run so far (also while the director was stopped).
    unsigned long frames() const { return m_frames; }

    static constexpr float kHeadlessFrame = 1.0f / 60;
    static constexpr double kMaxWindowedStep = 0.1;

private:
    void runHeadless();
    void runWindowed();
    void frame(float dt);
    void drawFrame();
    void handleEvents();
    qe::Vec2 toWorld(qe::Vec2 design) const;

    void touchDown(qe::Vec2 design) override;
    void touchMove(qe::Vec2 design) override;
    void touchUp(qe::Vec2 design) override;
    void keyPress(const std::string& name) override;
    void keyRelease(const std::string& name) override;
    // The program's own keys (full screen, quit), before the game's; true if it was one.
    bool windowKey(const std::string& name);
    void background() override;
    void foreground() override;
    void focusLost() override;
    void focusGained() override;
    void screenshot(const std::string& file) override;
    void dump(const std::string& file) override;

    qe::sdl::SdlBackend& m_backend;
    const Options& m_options;
    ScriptRunner m_script;
    std::function<nlohmann::json()> m_globals;
    unsigned long m_frames = 0;
    bool m_quit = false, m_outputFailed = false;
};

} // namespace desktop
