/*
 * Stands in for a window, renderer and sound device by recording what it is asked to do. Picture
 * sizes come from sizes set beforehand or from file headers; pixels are not decoded. Pictures, the
 * placeholder and font pages draw their ids from one counter starting at 1, so ids do not collide
 * and 0 is free to mean none. Draw calls gather between beginFrame() and endFrame(), and can be
 * read through lastFrame() after the latter. Input events and the clock move when the owner pushes
 * or advances them.
 */
#include "engine/null/NullBackend.h"

#include "engine/core/Label.h"
#include "engine/core/Log.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <utility>

namespace qe {

namespace {

constexpr Size kPlaceholderSize{64, 64};

// Whether path names the file fileName: equal, or ending in "/" + fileName.
bool namesFile(const std::string& path, const std::string& fileName) {
    // Once this holds and the sizes differ, path is longer, so the index below is in range. For
    // "art/a.png" and "a.png" it is 9 - 5 - 1 = 3, the slash; "ba.png" fails there.
    if (!path.ends_with(fileName)) return false;
    return path.size() == fileName.size() || path[path.size() - fileName.size() - 1] == '/';
}

// The size from a PNG's IHDR chunk, without decoding the picture.
std::optional<Size> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Covers the 8-byte signature, the chunk's length and type (type at 12), then width at 16 and
    // height at 20. A shorter file fails the read and has no size.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
    if (!std::equal(head.begin() + 12, head.begin() + 16, "IHDR")) return std::nullopt;
    auto bigEndian = [&](std::size_t at) {
        // Each byte is widened before shifting, so a high top byte cannot overflow a signed int.
        // Bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
        return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
               std::uint32_t{head[at + 2]} << 8 | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t width = bigEndian(16), height = bigEndian(20);
    if (width == 0 || height == 0) return std::nullopt;
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

// The size from a QOI header ("qoif", then width and height, big-endian).
std::optional<Size> qoiSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 12> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    if (!std::equal(head.begin(), head.begin() + 4, "qoif")) return std::nullopt;
    auto bigEndian = [&](std::size_t at) {
        return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
               std::uint32_t{head[at + 2]} << 8 | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t width = bigEndian(4), height = bigEndian(8);
    if (width == 0 || height == 0) return std::nullopt;
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

bool isFile(const std::string& path) {
    // The overload taking an error code reports a failed lookup as false instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

std::optional<Picture> NullRenderDevice::loadPicture(const std::string& path) {
    // The longest matching fake wins, so "a/b.png" can override "b.png". A fake PNG stands for
    // its QOI twin too, which the texture cache loads in its place where it is there.
    const std::string named =
        path.ends_with(".qoi") ? path.substr(0, path.size() - 4) + ".png" : path;
    const std::pair<const std::string, Size>* fake = nullptr;
    for (const auto& entry : m_fakes)
        if (namesFile(named, entry.first) && (!fake || entry.first.size() > fake->first.size()))
            fake = &entry;
    // A fake is used without touching the disk. Otherwise the extension, not the content, picks
    // the header reader.
    std::optional<Size> size = fake                     ? std::optional<Size>(fake->second)
                               : path.ends_with(".qoi") ? qoiSize(path)
                                                        : pngSize(path);
    if (!size) return std::nullopt;
    // Each successful load gets a fresh id, even for a path loaded before, and is to be destroyed
    // separately. A failed load uses up no id.
    const std::uint32_t id = m_next++;
    m_pictures[id] = *size;
    return Picture{id, *size};
}

Picture NullRenderDevice::placeholderPicture() {
    // The id is taken on first use and shared by later calls. It stays out of m_pictures, so
    // livePictures() is unaffected.
    if (m_placeholder == 0) m_placeholder = m_next++;
    return {m_placeholder, kPlaceholderSize};
}

// Returns a handle that is the index in m_fonts plus one, or 0 on failure. The same path and size
// give the same handle again, while another size of the same path is a separate font with its own
// page.
std::uint32_t NullRenderDevice::openFont(const std::string& path, float pixelSize) {
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].path == path && m_fonts[i].pixelSize == pixelSize)
            return static_cast<std::uint32_t>(i + 1);
    const bool known = std::any_of(m_fakeFonts.begin(), m_fakeFonts.end(),
                                   [&](const auto& f) { return namesFile(path, f); });
    if (!known && !isFile(path)) return 0;
    m_fonts.push_back({path, pixelSize, m_next++});
    return static_cast<std::uint32_t>(m_fonts.size());
}

Size NullRenderDevice::layoutText(std::uint32_t font, std::string_view text,
                                  std::vector<GlyphQuad>* quads) {
    // Cleared before the handle is checked, so a bad font leaves no quads from an earlier text.
    if (quads) quads->clear();
    if (font == 0 || font > m_fonts.size()) return {};
    const Font& f = m_fonts[font - 1];
    const Size size = estimateTextSize(text, f.pixelSize);
    const Rect block{0, 0, size.width, size.height};
    // Text without width yields no quad, though its size is still returned.
    if (quads && size.width > 0) quads->push_back({f.page, block, block});
    return size;
}

void NullRenderDevice::destroyPicture(std::uint32_t id) {
    m_pictures.erase(id);
}

void NullRenderDevice::beginFrame() {
    // Drops anything drawn since the last endFrame(), so it is not counted in the new frame.
    m_frame.clear();
}

void NullRenderDevice::endFrame() {
    // Swapping lets the two lists trade storage from frame to frame. A reference from lastFrame()
    // shows the new frame's calls afterwards, so copy it to compare frames.
    std::swap(m_lastFrame, m_frame);
    m_frame.clear();
}

bool NullRenderDevice::saveScreenshot(const std::string& path) {
    log(LogPriority::Warn, "NullBackend", "screenshot %s unsupported", path.c_str());
    return false;
}

void NullRenderDevice::drawPicture(std::uint32_t picture, const Rect& src, const Affine& world,
                                   Size size, Color4B tint, BlendMode blend) {
    m_frame.push_back({picture, world, size, tint, src, blend});
}

void NullRenderDevice::fillRect(const Affine& world, Size size, Color4B color) {
    m_frame.push_back({0, world, size, color, {}, BlendMode::Alpha});
}

void NullRenderDevice::setFakePicture(const std::string& fileName, Size size) {
    // Setting a name again replaces its size for later loads; pictures already loaded keep theirs.
    m_fakes[fileName] = size;
}

void NullRenderDevice::setFakeFont(const std::string& fileName) {
    m_fakeFonts.push_back(fileName);
}

bool NullAudioDevice::accept(const std::string& path) const {
    return m_acceptAll || isFile(path);
}

bool NullAudioDevice::preloadMusic(const std::string& path) {
    return accept(path);
}

bool NullAudioDevice::playMusic(const std::string& path, bool loop) {
    // A rejected path returns before any state changes, so music already playing carries on.
    if (!accept(path)) return false;
    music = path;
    musicLoop = loop;
    m_musicPlaying = true;
    return true;
}

void NullAudioDevice::stopMusic() {
    // The name in music is kept, which is what lets rewindMusic() start it again after a stop.
    m_musicPlaying = false;
}

void NullAudioDevice::rewindMusic() {
    if (!music.empty()) m_musicPlaying = true;
}

bool NullAudioDevice::preloadEffect(const std::string& path) {
    return accept(path);
}

unsigned NullAudioDevice::playEffect(const std::string& path, bool /*loop*/, float /*pitch*/,
                                     float /*pan*/, float /*gain*/) {
    if (!accept(path)) return 0;
    effectsPlayed.push_back(path);
    // Channels count up from 1, as 0 reports a rejected file.
    return m_nextChannel++;
}

void NullAudioDevice::stopEffect(unsigned /*id*/) {}

Size NullBackend::createView(const std::string& title, const SurfaceAttributes& /*attributes*/) {
    viewTitle = title;
    // The size given to the constructor; the requested attributes have no effect on it.
    return m_size;
}

bool NullBackend::pollEvent(InputEvent& out) {
    // Events come out in the order they were pushed; with none left, out is not touched.
    if (m_events.empty()) return false;
    out = std::move(m_events.front());
    m_events.erase(m_events.begin());
    return true;
}

bool NullBackend::openUrl(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

} // namespace qe
