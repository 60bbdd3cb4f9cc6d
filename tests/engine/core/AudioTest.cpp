/*
 * Checks the audio front end against a fake device: the trace line of each command, the forwarding
 * with full paths, the volume limits, the reports of missing files and the behaviour after end().
 * Audio is a single shared instance, while the backend and the asset folder are new for each test.
 * Commands go through Audio, and results are read back from the trace and from the device's
 * recorded state.
 */
#include "engine/core/Audio.h"

#include "engine/core/Assets.h"
#include "engine/null/NullBackend.h"
#include "tests/engine/core/ServiceTestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace qe {
namespace {

using Lines = std::vector<std::string>;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::setRoot(m_assets.path());
        setBackend(&backend);
        // The asset folder starts empty, so the device is told to take names that have no file
        // behind them.
        device().setAcceptAll(true);
    }
    void TearDown() override {
        // Detaches the backend from the engine before this fixture, which owns it, is destroyed.
        setBackend(nullptr);
        Assets::setRoot("assets");
    }
    NullAudioDevice& device() { return backend.nullAudio(); }
    std::string full(const std::string& name) const { return m_assets.path() + "/" + name; }

    Audio& audio = Audio::instance();
    NullBackend backend;
    test::Captured captured;

private:
    test::TempFolder m_assets;
};

// The trace has to be the same with and without a device, so one table is run against both.
TEST_F(AudioTest, EachCommandTracesOneLineWithOrWithoutADevice) {
    struct Command {
        const char* line;
        std::function<void(Audio&)> run;
    };
    const Command commands[] = {
        {"music preload main.wav", [](Audio& a) { a.preloadBackgroundMusic("main.wav"); }},
        {"music play main.wav loop", [](Audio& a) { a.playBackgroundMusic("main.wav", true); }},
        {"music play game.wav once", [](Audio& a) { a.playBackgroundMusic("game.wav"); }},
        {"music rewind", [](Audio& a) { a.rewindBackgroundMusic(); }},
        {"music stop", [](Audio& a) { a.stopBackgroundMusic(true); }},
        {"effect preload button.mp3", [](Audio& a) { a.preloadEffect("button.mp3"); }},
        {"effect button.mp3", [](Audio& a) { a.playEffect("button.mp3"); }},
        {"effect pause-all", [](Audio& a) { a.pauseAllEffects(); }},
        {"effect resume-all", [](Audio& a) { a.resumeAllEffects(); }},
        {"volume music 0.9", [](Audio& a) { a.setBackgroundMusicVolume(0.9f); }},
        {"volume music 0", [](Audio& a) { a.setBackgroundMusicVolume(0); }},
        {"volume effects 1", [](Audio& a) { a.setEffectsVolume(1); }},
    };
    // The casts give both entries the same type, which the braced list needs to be deduced.
    for (Backend* b : {static_cast<Backend*>(&backend), static_cast<Backend*>(nullptr)}) {
        setBackend(b);
        for (const Command& command : commands) {
            captured.clear();
            command.run(audio);
            EXPECT_EQ(captured.traces, Lines{command.line}) << (b ? "device" : "no device");
        }
    }
}

TEST_F(AudioTest, ForwardsToTheDeviceWithFullPaths) {
    audio.playBackgroundMusic("main.wav", true);
    EXPECT_EQ(device().music, full("main.wav"));
    EXPECT_TRUE(device().musicLoop);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // An effect that was started has a nonzero id; 0 stands for one that was not.
    EXPECT_NE(audio.playEffect("sfx/tap.mp3"), 0u);
    EXPECT_EQ(device().effectsPlayed, Lines{full("sfx/tap.mp3")});
    audio.pauseAllEffects();
    EXPECT_TRUE(device().effectsPaused());
    audio.resumeAllEffects();
    EXPECT_FALSE(device().effectsPaused());
}

TEST_F(AudioTest, VolumesAreClampedKeptWithoutADeviceAndForwarded) {
    struct Case {
        float given, kept;
        const char* shown;
    };
    // Volumes are limited to 0..1. Comparisons with NaN are false, so an ordinary clamp would let
    // it through; here it has to become 0.
    const Case cases[] = {{0.9f, 0.9f, "0.9"}, {1.5f, 1, "1"}, {-0.5f, 0, "0"}, {NAN, 0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // With no device, the values read back can only come from Audio itself.
        setBackend(nullptr);
        captured.clear();
        audio.setBackgroundMusicVolume(c.given);
        audio.setEffectsVolume(c.given);
        EXPECT_EQ(audio.backgroundMusicVolume(), c.kept);
        EXPECT_EQ(audio.effectsVolume(), c.kept);
        EXPECT_EQ(captured.traces, (Lines{std::string("volume music ") + c.shown,
                                          std::string("volume effects ") + c.shown}));

        setBackend(&backend);
        // Set again now that a device is attached, so this checks the forwarding of a set call and
        // not a handover of stored values.
        audio.setBackgroundMusicVolume(c.given);
        audio.setEffectsVolume(c.given);
        EXPECT_EQ(device().musicVolume(), c.kept);
        EXPECT_EQ(device().effectsVolume(), c.kept);
    }
}

TEST_F(AudioTest, FileTheDeviceCannotLoadIsReportedMissingOnce) {
    // From here a file has to exist to load, and present.mp3 is the only one written.
    device().setAcceptAll(false);
    const std::string effect = test::freshName("absent", ".mp3");
    const std::string music = test::freshName("absent", ".wav");
    const std::string outside = "../" + test::freshName("outside", ".mp3");
    test::writeFile(full("present.mp3"), "sound");
    audio.preloadEffect(effect);
    EXPECT_EQ(audio.playEffect(effect), 0u);
    // The third request for the same name, counting the preload, must not add another report.
    audio.playEffect(effect);
    audio.playBackgroundMusic(music, true);
    // A name that leads out of the root is reported under the name as given, like a file that is
    // not there.
    audio.playEffect(outside);
    EXPECT_NE(audio.playEffect("present.mp3"), 0u);

    Lines missing;
    // The trace also holds a line for each command, so the reports are filtered out before
    // comparing.
    for (const std::string& line : captured.traces) {
        if (line.starts_with("missing ")) missing.push_back(line);
    }
    EXPECT_EQ(missing, (Lines{"missing " + effect, "missing " + music, "missing " + outside}));
    EXPECT_EQ(device().effectsPlayed, Lines{full("present.mp3")});
}

TEST_F(AudioTest, AfterEndCallsAreOnlyTracedUntilANewBackend) {
    audio.playBackgroundMusic("main.wav", true);
    audio.end();
    EXPECT_TRUE(device().isShutdown());
    // Audio answers false after end(), although the fake device still counts its music as playing,
    // as the check further down shows.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    captured.clear();
    EXPECT_EQ(audio.playEffect("tap.mp3"), 0u);
    audio.stopBackgroundMusic();
    EXPECT_EQ(captured.traces, (Lines{"effect tap.mp3", "music stop"}));
    EXPECT_TRUE(device().effectsPlayed.empty());
    // The fake leaves its music flag set when it is shut down, so a flag that is still set proves
    // that the stop was traced but not forwarded.
    EXPECT_TRUE(device().isMusicPlaying()) << "the stop must not reach the shut device";

    NullBackend next;
    next.nullAudio().setAcceptAll(true);
    // Installing another backend brings playback back: the effect gets a nonzero id again.
    setBackend(&next);
    EXPECT_NE(audio.playEffect("tap.mp3"), 0u);
}

} // namespace
} // namespace qe
