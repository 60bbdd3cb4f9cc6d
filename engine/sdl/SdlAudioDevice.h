#pragma once
// The audio device on SDL2_mixer: one music track and effects on mixer channels.
//
// Without a sound card (headless runs, machines without audio) the device is closed: it still
// answers whether a file exists, so missing sounds are reported the same way, and plays nothing.

#include "engine/core/Backend.h"

#include <SDL_mixer.h>
#include <map>
#include <string>
#include <vector>

namespace qe::sdl {

class SdlAudioDevice final : public AudioDevice {
public:
    // open false: never touch the sound card. Otherwise tries to open it and, failing that,
    // logs one line and stays silent.
    explicit SdlAudioDevice(bool open);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return m_open; }

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    bool preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void shutdown() override;

    static constexpr int kChannels = 16;

private:
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    void applyChannelVolume(int channel);

    bool m_open = false;        // a device plays
    bool m_subsystemUp = false; // SDL's audio is initialised, with or without a device
    std::map<std::string, Mix_Music*> m_music;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::string m_track; // the track last played, for rewinds
    bool m_trackLoops = false;
    float m_musicVolume = 1, m_effectsVolume = 1;
    // Per channel: the id of the effect started on it last, and its own gain.
    std::vector<unsigned> m_channelIds;
    std::vector<float> m_channelGains;
    unsigned m_nextId = 1;
};

} // namespace qe::sdl
