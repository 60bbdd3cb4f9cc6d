#include "engine/core/Texture.h"

#include "engine/core/Assets.h"
#include "engine/core/Backend.h"
#include "engine/core/PictureSet.h"

#include <utility>

namespace qe {

namespace {

// The stand-in size when there is no render device to ask for its placeholder.
constexpr Size kDetachedPlaceholderSize{64, 64};

} // namespace

Texture::Texture(std::uint32_t id, Size pixelSize, std::string name, bool placeholder, int scale)
    : m_id(id), m_size(pixelSize), m_name(std::move(name)), m_placeholder(placeholder),
      m_scale(scale) {}

Texture::~Texture() {
    // The placeholder picture is shared by every missing name; the device keeps it.
    if (m_placeholder) return;
    if (Backend* b = backend()) b->render().destroyPicture(m_id);
}

TextureCache& TextureCache::instance() {
    // Never destroyed: pictures must not be handed back to a backend that is already gone
    // when static objects are torn down at exit.
    static auto* cache = new TextureCache;
    return *cache;
}

Texture* TextureCache::get(std::string_view key) {
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second.get();
    const std::string fileName(key);

    Texture* texture = nullptr;
    Backend* b = backend();
    if (b) {
        for (int scale = pictureSet(); scale >= 1 && !texture; --scale) {
            const std::string name = pictureSetName(fileName, scale);
            // The 1x picture is always tried; a larger set only where the file is there.
            if (scale > 1 && !Assets::exists(name)) continue;
            if (auto picture = b->render().loadPicture(Assets::fullPath(name)))
                texture = new Texture(picture->id, picture->size, fileName, false, scale);
        }
    }
    if (!texture) {
        Picture stand = b ? b->render().placeholderPicture() : Picture{0, kDetachedPlaceholderSize};
        texture = new Texture(stand.id, stand.size, fileName, true);
        Assets::reportUnusable(fileName);
    }
    // The cache holds the creator's reference.
    m_textures.emplace(fileName, texture);
    texture->release();
    return texture;
}

void TextureCache::clear() {
    m_textures.clear();
}

} // namespace qe
