/*
 * Holds one retained texture and draws it over the node's content box. Loading by file name and
 * creating from a texture both end in setTexture(Texture*). That overload swaps the reference and
 * resets the content size, so a size set by hand is lost.
 */
#include "engine/core/Sprite.h"

#include "engine/core/Renderer.h"
#include "engine/core/Texture.h"
#include "engine/core/detail/Create.h"

namespace qe {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() {
    if (m_texture) m_texture->release();
}

Sprite* Sprite::create(const std::string& fileName) {
    auto* sprite = detail::autoreleased(new Sprite);
    sprite->initWithFile(fileName);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = detail::autoreleased(new Sprite);
    sprite->setTexture(texture);
    return sprite;
}

bool Sprite::initWithFile(const std::string& fileName) {
    setTexture(fileName);
    return !m_texture->isPlaceholder();
}

void Sprite::setTexture(const std::string& fileName) {
    setTexture(TextureCache::instance().get(fileName));
}

void Sprite::setTexture(Texture* texture) {
    // Retaining before releasing keeps the texture alive when the same one is set again and this
    // sprite holds its last reference.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    setContentSize(texture ? texture->size() : Size{});
}

void Sprite::draw(Renderer& renderer, const Affine& world, std::uint8_t opacity, Color3B color) {
    if (!m_texture || opacity == 0) return;
    renderer.drawPicture(m_texture->id(), m_texture->rect(), world, contentSize(),
                         {color.r, color.g, color.b, opacity}, BlendMode::Alpha);
}

} // namespace qe
