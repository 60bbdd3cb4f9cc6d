#pragma once
// The null backend: no window and no sound device, for unit tests. It is a real backend behind
// the same interface: pictures get sizes (from the PNG or QOI header of an existing file, or from
// sizes a test sets, else missing), text gets a size from a simple metric (and one quad over the
// whole block, from a glyph page of its font that is no loaded picture), draw calls and audio calls
// are counted and recorded, and unsupported calls (screenshots) log a warning and fail.

#include "engine/core/Backend.h"

#include <map>
#include <string>
#include <vector>

namespace qe {

class NullRenderDevice : public RenderDevice {
public:
    std::optional<Picture> loadPicture(const std::string& path) override;
    Picture placeholderPicture() override;
    std::uint32_t openFont(const std::string& path, float pixelSize) override;
    // Width 0.6 * size per character of the longest line, height size * 1.2 per line.
    Size layoutText(std::uint32_t font, std::string_view text,
                    std::vector<GlyphQuad>* quads) override;
    void destroyPicture(std::uint32_t id) override;
    void beginFrame() override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;
    void drawPicture(std::uint32_t picture, const Rect& src, const Affine& world, Size size,
                     Color4B tint, BlendMode blend) override;
    void fillRect(const Affine& world, Size size, Color4B color) override;

    // A picture of this size for any path ending in fileName, whether or not it exists.
    void setFakePicture(const std::string& fileName, Size size);
    // Fonts are accepted when the file exists or when declared here.
    void setFakeFont(const std::string& fileName);

    struct DrawCall {
        std::uint32_t picture; // 0 for fillRect
        Affine world;
        Size size;
        Color4B color;
        Rect src;                           // fillRect: empty
        BlendMode blend = BlendMode::Alpha; // fillRect: Alpha
    };
    const std::vector<DrawCall>& lastFrame() const { return m_lastFrame; }
    // Loaded and rendered pictures not yet destroyed (the placeholder does not count).
    int livePictures() const { return static_cast<int>(m_pictures.size()); }

private:
    std::map<std::string, Size> m_fakes;
    std::vector<std::string> m_fakeFonts;
    struct Font {
        std::string path;
        float pixelSize;
        std::uint32_t page; // the id its quads draw with
    };
    std::vector<Font> m_fonts; // handle - 1
    std::map<std::uint32_t, Size> m_pictures;
    std::uint32_t m_next = 1;
    std::uint32_t m_placeholder = 0;
    std::vector<DrawCall> m_frame, m_lastFrame;
};

class NullAudioDevice : public AudioDevice {
public:
    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override { return m_musicPlaying; }
    void setMusicVolume(float v) override { m_musicVolume = v; }
    bool preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override { m_effectsPaused = true; }
    void resumeAllEffects() override { m_effectsPaused = false; }
    void setEffectsVolume(float v) override { m_effectsVolume = v; }
    void shutdown() override { m_shutdown = true; }

    // Sound files are accepted when they exist; tests may accept any name.
    void setAcceptAll(bool on) { m_acceptAll = on; }
    std::string music;
    bool musicLoop = false;
    float musicVolume() const { return m_musicVolume; }
    float effectsVolume() const { return m_effectsVolume; }
    bool effectsPaused() const { return m_effectsPaused; }
    bool isShutdown() const { return m_shutdown; }
    std::vector<std::string> effectsPlayed;

private:
    bool accept(const std::string& path) const;
    bool m_acceptAll = false;
    bool m_musicPlaying = false, m_effectsPaused = false, m_shutdown = false;
    float m_musicVolume = 1, m_effectsVolume = 1;
    unsigned m_nextChannel = 1;
};

class NullBackend : public Backend {
public:
    explicit NullBackend(Size visibleSize = {640, 1136}) : m_size(visibleSize) {}
    Size createView(const std::string& title, const SurfaceAttributes& attributes) override;
    RenderDevice& render() override { return m_render; }
    AudioDevice& audio() override { return m_audio; }
    double now() const override { return m_clock; }
    bool pollEvent(InputEvent& out) override;
    bool openUrl(const std::string& url) override;

    NullRenderDevice& nullRender() { return m_render; }
    NullAudioDevice& nullAudio() { return m_audio; }
    void advanceClock(double seconds) { m_clock += seconds; }
    void pushEvent(InputEvent e) { m_events.push_back(std::move(e)); }
    std::string viewTitle;
    std::vector<std::string> openedUrls;

private:
    Size m_size;
    NullRenderDevice m_render;
    NullAudioDevice m_audio;
    double m_clock = 0;
    std::vector<InputEvent> m_events;
};

} // namespace qe
