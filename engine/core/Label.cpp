/*
 * Turns a string into one texture and draws it tinted into the node's content box. The constructor
 * and setString both go through render, which drops the old texture, rasterises the text anew and
 * sets the content size; draw uses what render left behind. A null texture means there is nothing
 * to draw, as with no backend or an unusable font.
 */
#include "engine/core/Label.h"

#include "engine/core/Assets.h"
#include "engine/core/Backend.h"
#include "engine/core/PictureSet.h"
#include "engine/core/Texture.h"
#include "engine/core/detail/Create.h"

#include <algorithm>
#include <utility>

namespace qe {

Size estimateTextSize(const std::string& text, float pixelSize) {
    std::size_t lines = 1, longest = 0, current = 0;
    for (char ch : text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) { // skip UTF-8 continuations
            longest = std::max(longest, ++current);
        }
    }
    // For "ab\ncde" at pixel size 10, longest is 3 and lines is 2, giving 18 by 24.
    return {0.6f * pixelSize * static_cast<float>(longest),
            1.2f * pixelSize * static_cast<float>(lines)};
}

Label::Label(std::string text, std::string font, float size)
    : m_text(std::move(text)), m_font(std::move(font)), m_fontSize(size) {
    setAnchorPoint({0.5f, 0.5f});
    render();
}

Label::~Label() {
    if (m_texture) m_texture->release();
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return detail::autoreleased(new Label(text, fontFile, fontSize));
}

void Label::setString(const std::string& text) {
    // Equal text keeps the texture, sparing a new rasterisation.
    if (text == m_text) return;
    m_text = text;
    render();
}

void Label::render() {
    if (m_texture) {
        m_texture->release(); // the label is the only owner: this frees the old picture
        m_texture = nullptr;
    }
    Backend* b = backend();
    if (!b) {
        setContentSize(estimateTextSize(m_text, m_fontSize));
        return;
    }
    RenderDevice& device = b->render();
    const std::string path = Assets::fullPath(m_font);
    auto picture = device.renderText(path, m_fontSize, m_text);
    if (!picture) {
        setContentSize({});
        Assets::reportUnusable(m_font);
        return;
    }
    // The block keeps its 1x size; with a larger picture set the text is rasterised again at
    // that scale and drawn into the same box, as sharp as the pictures around it.
    const Size size = picture->size;
    int scale = 1;
    if (pictureSet() > 1) {
        // With font size 20 and picture set 2 the text is rendered at 40, while the box keeps the
        // size measured at 20. If this second rendering fails, the first picture stays in use at
        // scale 1.
        if (auto sharp = device.renderText(path, m_fontSize * pictureSet(), m_text)) {
            // The 1x picture has no Texture to own it yet, so it is destroyed by hand here.
            device.destroyPicture(picture->id);
            picture = sharp;
            scale = pictureSet();
        }
    }
    m_texture = new Texture(picture->id, picture->size, m_font, false, scale);
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity, Color3B color) {
    if (!m_texture || opacity == 0) return;
    renderer.drawPicture(m_texture->id(), m_texture->rect(), world, contentSize(),
                         {color.r, color.g, color.b, opacity}, BlendMode::Alpha);
}

} // namespace qe
