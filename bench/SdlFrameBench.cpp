// Frame time of the SDL backend at 640 x 1136: an empty scene, 300 upright sprites of 60 x 60
// (one tint each), and the same sprites turned by 30 degrees; headless (software renderer onto
// a surface) and in a window (needs a display: run under xvfb-run; skipped without one).
//
// One iteration is one drawn frame: beginFrame, the director drawing the scene graph, endFrame
// (rasterise, and in a window copy to the window and present). The device skips frames that did
// not change, so each iteration marks the frame changed first. The renderer in use is the label.

#include "engine/core/Assets.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/View.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderDevice.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qe::Size kVisible{640, 1136};

void frames(benchmark::State& state, bool headless, int sprites, float rotation) {
    qe::setLogSink([](qe::LogPriority, std::string_view, std::string_view) {});
    std::string error;
    auto backend = qe::sdl::SdlBackend::create({headless, kVisible}, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    qe::setBackend(backend.get());
    qe::Assets::setRoot(QUARVOS_ASSET_DIR);
    qe::Director& director = qe::Director::instance();
    director.setView(qe::View::create("bench"));

    qe::Scene* scene = qe::Scene::create();
    for (int i = 0; i < sprites; ++i) {
        qe::Sprite* sprite = qe::Sprite::create("cellDragMode1.png");
        sprite->setScale(60 / sprite->contentSize().width);
        // Spread over the screen on a fixed pattern, overlapping as a busy board does.
        sprite->setPosition(30 + static_cast<float>((i * 37) % 580),
                            30 + static_cast<float>((i * 53) % 1076));
        sprite->setRotation(rotation);
        sprite->setColor({255, static_cast<std::uint8_t>(128 + i % 128), 255});
        scene->addChild(sprite);
    }
    director.runWithScene(scene);
    director.tick(1.0f / 60);

    qe::sdl::SdlRenderDevice& device = backend->sdlRender();
    for (auto _ : state) {
        device.invalidate();
        device.beginFrame();
        director.drawFrame(device);
        device.endFrame();
    }
    state.SetLabel(backend->rendererName());

    director.reset();
    qe::TextureCache::instance().clear();
    qe::setBackend(nullptr);
    backend.reset();
    qe::setLogSink({});
}

} // namespace

BENCHMARK_CAPTURE(frames, headless_empty, true, 0, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, headless_300_sprites, true, 300, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, headless_300_turned, true, 300, 30.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, window_empty, false, 0, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, window_300_sprites, false, 300, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, window_300_turned, false, 300, 30.0f)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
