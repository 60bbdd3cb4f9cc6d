// The game in a browser page: the desktop's SDL backend and driver and the same native entry
// point, with the browser's frame callback as the loop (a blocking loop would freeze the page).
//
// The page (index.html, page.js) mounts the data folder on the browser's storage and loads it
// before main runs; every flush of the store copies the folder back.

#include "app/NativeEntry.h"
#include "app/Random.h"
#include "app/StateSource.h"
#include "desktop/Driver.h"
#include "desktop/Options.h"
#include "desktop/StateDump.h"
#include "engine/core/Assets.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlBackend.h"

#include <emscripten.h>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* kTag = "web";
// Where page.js mounts the browser's storage and the data file puts the pictures and sounds.
constexpr const char* kDataFolder = "/data";
constexpr const char* kAssetFolder = "/assets";

// The page address's "?seed=N" (0 to 2^32 - 1, for tests); -1 without one.
// clang-format off
EM_JS(double, pageSeed, (), {
    const seed = new URLSearchParams(location.search).get("seed");
    const value = Number(seed);
    const digits = seed !== null && seed.length > 0 && seed.length <= 10 &&
                   String(Math.floor(value)) === seed.replace(/^0+(?=.)/, "");
    return digits && value < 4294967296 ? value : -1;
});
// clang-format on

// The page address's "?mode=NAME" (a --mode name) into out, "" without one.
// clang-format off
EM_JS(void, pageModeName, (char* out, int size), {
    stringToUTF8(new URLSearchParams(location.search).get("mode") || "", out, size);
});
// clang-format on

// Copies the data folder to the browser's storage (page.js; runs in the background).
EM_JS(void, saveDataFolder, (), { Module.quarvosSave(); });

// The start screen of ?mode=NAME's mode, or -1 (the title) without one or for an unknown name.
int pageStartMode() {
    char name[32];
    pageModeName(name, sizeof name);
    if (!*name) return -1;
    if (const std::optional<int> mode = desktop::modeNumber(name)) return *mode;
    qe::log(qe::LogPriority::Warn, kTag, "?mode=%s is no mode: the title screen instead", name);
    return -1;
}

// Everything the loop uses. It outlives main: main hands the page to the browser and returns.
struct Page {
    desktop::Options options; // windowed, no script
    std::unique_ptr<qe::sdl::SdlBackend> backend;
    std::unique_ptr<desktop::Driver> driver;
    double last = 0;
};
Page* g_page = nullptr;

void frame() {
    const double now = g_page->backend->now();
    g_page->driver->advance(now - g_page->last);
    g_page->last = now;
}

// Tells the game the page was hidden or shown again, as a window's focus loss and return.
void pageVisible(bool visible) {
    if (!g_page) return; // still loading: nothing runs yet
    using Type = qe::InputEvent::Type;
    g_page->driver->dispatch({visible ? Type::FocusGained : Type::FocusLost, {}, {}});
}

} // namespace

// The state JSON the desktop's --dump-state writes (docs/automation.md), for scripts that drive
// the page, such as its test. The text is valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvosState() {
    static std::string text;
    text = desktop::stateJson(globalsState()).dump();
    return text.c_str();
}

// The first n draws of the game's generator after seeding it with seed, comma-separated, so a
// test can hold the page's generator against the desktop's. The text is valid until the next
// call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarvosDraws(unsigned seed, int n) {
    static std::string text;
    text.clear();
    Rng rng(seed);
    for (int i = 0; i < n; ++i)
        text += (i ? "," : "") + std::to_string(rng.next());
    return text.c_str();
}

// The page was hidden (another tab or app, the screen off, the page closing): called by page.js
// from the browser's event, at once, since no frame runs while the page is hidden. The game in
// progress pauses and the sound stops as on a focus loss.
extern "C" EMSCRIPTEN_KEEPALIVE void quarvosHidden() {
    pageVisible(false);
}

// The page is shown again: the sound comes back, and a paused game's popup waits.
extern "C" EMSCRIPTEN_KEEPALIVE void quarvosShown() {
    pageVisible(true);
}

int main() {
    auto* page = new Page;
    std::string error;
    page->backend = qe::sdl::SdlBackend::create({}, error);
    if (!page->backend) {
        qe::log(qe::LogPriority::Error, kTag, "%s", error.c_str());
        return 1;
    }
    qe::setBackend(page->backend.get());
    qe::Assets::setRoot(kAssetFolder);
    qe::KeyValueStore& store = qe::KeyValueStore::instance();
    store.setFolder(kDataFolder);
    store.setFlushHook(saveDataFolder);

    // Without ?seed= every visit deals new games, as a window launch does.
    if (const double seed = pageSeed(); seed >= 0) page->options.seed = static_cast<unsigned>(seed);
    // ?lang=CODE speaks that language; otherwise the browser's languages decide.
    quarvos::setLaunchOptions(
        {pageStartMode(), desktop::launchSeed(page->options),
         emscripten_run_script_string("new URLSearchParams(location.search).get('lang')||''")});
    quarvos::nativeInit();
    const desktop::CommandSource noScript = [] { return std::optional<desktop::Command>(); };
    page->driver =
        std::make_unique<desktop::Driver>(*page->backend, page->options, noScript, globalsState);
    if (!page->driver->launch(error)) {
        qe::log(qe::LogPriority::Error, kTag, "%s", error.c_str());
        return 1;
    }
    g_page = page;
    g_page->last = g_page->backend->now();
    // Paced by the browser (its display's rate); never returns here.
    emscripten_set_main_loop(frame, 0, true);
    return 0;
}
