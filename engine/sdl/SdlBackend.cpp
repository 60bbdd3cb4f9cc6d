#include "engine/sdl/SdlBackend.h"

#include "engine/core/KeyNames.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace qe::sdl {

namespace {

constexpr const char* kTag = "sdl";
constexpr Size kDesignSize{640, 1136};

std::vector<ScreenRect> usableAreas() {
    std::vector<ScreenRect> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

// SDL's own messages join the engine's log, under its minimum priority.
void forwardSdlLog(void* /*data*/, int /*category*/, SDL_LogPriority priority,
                   const char* message) {
    LogPriority p = LogPriority::Error;
    switch (priority) {
    case SDL_LOG_PRIORITY_VERBOSE:
        p = LogPriority::Verbose;
        break;
    case SDL_LOG_PRIORITY_DEBUG:
        p = LogPriority::Debug;
        break;
    case SDL_LOG_PRIORITY_INFO:
        p = LogPriority::Info;
        break;
    case SDL_LOG_PRIORITY_WARN:
        p = LogPriority::Warn;
        break;
    default:
        break;
    }
    log(p, "SDL", "%s", message);
}

// Whether the desktop has a GPU to draw with. Without a DRM render node (or NVIDIA's device),
// Mesa's GL is llvmpipe: a software rasteriser that maps some 50 MB and takes tens of
// milliseconds to start, and then draws our copies no faster than SDL's own software renderer.
bool desktopHasGpu() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// The renderer for the window: the default (GPU) one, unless on an X11 or Wayland desktop
// without a GPU, where SDL's software renderer draws straight into the window's own surface
// (not through a GL texture, which would load llvmpipe after all). A renderer asked for by
// name (SDL_RENDER_DRIVER) is left to SDL.
SDL_Renderer* createWindowRenderer(SDL_Window* window, const std::string& videoDriver) {
    const bool desktop = videoDriver == "x11" || videoDriver == "wayland";
    if (desktop && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !desktopHasGpu()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE))
            return software;
    }
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0)) return renderer;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlConfig& config, std::string& error) {
    SDL_LogSetOutputFunction(forwardSdlLog, nullptr);
    // SDL turns batching off when a renderer is chosen by name unless told otherwise; the
    // software rasteriser depends on it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The offscreen driver presents through a software GL (and leaks); dummy does neither.
    if (config.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend);
    b->m_headless = config.headless;
    // Without a display SDL falls back to drivers that show nothing: a window nobody sees
    // would run until killed. Asking for such a driver by name is still allowed.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!config.headless && (driver == "offscreen" || driver == "dummy") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display to open a window on (use --headless to run without one)";
        return nullptr;
    }
    if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        error = std::string("cannot start SDL_image or SDL_ttf: ") + SDL_GetError();
        return nullptr;
    }
    // Controllers already plugged in arrive as added devices with the first events.
    if (!config.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log(LogPriority::Warn, kTag, "no game controllers: %s", SDL_GetError());

    SDL_Texture* frameTexture = nullptr;
    if (config.headless) {
        b->m_size = config.size.value_or(kDesignSize);
        b->m_surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(b->m_size.width),
                                                      static_cast<int>(b->m_size.height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
        b->m_renderer = b->m_surface ? SDL_CreateSoftwareRenderer(b->m_surface) : nullptr;
    } else {
#ifdef __EMSCRIPTEN__
        // A window of the canvas's device pixels, which the page's style shows at its CSS size:
        // crisp at any pixel ratio, and the same for WebGL and the software renderer (whose
        // framebuffer SDL sizes by the window, not by a high-DPI canvas). Not resizable, or
        // SDL would set the window back to the canvas's CSS size.
        Uint32 flags = SDL_WINDOW_HIDDEN;
#else
        Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
#endif
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        const std::optional<WindowPlacement>& p = config.placement;
        const std::vector<ScreenRect> areas = usableAreas();
        // The window's own size where it is not the picture's (a remembered window, the page's
        // canvas); the picture is letterboxed in it.
        std::optional<Size> windowSize;
        if (config.size) {
            b->m_size = *config.size;
        } else if (p && placementFits(*p, areas)) {
            b->m_size = fitWithDecorations({0, 0, p->width, p->height}, {});
            x = p->x;
            y = p->y;
            windowSize = Size{static_cast<float>(p->width), static_cast<float>(p->height)};
            b->m_startFullscreen = p->fullscreen;
        } else {
#ifdef __EMSCRIPTEN__
            // In a page the bounds are the canvas, which the page sizes, in device pixels: the
            // picture is drawn at the screen's own resolution, and laid out to the canvas's
            // proportions as far as the game's layout allows.
            double cssWidth = 0, cssHeight = 0;
            const double ratio = emscripten_get_device_pixel_ratio();
            emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
            const int canvasWidth = static_cast<int>(cssWidth * ratio);
            const int canvasHeight = static_cast<int>(cssHeight * ratio);
            b->m_size = kDesignSize;
            if (canvasWidth > 0 && canvasHeight > 0) {
                b->m_size = fitPortrait(
                    {static_cast<float>(canvasWidth), static_cast<float>(canvasHeight)});
                windowSize =
                    Size{static_cast<float>(canvasWidth), static_cast<float>(canvasHeight)};
            }
#else
            // The decorations are known once the window is shown: it opens without them
            // counted and fits itself when they are.
            b->m_size = areas.empty() ? kDesignSize : fitWithDecorations(areas.front(), {});
            b->m_fitPending = !areas.empty();
#endif
        }
        const int w = static_cast<int>(b->m_size.width), h = static_cast<int>(b->m_size.height);
        b->m_window =
            SDL_CreateWindow("", x, y, windowSize ? static_cast<int>(windowSize->width) : w,
                             windowSize ? static_cast<int>(windowSize->height) : h, flags);
        if (b->m_window) {
            // A smaller size asked for (--size) is allowed too.
            SDL_SetWindowMinimumSize(b->m_window, std::min(w, kMinimumWindowWidth),
                                     std::min(h, kMinimumWindowHeight));
            b->m_renderer = createWindowRenderer(b->m_window, driver);
        }
        if (b->m_renderer) {
            // Letterboxing, and mouse and finger positions mapped back to the visible size.
            SDL_RenderSetLogicalSize(b->m_renderer, w, h);
            frameTexture = SDL_CreateTexture(b->m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, w, h);
            // Smooth when the window is not the picture's size (pictures themselves stay on
            // the renderer's fast default).
            if (frameTexture) SDL_SetTextureScaleMode(frameTexture, SDL_ScaleModeLinear);
        }
    }
    if (!b->m_renderer || (!config.headless && !frameTexture)) {
        error = std::string("cannot open the ") +
                (config.headless ? "offscreen surface" : "window") + ": " + SDL_GetError();
        return nullptr;
    }
    b->m_render = std::make_unique<SdlRenderDevice>(b->m_renderer, frameTexture, b->m_size);
    b->m_audio = std::make_unique<SdlAudioDevice>(!config.headless);
    return b;
}

SdlBackend::~SdlBackend() {
    m_render.reset(); // its textures belong to the renderer
    m_audio.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_window) SDL_DestroyWindow(m_window);
    for (SDL_GameController* pad : m_pads)
        SDL_GameControllerClose(pad);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

Size SdlBackend::createView(const std::string& title, const SurfaceAttributes& /*attributes*/) {
    // The renderer draws 32-bit colour whatever depths are asked for.
    if (m_window) {
        SDL_SetWindowTitle(m_window, title.c_str());
        SDL_ShowWindow(m_window);
        noteNormalPlacement();
        if (m_startFullscreen) toggleFullscreen();
    }
    return m_size;
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name ? info.name : "";
}

unsigned long SdlBackend::framesDrawn() const {
    return m_render->framesDrawn();
}

RenderDevice& SdlBackend::render() {
    return *m_render;
}

AudioDevice& SdlBackend::audio() {
    return *m_audio;
}

double SdlBackend::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool SdlBackend::waitForEvent(double seconds) {
    // SDL waits in whole milliseconds. The whole ones are waited out on the event queue; what
    // is left under one is slept, as a wait of 0 only polls and the loop would spin on it.
    const double wholeMs = std::floor(std::max(0.0, seconds) * 1000);
    if (wholeMs >= 1) return SDL_WaitEventTimeout(nullptr, static_cast<int>(wholeMs)) == 1;
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return false;
}

void SdlBackend::fitDecorations() {
    Decorations d;
    if (SDL_GetWindowBordersSize(m_window, &d.top, &d.left, &d.bottom, &d.right) != 0 ||
        d.top + d.left + d.bottom + d.right == 0)
        return; // not known (yet), or none: the window fits as it is
    m_fitPending = false;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_window));
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0) return;
    const Size fit = fitWithDecorations({r.x, r.y, r.w, r.h}, d);
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    if (static_cast<float>(h) <= fit.height) return;
    const int fw = static_cast<int>(fit.width), fh = static_cast<int>(fit.height);
    SDL_SetWindowSize(m_window, fw, fh);
    SDL_SetWindowPosition(m_window, r.x + d.left + (r.w - d.left - d.right - fw) / 2, r.y + d.top);
}

std::optional<WindowPlacement> SdlBackend::normalPlacementNow() const {
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
        return std::nullopt;
    WindowPlacement p;
    SDL_GetWindowPosition(m_window, &p.x, &p.y);
    SDL_GetWindowSize(m_window, &p.width, &p.height);
    // Window managers place a new window's frame where it asks to be: remember the frame's
    // corner (decorations are known only outside full screen).
    Decorations d;
    if (SDL_GetWindowBordersSize(m_window, &d.top, &d.left, &d.bottom, &d.right) == 0) {
        p.x -= d.left;
        p.y -= d.top;
    }
    return p;
}

void SdlBackend::noteNormalPlacement() {
    if (const auto now = normalPlacementNow()) m_normal = *now;
}

std::optional<WindowPlacement> SdlBackend::windowPlacement() const {
    if (!m_window) return std::nullopt;
    WindowPlacement p = normalPlacementNow().value_or(m_normal);
    p.fullscreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    return p;
}

bool SdlBackend::setWindowIcon(const std::string& pngPath) {
    if (!m_window) return true;
    SDL_Surface* icon = IMG_Load(pngPath.c_str());
    if (!icon) return false;
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void SdlBackend::toggleFullscreen() {
    if (!m_window) return;
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    m_render->invalidate();
}

bool SdlBackend::pollEvent(InputEvent& out) {
    if (m_queued) {
        out = *m_queued;
        m_queued.reset();
        return true;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        out = {};
        if (translate(event, out)) return true;
    }
    return false;
}

bool SdlBackend::translateStick(Uint8 axis, Sint16 value, InputEvent& out) {
    using Type = InputEvent::Type;
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
    const bool x = axis == SDL_CONTROLLER_AXIS_LEFTX;
    int& held = x ? m_stickX : m_stickY;
    // Far out presses, back near the middle releases: a stick resting near the threshold does
    // not chatter.
    constexpr int kPress = 16000, kRelease = 8000;
    int now = held;
    if (value > kPress)
        now = 1;
    else if (value < -kPress)
        now = -1;
    else if (std::abs(value) < kRelease)
        now = 0;
    if (now == held) return false;
    const auto arrow = [x](int side) {
        return std::string(x ? (side < 0 ? "left" : "right") : (side < 0 ? "up" : "down"));
    };
    const int was = std::exchange(held, now);
    if (was != 0) {
        out = {Type::KeyRelease, {}, arrow(was)};
        if (now != 0) m_queued = InputEvent{Type::KeyPress, {}, arrow(now)};
    } else {
        out = {Type::KeyPress, {}, arrow(now)};
    }
    return true;
}

bool SdlBackend::translate(const SDL_Event& event, InputEvent& out) {
    using Type = InputEvent::Type;
    switch (event.type) {
    case SDL_QUIT:
        out.type = Type::Quit;
        return true;
    case SDL_WINDOWEVENT:
        // Only our window's (a window of a test or a library is none of the game's business).
        if (m_window && event.window.windowID != SDL_GetWindowID(m_window)) return false;
        if (m_fitPending) fitDecorations();
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MOVED:
            noteNormalPlacement();
            return false;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (m_minimised) return false;
            m_minimised = true;
            // Without a window manager nobody takes the focus away first; minimising loses it.
            if (m_focused) {
                m_focused = false;
                m_queued = InputEvent{Type::Background, {}, {}};
                out.type = Type::FocusLost;
                return true;
            }
            out.type = Type::Background;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            const bool gained = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (gained == m_focused) return false;
            m_focused = gained;
            out.type = gained ? Type::FocusGained : Type::FocusLost;
            return true;
        }
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            m_render->invalidate();
            if (!m_minimised) return false;
            m_minimised = false;
            out.type = Type::Foreground;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            noteNormalPlacement();
            m_render->invalidate();
            return false;
        default:
            return false;
        }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The game repeats held keys itself, at its own rate.
        if (event.key.repeat) return false;
        const std::string key = keyName(event.key.keysym.sym);
        if (!isKeyName(key)) return false; // modifiers alone, and keys the game has no name for
        if (event.type == SDL_KEYUP) {
            out.type = Type::KeyRelease;
            out.key = key;
            return true;
        }
        const Uint16 mod = event.key.keysym.mod;
        out.type = Type::KeyPress;
        out.key = std::string(mod & KMOD_CTRL ? "ctrl+" : "") + (mod & KMOD_ALT ? "alt+" : "") +
                  (mod & KMOD_SHIFT ? "shift+" : "") + key;
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
            m_pads.push_back(pad);
        return false;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = m_pads.begin(); it != m_pads.end(); ++it)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
                SDL_GameControllerClose(*it);
                m_pads.erase(it);
                break;
            }
        return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const char* button = SDL_GameControllerGetStringForButton(
            static_cast<SDL_GameControllerButton>(event.cbutton.button));
        const std::string_view key = keyForPadButton(button ? button : "");
        if (key.empty()) return false;
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        out.type = down ? Type::KeyPress : Type::KeyRelease;
        // A release is of the bare key, as from the keyboard.
        out.key = down ? std::string(key) : std::string(bareKey(key));
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        return translateStick(event.caxis.axis, event.caxis.value, out);
    // Mouse events that SDL makes up from touches are dropped: the finger events are the touch.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return false;
        m_mouseDown = true;
        out.type = Type::TouchDown;
        out.position =
            toWorld(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return false;
        out.type = Type::TouchMove;
        out.position =
            toWorld(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            !m_mouseDown)
            return false;
        m_mouseDown = false;
        out.type = Type::TouchUp;
        out.position =
            toWorld(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        return true;
    // Finger positions come normalised to the letterboxed picture (the renderer maps them).
    case SDL_FINGERDOWN:
        if (m_finger != -1) return false; // one touch at a time
        m_finger = event.tfinger.fingerId;
        out.type = Type::TouchDown;
        break;
    case SDL_FINGERMOTION:
        if (event.tfinger.fingerId != m_finger) return false;
        out.type = Type::TouchMove;
        break;
    case SDL_FINGERUP:
        if (event.tfinger.fingerId != m_finger) return false;
        m_finger = -1;
        out.type = Type::TouchUp;
        break;
    default:
        return false;
    }
    out.position = toWorld(event.tfinger.x * m_size.width, event.tfinger.y * m_size.height);
    return true;
}

std::vector<std::string> SdlBackend::preferredLanguages() const {
    std::vector<std::string> languages;
    if (m_headless) return languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    for (const SDL_Locale* l = locales; l && l->language; ++l)
        languages.push_back(l->country ? std::string(l->language) + "_" + l->country
                                       : std::string(l->language));
    SDL_free(locales);
    return languages;
}

bool SdlBackend::openUrl(const std::string& url) {
    if (m_headless) {
        log(LogPriority::Info, kTag, "headless: not opening %s", url.c_str());
        return false;
    }
    // SDL hands the address to the desktop's opener (a new tab in a browser, the portal in a
    // sandbox) as one argument: no shell parses it. In a browser it runs from the frame of the
    // tap that asked for it, which the browser still counts as the player's gesture.
    if (SDL_OpenURL(url.c_str()) != 0) {
        log(LogPriority::Warn, kTag, "cannot open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

void setWindowClass(const std::string& appId) {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
}

std::string programFolder() {
    char* path = SDL_GetBasePath();
    if (!path) return {};
    std::string folder = path;
    SDL_free(path);
    return folder;
}

std::string preferencePath(const std::string& appName) {
    char* path = SDL_GetPrefPath("", appName.c_str());
    if (!path) return {};
    std::string folder = path;
    SDL_free(path);
    return folder;
}

} // namespace qe::sdl
