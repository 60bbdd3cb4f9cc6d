#pragma once
// Pictures loaded by file name and cached. Pictures some node still holds stay; of the others
// (left behind by screens that have gone), the most recently asked for are kept up to a budget of
// decoded bytes, so that going back to a screen is quick while memory stays bounded however
// many screens a session visits. The director trims the cache each time a screen has gone.
//
// A name is looked up in the picture set chosen for the run (see PictureSet.h), then in each
// smaller set down to 1x, so an install that leaves a set out still shows every picture. A PNG
// name ("bg.png") is loaded from its QOI twin ("bg.qoi") where the set has one, for its speed.
//
// A picture that cannot be loaded is never fatal: the cache hands out a shared placeholder (a
// visible magenta-and-black checker), writes one warning to the log and reports the name once
// through the trace (kind "missing").

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qe {

class Texture : public Ref {
public:
    // id is the render device's handle; pixelSize in pixels; scale the pixels per content unit
    // (the picture set it came from: 2 for a 2x picture).
    Texture(std::uint32_t id, Size pixelSize, std::string name, bool placeholder, int scale = 1);
    ~Texture() override;
    std::uint32_t id() const { return m_id; }
    // In content units (1x): the pixel size divided by the scale.
    Size size() const { return {m_size.width / m_scale, m_size.height / m_scale}; }
    Size pixelSize() const { return m_size; }
    int scale() const { return m_scale; }
    // The whole picture, in its pixels.
    Rect rect() const { return {0, 0, m_size.width, m_size.height}; }
    const std::string& name() const { return m_name; }
    bool isPlaceholder() const { return m_placeholder; }

private:
    std::uint32_t m_id;
    Size m_size; // pixels
    std::string m_name;
    bool m_placeholder;
    int m_scale;
};

class TextureCache {
public:
    static TextureCache& instance();
    // The picture for a file name relative to the asset folder ("btnMenu.png"). Never null.
    // A name already cached is found without making a string of it.
    Texture* get(std::string_view fileName);
    // Forgets every cached picture (the render device is going away).
    void clear();
    // Releases pictures no one else holds, least recently asked for first, until those left
    // take at most the budget (bytes, 4 per pixel).
    void trim();
    void setUnusedBudget(std::size_t bytes) { m_unusedBudget = bytes; }
    static constexpr std::size_t kDefaultUnusedBudget = 8u << 20;
    // Bytes of every cached picture (the placeholder aside), in use or not.
    std::size_t bytes() const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    struct Entry {
        RefPtr<Texture> texture;
        unsigned long lastAsked; // m_asks when get() last returned it
    };
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> m_textures;
    unsigned long m_asks = 0;
    std::size_t m_unusedBudget = kDefaultUnusedBudget;
};

} // namespace qe
