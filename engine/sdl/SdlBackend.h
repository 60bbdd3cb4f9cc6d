#pragma once
// The SDL2 backend: a window (or, headless, an offscreen surface) with a renderer, SDL_ttf text,
// SDL2_mixer audio, the monotonic clock and input.
//
// Headless: SDL's "dummy" video driver, a software renderer onto a surface of the visible size
// and no audio device. Windowed: a resizable window whose picture is letterboxed to the visible
// size fixed at start; the mouse is the one touch, and on a touch screen real touches are, while
// the mouse events SDL synthesises from them are dropped. Losing and regaining the keyboard focus
// are FocusLost and FocusGained (once each); minimising is FocusLost (if the focus was still
// held) then Background, restoring Foreground; closing the window is Quit. Keys are KeyPress and
// KeyRelease (engine/core/Keyboard.h). Windowed, game controllers are opened as they are plugged
// in: their buttons and the left stick's four directions arrive as the keys they stand for.

#include "engine/core/Backend.h"
#include "engine/sdl/WindowPlacement.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace qe::sdl {

class SdlRenderDevice;
class SdlAudioDevice;

struct SdlConfig {
    SdlConfig(bool headless_ = false, std::optional<Size> size_ = std::nullopt,
              std::optional<WindowPlacement> placement_ = std::nullopt)
        : headless(headless_), size(size_), placement(placement_) {}
    bool headless;
    // The visible size; default headless 640 x 1136, windowed the largest 640:1136 window that
    // fits the display's usable area with the window's decorations (in a web page: the page's
    // canvas in device pixels, its proportions kept from 9:21 to 3:4, see fitPortrait).
    std::optional<Size> size;
    // Windowed without a size: where the window was last time. Used if it still fits a display
    // (the visible size then fits the remembered window), else ignored.
    std::optional<WindowPlacement> placement;
};

// Names the window class (X11) and app ID (Wayland) that the desktop matches with the launcher
// entry, for windows opened after the call. The SDL_VIDEO_*_WMCLASS variables still win.
void setWindowClass(const std::string& appId);

class SdlBackend final : public Backend {
public:
    // Starts SDL and opens the window (hidden until createView) or the surface; null with the
    // reason in error if that fails.
    static std::unique_ptr<SdlBackend> create(const SdlConfig& config, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Shows the window with the title (full screen if so remembered); returns the visible size.
    Size createView(const std::string& title, const SurfaceAttributes& attributes) override;
    RenderDevice& render() override;
    AudioDevice& audio() override;
    double now() const override;
    bool pollEvent(InputEvent& out) override;
    bool openUrl(const std::string& url) override;
    // SDL's preferred locales (the desktop's LANGUAGE, LC_ALL, LC_MESSAGES or LANG; the
    // browser's languages); none when headless, so test runs do not depend on the machine.
    std::vector<std::string> preferredLanguages() const override;

    bool isHeadless() const { return m_headless; }
    Size visibleSize() const { return m_size; }
    // The SDL render driver in use ("software", "opengl", ...).
    std::string rendererName() const;
    SdlRenderDevice& sdlRender() { return *m_render; }
    // Null when headless.
    SDL_Window* window() const { return m_window; }
    // Frames rasterised so far; frames that did not change are not.
    unsigned long framesDrawn() const;
    // Sleeps until an event is pending or the time has passed; true if an event is pending.
    // Under a millisecond it sleeps the time out and only then sees new events.
    bool waitForEvent(double seconds);
    void toggleFullscreen();
    // Where the window is now, to be remembered: its last size and position outside full
    // screen, and whether it is full screen. Headless: nullopt.
    std::optional<WindowPlacement> windowPlacement() const;
    // The window's icon from a PNG file; false if it cannot be loaded. Headless there is no
    // window and nothing to do (true).
    bool setWindowIcon(const std::string& pngPath);

private:
    SdlBackend() = default;
    Vec2 toWorld(float x, float y) const { return {x, m_size.height - y}; }
    // Translates one SDL event; false if it means nothing to the engine.
    bool translate(const SDL_Event& event, InputEvent& out);
    // The left stick's position on one axis as an arrow's press or release.
    bool translateStick(std::uint8_t axis, std::int16_t value, InputEvent& out);

    bool m_headless = false;
    Size m_size;
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> m_render;
    std::unique_ptr<SdlAudioDevice> m_audio;
    // Once the window manager has told its decorations: shrinks a window that opened at the
    // usable area's full height so that it fits with them.
    void fitDecorations();
    // The window's place now if it is neither full screen, minimised nor maximised.
    std::optional<WindowPlacement> normalPlacementNow() const;
    // Keeps it (for when the window is full screen at the end).
    void noteNormalPlacement();

    bool m_mouseDown = false, m_minimised = false, m_focused = true;
    bool m_fitPending = false, m_startFullscreen = false;
    WindowPlacement m_normal; // the window's last place outside full screen
    // A second event one SDL event stands for, handed out by the next poll.
    std::optional<InputEvent> m_queued;
    std::vector<SDL_GameController*> m_pads;
    int m_stickX = 0, m_stickY = 0; // the left stick's arrow held on each axis: -1, 0 or 1
    long long m_finger = -1;        // the touch-screen finger that is the touch, -1 if none
};

// The folder of the running program (ending in "/"), "" if SDL cannot tell.
std::string programFolder();

// The game's data folder under the XDG data home (created by SDL), "" if there is none.
std::string preferencePath(const std::string& appName);

} // namespace qe::sdl
