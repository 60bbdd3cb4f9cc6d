/*
 * Turns a text into positioned glyph quads once, when the label is made or its text changes, and
 * draws those quads each time. layout() opens the fonts on first need, fills m_quads and sets the
 * content size; draw() only fits the stored quads into that size.
 */
#include "engine/core/Label.h"

#include "engine/core/Assets.h"
#include "engine/core/Backend.h"
#include "engine/core/PictureSet.h"
#include "engine/core/detail/Create.h"

#include <algorithm>
#include <utility>

namespace qe {

// "Hi\nyou" at 20 pixels has a longest line of 3 characters and 2 lines, giving 36 x 48. A
// two-byte UTF-8 letter counts once.
Size estimateTextSize(std::string_view text, float pixelSize) {
    std::size_t lines = 1, longest = 0, current = 0;
    for (char ch : text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) { // skip UTF-8 continuations
            longest = std::max(longest, ++current);
        }
    }
    return {0.6f * pixelSize * static_cast<float>(longest),
            1.2f * pixelSize * static_cast<float>(lines)};
}

Label::Label(std::string text, std::string font, float size)
    : m_text(std::move(text)), m_font(std::move(font)), m_fontSize(size) {
    setAnchorPoint({0.5f, 0.5f});
    // Room for a counting number's glyphs from the start, so that it never grows mid-game.
    m_quads.reserve(kReservedGlyphs);
    layout();
}

Label::~Label() = default;

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return detail::autoreleased(new Label(text, fontFile, fontSize));
}

void Label::setString(const std::string& text) {
    // An equal text skips layout, so a label whose font failed to open tries again only when given
    // a different text.
    if (text == m_text) return;
    m_text = text;
    layout();
}

void Label::layout() {
    Backend* b = backend();
    if (!b) {
        setContentSize(estimateTextSize(m_text, m_fontSize));
        return;
    }
    RenderDevice& device = b->render();
    if (!m_measureFont) {
        const std::string path = Assets::fullPath(m_font);
        m_measureFont = device.openFont(path, m_fontSize);
        if (!m_measureFont) {
            setContentSize({});
            Assets::reportUnusable(m_font);
            return;
        }
        // With a larger picture set the glyphs come from the font at that scale, drawn into
        // the 1x block, as sharp as the pictures around them.
        m_sharpFont = m_measureFont;
        // With picture set 2, a 24 pixel label draws from a 48 pixel font; if that one does not
        // open, the 1x font stays in use for both.
        if (pictureSet() > 1)
            if (const std::uint32_t sharp = device.openFont(path, m_fontSize * pictureSet()))
                m_sharpFont = sharp;
    }
    m_sharpSize = device.layoutText(m_sharpFont, m_text, &m_quads);
    // The second layout only measures, hence no quad list, so the node's size does not depend on
    // the picture set.
    setContentSize(m_sharpFont == m_measureFont
                       ? m_sharpSize
                       : device.layoutText(m_measureFont, m_text, nullptr));
}

void Label::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity, Color3B color) {
    if (m_quads.empty() || opacity == 0 || m_sharpSize.width <= 0 || m_sharpSize.height <= 0)
        return;
    const Size box = contentSize();
    // Quads are in the sharp font's pixels. If that block is 200 wide and the box 100, sx is 0.5
    // and a glyph at x 60 lands at 30. The check above keeps both divisors positive.
    const float sx = box.width / m_sharpSize.width, sy = box.height / m_sharpSize.height;
    for (const GlyphQuad& q : m_quads) {
        const Affine at = world * Affine{1, 0, 0, 1, q.dst.origin.x * sx, q.dst.origin.y * sy};
        renderer.drawPicture(q.picture, q.src, at, {q.dst.size.width * sx, q.dst.size.height * sy},
                             {color.r, color.g, color.b, opacity}, BlendMode::Alpha);
    }
}

} // namespace qe
