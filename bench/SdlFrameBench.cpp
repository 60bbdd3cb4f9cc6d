// Frame time of the SDL backend at 640 x 1136: an empty scene, 300 upright sprites of 60 x 60
// (one tint each, or all untinted), and the same sprites turned by 30 degrees; headless (software
// renderer onto a surface) and in a window (needs a display: run under xvfb-run; skipped without
// one). RawSdlBench draws the same quads with SDL alone.
//
// One iteration is one drawn frame: beginFrame, the director drawing the scene graph, endFrame
// (rasterise, and in a window copy to the window and present). The device skips frames that did
// not change, so each iteration marks the frame changed first. The renderer in use is the label.
//
// `SdlFrameBench --callgrind-frames N [untinted]` instead draws N windowed frames of the 300
// upright sprites, each a director tick and a drawn frame inside engineFrame(), for callgrind's
// --toggle-collect=engineFrame (scripts/bench runs it on SDL's dummy video driver, whose
// software renderer batches: copies are queued, and rasterised when the frame is presented).

#include "bench/BenchQuads.h"
#include "engine/core/Assets.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Backend.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/View.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderDevice.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The engine with a scene of `sprites` quads, torn down in the order the program uses.
class QuadScene {
public:
    QuadScene(bool headless, int sprites, float rotation, std::string& error, bool tinted = true) {
        qe::setLogSink([](qe::LogPriority, std::string_view, std::string_view) {});
        m_backend = qe::sdl::SdlBackend::create(
            {headless, qe::Size{bench::kScreenWidth, bench::kScreenHeight}}, error);
        if (!m_backend) return;
        qe::setBackend(m_backend.get());
        qe::Assets::setRoot(QUARVOS_ASSET_DIR);
        qe::Director& director = qe::Director::instance();
        director.setView(qe::View::create("bench"));
        qe::Scene* scene = qe::Scene::create();
        for (int i = 0; i < sprites; ++i) {
            const bench::Quad q = bench::quad(i, tinted);
            qe::Sprite* sprite = qe::Sprite::create(bench::kQuadPicture);
            sprite->setScale(bench::kQuadSize / sprite->contentSize().width);
            sprite->setPosition(q.centreX, q.centreY);
            sprite->setRotation(rotation);
            sprite->setColor({255, q.green, 255});
            scene->addChild(sprite);
        }
        director.runWithScene(scene);
        director.tick(1.0f / 60);
    }
    ~QuadScene() {
        qe::Director::instance().reset();
        qe::TextureCache::instance().clear();
        qe::setBackend(nullptr);
        m_backend.reset();
        qe::setLogSink({});
    }
    QuadScene(const QuadScene&) = delete;
    QuadScene& operator=(const QuadScene&) = delete;

    bool ok() const { return m_backend != nullptr; }
    std::string rendererName() const { return m_backend->rendererName(); }
    void draw() {
        qe::sdl::SdlRenderDevice& device = m_backend->sdlRender();
        device.invalidate();
        device.beginFrame();
        qe::Director::instance().drawFrame(device);
        device.endFrame();
    }

private:
    std::unique_ptr<qe::sdl::SdlBackend> m_backend;
};

// Whether the scene could be made; if not, the benchmark is skipped with the reason.
bool started(const QuadScene& scene, const std::string& error, benchmark::State& state) {
    if (!scene.ok()) state.SkipWithError(error.c_str());
    return scene.ok();
}

void frames(benchmark::State& state, bool headless, int sprites, float rotation,
            bool tinted = true) {
    std::string error;
    QuadScene scene(headless, sprites, rotation, error, tinted);
    if (!started(scene, error, state)) return;
    for (auto _ : state)
        scene.draw();
    state.SetLabel(scene.rendererName());
}

// A score label counting up (a new number every iteration): one iteration lays the next text
// out from the glyph cache, as the label does when its string changes.
void textCount(benchmark::State& state) {
    std::string error;
    QuadScene scene(true, 0, 0, error);
    if (!started(scene, error, state)) return;
    qe::RenderDevice& device = qe::backend()->render();
    const std::uint32_t font =
        device.openFont(std::string(QUARVOS_ASSET_DIR) + "/fonts/font.ttf", 40);
    std::vector<qe::GlyphQuad> quads;
    char text[16];
    int score = 1200;
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%d", score++);
        benchmark::DoNotOptimize(device.layoutText(font, text, &quads));
    }
}

// One removal effect as the boards start it: a particle system from its plist file.
void particleEffect(benchmark::State& state) {
    std::string error;
    QuadScene scene(true, 0, 0, error);
    if (!started(scene, error, state)) return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qe::ParticleSystem::create("pub3.plist"));
        qe::AutoreleasePool::instance().drain();
    }
}

// Kept out of line so callgrind can count exactly one frame's work by its name.
[[gnu::noinline]] void engineFrame(QuadScene& scene) {
    qe::Director::instance().tick(1.0f / 60);
    scene.draw();
}

} // namespace

BENCHMARK_CAPTURE(frames, headless_empty, true, 0, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, headless_300_sprites, true, 300, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, headless_300_untinted, true, 300, 0.0f, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, headless_300_turned, true, 300, 30.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, window_empty, false, 0, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, window_300_sprites, false, 300, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, window_300_untinted, false, 300, 0.0f, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, window_300_turned, false, 300, 30.0f)->Unit(benchmark::kMillisecond);
BENCHMARK(textCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(particleEffect)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--callgrind-frames") == 0) {
        const bool tinted = argc == 3 || std::strcmp(argv[3], "untinted") != 0;
        std::string error;
        QuadScene scene(false, 300, 0, error, tinted);
        if (!scene.ok()) return 1;
        for (int i = 0, n = std::atoi(argv[2]); i < n; ++i)
            engineFrame(scene);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
