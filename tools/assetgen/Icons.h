#pragma once
// The game's square icon, drawn from the logo's art: its leaves and its lettering (a "Q") on a
// rounded jungle-green tile. It is written as the hicolor icon theme wants it, and once more as
// the window's icon.

#include <string>

namespace assetgen {

// The PNG sizes of the icon theme, in pixels.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

// Writes hicolor/<n>x<n>/apps/<appId>.png for every size above and
// hicolor/scalable/apps/<appId>.svg under out, and the window's icon (256 px) to windowIcon.
// Needs the game font loaded (loadFont). False, with a line on standard error, on failure.
bool writeIcons(const std::string& out, const std::string& appId, const std::string& windowIcon);

// Writes the web page's icons into out: icon-192.png and icon-512.png (the rounded tile, as
// above), icon-maskable-512.png (the tile's green to every edge, the art inside the middle 80 %
// that a launcher's mask always keeps), touch-icon.png (180 px, drawn as the maskable one:
// the phone rounds its corners itself) and favicon.png (32 px). Needs the game font loaded.
bool writeWebIcons(const std::string& out);

} // namespace assetgen
