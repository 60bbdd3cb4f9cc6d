#pragma once
// The game's audio: one background music track and short effects, by asset file name. Each
// command is traced ("music ...", "effect ...", "volume ...") and forwarded to the backend's audio
// device if there is one, with the asset's full path. A file the device cannot load is reported
// missing once. Volumes are clamped to 0..1 and kept even without a device.

#include <string>
#include <unordered_map>

namespace qe {

class AudioDevice;

class Audio {
public:
    static Audio& instance();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // releaseData is accepted for callers that ask for it; the device keeps or drops as it likes.
    void stopBackgroundMusic(bool releaseData = false);
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return m_musicVolume; }

    void preloadEffect(const std::string& file);
    // Returns a channel id (0 if nothing plays).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    // Not traced: the trace's effect lines are plays and the all-effects switches.
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const { return m_effectsVolume; }

    // Shuts the device down; later calls are only traced, until a backend is set again.
    void end();
    // Called by setBackend: the new backend's device has not been shut down.
    void backendChanged() { m_ended = false; }

private:
    Audio() = default;
    // The device calls go to: null without a backend or after end().
    AudioDevice* device() const;
    // An effect's full path, made once per name (an effect plays many times in a game) and
    // again when the asset folder changes; empty for a refused name.
    const std::string& effectPath(const std::string& file);
    std::unordered_map<std::string, std::string> m_effectPaths;
    std::string m_effectRoot; // the asset folder m_effectPaths were made under
    float m_musicVolume = 1, m_effectsVolume = 1;
    bool m_ended = false;
};

} // namespace qe
