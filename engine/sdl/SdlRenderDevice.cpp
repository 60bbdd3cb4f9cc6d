/*
 * Records a frame as a list of draw commands and turns it into SDL renderer calls at the end of
 * the frame, skipping the work when the list equals the last one drawn and nothing else has
 * changed. A frame runs beginFrame, then drawPicture and fillRect, then endFrame, which plays the
 * commands back in order. Pictures are numbered slots that own textures; glyphs are packed onto
 * pages that are pictures too, so the quads from layoutText name a picture like any other.
 * Coordinates have y up from the bottom-left until the moment of drawing, when they are flipped
 * for SDL.
 */
#include "engine/sdl/SdlRenderDevice.h"

#include "engine/core/Log.h"
#include "engine/sdl/CopyPlacement.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace qe::sdl {

namespace {

constexpr const char* kTag = "sdl";
constexpr int kPlaceholderSize = 64, kPlaceholderCell = 8;

// The next code point of UTF-8 text from `at` (advanced past it); U+FFFD for a broken sequence.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& at) {
    // Plain char may be signed, which would turn bytes from 0x80 up negative and break the
    // comparisons below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    // The count of continuation bytes the lead announces; -1 is a continuation byte (0x80 to 0xBF)
    // standing where a lead should be.
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0) return 0xFFFD;
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three bytes to
    // follow. E2 82 AC gives 2, then 0x82, then 0x20AC.
    std::uint32_t cp = lead & (0x3F >> more);
    for (; more > 0; --more) {
        // The offending byte is not consumed, so it is decoded afresh as the next lead. The broken
        // lead is already behind, so a caller's loop still moves on.
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(at++) & 0x3F);
    }
    // Surrogate halves and values past the Unicode range are well-formed bits but no characters.
    return cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? 0xFFFD : cp;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Exact float comparison is meant here: a still scene yields the same numbers again, and the
// smallest difference counts as a change.
bool sameAffine(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color sdlColor(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

} // namespace

// Decides in endFrame whether a frame can be skipped. A new field that affects drawing must be
// compared here too, or a change in it alone would leave the old picture on screen.
bool SdlRenderDevice::Command::operator==(const Command& o) const {
    return picture == o.picture && src == o.src && sameAffine(world, o.world) && size == o.size &&
           color == o.color && blend == o.blend;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Texture* frameTexture,
                                 Size visibleSize)
    : m_renderer(renderer), m_frameTexture(frameTexture), m_visibleSize(visibleSize) {
    SDL_RendererInfo info;
    // If SDL cannot describe the renderer it counts as not software, which leads to the route
    // through the frame texture.
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool SdlRenderDevice::drawsStraightToWindow() const {
    // Other renderers may not keep the window's pixels after a present, which screenshots read.
    if (!m_frameTexture || !m_software) return false;
    // The output must match the visible size exactly, as drawing straight does no scaling. It is
    // asked again for each frame drawn, so a resized window changes route by itself.
    int w = 0, h = 0;
    return SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 &&
           w == static_cast<int>(m_visibleSize.width) &&
           h == static_cast<int>(m_visibleSize.height);
}

// The renderer must still exist and SDL_ttf still be running here, as textures and fonts are
// released through them. Glyph pages need no loop of their own, being slots like other pictures.
SdlRenderDevice::~SdlRenderDevice() {
    for (Slot& slot : m_slots)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    for (Font& f : m_fonts)
        TTF_CloseFont(f.font);
    if (m_frameTexture) SDL_DestroyTexture(m_frameTexture);
}

// Takes over the texture and returns its slot index plus one, leaving 0 free to mean "no picture".
// With three slots and id 2 freed, the next picture gets 2, and the one after it 4.
std::uint32_t SdlRenderDevice::addPicture(SDL_Texture* texture, Size size) {
    // Reused ids could make a new frame look like the last one: force the next one out.
    m_dirty = true;
    Slot slot;
    slot.texture = texture;
    slot.size = size;
    if (!m_freeIds.empty()) {
        const std::uint32_t id = m_freeIds.back();
        m_freeIds.pop_back();
        // Replaces the whole slot, so the cached blend, tint and source rectangle of the former
        // texture do not carry over to the new one.
        m_slots[id - 1] = std::move(slot);
        return id;
    }
    m_slots.push_back(std::move(slot));
    return static_cast<std::uint32_t>(m_slots.size());
}

std::optional<Picture> SdlRenderDevice::loadPicture(const std::string& path) {
    SurfacePtr surface(IMG_Load(path.c_str()));
    if (!surface) return std::nullopt;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface.get());
    if (!texture) {
        log(LogPriority::Warn, kTag, "cannot make a texture of %s: %s", path.c_str(),
            SDL_GetError());
        return std::nullopt;
    }
    const Size size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    return Picture{addPicture(texture, size), size};
}

// Made on first use and then shared; destroyPicture refuses its id. If the texture cannot be made,
// the slot is kept without one: the error is logged once, the id stays valid and execute draws
// nothing for it.
Picture SdlRenderDevice::placeholderPicture() {
    const Size size{kPlaceholderSize, kPlaceholderSize};
    if (m_placeholder) return {m_placeholder, size};
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
    if (surface) {
        const Uint32 magenta = SDL_MapRGB(surface->format, 255, 0, 255);
        const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
        for (int y = 0; y < kPlaceholderSize; y += kPlaceholderCell)
            for (int x = 0; x < kPlaceholderSize; x += kPlaceholderCell) {
                const SDL_Rect cell{x, y, kPlaceholderCell, kPlaceholderCell};
                // The cell at (8, 0) gives 1 and is black; the one at (8, 8) gives 2 and is
                // magenta.
                const bool odd = ((x + y) / kPlaceholderCell) % 2 != 0;
                SDL_FillRect(surface.get(), &cell, odd ? black : magenta);
            }
    }
    SDL_Texture* texture =
        surface ? SDL_CreateTextureFromSurface(m_renderer, surface.get()) : nullptr;
    if (!texture) log(LogPriority::Error, kTag, "cannot make the placeholder: %s", SDL_GetError());
    m_placeholder = addPicture(texture, size);
    return {m_placeholder, size};
}

std::uint32_t SdlRenderDevice::openFont(const std::string& path, float pixelSize) {
    // Sizes are whole pixels and at least 1, so 15.6 and 16.2 share one font at 16, and 0.3 opens
    // at 1.
    const auto key = std::make_pair(path, std::max(1, static_cast<int>(std::lround(pixelSize))));
    if (auto it = m_fontHandles.find(key); it != m_fontHandles.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), key.second);
    if (!f) return 0; // not kept: the file may appear later
    m_fonts.push_back({f, TTF_FontHeight(f), TTF_FontLineSkip(f), {}});
    const auto handle = static_cast<std::uint32_t>(m_fonts.size());
    m_fontHandles.emplace(key, handle);
    // Numbers come up one after another while a score counts: their glyphs are made now.
    for (const char c : std::string_view("0123456789,.:+-%/ "))
        glyph(m_fonts.back(), static_cast<unsigned char>(c));
    return handle;
}

// Looks the glyph up or makes it. The entry goes in before the work starts, so a glyph that fails
// part-way keeps what was filled in by then and is not tried again.
const SdlRenderDevice::Glyph& SdlRenderDevice::glyph(Font& font, std::uint32_t codePoint) {
    const auto [it, added] = font.glyphs.try_emplace(codePoint);
    Glyph& g = it->second;
    if (!added) return g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    TTF_GlyphMetrics32(font.font, codePoint, &minX, &maxX, &minY, &maxY, &g.advance);
    // SDL_ttf's one-glyph text: the picture starts at the pen, or left of it for a glyph that
    // reaches back.
    g.left = std::min(0, minX);
    // Rendered in white so that one cached picture serves all text colours: the tint multiplies it
    // when drawn.
    SurfacePtr surface(TTF_RenderGlyph32_Blended(font.font, codePoint, {255, 255, 255, 255}));
    if (!surface) return g;
    // Stored before a place on a page is sought, so the text is measured the same even if none is
    // found.
    g.width = surface->w;
    const auto at = m_glyphPages.place(surface->w, surface->h);
    if (!at) return g;
    // A page number one past the last page known here means the packer has begun a new page, whose
    // texture has to be made now.
    if (at->page == static_cast<int>(m_glyphPageIds.size())) {
        const int side = m_glyphPages.pageSize();
        SDL_Texture* page = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STATIC, side, side);
        if (!page) return g;
        // A new texture's pixels are undefined until written; the gaps between glyphs must be
        // transparent.
        const std::vector<Uint32> clear(static_cast<std::size_t>(side) * side, 0);
        SDL_UpdateTexture(page, nullptr, clear.data(), side * 4);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        m_glyphPageIds.push_back(
            addPicture(page, {static_cast<float>(side), static_cast<float>(side)}));
    }
    const std::uint32_t page = m_glyphPageIds[static_cast<std::size_t>(at->page)];
    // SDL_UpdateTexture does not convert, so the pixels must already be in the page's format.
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels) return g;
    const SDL_Rect to{at->x, at->y, pixels->w, pixels->h};
    SDL_UpdateTexture(m_slots[page - 1].texture, &to, pixels->pixels, pixels->pitch);
    // The page changed in place, which a comparison of commands cannot see.
    m_dirty = true;
    // Set once the pixels have been sent; layoutText emits quads just for glyphs that have a
    // picture.
    g.picture = page;
    // Picture rectangles have their origin at the bottom-left.
    g.src = {static_cast<float>(at->x),
             static_cast<float>(m_glyphPages.pageSize() - at->y - pixels->h),
             static_cast<float>(pixels->w), static_cast<float>(pixels->h)};
    return g;
}

// Measures the text and, if quads is given, replaces its contents with the placed glyphs, relative
// to the block's bottom-left. An unknown handle gives a zero size, empty text a width of 0 and one
// line skip of height.
Size SdlRenderDevice::layoutText(std::uint32_t handle, std::string_view text,
                                 std::vector<GlyphQuad>* quads) {
    if (quads) quads->clear();
    if (handle == 0 || handle > m_fonts.size()) return {};
    Font& font = m_fonts[handle - 1];
    if (text.empty()) return {0, static_cast<float>(font.lineSkip)};
    // Line by line as SDL_ttf renders wrapped text: glyphs one advance apart (its shaping moves
    // no pair of this game's font), each line left-aligned from its own leftmost pixel, lines
    // one line skip apart, the block as wide as the widest.
    int lines = 0, width = 0;
    std::size_t at = 0;
    // With <= a text that ends in a newline gets a last, empty line: "A\n" counts as two lines.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::size_t firstQuad = quads ? quads->size() : 0;
        int pen = 0, left = 0, right = 0;
        for (std::size_t i = at; i < end;) {
            // Cannot run past end: a newline is no continuation byte, so a sequence cut short by
            // one stops in front of it.
            const std::uint32_t cp = nextCodePoint(text, i);
            const Glyph& g = glyph(font, cp);
            const int x = pen + g.left;
            left = std::min(left, x);
            // The advance counts as well as the pixels, so a trailing space widens the line. A
            // lone glyph with left -2, width 10 and advance 9 spans -2 to 9: the line is 11 wide
            // and its quad moves right by 2, to 0.
            right = std::max({right, x + g.width, pen + g.advance});
            if (quads && g.picture)
                quads->push_back(
                    {g.picture,
                     g.src,
                     {static_cast<float>(x), -static_cast<float>(lines) * font.lineSkip,
                      g.src.size.width, g.src.size.height}});
            pen += g.advance;
        }
        if (quads)
            for (std::size_t q = firstQuad; q < quads->size(); ++q)
                (*quads)[q].dst.origin.x -= static_cast<float>(left);
        width = std::max(width, right - left);
        ++lines;
        at = end + 1;
    }
    // The last line counts with the font's height, not its skip. Two lines with skip 20 and height
    // 24 make 44; glyphs 24 high then end up at y 20 on the first line and 0 on the second.
    const int height = (lines - 1) * font.lineSkip + font.height;
    // Lines were placed with their tops at 0, -skip, ...: y up from the block's bottom.
    if (quads)
        for (GlyphQuad& q : *quads)
            q.dst.origin.y += static_cast<float>(height) - q.dst.size.height;
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderDevice::destroyPicture(std::uint32_t id) {
    // An id already freed must not enter the free list twice, or two later pictures would share a
    // slot. Once an id has been handed out again, though, it names the new picture, so callers
    // must drop it after destroying.
    if (id == 0 || id > m_slots.size() || !m_slots[id - 1].texture || id == m_placeholder) return;
    Slot& slot = m_slots[id - 1];
    SDL_DestroyTexture(slot.texture);
    slot = {};
    m_freeIds.push_back(id);
    // The same commands would now give a different image.
    m_dirty = true;
}

// Must precede the frame's first draw: after endFrame the list still holds commands of an earlier
// frame.
void SdlRenderDevice::beginFrame() {
    m_commands.clear(); // keeps its capacity: no allocation once the first frames have run
}

void SdlRenderDevice::drawPicture(std::uint32_t picture, const Rect& src, const Affine& world,
                                  Size size, Color4B tint, BlendMode blend) {
    // Picture 0 marks a solid fill in a command, so letting it through would paint a rectangle in
    // the tint colour.
    if (picture == 0 || tint.a == 0) return;
    m_commands.push_back({picture, src, world, size, tint, blend});
}

void SdlRenderDevice::fillRect(const Affine& world, Size size, Color4B color) {
    if (color.a == 0) return;
    m_commands.push_back({0, {}, world, size, color, BlendMode::Alpha});
}

void SdlRenderDevice::endFrame() {
    // The dirty flag stands for changes the commands do not show, such as new or destroyed
    // textures. A skipped frame is not presented either, so the last one stays up.
    if (!m_dirty && m_commands == m_previous) return;
    m_dirty = false;
    // Kept for saveScreenshot, which has to read from wherever this frame was drawn.
    m_lastStraight = drawsStraightToWindow();
    const bool viaTexture = m_frameTexture && !m_lastStraight;
    if (viaTexture) SDL_SetRenderTarget(m_renderer, m_frameTexture);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    for (const Command& c : m_commands)
        execute(c);
    if (m_frameTexture) {
        if (viaTexture) {
            SDL_SetRenderTarget(m_renderer, nullptr);
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer); // the letterbox bars
            SDL_RenderCopy(m_renderer, m_frameTexture, nullptr, nullptr);
        }
        SDL_RenderPresent(m_renderer);
    } else {
        // SDL may batch its drawing. With no present to push it out, the flush makes sure the
        // pixels have reached the target.
        SDL_RenderFlush(m_renderer);
    }
    // The list just drawn becomes the one to compare with, and the older one's memory is reused
    // for the next frame.
    std::swap(m_commands, m_previous);
    ++m_framesDrawn;
}

void SdlRenderDevice::execute(const Command& c) {
    if (c.picture == 0) {
        fillQuad(c);
        return;
    }
    // Checked at playback rather than when recorded, since a picture may be destroyed between its
    // draw call and the end of the frame.
    if (c.picture > m_slots.size()) return;
    Slot& slot = m_slots[c.picture - 1];
    if (slot.texture) copyPicture(c, slot);
}

// The slot remembers the blend, tint and source rectangle last set, to spare repeated SDL calls.
// Changing these on the texture elsewhere without updating the slot would make it draw with stale
// state.
void SdlRenderDevice::copyPicture(const Command& c, Slot& slot) {
    SDL_Texture* texture = slot.texture;
    // Comes before the choice of route because drawQuad relies on the texture's blend mode too.
    if (!slot.blendKnown || slot.blend != c.blend) {
        SDL_SetTextureBlendMode(texture, sdlBlend(c.blend));
        slot.blend = c.blend;
        slot.blendKnown = true;
    }
    const auto placement = placeForCopy(c.world, c.size, m_visibleSize.height);
    // The transform cannot be expressed as a rectangle with a flip and an angle, so the corners
    // are transformed one by one.
    if (!placement) {
        drawQuad(c, texture, slot.size);
        return;
    }
    if (placement->width <= 0 || placement->height <= 0) return;
    const Color4B was = slot.tint;
    if (!slot.tintKnown || was.r != c.color.r || was.g != c.color.g || was.b != c.color.b)
        SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
    // Alpha is tracked apart from the colour, so a fade costs one call per step.
    if (!slot.tintKnown || was.a != c.color.a) SDL_SetTextureAlphaMod(texture, c.color.a);
    slot.tint = c.color;
    slot.tintKnown = true;
    // Pictures have their origin at the bottom-left, textures at the top-left.
    if (!(slot.src == c.src)) {
        // Worked out again when the source rectangle changes. In a texture 100 high, a source from
        // y 10 to 40 starts at row 60 from the top.
        slot.src = c.src;
        slot.srcPixels = {static_cast<int>(std::lround(c.src.origin.x)),
                          static_cast<int>(std::lround(slot.size.height - c.src.maxY())),
                          static_cast<int>(std::lround(c.src.size.width)),
                          static_cast<int>(std::lround(c.src.size.height))};
    }
    const SDL_Rect& src = slot.srcPixels;
    const int flip = (placement->flipHorizontal ? SDL_FLIP_HORIZONTAL : 0) |
                     (placement->flipVertical ? SDL_FLIP_VERTICAL : 0);
    const SDL_FRect dst{placement->x, placement->y, placement->width, placement->height};
    if (flip == 0 && placement->angle == 0) {
        const bool onScreen = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= m_visibleSize.width &&
                              dst.y + dst.h <= m_visibleSize.height;
        if (onScreen) {
            SDL_RenderCopyF(m_renderer, texture, &src, &dst);
            return;
        }
        StretchedCopy copy{src.x, src.y, src.w, src.h, dst.x, dst.y, dst.w, dst.h};
        // Cuts source and destination together to the visible area; on false there is nothing to
        // draw.
        if (!clipStretchedCopy(copy, m_visibleSize.width, m_visibleSize.height)) return;
        const SDL_Rect part{copy.srcX, copy.srcY, copy.srcWidth, copy.srcHeight};
        const SDL_FRect cut{copy.x, copy.y, copy.width, copy.height};
        SDL_RenderCopyF(m_renderer, texture, &part, &cut);
        return;
    }
    // The null centre makes SDL rotate about the middle of dst, so the placement must be given for
    // the unrotated rectangle around that middle.
    SDL_RenderCopyExF(m_renderer, texture, &src, &dst, placement->angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

// Flips can be ignored, as a solid rectangle looks the same mirrored; a rotated or otherwise
// unplaceable one goes through drawQuad.
void SdlRenderDevice::fillQuad(const Command& c) {
    const auto placement = placeForCopy(c.world, c.size, m_visibleSize.height);
    if (!placement || placement->angle != 0) {
        drawQuad(c, nullptr, {});
        return;
    }
    // Needed for each fill because endFrame starts with blending off, which would make translucent
    // colours overwrite what lies beneath.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
    const SDL_FRect rect{placement->x, placement->y, placement->width, placement->height};
    SDL_RenderFillRectF(m_renderer, &rect);
}

void SdlRenderDevice::drawQuad(const Command& c, SDL_Texture* texture, Size textureSize) {
    // Corners counter-clockwise from the local origin, with their picture coordinates.
    const Vec2 corners[4] = {
        {0, 0}, {c.size.width, 0}, {c.size.width, c.size.height}, {0, c.size.height}};
    float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
    if (texture && textureSize.width > 0 && textureSize.height > 0) {
        u0 = c.src.minX() / textureSize.width;
        u1 = c.src.maxX() / textureSize.width;
        // Texture coordinates run down from the top: in a texture 100 high, a source from y 10 to
        // 40 has its bottom at 0.9 and its top at 0.6.
        vBottom = 1 - c.src.minY() / textureSize.height;
        vTop = 1 - c.src.maxY() / textureSize.height;
    }
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = c.world.apply(corners[i]);
        vertices[i] = {{p.x, m_visibleSize.height - p.y}, sdlColor(c.color), uv[i]};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // Untextured geometry uses the renderer's draw blend mode, textured geometry the texture's
    // own, which copyPicture has set.
    if (!texture) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, texture, vertices, 4, kIndices, 6);
}

// Saves the last frame drawn, not commands recorded since, at the visible size and without
// letterbox bars.
bool SdlRenderDevice::saveScreenshot(const std::string& path) {
    const int w = static_cast<int>(m_visibleSize.width);
    const int h = static_cast<int>(m_visibleSize.height);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot) return false;
    const bool fromTexture = m_frameTexture && !m_lastStraight;
    if (fromTexture) SDL_SetRenderTarget(m_renderer, m_frameTexture);
    const int read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          shot->pixels, shot->pitch);
    // Put back before the result is checked, so that a failed read does not leave later drawing
    // aimed at the texture.
    if (fromTexture) SDL_SetRenderTarget(m_renderer, nullptr);
    if (read != 0 || IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        log(LogPriority::Warn, kTag, "cannot write the screenshot %s: %s", path.c_str(),
            SDL_GetError());
        return false;
    }
    return true;
}

} // namespace qe::sdl
