#pragma once

#include <vector>

// The instruments of the sound effects and the music: a few struck, plucked and noisy voices
// added into a mono track. A looping track wraps what rings past its end round to its start,
// so the loop point is as smooth as any other moment of the music.
namespace assetgen {

struct Track {
    Track(int sampleRate, double seconds, bool loops);
    int rate;
    bool loop;
    std::vector<float> samples; // -1..1 once normalised

    void add(long index, float value);
    long at(double seconds) const { return static_cast<long>(seconds * rate + 0.5); }
    // Scales the track so that its highest peak is peak.
    void normalise(double peak);
};

double midiHz(int note);

// A marimba bar: the fundamental and its tuned overtones, each decaying on its own.
void marimba(Track& t, double start, double hz, double amp, double decay);
// A soft round bass note.
void bass(Track& t, double start, double hz, double amp, double length);
// A pure tone with a gentle attack and release.
void tone(Track& t, double start, double hz, double amp, double length);
// A sine whose pitch glides from hz0 to hz1.
void glide(Track& t, double start, double hz0, double hz1, double amp, double length);
// Filtered noise: bright at the start, darkening to the end (cutoffs in Hz).
void noise(Track& t, double start, double length, double amp, double cutoff0, double cutoff1,
           unsigned seed);
// A shaker grain: a short high noise tick.
void shaker(Track& t, double start, double amp, unsigned seed);
// A bird call: a quick warbling rise.
void chirp(Track& t, double start, double hz, double amp);

} // namespace assetgen
