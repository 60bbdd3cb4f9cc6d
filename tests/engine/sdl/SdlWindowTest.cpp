// The window: a picture of the visible size letterboxed into whatever size the window has,
// with mouse positions mapped back. Needs a display (run under xvfb-run); skipped without one.

#include "engine/core/Log.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qe::sdl {
namespace {

TEST(SdlWindowTest, ResizedWindowKeepsTheLayoutAndMapsTheMouseBack) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    setLogSink([](LogPriority, std::string_view, std::string_view) {});
    std::string error;
    auto backend = SdlBackend::create({false, Size{200, 300}}, error);
    ASSERT_TRUE(backend) << error;
    EXPECT_EQ(backend->createView("test", {}), Size(200, 300));

    // Twice as wide: the picture keeps its size, centred between two 100-pixel bars.
    // The display server applies the size when it gets to it: wait for it (up to 10 s, so a
    // loaded machine only waits longer).
    SDL_SetWindowSize(backend->window(), 400, 300);
    int w = 0, h = 0;
    for (int i = 0; i < 1000 && w != 400; ++i) {
        for (InputEvent drained; backend->pollEvent(drained);) {
        }
        SDL_GetRendererOutputSize(SDL_GetRenderer(backend->window()), &w, &h);
        if (w != 400) SDL_Delay(10);
    }
    ASSERT_EQ(w, 400) << "the window never took its new size";
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.windowID = SDL_GetWindowID(backend->window());
    press.button.x = 150;
    press.button.y = 100;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    InputEvent got;
    ASSERT_TRUE(backend->pollEvent(got));
    EXPECT_EQ(got.type, InputEvent::Type::TouchDown);
    EXPECT_EQ(got.position, Vec2(50, 200));

    // Screenshots have the visible size, not the window's.
    SdlRenderDevice& device = backend->sdlRender();
    device.beginFrame();
    device.fillRect(Affine::identity(), {200, 300}, {255, 255, 255, 255});
    device.endFrame();
    std::string folder = (std::filesystem::temp_directory_path() / "qe-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const auto shot = std::filesystem::path(folder) / "shot.png";
    ASSERT_TRUE(device.saveScreenshot(shot.string()));
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 200);
    EXPECT_EQ(loaded->h, 300);
    SDL_FreeSurface(loaded);
    std::filesystem::remove_all(folder);
    backend.reset();
    setLogSink({});
}

// Polls the backend until an event of the type arrives (true) or 10 s have passed: the display
// server and the window manager take their time, more of it on a loaded machine.
bool waitFor(SdlBackend& backend, InputEvent::Type type, std::vector<InputEvent::Type>& seen) {
    for (int i = 0; i < 1000; ++i) {
        for (InputEvent e; backend.pollEvent(e);) {
            seen.push_back(e.type);
            if (e.type == type) return true;
        }
        SDL_Delay(10);
    }
    return false;
}

bool keyboardFocusIs(SDL_Window* window) {
    for (int i = 0; i < 1000 && SDL_GetKeyboardFocus() != window; ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    return SDL_GetKeyboardFocus() == window;
}

class SdlWindowFocusTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        setLogSink([](LogPriority, std::string_view, std::string_view) {});
        std::string error;
        backend = SdlBackend::create({false, Size{200, 300}}, error);
        ASSERT_TRUE(backend) << error;
        backend->createView("game", {});
        SDL_SetWindowInputFocus(backend->window());
        ASSERT_TRUE(keyboardFocusIs(backend->window()));
        for (InputEvent drained; backend->pollEvent(drained);) {
        }
    }
    void TearDown() override {
        if (other) SDL_DestroyWindow(other);
        backend.reset();
        setLogSink({});
    }
    std::unique_ptr<SdlBackend> backend;
    SDL_Window* other = nullptr;
    std::vector<InputEvent::Type> seen;
};

using Type = InputEvent::Type;

// Another window takes the keyboard focus and gives it back: the game hears of both, and of
// nothing the other window went through.
TEST_F(SdlWindowFocusTest, AnotherWindowTakingTheFocusIsFocusLostThenGained) {
    other = SDL_CreateWindow("other", 0, 0, 100, 100, 0);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    SDL_SetWindowInputFocus(other);
    ASSERT_TRUE(waitFor(*backend, Type::FocusLost, seen));
    SDL_SetWindowInputFocus(backend->window());
    ASSERT_TRUE(waitFor(*backend, Type::FocusGained, seen));
    EXPECT_EQ(seen, (std::vector<Type>{Type::FocusLost, Type::FocusGained}));
}

// Minimising is done by the window manager: the test runs only where one is (scripts/test
// starts one and says so in QUARVOS_TEST_WM).
TEST_F(SdlWindowFocusTest, MinimisingLosesTheFocusAndGoesToTheBackground) {
    if (!std::getenv("QUARVOS_TEST_WM")) GTEST_SKIP() << "no window manager";
    SDL_MinimizeWindow(backend->window());
    ASSERT_TRUE(waitFor(*backend, Type::Background, seen));
    EXPECT_EQ(seen, (std::vector<Type>{Type::FocusLost, Type::Background}));
    SDL_RestoreWindow(backend->window());
    ASSERT_TRUE(waitFor(*backend, Type::Foreground, seen));
}

// The window opens at the largest phone-proportioned size whose frame fits the usable area,
// once the window manager has told the decorations.
TEST(SdlWindowPlacementTest, OpensFittingTheUsableAreaWithItsDecorations) {
    if (!std::getenv("QUARVOS_TEST_WM")) GTEST_SKIP() << "no window manager";
    setLogSink([](LogPriority, std::string_view, std::string_view) {});
    std::string error;
    auto backend = SdlBackend::create({false, std::nullopt}, error);
    ASSERT_TRUE(backend) << error;
    backend->createView("game", {});
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    Decorations d;
    int w = 0, h = 0;
    for (int i = 0; i < 1000; ++i) {
        for (InputEvent drained; backend->pollEvent(drained);) {
        }
        SDL_GetWindowBordersSize(backend->window(), &d.top, &d.left, &d.bottom, &d.right);
        SDL_GetWindowSize(backend->window(), &w, &h);
        if (d.top > 0 && h + d.top + d.bottom <= usable.h) break;
        SDL_Delay(10);
    }
    ASSERT_GT(d.top, 0) << "the window manager never told the decorations";
    EXPECT_EQ(Size(static_cast<float>(w), static_cast<float>(h)),
              fitWithDecorations({usable.x, usable.y, usable.w, usable.h}, d));
    int x = 0, y = 0;
    SDL_GetWindowPosition(backend->window(), &x, &y);
    EXPECT_GE(y - d.top, usable.y);
    EXPECT_LE(y + h + d.bottom, usable.y + usable.h);
    // Remembered as the frame's corner: a window asking for it opens where this one is.
    const std::optional<WindowPlacement> placement = backend->windowPlacement();
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(*placement, (WindowPlacement{x - d.left, y - d.top, w, h, false}));
    backend.reset();
    setLogSink({});
}

} // namespace
} // namespace qe::sdl
