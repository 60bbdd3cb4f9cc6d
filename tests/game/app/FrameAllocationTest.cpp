// Steady play allocates nothing in our code: every mode's game runs on the SDL backend headless
// (the program's own path: the director's tick and a drawn frame), and over a few hundred frames
// of a game in progress, left alone, with the score label counting up, with arrow keys moving
// the piece or cursor, and with a touch held and moving where the mode has one, no frame calls
// operator new. SDL and its libraries allocate with malloc, which is not counted.
//
// The count is deterministic (headless game time, fixed seed): a new per-frame string, vector
// or map anywhere under the tick or the draw shows up here as a frame with allocations. Only
// the frame's own thread is counted: the saved-game writer works off the frame, on a thread of
// its own, at times of its own.

#include "app/Globals.h"
#include "app/NativeEntry.h"
#include "app/SavedGame.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/core/Touch.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "tests/engine/core/ServiceTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <ostream>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
// Set on the thread that runs the frames.
thread_local bool t_frameThread = false;

void* counted(std::size_t size) {
    if (t_frameThread && g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* countedAligned(std::size_t size, std::align_val_t align) {
    if (t_frameThread && g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

} // namespace

// Every replaceable form, so no allocation of ours slips past the count.
void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return countedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return countedAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMeasuredFrames = 300;
constexpr qe::Size kVisible{640, 1136};

// A point of the 640 x 1136 design grid (y down) in world space (y up).
qe::Vec2 world(float x, float y) {
    return {x, kVisible.height - y};
}

struct ModeCase {
    const char* name;
    int mode;
    qe::Vec2 startButton; // design grid
    // Where a held touch goes down and the two ends it sways between; none if touch is null.
    const qe::Vec2* touch;
    int score; // a score the header counts up to, as after a clear (below the mode's goals)
    // Whether an arrow key's press is a move of the game (Classic's piece, Drop's column,
    // Touch-clear's cursor), which the screen then writes as the saved game, its text handed
    // to the writer: the frames of those presses allocate by design.
    bool keysSave = false;
};
// ctest lists the cases by name, not by their bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr qe::Vec2 kTrayDrag[] = {{115, 930}, {200, 700}, {420, 500}};

class FrameAllocationTest : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override {
        qe::setLogSink([](qe::LogPriority, std::string_view, std::string_view) {});
        std::string error;
        backend = qe::sdl::SdlBackend::create({true, kVisible}, error);
        ASSERT_TRUE(backend) << error;
        qe::setBackend(backend.get());
        qe::Assets::setRoot(QUARVOS_ASSET_DIR);
        qe::KeyValueStore::instance().setFolder(folder.path());
        qe::Director::instance().reset();
        quarvos::setLaunchOptions({GetParam().mode, 7});
        quarvos::nativeInit();
        ASSERT_TRUE(qe::Application::instance()->applicationDidFinishLaunching());
    }
    void TearDown() override {
        quarvos::nativeShutdown();
        quarvos::setLaunchOptions({});
        qe::Director::instance().reset();
        qe::AutoreleasePool::instance().drain();
        // The screens saved their games as they went: on the disk before the folder goes.
        finishSavedGameWrites();
        qe::TextureCache::instance().clear();
        qe::KeyValueStore::instance().setFolder("");
        qe::setBackend(nullptr);
        backend.reset();
        qe::setLogSink({});
    }

    // One program frame: the input (as the program handles it at the frame's start), the tick
    // and the drawing; returns the allocations it made.
    template <class Input> long frame(Input input) {
        t_frameThread = true;
        g_allocations = 0;
        g_counting = true;
        input();
        qe::Director& director = qe::Director::instance();
        director.tick(kFrame);
        qe::sdl::SdlRenderDevice& device = backend->sdlRender();
        device.beginFrame();
        director.drawFrame(device);
        device.endFrame();
        g_counting = false;
        return g_allocations;
    }
    long frame() {
        return frame([] {});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Over n frames (input(i) in frame i): how many allocated, and the first few with counts;
    // frames for which excused(i) holds are not counted.
    template <class Fn> std::string allocatingFrames(int n, Fn input) {
        return allocatingFrames(n, input, [](int) { return false; });
    }
    template <class Fn, class Excused>
    std::string allocatingFrames(int n, Fn input, Excused excused) {
        int allocating = 0;
        std::string first;
        for (int i = 0; i < n; ++i) {
            const long count = frame([&] { input(i); });
            if (count == 0 || excused(i)) continue;
            if (++allocating <= 5) first += " " + std::to_string(i) + ":" + std::to_string(count);
        }
        return allocating == 0
                   ? ""
                   : std::to_string(allocating) + " frames allocated (frame:count" + first + ")";
    }

    qe::test::TempFolder folder;
    std::unique_ptr<qe::sdl::SdlBackend> backend;
};

TEST_P(FrameAllocationTest, SteadyPlayAllocatesNothing) {
    const ModeCase& c = GetParam();
    frames(30);
    qe::TouchDispatcher& touches = qe::TouchDispatcher::instance();
    touches.touchBegan(world(c.startButton.x, c.startButton.y));
    frame();
    touches.touchEnded(world(c.startButton.x, c.startButton.y));
    // Past the start screen's transition and the game screen's opening animations.
    frames(180);
    ASSERT_EQ(g_nEnterMode, c.mode);

    EXPECT_EQ(allocatingFrames(kMeasuredFrames, [](int) {}), "") << "left alone";

    // The header's counter steps towards the new score every 0.02 s, a new number each time.
    g_nScore = c.score;
    EXPECT_EQ(allocatingFrames(kMeasuredFrames, [](int) {}), "") << "with the score counting";

    // Left and right in turn, a press every 10 frames and its release 5 frames later: the piece
    // or cursor goes back and forth. The first round lets the key lists grow. Where a press is
    // a saved move, only its own frame may allocate (the saved game); every other frame not.
    qe::KeyDispatcher& keys = qe::KeyDispatcher::instance();
    const auto play = [&](int i) {
        const char* key = (i / 10) % 2 == 0 ? "left" : "right";
        if (i % 10 == 0) keys.press(key);
        if (i % 10 == 5) keys.release(key);
    };
    const auto savedMove = [&](int i) { return c.keysSave && i % 10 == 0; };
    allocatingFrames(20, play);
    EXPECT_EQ(allocatingFrames(kMeasuredFrames, play, savedMove), "") << "with keys moving";
    if (!c.touch) return;
    touches.touchBegan(world(c.touch[0].x, c.touch[0].y));
    ASSERT_TRUE(touches.hasClaimedTouch()) << "the tray piece is picked up";
    // Back and forth between the two ends, a little each frame; the first sway lets the draw
    // lists grow to the held piece and its shadow.
    const auto sway = [&](int i) {
        const float t = static_cast<float>(i % 120) / 60;
        const float along = t < 1 ? t : 2 - t;
        const qe::Vec2 a = c.touch[1], b = c.touch[2];
        touches.touchMoved(world(a.x + (b.x - a.x) * along, a.y + (b.y - a.y) * along));
    };
    allocatingFrames(120, sway);
    const std::string held = allocatingFrames(kMeasuredFrames, sway);
    touches.touchCancelled();
    EXPECT_EQ(held, "") << "with a touch held and moving";
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, FrameAllocationTest,
    ::testing::Values(ModeCase{"Classic", kModeClassic, {325, 795}, nullptr, 12345, true},
                      ModeCase{"Drag", kModeDrag, {325, 775}, kTrayDrag, 12345},
                      ModeCase{"Drop", kModeDrop, {325, 775}, nullptr, 12345, true},
                      ModeCase{"TouchClear", kModeTouchClear, {325, 775}, nullptr, 900, true},
                      ModeCase{"Hexagon", kModeHexagon, {325, 775}, kTrayDrag, 12345}),
    [](const ::testing::TestParamInfo<ModeCase>& p) { return std::string(p.param.name); });

} // namespace
