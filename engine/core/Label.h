#pragma once
// A TrueType text label. Lines are split at "\n" and left-aligned; the content size is the size
// of the rendered text block (width of the widest line, height of all lines). Anchor (0.5, 0.5).
// The text is rendered white and tinted with the node colour, rasterised at the scale of the
// picture set in use (see PictureSet.h) while the content size stays the 1x block's. A missing font
// draws nothing (content size 0 x 0), logs once and is reported as missing.

#include "engine/core/Node.h"

#include <string>

namespace qe {

class Texture;

// The size of a text block by the simple metric used when nothing renders text (no backend,
// the null backend): 0.6 * pixelSize per character (UTF-8 code point) of the longest line,
// 1.2 * pixelSize per line. Empty text is one line high and 0 wide.
Size estimateTextSize(const std::string& text, float pixelSize);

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
    Label(std::string text, std::string font, float size);
    void render();
    std::string m_text, m_font;
    float m_fontSize;
    Texture* m_texture = nullptr;
};

} // namespace qe
