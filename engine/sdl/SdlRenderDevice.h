#pragma once
// The render device on an SDL renderer: pictures are SDL textures, text comes from SDL_ttf.
//
// Draw calls are collected during a frame and rasterised in endFrame, in call order. A frame
// whose calls equal the previous frame's (and no picture was made or destroyed since) is not
// rasterised or presented again: an idle screen costs no rasteriser time.
//
// Text is composed from glyphs: each glyph of a font and size is rasterised once, by SDL_ttf as
// it renders a one-glyph text, into a shared glyph page (GlyphPages.h), and laid out by SDL_ttf's
// advances and kerning, so a new number costs neither rasterising nor allocation.
//
// Two targets: an offscreen surface (headless; the surface is the picture), or a window. In a
// window the frame is drawn into a texture of the visible size, which is then copied letterboxed
// onto the window; screenshots read that texture, so they have the visible size whatever the
// window's size. On the software renderer a window of exactly the visible size is drawn into
// straight away (and screenshots read the window): the copy would only repeat every pixel.

#include "engine/core/Backend.h"
#include "engine/sdl/GlyphPages.h"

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
    std::uint32_t openFont(const std::string& path, float pixelSize) override;
    Size layoutText(std::uint32_t font, std::string_view text,
                    std::vector<GlyphQuad>* quads) override;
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
    };
    // A glyph as it was rasterised: where it is in the glyph pages, and where its picture (of
    // the font's height) starts from the pen, in pixels.
    struct Glyph {
        std::uint32_t picture = 0; // 0: nothing to draw (a space, or it could not be made)
        Rect src;
        int left = 0, width = 0, advance = 0;
    };
    struct Font {
        TTF_Font* font;
        int height, lineSkip;
        std::unordered_map<std::uint32_t, Glyph> glyphs; // by code point
    };
    static constexpr int kGlyphPageSize = 512; // 1 MB: the glyphs of a few fonts and sizes
    std::uint32_t addPicture(SDL_Texture* texture, Size size);
    const Glyph& glyph(Font& font, std::uint32_t codePoint);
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
    std::map<std::pair<std::string, int>, std::uint32_t> m_fontHandles;
    std::vector<Font> m_fonts; // handle - 1
    GlyphPages m_glyphPages{kGlyphPageSize};
    std::vector<std::uint32_t> m_glyphPageIds; // the pages' pictures, by page
    std::vector<Command> m_commands, m_previous;
    bool m_dirty = true;
    unsigned long m_framesDrawn = 0;
};

} // namespace qe::sdl
