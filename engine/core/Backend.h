#pragma once
// What the engine needs from the machine: a drawing surface with pictures and text, an audio
// device, a clock, input events and the outside world (opening addresses). The SDL2 backend
// (engine/sdl) and the null backend (engine/null) implement it; the engine core knows only this.
//
// Every call is made on the main thread. Paths are full paths (the engine resolves asset names).

#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

struct Picture {
    std::uint32_t id = 0;
    Size size; // pixels
};

// One glyph of a laid-out text: the part `src` of a picture (in its pixels, origin at its
// bottom-left, as drawPicture takes it) shown over `dst` of the text block (pixels, origin at the
// block's bottom-left, y up).
struct GlyphQuad {
    std::uint32_t picture = 0;
    Rect src, dst;
};

// Colour depths etc. of the drawing surface, as the application asks for them.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

class RenderDevice : public Renderer {
public:
    // nullopt if the file is missing or not a picture.
    virtual std::optional<Picture> loadPicture(const std::string& path) = 0;
    // A visible stand-in for missing pictures (same object every call).
    virtual Picture placeholderPicture() = 0;
    // A font file at a pixel size, for layoutText; 0 if the font cannot be used. The same file
    // and size give the same handle, valid as long as the device.
    virtual std::uint32_t openFont(const std::string& path, float pixelSize) = 0;
    // White text from the font's glyphs, each rasterised once and kept by the device: lines
    // split at "\n", left-aligned. Replaces *quads (keeping its capacity, so a text that fits
    // allocates nothing; null only measures) and returns the block's size in pixels. Empty text
    // is 0 wide and one line high.
    virtual Size layoutText(std::uint32_t font, std::string_view text,
                            std::vector<GlyphQuad>* quads) = 0;
    virtual void destroyPicture(std::uint32_t id) = 0;
    // One frame: clear, draw calls, present.
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // Writes the last finished frame as PNG; false on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Each returns false if the file cannot be loaded.
    virtual bool preloadMusic(const std::string& path) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    // Plays the current track again from its start.
    virtual void rewindMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0; // 0..1
    virtual bool preloadEffect(const std::string& path) = 0;
    // Returns a channel id (0 if nothing plays).
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0; // 0..1
    virtual void shutdown() = 0;
};

struct InputEvent {
    enum class Type {
        None,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyPress,
        KeyRelease,
        Background,
        Foreground,
        FocusLost,
        FocusGained,
        Quit
    };
    Type type = Type::None;
    Vec2 position;   // touches: world space (visible-size units, y up)
    std::string key; // keys: named as engine/core/Keyboard.h says; controller buttons as keys
};

class Backend {
public:
    virtual ~Backend() = default;
    // Opens the window (or offscreen surface). Returns the visible size in pixels.
    virtual Size createView(const std::string& title, const SurfaceAttributes& attributes) = 0;
    virtual RenderDevice& render() = 0;
    virtual AudioDevice& audio() = 0;
    // Monotonic seconds.
    virtual double now() const = 0;
    // Next pending event, false if none.
    virtual bool pollEvent(InputEvent& out) = 0;
    // Asks the desktop to open an address; never through a shell. False if it could not.
    virtual bool openUrl(const std::string& url) = 0;
    // The player's languages, most preferred first, as "ll" or "ll_CC" (ISO 639 language,
    // ISO 3166 country): the desktop's or the browser's. Empty when unknown, and for a
    // backend that stands in for no machine (tests, the headless driver).
    virtual std::vector<std::string> preferredLanguages() const { return {}; }
};

// The backend in use; set once by the program before the application starts.
void setBackend(Backend* backend);
Backend* backend();

} // namespace qe
