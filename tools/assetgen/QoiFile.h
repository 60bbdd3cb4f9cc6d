#pragma once
// The QOI picture format ("Quite OK Image"), which SDL2_image reads: lossless like PNG and
// several times faster to decode, so the game's pictures load quickly at start-up.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// The QOI bytes of straight-alpha RGBA pixels, row by row from the top (4 bytes a pixel).
std::vector<std::uint8_t> encodeQoi(const std::vector<std::uint8_t>& rgba, int width, int height);

// Writes them to path; false when the file cannot be written.
bool writeQoi(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
              int height);

} // namespace assetgen
