#pragma once

#include <array>
#include <cstdint>

namespace assetgen {

// A colour with straight (not premultiplied) alpha, every channel 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba hex(std::uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// t = 0 gives a, t = 1 gives b.
constexpr Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

constexpr Rgba withAlpha(Rgba c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}
constexpr Rgba lighter(Rgba c, double t) {
    return mix(c, hex(0xffffff, c.a), t);
}
constexpr Rgba darker(Rgba c, double t) {
    return mix(c, hex(0x000000, c.a), t);
}

// The seven cell colours, index = cell value 1..7 (index 0 is unused). They are the colours the
// Classic fall-path markers use for the same values, so every mode shares one palette; each
// colour also carries its own inner mark (see CellMark) for players who cannot tell them apart.
inline constexpr std::array<Rgba, 8> kCellColours = {
    hex(0x000000), // unused
    hex(0x0085ff), // 1 blue
    hex(0x00de4c), // 2 green
    hex(0xff7f2a), // 3 orange
    hex(0xaf80ff), // 4 purple
    hex(0x69e4ff), // 5 cyan
    hex(0xffde18), // 6 yellow
    hex(0xff4e4f), // 7 red
};

// Jungle theme.
inline constexpr Rgba kInk = hex(0x0b2a1e);        // outlines and text shadows
inline constexpr Rgba kJungleDeep = hex(0x06261c); // darkest background green
inline constexpr Rgba kJungle = hex(0x0f4d37);
inline constexpr Rgba kLeaf = hex(0x2e9b4f);
inline constexpr Rgba kLeafLight = hex(0x7ed957);
inline constexpr Rgba kLeafDark = hex(0x166b3a);
inline constexpr Rgba kSun = hex(0xffd23f);
inline constexpr Rgba kOrange = hex(0xff8c2a);
inline constexpr Rgba kCream = hex(0xfff6dc);
inline constexpr Rgba kWood = hex(0x9a6333);
inline constexpr Rgba kWoodDark = hex(0x5e3a1c);
inline constexpr Rgba kWhite = hex(0xffffff);
inline constexpr Rgba kTextCyan = hex(0x01f4ff); // the game's own label colours
inline constexpr Rgba kTextGold = hex(0xffca37);

} // namespace assetgen
