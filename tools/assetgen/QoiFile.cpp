/*
 * Turns straight RGBA pixels into a QOI byte stream and saves it to disk. Encoding is one pass
 * that tries the shorter codes first: a run of the previous pixel, a slot in a table of 64 seen
 * colours, small differences, then the full colour. The table and the previous pixel must follow a
 * decoder's, since the codes refer to that shared state. writeQoi encodes the whole picture in
 * memory before it opens the file.
 */
#include "QoiFile.h"

#include <array>
#include <cstdio>
#include <memory>

namespace assetgen {

namespace {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

constexpr std::uint8_t kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kRun = 0xc0, kRgb = 0xfe,
                       kRgbaOp = 0xff;
// Runs are stored less one, so 62 gives 0xfd; 63 and 64 would give 0xfe and 0xff, which are kRgb
// and kRgbaOp.
constexpr int kMaxRun = 62;

int slot(const Rgba& p) {
    return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

} // namespace

std::vector<std::uint8_t> encodeQoi(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::vector<std::uint8_t> out{'q', 'o', 'i', 'f'};
    putBigEndian(out, static_cast<std::uint32_t>(width));
    putBigEndian(out, static_cast<std::uint32_t>(height));
    out.push_back(4); // channels: RGBA
    out.push_back(0); // sRGB with linear alpha
    std::array<Rgba, 64> seen{};
    // A default Rgba is opaque; left so, opaque black after a different first colour would match
    // slot 53 here and decode as transparent.
    for (Rgba& s : seen)
        s.a = 0; // the index starts all zero
    Rgba previous;
    int run = 0;
    // rgba must hold at least 4 * width * height bytes.
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < pixels; ++i) {
        const Rgba p{rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]};
        if (p == previous) {
            // The last pixel also flushes the run, as no later pixel would.
            if (++run == kMaxRun || i + 1 == pixels) {
                out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
                run = 0;
            }
            continue;
        }
        if (run > 0) {
            out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
            run = 0;
        }
        const int at = slot(p);
        if (seen[static_cast<std::size_t>(at)] == p) {
            out.push_back(static_cast<std::uint8_t>(kIndex | at));
        } else {
            seen[static_cast<std::size_t>(at)] = p;
            if (p.a == previous.a) {
                // Wrapping differences, as the decoder adds them back modulo 256.
                const auto wrap = [](int d) { return static_cast<std::int8_t>(d & 0xff); };
                const int dr = wrap(p.r - previous.r), dg = wrap(p.g - previous.g),
                          db = wrap(p.b - previous.b);
                const int drg = dr - dg, dbg = db - dg;
                // From (10, 20, 30) to (11, 20, 29) the differences 1, 0, -1 give 0x40 | 3 << 4 |
                // 2 << 2 | 1 = 0x79.
                if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                    out.push_back(static_cast<std::uint8_t>(kDiff | (dr + 2) << 4 | (dg + 2) << 2 |
                                                            (db + 2)));
                } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 &&
                           dbg <= 7) {
                    // Red and blue are stored relative to green: differences 12, 10, 7 give 0xaa,
                    // then 0xa5.
                    out.push_back(static_cast<std::uint8_t>(kLuma | (dg + 32)));
                    out.push_back(static_cast<std::uint8_t>((drg + 8) << 4 | (dbg + 8)));
                } else {
                    out.insert(out.end(), {kRgb, p.r, p.g, p.b});
                }
            } else {
                out.insert(out.end(), {kRgbaOp, p.r, p.g, p.b, p.a});
            }
        }
        previous = p;
    }
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 0, 1});
    return out;
}

bool writeQoi(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
              int height) {
    const std::vector<std::uint8_t> bytes = encodeQoi(rgba, width, height);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    // A failed open gives false before fwrite runs, and unique_ptr calls no fclose on null.
    return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

} // namespace assetgen
