/*
 * Feeds hand-made SDL events to a headless backend and checks what comes out as engine input, then
 * checks view size, URL opening and audio without a sound card. The small builders fill one
 * SDL_Event each, and kEvents pairs lists of them with the InputEvents they should become.
 * TranslatesInput pushes a list into SDL's queue, drains it through pollEvent and compares type,
 * position and key. One backend serves the whole table, so focus, touch and key state left by one
 * case carries into the next.
 */
#include "SdlFixture.h"
#include "engine/sdl/SdlAudioDevice.h"

#include <fstream>
#include <vector>

namespace qe::sdl::testing {
namespace {

using Type = InputEvent::Type;

// The default which of 0 differs from SDL_TOUCH_MOUSEID, so the event counts as coming from a real
// mouse. Positions are in pixels with y down: a press at (10, 20) is expected as a touch at (10,
// 300 - 20) = (10, 280).
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels: (0.5, 0.25) on 200 x 300 is
// screen (100, 75), so world (100, 225). The id decides which finger is followed: while 7 is down,
// 8 is ignored, and 8 becomes the touch only by a new press after 7 is lifted.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The outcome depends on the state before the event: MINIMIZED gives FocusLost and Background
// while focused, but Background alone once the focus is already lost. The focus cases therefore
// end with FOCUS_GAINED, which leaves the backend focused for the next case.
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A non-zero repeat marks the event as auto-repeat from a held key, which must produce nothing.
// The modifiers come from mod in the event itself, so a case needs no separate shift press to get
// "shift+tab".
SDL_Event keyDown(SDL_Keycode key, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// Takes modifiers too, so that a case can show they are left out of a release: Tab let go with
// shift held is "tab", not "shift+tab".
SDL_Event keyUp(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e = keyDown(key, 0, mod);
    e.type = SDL_KEYUP;
    return e;
}

// Only the event type tells a press from a release here; the state field stays zero for both.
SDL_Event padButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// Values run from -32768 to 32767, negative y being up. Press and release have separate
// thresholds: 20000 presses "right", 12000 changes nothing and 3000 releases it. A swing from
// -30000 to 30000 on the y axis must release "up" before it presses "down".
SDL_Event stick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// All three fields are compared for every event, so an event without a position or key must leave
// that field at its default.
struct Expected {
    Type type;
    Vec2 position;
    std::string key;
};

// An empty expected list means that everything pushed must be swallowed. The name goes into the
// failure message.
struct EventCase {
    const char* name;
    std::vector<SDL_Event> pushed;
    std::vector<Expected> expected;
};

// The visible size is 200 x 300: world y = 300 - screen y.
const EventCase kEvents[] = {
    {"mouse is the touch",
     {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), mouseMotion(30, 40),
      mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40), mouseMotion(50, 50)},
     {{Type::TouchDown, {10, 280}, ""},
      {Type::TouchMove, {30, 260}, ""},
      {Type::TouchUp, {30, 260}, ""}}},
    {"other buttons and hovering are not touches",
     {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20), mouseMotion(30, 40),
      mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 20)},
     {}},
    {"mouse events made up from touches are dropped",
     {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID),
      mouseMotion(30, 40, SDL_TOUCH_MOUSEID),
      mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40, SDL_TOUCH_MOUSEID)},
     {}},
    {"the first finger is the touch",
     {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
      finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
      finger(SDL_FINGERUP, 8, 0.2f, 0.2f), finger(SDL_FINGERUP, 7, 0.25f, 0.5f),
      finger(SDL_FINGERDOWN, 8, 0, 1)},
     {{Type::TouchDown, {100, 225}, ""},
      {Type::TouchMove, {50, 150}, ""},
      {Type::TouchUp, {50, 150}, ""},
      {Type::TouchDown, {0, 0}, ""}}},
    {"focus lost and gained, once each",
     {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_LOST),
      window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
     {{Type::FocusLost, {}, ""}, {Type::FocusGained, {}, ""}}},
    {"minimising loses the focus and is the background, restoring the foreground, once each",
     {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_MINIMIZED),
      window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_RESTORED),
      window(SDL_WINDOWEVENT_EXPOSED), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
     {{Type::FocusLost, {}, ""},
      {Type::Background, {}, ""},
      {Type::Foreground, {}, ""},
      {Type::FocusGained, {}, ""}}},
    {"minimising an unfocused window is only the background",
     {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
      window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
     {{Type::FocusLost, {}, ""},
      {Type::Background, {}, ""},
      {Type::Foreground, {}, ""},
      {Type::FocusGained, {}, ""}}},
    {"keys by name, without repeats or modifiers alone; a press with its modifiers, a release bare",
     {keyDown(SDLK_ESCAPE), keyDown(SDLK_ESCAPE, 1), keyUp(SDLK_ESCAPE), keyDown(SDLK_LSHIFT),
      keyDown(SDLK_TAB, 0, KMOD_LSHIFT), keyUp(SDLK_TAB, KMOD_LSHIFT),
      keyDown(SDLK_RETURN, 0, KMOD_LALT), keyDown(SDLK_q, 0, KMOD_RCTRL), keyDown(SDLK_F11)},
     {{Type::KeyPress, {}, "escape"},
      {Type::KeyRelease, {}, "escape"},
      {Type::KeyPress, {}, "shift+tab"},
      {Type::KeyRelease, {}, "tab"},
      {Type::KeyPress, {}, "alt+return"},
      {Type::KeyPress, {}, "ctrl+q"},
      {Type::KeyPress, {}, "f11"}}},
    {"controller buttons as the keys they stand for; buttons without one are dropped",
     {padButton(SDL_CONTROLLER_BUTTON_A, true), padButton(SDL_CONTROLLER_BUTTON_A, false),
      padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true),
      padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false),
      padButton(SDL_CONTROLLER_BUTTON_Y, true), padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true)},
     {{Type::KeyPress, {}, "return"},
      {Type::KeyRelease, {}, "return"},
      {Type::KeyPress, {}, "shift+tab"},
      {Type::KeyRelease, {}, "tab"},
      {Type::KeyPress, {}, "up"}}},
    {"the left stick presses an arrow far out and releases it near the middle",
     {stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), stick(SDL_CONTROLLER_AXIS_LEFTX, 12000),
      stick(SDL_CONTROLLER_AXIS_LEFTX, 3000), stick(SDL_CONTROLLER_AXIS_LEFTY, -30000),
      stick(SDL_CONTROLLER_AXIS_LEFTY, 30000), stick(SDL_CONTROLLER_AXIS_RIGHTX, 30000)},
     {{Type::KeyPress, {}, "right"},
      {Type::KeyRelease, {}, "right"},
      {Type::KeyPress, {}, "up"},
      {Type::KeyRelease, {}, "up"},
      {Type::KeyPress, {}, "down"}}},
    {"quit",
     {[] {
         SDL_Event e{};
         e.type = SDL_QUIT;
         return e;
     }()},
     {{Type::Quit, {}, ""}}},
};

class SdlBackendTest : public SdlFixture {};

TEST_F(SdlBackendTest, TranslatesInput) {
    for (const EventCase& c : kEvents) {
        SCOPED_TRACE(c.name);
        // Copied because SDL_PushEvent takes a pointer to a non-const event and the table is
        // const. It returns 1 when the event was queued, 0 when a filter dropped it and a negative
        // number on error.
        for (SDL_Event e : c.pushed)
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        std::vector<InputEvent> got;
        // Polls until nothing is left, so surplus events show up in the count and the next case
        // starts with an empty queue.
        for (InputEvent e; backend->pollEvent(e);)
            got.push_back(e);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
        // got.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, c.expected[i].type) << "event " << i;
            EXPECT_EQ(got[i].position, c.expected[i].position) << "event " << i;
            EXPECT_EQ(got[i].key, c.expected[i].key) << "event " << i;
        }
    }
}

TEST_F(SdlBackendTest, HeadlessViewHasTheAskedSizeAndOpensNoUrls) {
    EXPECT_EQ(backend->createView("Quarvos", {}), kVisible);
    EXPECT_FALSE(backend->openUrl("https://example.org/"));
    // Destroyed before the next one is made: assigning straight away would run create while the
    // old backend still existed.
    backend.reset();
    std::string error;
    // Without a visible size the view falls back to 640 x 1136.
    backend = SdlBackend::create({true, std::nullopt}, error);
    ASSERT_TRUE(backend) << error;
    EXPECT_EQ(backend->createView("Quarvos", {}), Size(640, 1136));
}

TEST_F(SdlBackendTest, SilentAudioStillKnowsWhichFilesExist) {
    const std::string sound = (dir / "tap.wav").string();
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // checks. Four bytes are no playable sound, which is enough because a silent device only looks
    // for the file.
    std::ofstream(sound) << "RIFF";
    // An unchecked cast: it holds only as long as the SDL backend's audio() returns an
    // SdlAudioDevice.
    SdlAudioDevice& audio = static_cast<SdlAudioDevice&>(backend->audio());
    ASSERT_FALSE(audio.isOpen()); // headless never opens the sound card
    EXPECT_TRUE(audio.preloadEffect(sound));
    EXPECT_TRUE(audio.playMusic(sound, true));
    EXPECT_FALSE(audio.preloadMusic((dir / "absent.wav").string()));
    EXPECT_FALSE(audio.playMusic((dir / "absent.wav").string(), false));
    // The file exists, yet the id is 0 because nothing was started; likewise no music counts as
    // playing although playMusic returned true for the existing file.
    EXPECT_EQ(audio.playEffect(sound, false, 1, 0, 1), 0u);
    EXPECT_FALSE(audio.isMusicPlaying());
}

} // namespace
} // namespace qe::sdl::testing
