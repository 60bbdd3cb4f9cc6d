#include "engine/core/ProgressBar.h"

#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/detail/Create.h"

#include <algorithm>

namespace qe {

namespace {

struct Span {
    float start, length;
};

// The shown part of one axis of length full: rate 1 shows percentage % of it growing from the
// midpoint, rate 0 the whole axis (rates in between blend the two).
Span shownSpan(float full, float midpoint, float rate, float percentage) {
    const float r = std::clamp(rate, 0.0f, 1.0f);
    // Divided last, so that whole percentages of whole pixels come out exact.
    const float length = full * (percentage * r + 100 * (1 - r)) / 100;
    return {std::clamp(midpoint, 0.0f, 1.0f) * (full - length), length};
}

} // namespace

ProgressBar::ProgressBar(Sprite* sprite) : m_sprite(sprite) {
    m_sprite->retain();
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(m_sprite->contentSize());
}

ProgressBar::~ProgressBar() {
    m_sprite->release();
}

ProgressBar* ProgressBar::create(Sprite* sprite) {
    return detail::autoreleased(new ProgressBar(sprite));
}

void ProgressBar::setPercentage(float p) {
    m_percentage = std::clamp(p, 0.0f, 100.0f);
}

Rect ProgressBar::shownRect() const {
    const Texture* texture = m_sprite->texture();
    const Size full = texture ? texture->size() : Size{};
    const Span x = shownSpan(full.width, m_midpoint.x, m_rate.x, m_percentage);
    const Span y = shownSpan(full.height, m_midpoint.y, m_rate.y, m_percentage);
    return {x.start, y.start, x.length, y.length};
}

void ProgressBar::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity,
                       Color3B color) {
    const Texture* texture = m_sprite->texture();
    const Rect src = shownRect();
    if (!texture || opacity == 0 || src.size.width <= 0 || src.size.height <= 0) return;
    // The bar's content box may differ from the picture's size (the sprite was resized).
    const Size full = texture->size();
    const float sx = contentSize().width / full.width;
    const float sy = contentSize().height / full.height;
    const Affine offset{1, 0, 0, 1, src.origin.x * sx, src.origin.y * sy};
    const auto k = static_cast<float>(texture->scale());
    const Rect pixels{src.origin.x * k, src.origin.y * k, src.size.width * k, src.size.height * k};
    renderer.drawPicture(texture->id(), pixels, world * offset,
                         {src.size.width * sx, src.size.height * sy},
                         {color.r, color.g, color.b, opacity}, BlendMode::Alpha);
}

} // namespace qe
