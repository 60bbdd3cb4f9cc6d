/*
 * Runs the application on the SDL backend from launch to quit. After a successful launch, run()
 * enters one of two loops: headless, with a fixed time step and no waiting, or windowed, paced by
 * the backend's clock. Both give the script its turn first and then call frame(), which handles
 * waiting input before the director ticks. Drawing is separate: the windowed loop draws after each
 * frame while the director animates, the headless one only when a screenshot is asked for. A quit
 * request just sets m_quit, which both loops test before their next turn.
 */
#include "desktop/Driver.h"

#include "desktop/StateDump.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"
#include "engine/core/Trace.h"
#include "engine/sdl/SdlBackend.h"

#include <algorithm>
#include <iostream>

namespace desktop {

namespace {

// The grid on which touchDown(), touchMove() and touchUp() take their points, with y down from the
// top, whatever the visible size is.
constexpr qe::Size kDesignGrid{640, 1136};
constexpr const char* kTag = "desktop";

// Traces a lifecycle event, then tells the application (if there is one).
void lifecycle(const char* event, void (qe::Application::*handler)()) {
    // Traced first, so the entry comes before anything the handler traces and is there even
    // without an application.
    qe::trace("lifecycle", event);
    if (qe::Application* app = qe::Application::instance()) (app->*handler)();
}

} // namespace

Driver::Driver(qe::sdl::SdlBackend& backend, const Options& options, CommandSource script,
               std::function<nlohmann::json()> globals)
    : m_backend(backend), m_options(options), m_script(std::move(script)),
      m_globals(std::move(globals)) {}

// False only when the launch fails. A screenshot or dump that cannot be written sets
// m_outputFailed and leaves this result alone.
bool Driver::run(std::string& error) {
    if (!launch(error)) return false;
    if (m_backend.isHeadless())
        runHeadless();
    else
        runWindowed();
    return true;
}

bool Driver::launch(std::string& error) {
    qe::Application* app = qe::Application::instance();
    if (!app) {
        error = "quarvos: the game made no application object";
        return false;
    }
    if (!app->applicationDidFinishLaunching()) {
        error = "quarvos: the game did not launch";
        return false;
    }
    qe::trace("lifecycle", "launched");
    return true;
}

void Driver::runHeadless() {
    // Seconds become a number of frames, so the length of the run does not depend on the machine's
    // speed. -1 means no limit; 0 runs no frame.
    const long limit = m_options.seconds ? framesFor(static_cast<float>(*m_options.seconds)) : -1;
    while (!m_quit && (limit < 0 || static_cast<long>(m_frames) < limit)) {
        const ScriptRunner::Step step = m_script.beforeFrame(*this);
        if (step == ScriptRunner::Step::Quit) break;
        // With a limit set, a finished script does not end the run: frames go on until the limit.
        if (step == ScriptRunner::Step::Finished && limit < 0) break;
        frame(kHeadlessFrame);
    }
}

void Driver::runWindowed() {
    qe::Director& director = qe::Director::instance();
    // next = last makes the first frame due at once. elapsed adds up the clamped steps, so a long
    // stall counts towards the seconds limit as kMaxWindowedStep at most.
    double last = m_backend.now(), next = last, elapsed = 0;
    bool presented = false;
    while (!m_quit && !(m_options.seconds && elapsed >= *m_options.seconds)) {
        const double now = m_backend.now();
        if (now < next) {
            // Input is handled as it arrives; the frame waits for its time.
            if (m_backend.waitForEvent(next - now)) handleEvents();
            continue;
        }
        // Reached only when a frame is due, so input that wakes the wait does not advance the
        // script. Finished is not tested: the window stays open after the script ends.
        if (m_script.beforeFrame(*this) == ScriptRunner::Step::Quit) break;
        elapsed += advance(now - last);
        last = now;
        // Asks the backend's own count, because advance() draws nothing while the director is not
        // animating.
        if (!presented && m_backend.framesDrawn() > 0) {
            presented = true; // scripts/bench times start-up by this line
            qe::log(qe::LogPriority::Debug, kTag, "first frame presented");
        }
        // Counts from the time the frame was due, not from now, so small delays do not add up. At
        // 1/60 s, a frame due at 1.000 and begun at 1.005 leaves the next due at 1.017; begun at
        // 1.100, it moves the next to 1.117.
        next += director.animationInterval();
        if (next < now) next = now + director.animationInterval(); // behind: do not catch up
    }
    qe::log(qe::LogPriority::Debug, kTag, "%lu frames, %lu of them drawn", m_frames,
            m_backend.framesDrawn());
}

// Returns the step the game was given, not the real time, so that the caller's elapsed time agrees
// with the game's.
double Driver::advance(double real) {
    const double step = std::clamp(real, 0.0, kMaxWindowedStep);
    frame(static_cast<float>(step));
    // Asked again after frame(), since the events or the tick may have stopped or resumed the
    // director.
    if (qe::Director::instance().isAnimating()) drawFrame();
    return step;
}

void Driver::frame(float dt) {
    handleEvents();
    qe::Director& director = qe::Director::instance();
    // Tested after the events, which may change it. The frame is counted below even without a
    // tick, so a headless run still reaches its limit while the director is stopped.
    if (director.isAnimating()) director.tick(dt);
    ++m_frames;
}

void Driver::drawFrame() {
    qe::RenderDevice& device = m_backend.render();
    device.beginFrame();
    qe::Director::instance().drawFrame(device);
    device.endFrame();
}

void Driver::handleEvents() {
    qe::InputEvent event;
    // Empties the whole queue; events behind a Quit are still dispatched.
    while (m_backend.pollEvent(event))
        dispatch(event);
}

// Event positions go to the touch dispatcher as they come; toWorld() is only for points on the
// design grid.
void Driver::dispatch(const qe::InputEvent& event) {
    using Type = qe::InputEvent::Type;
    qe::TouchDispatcher& touches = qe::TouchDispatcher::instance();
    switch (event.type) {
    case Type::TouchDown:
        touches.touchBegan(event.position);
        break;
    case Type::TouchMove:
        touches.touchMoved(event.position);
        break;
    case Type::TouchUp:
        touches.touchEnded(event.position);
        break;
    case Type::TouchCancel:
        touches.touchCancelled();
        break;
    case Type::KeyPress:
        keyPress(event.key);
        break;
    case Type::KeyRelease:
        keyRelease(event.key);
        break;
    case Type::Background:
        background();
        break;
    case Type::Foreground:
        foreground();
        break;
    case Type::FocusLost:
        focusLost();
        break;
    case Type::FocusGained:
        focusGained();
        break;
    case Type::Quit:
        m_quit = true;
        break;
    case Type::None:
        break;
    }
}

// Scales each axis on its own and turns y upwards. With a visible size of 1280 x 2272, design
// point (100, 200) becomes (200, 2272 - 400) = (200, 1872).
qe::Vec2 Driver::toWorld(qe::Vec2 design) const {
    const qe::Size visible = qe::Director::instance().visibleSize();
    return {design.x * visible.width / kDesignGrid.width,
            visible.height - design.y * visible.height / kDesignGrid.height};
}

void Driver::touchDown(qe::Vec2 design) {
    qe::TouchDispatcher::instance().touchBegan(toWorld(design));
}

void Driver::touchMove(qe::Vec2 design) {
    qe::TouchDispatcher::instance().touchMoved(toWorld(design));
}

void Driver::touchUp(qe::Vec2 design) {
    qe::TouchDispatcher::instance().touchEnded(toWorld(design));
}

bool Driver::windowKey(const std::string& name) {
    if (name == "f11" || name == "alt+return") {
        m_backend.toggleFullscreen();
        return true;
    }
    if (name == "ctrl+q") {
        m_quit = true; // the same way out as closing the window, saving the same
        return true;
    }
    return false;
}

void Driver::keyPress(const std::string& name) {
    // The order matters: a key that windowKey() takes is not offered to the key dispatcher.
    if (windowKey(name) || qe::KeyDispatcher::instance().press(name))
        qe::trace("key", name);
    else
        qe::log(qe::LogPriority::Debug, kTag, "key %s: nothing acts on it here", name.c_str());
}

void Driver::keyRelease(const std::string& name) {
    // Passed on for every name, so the dispatcher also gets releases of keys whose press
    // windowKey() took.
    qe::KeyDispatcher::instance().release(name);
}

void Driver::background() {
    lifecycle("background", &qe::Application::applicationDidEnterBackground);
}

void Driver::foreground() {
    lifecycle("foreground", &qe::Application::applicationWillEnterForeground);
}

void Driver::focusLost() {
    lifecycle("focus-lost", &qe::Application::applicationDidLoseFocus);
}

void Driver::focusGained() {
    lifecycle("focus-gained", &qe::Application::applicationDidGainFocus);
}

void Driver::screenshot(const std::string& file) {
    if (!writeScreenshot(file)) m_outputFailed = true;
}

void Driver::dump(const std::string& file) {
    if (!writeState(file)) m_outputFailed = true;
}

bool Driver::writeScreenshot(const std::string& path) {
    // Draws first, because the headless loop does not draw and a windowed picture may be older
    // than the current state.
    drawFrame();
    if (m_backend.render().saveScreenshot(path)) return true;
    std::cerr << "quarvos: cannot write the screenshot " << path << '\n';
    return false;
}

bool Driver::writeState(const std::string& path) {
    std::string error;
    // Without a globals function, the dump gets an empty object in its place.
    if (writeJsonFile(path, stateJson(m_globals ? m_globals() : nlohmann::json::object()), error))
        return true;
    std::cerr << error << '\n';
    return false;
}

} // namespace desktop
