#include "engine/sdl/SdlAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace qe::sdl {

namespace {

constexpr const char* kTag = "audio";

bool isFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

SdlAudioDevice::SdlAudioDevice(bool open) {
    if (!open) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(LogPriority::Info, kTag, "no audio device (%s): playing silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log(LogPriority::Info, kTag, "no audio device (%s): playing silently", Mix_GetError());
        // The subsystem stays up until shutdown: quitting it here would wait for SDL's device
        // watcher thread to wake from its tenth-of-a-second sleep, before the first frame.
        m_subsystemUp = true;
        return;
    }
    m_subsystemUp = m_open = true;
    Mix_AllocateChannels(kChannels);
    m_channelIds.assign(kChannels, 0);
    m_channelGains.assign(kChannels, 1.0f);
}

SdlAudioDevice::~SdlAudioDevice() {
    shutdown();
}

void SdlAudioDevice::shutdown() {
    if (!m_subsystemUp) return;
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, m] : m_music)
            Mix_FreeMusic(m);
        for (auto& [path, c] : m_chunks)
            Mix_FreeChunk(c);
        m_music.clear();
        m_chunks.clear();
        Mix_CloseAudio();
        m_open = false;
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystemUp = false;
}

Mix_Music* SdlAudioDevice::music(const std::string& path) {
    if (auto it = m_music.find(path); it != m_music.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) return nullptr;
    m_music.emplace(path, m);
    return m;
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& path) {
    if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second;
    // The mixer leaks the file handle of a file it cannot decode unless we close it ourselves.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (!c) return nullptr;
    m_chunks.emplace(path, c);
    return c;
}

bool SdlAudioDevice::preloadMusic(const std::string& path) {
    return m_open ? music(path) != nullptr : isFile(path);
}

bool SdlAudioDevice::playMusic(const std::string& path, bool loop) {
    m_track = path;
    m_trackLoops = loop;
    if (!m_open) return isFile(path);
    Mix_Music* m = music(path);
    if (!m) return false;
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    // For music, 1 means once (as does 0); -1 repeats for ever.
    return Mix_PlayMusic(m, loop ? -1 : 1) == 0;
}

void SdlAudioDevice::stopMusic() {
    if (m_open) Mix_HaltMusic();
}

void SdlAudioDevice::rewindMusic() {
    // The mixer only rewinds a track that is still playing; after a stop, start it again.
    if (!m_open || m_track.empty()) return;
    if (Mix_Music* m = music(m_track)) Mix_PlayMusic(m, m_trackLoops ? -1 : 1);
}

bool SdlAudioDevice::isMusicPlaying() const {
    return m_open && Mix_PlayingMusic() != 0;
}

void SdlAudioDevice::setMusicVolume(float volume) {
    m_musicVolume = volume;
    if (m_open) Mix_VolumeMusic(mixerVolume(volume));
}

bool SdlAudioDevice::preloadEffect(const std::string& path) {
    return m_open ? chunk(path) != nullptr : isFile(path);
}

unsigned SdlAudioDevice::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                    float gain) {
    // The mixer has no pitch control; effects play at their own pitch.
    if (!m_open) return 0;
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0; // every channel busy
    m_channelGains[static_cast<std::size_t>(channel)] = gain;
    applyChannelVolume(channel);
    const float right = std::clamp((pan + 1) / 2, 0.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * (1 - right))),
                   static_cast<Uint8>(std::lround(255 * right)));
    const unsigned id = m_nextId++;
    m_channelIds[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudioDevice::applyChannelVolume(int channel) {
    Mix_Volume(channel,
               mixerVolume(m_effectsVolume * m_channelGains[static_cast<std::size_t>(channel)]));
}

void SdlAudioDevice::stopEffect(unsigned id) {
    if (!m_open || id == 0) return;
    // Only the channel still playing that very effect, not a later one that reused it.
    const auto it = std::find(m_channelIds.begin(), m_channelIds.end(), id);
    if (it == m_channelIds.end()) return;
    Mix_HaltChannel(static_cast<int>(it - m_channelIds.begin()));
    *it = 0;
}

void SdlAudioDevice::pauseAllEffects() {
    if (m_open) Mix_Pause(-1);
}

void SdlAudioDevice::resumeAllEffects() {
    if (m_open) Mix_Resume(-1);
}

void SdlAudioDevice::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    if (!m_open) return;
    for (int channel = 0; channel < kChannels; ++channel)
        applyChannelVolume(channel);
}

} // namespace qe::sdl
