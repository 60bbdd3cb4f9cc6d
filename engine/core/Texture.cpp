#include "engine/core/Texture.h"

#include "engine/core/Assets.h"
#include "engine/core/Backend.h"
#include "engine/core/PictureSet.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qe {

namespace {

// The stand-in size when there is no render device to ask for its placeholder.
constexpr Size kDetachedPlaceholderSize{64, 64};

// The QOI twin of a PNG name, which decodes several times faster: the asset generator writes
// both, and pictures of the game are loaded from it where it is there.
std::string fastTwin(const std::string& name) {
    if (!name.ends_with(".png")) return {};
    return name.substr(0, name.size() - 4) + ".qoi";
}

std::size_t bytesOf(const Texture& t) {
    if (t.isPlaceholder()) return 0;
    return static_cast<std::size_t>(t.pixelSize().width) *
           static_cast<std::size_t>(t.pixelSize().height) * 4;
}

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
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        it->second.lastAsked = ++m_asks;
        return it->second.texture.get();
    }
    const std::string fileName(key);

    Texture* texture = nullptr;
    Backend* b = backend();
    if (b) {
        for (int scale = pictureSet(); scale >= 1 && !texture; --scale) {
            const std::string name = pictureSetName(fileName, scale);
            const std::string twin = fastTwin(name);
            std::optional<Picture> picture;
            if (!twin.empty() && Assets::exists(twin))
                picture = b->render().loadPicture(Assets::fullPath(twin));
            // The 1x picture is always tried; a larger set only where the file is there.
            if (!picture && (scale == 1 || Assets::exists(name)))
                picture = b->render().loadPicture(Assets::fullPath(name));
            if (picture) texture = new Texture(picture->id, picture->size, fileName, false, scale);
        }
    }
    if (!texture) {
        Picture stand = b ? b->render().placeholderPicture() : Picture{0, kDetachedPlaceholderSize};
        texture = new Texture(stand.id, stand.size, fileName, true);
        Assets::reportUnusable(fileName);
    }
    // The cache holds the creator's reference.
    m_textures.emplace(fileName, Entry{texture, ++m_asks});
    texture->release();
    return texture;
}

void TextureCache::clear() {
    m_textures.clear();
}

std::size_t TextureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [name, entry] : m_textures)
        total += bytesOf(*entry.texture);
    return total;
}

void TextureCache::trim() {
    // Held by the cache alone: no node, animation or particle system uses it.
    std::vector<decltype(m_textures)::iterator> unused;
    std::size_t unusedBytes = 0;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
        if (it->second.texture->referenceCount() == 1 && bytesOf(*it->second.texture) > 0) {
            unused.push_back(it);
            unusedBytes += bytesOf(*it->second.texture);
        }
    if (unusedBytes <= m_unusedBudget) return;
    std::sort(unused.begin(), unused.end(),
              [](auto a, auto b) { return a->second.lastAsked < b->second.lastAsked; });
    for (auto it : unused) {
        if (unusedBytes <= m_unusedBudget) break;
        unusedBytes -= bytesOf(*it->second.texture);
        m_textures.erase(it);
    }
}

} // namespace qe
