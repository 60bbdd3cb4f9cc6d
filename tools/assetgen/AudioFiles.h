#pragma once

#include "Synth.h"

#include <string>

namespace assetgen {

// 16-bit PCM WAV of the mono track. Returns false when the file cannot be written.
bool writeWav(const std::string& path, const Track& track);

// MP3 (libmp3lame, constant 128 kbit/s, mono) whose first frame is the LAME "Info" tag: it
// carries the encoder delay and padding, so decoders that read it start the sound at its first
// sample and end at its last. No ID3 tag, so equal tracks give equal bytes.
bool writeMp3(const std::string& path, const Track& track);

} // namespace assetgen
