/*
 * Turns the game's sound commands into calls on the current backend's audio device. A play,
 * preload, volume or all-effects command is traced first, then device() decides whether it goes
 * further: without a backend, or after end(), it stops there. File names become full paths on the
 * way, and a name that yields no path or a file the device rejects ends up in check().
 */
#include "engine/core/Audio.h"

#include "engine/core/Assets.h"
#include "engine/core/Backend.h"
#include "engine/core/Trace.h"

#include <algorithm>
#include <cstdio>

namespace qe {

namespace {

// NaN counts as silence.
float clampVolume(float volume) {
    // A comparison with NaN is false, so NaN takes the 0 branch along with negatives: 1.5 gives 1,
    // -0.2 gives 0.
    return volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}

void traceVolume(const char* which, float volume) {
    char detail[48];
    std::snprintf(detail, sizeof detail, "%s %g", which, static_cast<double>(volume));
    trace("volume", detail);
}

// The device's answer for one file; a file it cannot use is reported (once per name).
void check(const std::string& file, bool ok) {
    if (!ok) Assets::reportUnusable(file);
}

} // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

AudioDevice* Audio::device() const {
    Backend* b = backend();
    return b && !m_ended ? &b->audio() : nullptr;
}

void Audio::preloadBackgroundMusic(const std::string& file) {
    trace("music", "preload " + file);
    if (AudioDevice* d = device()) {
        const std::string path = Assets::fullPath(file);
        // The && keeps an empty path from the device, yet check() still gets false and reports the
        // name.
        check(file, !path.empty() && d->preloadMusic(path));
    }
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    trace("music", "play " + file + (loop ? " loop" : " once"));
    if (AudioDevice* d = device()) {
        const std::string path = Assets::fullPath(file);
        check(file, !path.empty() && d->playMusic(path, loop));
    }
}

void Audio::stopBackgroundMusic(bool /*releaseData*/) {
    trace("music", "stop");
    if (AudioDevice* d = device()) d->stopMusic();
}

void Audio::rewindBackgroundMusic() {
    trace("music", "rewind");
    if (AudioDevice* d = device()) d->rewindMusic();
}

bool Audio::isBackgroundMusicPlaying() const {
    const AudioDevice* d = device();
    return d && d->isMusicPlaying();
}

void Audio::setBackgroundMusicVolume(float volume) {
    // Stored before the device is looked up, so the getter, the trace and the device agree on the
    // clamped value.
    m_musicVolume = clampVolume(volume);
    traceVolume("music", m_musicVolume);
    if (AudioDevice* d = device()) d->setMusicVolume(m_musicVolume);
}

void Audio::preloadEffect(const std::string& file) {
    trace("effect", "preload " + file);
    if (AudioDevice* d = device()) {
        const std::string path = Assets::fullPath(file);
        check(file, !path.empty() && d->preloadEffect(path));
    }
}

const std::string& Audio::effectPath(const std::string& file) {
    // Cached paths hold for one asset folder only, so a changed root empties the map before the
    // lookup.
    if (m_effectRoot != Assets::root()) {
        m_effectPaths.clear();
        m_effectRoot = Assets::root();
    }
    if (auto it = m_effectPaths.find(file); it != m_effectPaths.end()) return it->second;
    // Refused names are cached too, as empty strings. The returned reference survives later
    // insertions, but not the clear above.
    return m_effectPaths.emplace(file, Assets::fullPath(file)).first->second;
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    trace("effect", file);
    AudioDevice* d = device();
    // Without a device the file is never looked at, so nothing is reported missing.
    if (!d) return 0;
    const std::string& path = effectPath(file);
    const unsigned id = path.empty() ? 0 : d->playEffect(path, loop, pitch, pan, gain);
    // 0 also means "no free channel"; only a file the device cannot load is missing.
    if (id == 0) check(file, !path.empty() && d->preloadEffect(path));
    return id;
}

void Audio::stopEffect(unsigned id) {
    if (AudioDevice* d = device()) d->stopEffect(id);
}

void Audio::pauseAllEffects() {
    trace("effect", "pause-all");
    if (AudioDevice* d = device()) d->pauseAllEffects();
}

void Audio::resumeAllEffects() {
    trace("effect", "resume-all");
    if (AudioDevice* d = device()) d->resumeAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    traceVolume("effects", m_effectsVolume);
    if (AudioDevice* d = device()) d->setEffectsVolume(m_effectsVolume);
}

void Audio::end() {
    // Must come before the flag is set, since device() returns null from then on; that also keeps
    // a second end() from shutting down twice.
    if (AudioDevice* d = device()) d->shutdown();
    m_ended = true;
}

} // namespace qe
