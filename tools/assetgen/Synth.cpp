/*
 * Mixes simple synthetic instruments into a buffer of float samples. A voice gets its first sample
 * index from the track's at, works out its length from the sample rate, and sums its output
 * through Track::add, which wraps or drops what lies outside the buffer. Voices may therefore
 * overlap, and the sum may pass 1 until normalise scales it. Noise comes from seeds alone, so the
 * same calls give the same sound.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// A short fade-in that removes the click of a voice starting at full level.
double attack(double t, double length) {
    return t < length ? t / length : 1.0;
}

// The next white-noise sample, -1..1, of a linear congruential sequence.
double whiteNoise(unsigned& state) {
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones in such a sequence; the other 24 give 0 to just
    // under 2 before the 1 is taken off.
    return (state >> 8) / 8388608.0 - 1.0;
}

} // namespace

Track::Track(int sampleRate, double seconds, bool loops)
    : rate(sampleRate), loop(loops), samples(static_cast<std::size_t>(seconds * sampleRate + 0.5)) {
}

void Track::add(long index, float value) {
    const long n = static_cast<long>(samples.size());
    if (loop) {
        index %= n;
        // In C++ the remainder keeps the sign: with n = 100, index -3 stays -3 and becomes 97
        // here.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples[static_cast<std::size_t>(index)] += value;
}

// Call it after the last voice. It raises quiet tracks as well as lowering loud ones: a high of
// 1.4 with peak 0.7 halves the samples. Silence returns early to avoid dividing by zero.
void Track::normalise(double peak) {
    float high = 0;
    for (float s : samples)
        high = std::max(high, std::abs(s));
    if (high <= 0) return;
    const float k = static_cast<float>(peak / high);
    for (float& s : samples)
        s *= k;
}

double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void marimba(Track& t, double start, double hz, double amp, double decay) {
    struct Partial {
        double ratio, gain, decayShare;
    };
    static const Partial partials[] = {{1.0, 1.0, 1.0}, {3.93, 0.32, 0.3}, {9.2, 0.1, 0.12}};
    // Each partial is a phasor turned by a fixed step and an envelope shrunk by a fixed factor
    // per sample: the same sound as sin() and exp() per sample at a fraction of the cost.
    struct Voice {
        double x, y, c, s, env, fade;
    };
    Voice voices[3];
    int count = 0;
    for (const Partial& p : partials) {
        // Leaves out partials close to or above half the sample rate, which would fold back as
        // false pitches. At 22050 Hz, note 88 (1319 Hz) keeps its 3.93 partial and loses the 9.2
        // one.
        if (hz * p.ratio > t.rate * 0.45) continue;
        const double step = kTwoPi * hz * p.ratio / t.rate;
        voices[count++] = {1,
                           0,
                           std::cos(step),
                           std::sin(step),
                           p.gain,
                           std::exp(-1.0 / (t.rate * decay * p.decayShare))};
    }
    const long first = t.at(start);
    // After six decays the level is e^-6, about 0.25 percent, so the cut is hard to hear.
    const long length = static_cast<long>(decay * 6 * t.rate);
    for (long i = 0; i < length; ++i) {
        const double time = static_cast<double>(i) / t.rate;
        double v = 0;
        for (int k = 0; k < count; ++k) {
            Voice& o = voices[k];
            v += o.env * o.y;
            // Turns the point (x, y) by one step. The new x waits in a local because the next line
            // still needs the old one.
            const double x = o.x * o.c - o.y * o.s;
            o.y = o.x * o.s + o.y * o.c;
            o.x = x;
            o.env *= o.fade;
        }
        t.add(first + i, static_cast<float>(amp * attack(time, 0.002) * v));
    }
}

void bass(Track& t, double start, double hz, double amp, double length) {
    const long first = t.at(start);
    const long n = static_cast<long>((length + 0.3) * t.rate);
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / t.rate;
        // length sets the fade rather than a hard end: for 0.5 the time constant is 0.3 s and the
        // loop runs 0.8 s.
        const double env = attack(time, 0.01) * std::exp(-time / (length * 0.6));
        const double v = std::sin(kTwoPi * hz * time) + 0.25 * std::sin(kTwoPi * hz * 2 * time);
        t.add(first + i, static_cast<float>(amp * env * v));
    }
}

void tone(Track& t, double start, double hz, double amp, double length) {
    const long first = t.at(start);
    const long n = static_cast<long>(length * t.rate);
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / t.rate;
        // Stays at 1 until the last 0.04 s, then falls in a straight line towards 0 so the end
        // does not click.
        const double release = std::min(1.0, (length - time) / 0.04);
        const double v = std::sin(kTwoPi * hz * time) + 0.18 * std::sin(kTwoPi * hz * 3 * time);
        t.add(first + i, static_cast<float>(amp * attack(time, 0.004) * release * v));
    }
}

void glide(Track& t, double start, double hz0, double hz1, double amp, double length) {
    const long first = t.at(start);
    const long n = static_cast<long>(length * t.rate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / t.rate;
        // Moves by equal ratios, so the pitch slides evenly to the ear: 190 to 55 Hz passes 102 Hz
        // halfway. Both ends must be above zero.
        const double hz = hz0 * std::pow(hz1 / hz0, time / length);
        // The phase is summed because multiplying a changing hz by time would bend the pitch too
        // far.
        phase += kTwoPi * hz / t.rate;
        const double env = attack(time, 0.003) * std::exp(-3.0 * time / length);
        t.add(first + i, static_cast<float>(amp * env * std::sin(phase)));
    }
}

void noise(Track& t, double start, double length, double amp, double cutoff0, double cutoff1,
           unsigned seed) {
    const long first = t.at(start);
    const long n = static_cast<long>(length * t.rate);
    unsigned state = seed * 747796405u + 2891336453u;
    double low = 0;
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / t.rate;
        const double white = whiteNoise(state);
        const double cutoff = cutoff0 * std::pow(cutoff1 / cutoff0, time / length);
        // The share of the gap to the new sample that the low-pass closes: at 44100 Hz about 0.72
        // for a 9000 Hz cutoff but 0.04 for 300 Hz, so a falling cutoff dulls the noise.
        const double k = 1.0 - std::exp(-kTwoPi * cutoff / t.rate);
        low += k * (white - low);
        const double env = attack(time, 0.001) * std::exp(-4.0 * time / length);
        t.add(first + i, static_cast<float>(amp * env * low));
    }
}

void shaker(Track& t, double start, double amp, unsigned seed) {
    const long first = t.at(start);
    const long n = static_cast<long>(0.05 * t.rate);
    unsigned state = seed * 2654435761u + 1u;
    double previous = 0;
    for (long i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / t.rate;
        const double white = whiteNoise(state);
        const double high = white - previous; // a crude high-pass keeps it airy
        previous = white;
        const double env = attack(time, 0.004) * std::exp(-time / 0.012);
        // The difference of two samples can reach almost 2, and the 0.5 brings it back within amp.
        t.add(first + i, static_cast<float>(amp * env * high * 0.5));
    }
}

void chirp(Track& t, double start, double hz, double amp) {
    for (int call = 0; call < 3; ++call) {
        const double s = start + call * 0.11;
        const long first = t.at(s);
        const long n = static_cast<long>(0.08 * t.rate);
        double phase = 0;
        for (long i = 0; i < n; ++i) {
            const double time = static_cast<double>(i) / t.rate;
            const double f =
                hz * (1.0 + 0.35 * time / 0.08) * (1.0 + 0.03 * std::sin(kTwoPi * 40 * time));
            phase += kTwoPi * f / t.rate;
            // Squared below, this swells from 0 to 1 at 0.04 s and back to 0, so a call needs no
            // separate attack.
            const double env = std::sin(3.14159265358979 * time / 0.08);
            t.add(first + i, static_cast<float>(amp * env * env * std::sin(phase)));
        }
    }
}

} // namespace assetgen
