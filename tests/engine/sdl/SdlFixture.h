#pragma once
// A headless SDL backend of a small visible size, a temporary folder, and helpers to make test
// pictures and to read the pixels of a screenshot.

#include "engine/core/Log.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace qe {
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace qe

namespace qe::sdl::testing {

class SdlFixture : public ::testing::Test {
protected:
    static constexpr Size kVisible{200, 300};

    void SetUp() override {
        setLogSink([](LogPriority, std::string_view, std::string_view) {});
        std::string pattern = (std::filesystem::temp_directory_path() / "qe-sdl-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::string error;
        backend = SdlBackend::create({true, kVisible}, error);
        ASSERT_TRUE(backend) << error;
    }

    void TearDown() override {
        backend.reset();
        std::filesystem::remove_all(dir);
        setLogSink({});
    }

    SdlRenderDevice& device() { return backend->sdlRender(); }

    // A 20 x 20 PNG whose quadrants, as seen, are red (top-left), green (top-right), blue
    // (bottom-left) and white (bottom-right).
    std::string quadrantPicture() {
        const std::string path = (dir / "quadrants.png").string();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        const struct {
            SDL_Rect rect;
            Uint8 r, g, b;
        } quadrants[] = {{{0, 0, 10, 10}, 255, 0, 0},
                         {{10, 0, 10, 10}, 0, 255, 0},
                         {{0, 10, 10, 10}, 0, 0, 255},
                         {{10, 10, 10, 10}, 255, 255, 255}};
        for (const auto& q : quadrants)
            SDL_FillRect(s, &q.rect, SDL_MapRGB(s->format, q.r, q.g, q.b));
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }

    // Draws one frame with the calls made by fn, then reads it back through a screenshot.
    template <class Fn> void frame(Fn fn) {
        device().beginFrame();
        fn(device());
        device().endFrame();
        const std::string path = (dir / "shot.png").string();
        ASSERT_TRUE(device().saveScreenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        shot.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(loaded);
    }

    // The screenshot's pixel at screen position (x, y), y down.
    Color4B pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        Uint8 r, g, b, a;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], shot->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }

    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::filesystem::path dir;
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> shot;
};

inline constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

} // namespace qe::sdl::testing
