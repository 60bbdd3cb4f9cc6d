#pragma once
// A TrueType text label. Lines are split at "\n" and left-aligned; the content size is the size
// of the rendered text block (width of the widest line, height of all lines). Anchor (0.5, 0.5).
// The text is drawn white, glyph by glyph from the render device's glyph cache, and tinted with
// the node colour; its glyphs come at the scale of the picture set in use (see PictureSet.h)
// while the content size stays the 1x block's. Changing the text rasterises only glyphs the
// cache has not seen and, once the label has held a text as long, allocates nothing. A missing
// font draws nothing (content size 0 x 0), logs once and is reported as missing.

#include "engine/core/Backend.h"
#include "engine/core/Node.h"

#include <string>
#include <string_view>
#include <vector>

namespace qe {

// The size of a text block by the simple metric used when nothing renders text (no backend,
// the null backend): 0.6 * pixelSize per character (UTF-8 code point) of the longest line,
// 1.2 * pixelSize per line. Empty text is one line high and 0 wide.
Size estimateTextSize(std::string_view text, float pixelSize);

class Label : public Node {
public:
    // fontFile relative to the asset folder ("fonts/font.ttf"); fontSize in pixels.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize);
    ~Label() override;
    void setString(const std::string& text);
    const std::string& string() const { return m_text; }
    const std::string& fontFile() const { return m_font; }
    float fontSize() const { return m_fontSize; }
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity,
              Color3B color) override;

private:
    static constexpr std::size_t kReservedGlyphs = 16;
    Label(std::string text, std::string font, float size);
    void layout();
    std::string m_text, m_font;
    float m_fontSize;
    // The device's fonts: at the 1x size, which gives the content size, and at the picture
    // set's scale, whose glyphs are drawn (the same handle at 1x); 0 until the font opens.
    std::uint32_t m_measureFont = 0, m_sharpFont = 0;
    std::vector<GlyphQuad> m_quads; // the sharp font's, filling m_sharpSize
    Size m_sharpSize;
};

} // namespace qe
