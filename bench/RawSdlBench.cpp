// The baseline the engine is measured against: SDL alone drawing the quads of BenchQuads.h, one
// tint and one copy call per quad (untinted: the copy alone), on the renderers the game uses
// (the software renderer onto a surface headless; the window's default renderer, else
// software, in a window).
//
//   RawSdlBench [benchmark flags]       frame time, headless and windowed (the latter needs a
//                                       display: run under xvfb-run)
//   RawSdlBench --callgrind-frames N [untinted]
//                                       N windowed frames inside rawFrame(), for callgrind's
//                                       --toggle-collect=rawFrame (as SdlFrameBench's)
//   RawSdlBench --first-frame PNG...    opens the window as the game does, loads the pictures,
//                                       draws each once, presents and logs "first frame
//                                       presented" on standard error (start-up baseline)

#include "bench/BenchQuads.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A renderer with the quads' picture, on a surface (headless) or in a window.
class RawScene {
public:
    explicit RawScene(bool headless) {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        if (headless) {
            m_surface = SDL_CreateRGBSurfaceWithFormat(0, bench::kScreenWidth, bench::kScreenHeight,
                                                       32, SDL_PIXELFORMAT_ARGB8888);
            m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        } else {
            m_window = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        bench::kScreenWidth, bench::kScreenHeight, 0);
            if (m_window) m_renderer = SDL_CreateRenderer(m_window, -1, 0);
            if (m_window && !m_renderer)
                m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!m_renderer) return;
        const std::string path = std::string(QUARVOS_ASSET_DIR) + "/" + bench::kQuadPicture;
        m_texture = IMG_LoadTexture(m_renderer, path.c_str());
        if (m_texture) SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    }
    ~RawScene() {
        if (m_texture) SDL_DestroyTexture(m_texture);
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_Quit();
    }
    RawScene(const RawScene&) = delete;
    RawScene& operator=(const RawScene&) = delete;

    bool ok() const { return m_texture != nullptr; }
    const char* rendererName() const {
        static SDL_RendererInfo info;
        return SDL_GetRendererInfo(m_renderer, &info) == 0 ? info.name : "";
    }
    // Queues the quads; the frame is rasterised at present (window) or flush (surface).
    void queue(int quads, bool tinted) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        for (int i = 0; i < quads; ++i) {
            const bench::Quad q = bench::quad(i, tinted);
            if (tinted) {
                SDL_SetTextureColorMod(m_texture, 255, q.green, 255);
                SDL_SetTextureAlphaMod(m_texture, 255);
            }
            const SDL_FRect dst{q.centreX - bench::kQuadSize / 2,
                                bench::kScreenHeight - q.centreY - bench::kQuadSize / 2,
                                bench::kQuadSize, bench::kQuadSize};
            SDL_RenderCopyF(m_renderer, m_texture, nullptr, &dst);
        }
    }
    void finish() {
        if (m_window)
            SDL_RenderPresent(m_renderer);
        else
            SDL_RenderFlush(m_renderer);
    }

private:
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
};

void frames(benchmark::State& state, bool headless, int quads, bool tinted) {
    RawScene scene(headless);
    if (!scene.ok()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        scene.queue(quads, tinted);
        scene.finish();
    }
    state.SetLabel(scene.rendererName());
}

// Kept out of line so callgrind can count exactly one frame's work by its name.
[[gnu::noinline]] void rawFrame(RawScene& scene, bool tinted) {
    scene.queue(300, tinted);
    scene.finish();
}

// The window as the game opens it, each picture loaded and drawn once, one present.
int firstFrame(int count, char** paths) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          bench::kScreenWidth, bench::kScreenHeight, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < count; ++i)
        if (SDL_Texture* t = IMG_LoadTexture(renderer, paths[i])) textures.push_back(t);
    SDL_RenderClear(renderer);
    for (SDL_Texture* t : textures)
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "first frame presented\n");
    for (SDL_Texture* t : textures)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace

BENCHMARK_CAPTURE(frames, headless_300_sprites, true, 300, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, headless_300_untinted, true, 300, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, window_300_sprites, false, 300, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, window_300_untinted, false, 300, false)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--callgrind-frames") == 0) {
        const bool tinted = argc == 3 || std::strcmp(argv[3], "untinted") != 0;
        RawScene scene(false);
        if (!scene.ok()) return 1;
        for (int i = 0, n = std::atoi(argv[2]); i < n; ++i)
            rawFrame(scene, tinted);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--first-frame") == 0)
        return firstFrame(argc - 2, argv + 2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
