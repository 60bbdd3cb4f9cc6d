/*
 * Turns a track of float samples into a mono file, either 16-bit WAV or 128 kbit/s MP3 encoded
 * with LAME. Both writers convert the samples with pcm16, build the whole file in memory and pass
 * it to writeBytes last, so an encoder failure returns false before the path is opened.
 */
#include "AudioFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <lame/lame.h>
#include <memory>
#include <vector>

namespace assetgen {

namespace {

// Clamping comes before scaling because 1.5 would otherwise become 49151, too large for a short.
// Full scale is symmetric: 1 gives 32767 and -1 gives -32767.
std::vector<short> pcm16(const Track& track) {
    std::vector<short> out(track.samples.size());
    std::transform(track.samples.begin(), track.samples.end(), out.begin(), [](float s) {
        return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

// Low byte first whatever the host's byte order, as WAV needs: 44100 becomes 44 AC 00 00 in hex.
void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void put16(std::vector<unsigned char>& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

bool writeWav(const std::string& path, const Track& track) {
    const std::vector<short> pcm = pcm16(track);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows this field: 1000 samples are 2000 data bytes, so 2036 here and 2044 in
    // the file.
    put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, static_cast<std::uint32_t>(track.rate));
    // Bytes per second, at one two-byte sample per frame.
    put32(b, static_cast<std::uint32_t>(track.rate * 2));
    put16(b, 2);  // block align
    put16(b, 16); // bits per sample
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, dataBytes);
    for (short s : pcm)
        put16(b, static_cast<std::uint16_t>(s));
    return writeBytes(path, b);
}

bool writeMp3(const std::string& path, const Track& track) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> gf(lame_init(), &lame_close);
    if (!gf) return false;
    lame_set_num_channels(gf.get(), 1);
    lame_set_in_samplerate(gf.get(), track.rate);
    lame_set_out_samplerate(gf.get(), track.rate);
    lame_set_mode(gf.get(), MONO);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_brate(gf.get(), 128);
    lame_set_quality(gf.get(), 2);
    lame_set_bWriteVbrTag(gf.get(), 1);
    // With no ID3 tag written ahead of it, the placeholder frame sits at offset 0, where the copy
    // below puts the finished one.
    lame_set_write_id3tag_automatic(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0) return false;

    std::vector<short> pcm = pcm16(track);
    // LAME's worst case of 1.25 bytes per sample plus 7200, with another 7200 for the flush.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 * 2);
    const int n = static_cast<int>(pcm.size());
    int bytes = lame_encode_buffer(gf.get(), pcm.data(), pcm.data(), n, out.data(),
                                   static_cast<int>(out.size()));
    if (bytes < 0) return false;
    // Frames still held in the encoder go right behind the bytes already written.
    const int tail =
        lame_encode_flush(gf.get(), out.data() + bytes, static_cast<int>(out.size()) - bytes);
    if (tail < 0) return false;
    bytes += tail;
    out.resize(static_cast<std::size_t>(bytes));
    // The encoder began the stream with a placeholder frame of the tag's size; fill it in.
    unsigned char tag[2880];
    // Fetched only after the flush, since the tag describes the complete stream.
    const std::size_t tagBytes = lame_get_lametag_frame(gf.get(), tag, sizeof tag);
    if (tagBytes == 0 || tagBytes > out.size()) return false;
    std::copy(tag, tag + tagBytes, out.begin());
    return writeBytes(path, out);
}

} // namespace assetgen
