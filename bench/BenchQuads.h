#pragma once
// The quads both frame benchmarks draw: the engine's (sprites through the scene graph) and the
// raw SDL baseline's (one copy call per quad), so their costs compare one to one. Squares of
// 60 x 60 spread over a 640 x 1136 screen on a fixed pattern, overlapping as a busy board does,
// each with its own tint, or all untinted (white and opaque: copied without colour modulation).

#include <cstdint>

namespace bench {

inline constexpr int kScreenWidth = 640, kScreenHeight = 1136;
inline constexpr float kQuadSize = 60;
// The one picture every quad shows, relative to the asset folder.
inline constexpr const char* kQuadPicture = "cellDragMode1.png";

struct Quad {
    float centreX, centreY; // screen pixels, y up
    std::uint8_t green;     // tint (255, green, 255); 255 is no tint
};

inline Quad quad(int i, bool tinted) {
    return {30 + static_cast<float>((i * 37) % 580), 30 + static_cast<float>((i * 53) % 1076),
            static_cast<std::uint8_t>(tinted ? 128 + i % 128 : 255)};
}

} // namespace bench
