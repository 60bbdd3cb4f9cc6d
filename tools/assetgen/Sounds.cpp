/*
 * Builds short sound effects and two music loops as sample tracks, out of notes and noise bursts.
 * A recipe starts from a silent Track, has synth voices add themselves at start times in seconds,
 * and normalises last, so the amplitudes inside it only set the balance between voices. Both tunes
 * hand their chords and melody to band, which turns beats into seconds. The tables at the end pair
 * file names with recipes, and no sound is computed until a caller runs a row's make.
 */
#include "Sounds.h"

#include <iterator>

namespace assetgen {

namespace {

// The false makes the track non-looping, so a voice's tail past the given length is dropped
// instead of wrapping onto the start.
Track effect(double seconds) {
    return Track(kEffectRate, seconds, false);
}

Track buttonClick() {
    Track t = effect(0.09);
    noise(t, 0, 0.012, 0.5, 9000, 3000, 1);
    // A marimba note runs for six decays, here 0.15 s, so the 0.09 s track cuts it off once it has
    // faded to about 3 percent.
    marimba(t, 0, midiHz(91), 0.6, 0.025);
    t.normalise(0.7);
    return t;
}

Track tapTick() {
    Track t = effect(0.08);
    marimba(t, 0, midiHz(84), 0.7, 0.02);
    marimba(t, 0, midiHz(96), 0.2, 0.01);
    t.normalise(0.55);
    return t;
}

// Three layers start together: noise whose cutoff falls from 7000 to 300 Hz, a thump sliding from
// 190 to 55 Hz, and a short knock.
Track breakCrunch() {
    Track t = effect(0.36);
    noise(t, 0, 0.3, 1.0, 7000, 300, 2);
    glide(t, 0, 190, 55, 0.9, 0.22);
    marimba(t, 0, midiHz(55), 0.35, 0.06);
    t.normalise(0.85);
    return t;
}

Track eliminatePop() {
    Track t = effect(0.3);
    glide(t, 0, 520, 900, 0.35, 0.06);
    marimba(t, 0, midiHz(81), 0.7, 0.06);
    // Seven semitones higher and only 0.05 s later, so it blends with the first note, which is
    // still ringing.
    marimba(t, 0.05, midiHz(88), 0.5, 0.06);
    t.normalise(0.7);
    return t;
}

Track successChime() {
    Track t = effect(0.45);
    marimba(t, 0, midiHz(88), 0.5, 0.07);
    marimba(t, 0.06, midiHz(93), 0.5, 0.08);
    tone(t, 0.06, midiHz(105), 0.08, 0.2);
    t.normalise(0.5);
    return t;
}

Track failTune() {
    Track t = effect(1.3);
    marimba(t, 0, midiHz(67), 0.7, 0.16);
    marimba(t, 0.18, midiHz(64), 0.7, 0.16);
    // The last of three falling notes gets a longer decay, and the bass and a sinking glide start
    // with it.
    marimba(t, 0.36, midiHz(60), 0.7, 0.3);
    bass(t, 0.36, midiHz(48), 0.5, 0.5);
    glide(t, 0.36, midiHz(60), midiHz(55), 0.15, 0.6);
    t.normalise(0.8);
    return t;
}

Track readyBeeps() {
    Track t = effect(0.62);
    tone(t, 0, midiHz(76), 0.5, 0.16);
    marimba(t, 0, midiHz(76), 0.4, 0.06);
    tone(t, 0.3, midiHz(81), 0.5, 0.28);
    marimba(t, 0.3, midiHz(81), 0.4, 0.1);
    t.normalise(0.75);
    return t;
}

Track clearFanfare() {
    Track t = effect(1.5);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        marimba(t, 0.08 * i, midiHz(notes[i]), 0.6, 0.12);
    // The notes that ran up 0.08 s apart now sound together as a chord.
    for (int n : {72, 76, 79, 84})
        marimba(t, 0.4, midiHz(n), 0.35, 0.3);
    bass(t, 0.4, midiHz(48), 0.4, 0.6);
    for (int i = 0; i < 6; ++i)
        tone(t, 0.45 + 0.09 * i, midiHz(96 + (i % 3) * 3), 0.06, 0.12);
    t.normalise(0.85);
    return t;
}

// A bar of music: chord root for the bass and the chord's notes for the arpeggio.
struct Chord {
    int root;     // MIDI note of the bass
    int tones[3]; // MIDI notes of the arpeggio
};

// beat counts from the start of the tune, not of the bar. beats only sets how slowly the note
// fades, so neighbours may overlap.
struct Note {
    double beat;
    int midi;
    double beats;
};

// Shared band: bass on the chord changes, an eighth-note arpeggio, shakers, birds.
void band(Track& t, double beatSeconds, const std::vector<Chord>& bars, const Note* melody,
          int melodyCount, double melodyAmp, bool drive) {
    const int beatsPerBar = 4;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const Chord& c = bars[bar];
        const double barStart = bar * beatsPerBar * beatSeconds;
        bass(t, barStart, midiHz(c.root), 0.55, beatSeconds * 1.6);
        // Root plus 7 semitones is the fifth, played on beat 3; for root 45 that is note 52.
        bass(t, barStart + 2 * beatSeconds, midiHz(c.root + 7), 0.4, beatSeconds * 1.4);
        if (drive) bass(t, barStart + 3.5 * beatSeconds, midiHz(c.root), 0.3, beatSeconds * 0.5);
        // Indexes into Chord::tones: 69, 72, 76 are played as 69 72 76 72 69 76 72 76.
        static const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e) {
            const double at = barStart + e * beatSeconds / 2;
            marimba(t, at, midiHz(c.tones[pattern[e]]), e % 2 ? 0.12 : 0.17, 0.22);
            // Falls halfway between two arpeggio notes. bar * 8 + e gives a new seed per hit, so
            // the hits differ, yet a rebuild repeats them.
            shaker(t, at + beatSeconds / 4, drive ? 0.1 : 0.06, static_cast<unsigned>(bar * 8 + e));
        }
        if (drive) {
            marimba(t, barStart + beatSeconds, midiHz(84), 0.08, 0.02);     // wood tick on 2
            marimba(t, barStart + 3 * beatSeconds, midiHz(84), 0.08, 0.02); // and on 4
        }
    }
    for (int i = 0; i < melodyCount; ++i) {
        const Note& n = melody[i];
        // Longer notes ring longer: at 90 beats a minute, one beat gives a decay of 0.2 s and two
        // beats 0.28 s.
        const double decay = 0.12 + 0.12 * n.beats * beatSeconds;
        marimba(t, n.beat * beatSeconds, midiHz(n.midi), melodyAmp, decay);
        marimba(t, n.beat * beatSeconds, midiHz(n.midi + 12), melodyAmp * 0.2, decay * 0.6);
    }
}

// Title and menus: an easy tune at 90 beats a minute, eight bars.
Track menuMusic() {
    const double beat = 60.0 / 90;
    const std::vector<Chord> bars = {{48, {64, 67, 72}}, {45, {64, 69, 72}}, {41, {65, 69, 72}},
                                     {43, {62, 67, 71}}, {48, {64, 67, 72}}, {45, {64, 69, 72}},
                                     {50, {62, 65, 69}}, {48, {64, 67, 72}}};
    static const Note melody[] = {
        {0, 76, 1},      {1, 79, 1},  {2, 81, 1.5}, {3.5, 79, 0.5}, {4, 76, 1},  {5, 72, 1},
        {6, 74, 2},      {8, 72, 1},  {9, 74, 0.5}, {9.5, 76, 0.5}, {10, 79, 1}, {11, 81, 1},
        {12, 79, 2},     {14, 74, 1}, {15, 76, 1},  {16, 76, 1},    {17, 79, 1}, {18, 84, 1.5},
        {19.5, 81, 0.5}, {20, 79, 1}, {21, 76, 1},  {22, 74, 1},    {23, 72, 1}, {24, 74, 1},
        {25, 77, 1},     {26, 76, 1}, {27, 74, 1},  {28, 72, 2},    {30, 67, 1},
    };
    // Whole bars, 32 beats or about 21.3 s, keep the beat steady across the loop point; looping
    // also carries the last notes' tails onto the opening.
    Track t(kMusicRate, beat * 4 * bars.size(), true);
    band(t, beat, bars, melody, static_cast<int>(std::size(melody)), 0.42, false);
    chirp(t, beat * 10.5, 2600, 0.05);
    chirp(t, beat * 26.5, 2900, 0.04);
    t.normalise(0.7);
    return t;
}

// Game screens: livelier, 120 beats a minute, twelve bars in A minor.
Track gameMusic() {
    const double beat = 0.5;
    const Chord am{45, {69, 72, 76}}, f{41, {69, 72, 77}}, c{48, {67, 72, 76}}, g{43, {67, 71, 74}};
    const std::vector<Chord> bars = {am, f, c, g, am, f, c, g, am, f, g, am};
    static const Note melody[] = {
        // phrase A
        {0, 81, 0.5},
        {0.5, 84, 0.5},
        {1, 81, 1},
        {2, 79, 0.5},
        {2.5, 76, 1.5},
        {4, 77, 0.5},
        {4.5, 76, 0.5},
        {5, 74, 1},
        {6, 72, 2},
        {8, 76, 0.5},
        {8.5, 79, 0.5},
        {9, 84, 1},
        {10, 83, 0.5},
        {10.5, 79, 1.5},
        {12, 74, 1},
        {13, 76, 0.5},
        {13.5, 79, 0.5},
        {14, 74, 2},
        // phrase B, higher
        {16, 88, 0.5},
        {16.5, 86, 0.5},
        {17, 84, 1},
        {18, 81, 1},
        {19, 84, 1},
        {20, 84, 0.5},
        {20.5, 81, 0.5},
        {21, 77, 1},
        {22, 81, 2},
        {24, 79, 0.5},
        {24.5, 81, 0.5},
        {25, 84, 1},
        {26, 88, 1},
        {27, 86, 1},
        {28, 83, 2},
        {30, 79, 1},
        {31, 83, 1},
        // phrase A, ending home
        {32, 81, 0.5},
        {32.5, 84, 0.5},
        {33, 81, 1},
        {34, 79, 0.5},
        {34.5, 76, 1.5},
        {36, 77, 0.5},
        {36.5, 76, 0.5},
        {37, 74, 1},
        {38, 72, 2},
        {40, 74, 0.5},
        {40.5, 76, 0.5},
        {41, 79, 1},
        {42, 83, 1},
        {43, 79, 1},
        {44, 81, 3},
    };
    // Twelve bars of 2 s make 24 s. Melody beats must stay below 48, since a looping track wraps
    // later notes onto the start.
    Track t(kMusicRate, beat * 4 * bars.size(), true);
    band(t, beat, bars, melody, static_cast<int>(std::size(melody)), 0.38, true);
    chirp(t, beat * 15.5, 3000, 0.04);
    chirp(t, beat * 39.5, 2700, 0.04);
    t.normalise(0.7);
    return t;
}

} // namespace

const std::vector<SoundRow>& effectTable() {
    // Built on the first call; later calls return the same table.
    static const std::vector<SoundRow> table = {
        {"button.mp3", buttonClick},     {"tap.mp3", tapTick},          {"break.mp3", breakCrunch},
        {"eliminate.mp3", eliminatePop}, {"success.mp3", successChime}, {"fail.mp3", failTune},
        {"ready.mp3", readyBeeps},       {"clear.mp3", clearFanfare},
    };
    return table;
}

const std::vector<SoundRow>& musicTable() {
    static const std::vector<SoundRow> table = {{"main.wav", menuMusic}, {"game.wav", gameMusic}};
    return table;
}

} // namespace assetgen
