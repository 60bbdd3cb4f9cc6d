#pragma once

#include "Synth.h"

#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kEffectRate = 44100;
inline constexpr int kMusicRate = 22050;

struct SoundRow {
    const char* name;
    Track (*make)();
};

// The effects, written as MP3: each starts sounding at its first sample.
const std::vector<SoundRow>& effectTable();
// The two music loops, written as WAV: whole bars, at least 20 seconds.
const std::vector<SoundRow>& musicTable();

} // namespace assetgen
