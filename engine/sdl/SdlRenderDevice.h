#pragma once
// The render device on an SDL renderer: pictures are SDL textures, text comes from SDL_ttf.
//
// Draw calls are collected during a frame and rasterised in endFrame, in call order. A frame
// whose calls equal the previous frame's (and no picture was made or destroyed since) is not
// rasterised or presented again: an idle screen costs no rasteriser time.
//
// Text is rasterised once per distinct string: the texture of a destroyed text picture is kept
// (the most recent kTextCacheSize of them) and handed out again for the same font, size and text.
//
// Two targets: an offscreen surface (headless; the surface is the picture), or a window. In a
// window the frame is drawn into a texture of the visible size, which is then copied letterboxed
// onto the window; screenshots read that texture, so they have the visible size whatever the
// window's size. On the software renderer a window of exactly the visible size is drawn into
// straight away (and screenshots read the window): the copy would only repeat every pixel.

#include "engine/core/Backend.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qe::sdl {

class SdlRenderDevice final : public RenderDevice {
public:
    // renderer is not owned. frameTexture (owned, may be null) is a render target of the
    // visible size; without it the renderer's own target (a surface) holds the frame.
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Texture* frameTexture, Size visibleSize);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    std::optional<Picture> loadPicture(const std::string& path) override;
    Picture placeholderPicture() override;
    std::optional<Picture> renderText(const std::string& fontPath, float pixelSize,
                                      const std::string& text) override;
    void destroyPicture(std::uint32_t id) override;
    void beginFrame() override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;
    void drawPicture(std::uint32_t picture, const Rect& src, const Affine& world, Size size,
                     Color4B tint, BlendMode blend) override;
    void fillRect(const Affine& world, Size size, Color4B color) override;

    // The next endFrame rasterises and presents even if nothing changed (the window was
    // exposed or resized).
    void invalidate() { m_dirty = true; }
    // Frames rasterised so far (skipped idle frames do not count).
    unsigned long framesDrawn() const { return m_framesDrawn; }

private:
    struct Command {
        std::uint32_t picture; // 0: a filled rectangle
        Rect src;
        Affine world;
        Size size;
        Color4B color;
        BlendMode blend;
        bool operator==(const Command& o) const;
    };
    struct Slot {
        SDL_Texture* texture = nullptr;
        Size size;
        // The last source rectangle copied and its rounding to texture rows (y down): most
        // copies of a picture take the same part, so the rounding is done once.
        Rect src{-1, -1, -1, -1};
        SDL_Rect srcPixels{};
        // The blend mode and tint last given to the texture (until known, they are set on the
        // first copy), so that unchanged state is not set again on every copy.
        bool blendKnown = false, tintKnown = false;
        BlendMode blend = BlendMode::Alpha;
        Color4B tint{255, 255, 255, 255};
        // For text: the key its texture is cached under once the picture is destroyed.
        std::string textKey;
    };
    struct CachedText {
        SDL_Texture* texture;
        Size size;
        unsigned long lastUse; // the text cache's use counter when it was put back
    };
    static constexpr std::size_t kTextCacheSize = 64;
    std::uint32_t addPicture(SDL_Texture* texture, Size size, std::string textKey = {});
    std::optional<Picture> rasteriseText(const std::string& fontPath, float pixelSize,
                                         const std::string& text, std::string key);
    TTF_Font* font(const std::string& path, int pixelSize);
    void execute(const Command& c);
    void copyPicture(const Command& c, Slot& slot);
    void fillQuad(const Command& c);
    // Draws a command's rectangle as two triangles (for sheared transforms).
    void drawQuad(const Command& c, SDL_Texture* texture, Size textureSize);
    // Whether this frame can skip the frame texture (see the top of this file).
    bool drawsStraightToWindow() const;

    SDL_Renderer* m_renderer;
    SDL_Texture* m_frameTexture;
    Size m_visibleSize;
    bool m_software = false;
    bool m_lastStraight = false; // the last rasterised frame went straight to the window
    std::vector<Slot> m_slots;   // picture id - 1
    std::vector<std::uint32_t> m_freeIds;
    std::uint32_t m_placeholder = 0;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    std::unordered_map<std::string, CachedText> m_textCache;
    unsigned long m_textUses = 0;
    std::vector<Command> m_commands, m_previous;
    bool m_dirty = true;
    unsigned long m_framesDrawn = 0;
};

} // namespace qe::sdl
