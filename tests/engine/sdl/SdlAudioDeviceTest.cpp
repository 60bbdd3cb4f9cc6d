// The mixer-backed audio device with a sound card: SDL's dummy audio driver stands in for one,
// so the mixer really opens, decodes and plays (into nothing).

#include "engine/sdl/SdlAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace qe::sdl {
namespace {

namespace fs = std::filesystem;

// One second of a quiet 440 Hz-ish square wave, 16-bit mono PCM at 22050 Hz.
void writeWav(const fs::path& path) {
    const std::uint32_t rate = 22050, samples = rate, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16((i / 25) % 2 ? 0x0400 : 0xfc00);
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogSink([](LogPriority, std::string_view, std::string_view) {});
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string pattern = (fs::temp_directory_path() / "qe-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        sound = (dir / "tone.wav").string();
        writeWav(sound);
        std::ofstream(dir / "noise.wav") << "not a sound";
    }
    void TearDown() override {
        fs::remove_all(dir);
        SDL_Quit();
        setLogSink({});
    }
    fs::path dir;
    std::string sound;
};

TEST_F(SdlAudioDeviceTest, MusicPlaysStopsAndRewindsAfterAStop) {
    SdlAudioDevice audio(true);
    ASSERT_TRUE(audio.isOpen());
    EXPECT_TRUE(audio.preloadMusic(sound));
    EXPECT_FALSE(audio.preloadMusic((dir / "noise.wav").string()));
    EXPECT_FALSE(audio.playMusic((dir / "absent.wav").string(), true));
    ASSERT_TRUE(audio.playMusic(sound, true));
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.setMusicVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    // Background and back: the track stops, and a rewind starts it again from the top.
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.rewindMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.shutdown();
    EXPECT_FALSE(audio.isOpen());
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.playEffect(sound, false, 1, 0, 1), 0u); // after shutdown: silent
}

TEST_F(SdlAudioDeviceTest, EffectsHaveTheirOwnChannelsAndIds) {
    SdlAudioDevice audio(true);
    ASSERT_TRUE(audio.isOpen());
    EXPECT_FALSE(audio.preloadEffect((dir / "noise.wav").string()));
    EXPECT_EQ(audio.playEffect((dir / "absent.wav").string(), false, 1, 0, 1), 0u);
    const unsigned first = audio.playEffect(sound, true, 1, -1, 1);
    const unsigned second = audio.playEffect(sound, true, 1, 1, 0.5f);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(Mix_Playing(-1), 2);

    // The mixer marks a paused channel with SDL_GetTicks(), which is still 0 in SDL's first
    // millisecond: a pause then leaves no mark. A game never pauses that early; this test can.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    audio.pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);

    audio.stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // A stale id stops nothing, not even an effect that took over its channel.
    const unsigned third = audio.playEffect(sound, true, 1, 0, 1);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stopEffect(third);
    audio.stopEffect(second);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

} // namespace
} // namespace qe::sdl
