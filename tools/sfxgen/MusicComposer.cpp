/*
 * Turns a cue name into a stereo loop. compose() takes a style from the table, or derives one from
 * the name's hash, and sizes six wrapping Synth buffers to exactly the loop's length. tune() draws
 * the melody first, from the lead buffer's random stream; then each bar is laid down step by step
 * through kick(), snare(), hat() and note(). Echo and filtering follow once all the notes are in,
 * because they work on whole buffers, and a last loop mixes the parts to left and right. The
 * result is not levelled, so samples may pass 1.0 until the caller scales them.
 */
#include "MusicComposer.hpp"

#include "Synth.hpp"

#include "sim/Fnv1a.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
using Wave = Synth::Wave;

// Chooses the branch of note() that plays the tune. The arpeggio does not follow it: it is played
// as PLUCK in every style.
enum class Lead
{
    PLUCK,     // a bright pulse, short
    ACCORDION, // a reedy pulse with a slow vibrato
    SYNTH,     // a filtered saw
    BELL,      // FM bells
    EPIANO,    // FM at ratio 1, soft
    BRASS,     // saws with a slow attack
    FLUTE,     // a triangle with vibrato
};

// The whole description of a cue. compose() reads characters 0 to 15 of each drum and bass pattern
// in every bar, so a pattern needs sixteen characters; one it does not recognise, such as '.', is
// a rest.
struct Style
{
    double bpm;
    int bars;
    int root; // MIDI note of the key
    std::vector<int> scale;
    // One chord a bar (semitones over the key), repeated over the bars.
    std::vector<std::vector<int>> chords;
    Lead lead;
    // Sixteen steps a bar: kick, snare ('x' snare, 'c' clap), hat ('x' closed, 'o' open), bass
    // ('x' the chord's root, 'o' its fifth, '^' the octave).
    const char* kick;
    const char* snare;
    const char* hat;
    const char* bass;
    Wave bass_wave;
    // How late the odd sixteenths fall, as a part of a sixteenth. At 92 bpm a sixteenth is 163 ms,
    // so 0.18 delays them by about 29 ms.
    double swing;
    // Notes of the tune per bar, about.
    double density;
    // Octave 4 leaves the tune at the key's own height, and each step from there moves it 12
    // semitones.
    int lead_octave;
    bool pad;
    // Level of each chord note on each side, so a chord of five notes gives a fuller pad than a
    // triad.
    double pad_amp;
    bool arpeggio; // sixteenth-note arpeggios of the chord as well
};

// Semitones above the key, within one octave. They must start at 0 and ascend: the search for a
// chord root in compose() keeps the last entry that is not above it.
const std::vector<int> MAJOR = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> MINOR = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> DORIAN = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> LYDIAN = {0, 2, 4, 6, 7, 9, 11};
const std::vector<int> PENTATONIC = {0, 2, 4, 7, 9};

const std::map<std::string, Style>& styles()
{
    static const std::map<std::string, Style> STYLES = {
        {"main_menu",
         {92,
          8,
          50,
          DORIAN,
          {{0, 3, 7, 10, 14}, {5, 9, 12, 16}, {-2, 2, 5, 9}, {7, 11, 14, 17}},
          Lead::EPIANO,
          "x.......x.......",
          "....x.......x...",
          "x.x.x.x.x.x.x.xo",
          "x...o...x.o.^...",
          Wave::TRIANGLE,
          0.18,
          3.0,
          5,
          true,
          0.06,
          false}},
        {"route",
         {112,
          8,
          55,
          PENTATONIC,
          {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}},
          Lead::PLUCK,
          "x.....x.x.......",
          "....x.......x...",
          "..x...x...x...x.",
          "x..x..x.x..x..o.",
          Wave::SQUARE,
          0.0,
          5.0,
          5,
          true,
          0.04,
          true}},
        {"canal",
         {100,
          8,
          57,
          DORIAN,
          {{0, 3, 7}, {5, 9, 12}, {0, 3, 7}, {-2, 2, 5}},
          Lead::ACCORDION,
          "x.......x.......",
          "....x.......x..x",
          "..x...x...x...x.",
          "x...o...x...o...",
          Wave::TRIANGLE,
          0.12,
          4.0,
          5,
          true,
          0.05,
          false}},
        {"neon",
         {120,
          8,
          52,
          MINOR,
          {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}},
          Lead::SYNTH,
          "x...x...x...x...",
          "....c.......c...",
          "x.xox.xox.xox.xo",
          "x.xxx.xxx.xxx.x^",
          Wave::SAW,
          0.0,
          4.0,
          5,
          true,
          0.05,
          true}},
        {"dome",
         {84,
          8,
          53,
          LYDIAN,
          {{0, 4, 7, 11}, {2, 6, 9, 14}, {-1, 2, 7, 11}, {-3, 0, 4, 7}},
          Lead::BELL,
          "x.........x.....",
          "........x.......",
          "....x.......x...",
          "x.......o.......",
          Wave::SINE,
          0.0,
          2.5,
          6,
          true,
          0.08,
          true}},
        {"nebula_cup",
         {128,
          8,
          48,
          MAJOR,
          {{0, 4, 7},
           {5, 9, 12},
           {7, 11, 14},
           {0, 4, 7},
           {9, 12, 16},
           {5, 9, 12},
           {7, 11, 14},
           {7, 11, 14, 17}},
          Lead::BRASS,
          "x...x...x...x...",
          "....c.......c.c.",
          "x.x.x.x.x.x.x.x.",
          "x...x...x...x.o.",
          Wave::SAW,
          0.0,
          3.5,
          5,
          true,
          0.05,
          false}},
        {"victory",
         {120,
          4,
          58,
          MAJOR,
          {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {0, 4, 7, 12}},
          Lead::BRASS,
          "x.......x.x.....",
          "....x.......x...",
          "x.x.x.x.x.x.x.x.",
          "x...o...x...o...",
          Wave::SAW,
          0.0,
          4.0,
          5,
          true,
          0.05,
          false}},
        {"defeat",
         {70,
          4,
          48,
          MINOR,
          {{0, 3, 7}, {-4, 0, 3}, {-7, -3, 0}, {-5, -1, 2}},
          Lead::FLUTE,
          "x...............",
          "........x.......",
          "....x.......x...",
          "x.......o.......",
          Wave::TRIANGLE,
          0.0,
          2.0,
          5,
          true,
          0.07,
          false}},
    };
    return STYLES;
}

// A cue no style knows: the route's shape in a key and tempo from its name.
Style made_up(const std::string& cue)
{
    // Works on a copy, so the table's own entry stays as it is. Patterns, chords and lead are kept
    // from it.
    Style s = styles().at("route");
    const std::uint64_t h = Fnv1a::hash(cue);
    // Each trait reads the hash from a different bit upwards. The root falls in 48 to 59, the
    // tempo in 90 to 129.
    s.root = 48 + int(h % 12);
    s.bpm = 90 + double((h >> 8) % 40);
    s.scale = (h >> 16) % 2 ? MAJOR : MINOR;
    return s;
}

// One buffer per part, so that echo reaches only the lead and the arpeggio, the high-pass only the
// drums, and the pad can differ between the sides.
struct Band
{
    Synth drums;
    Synth bass;
    Synth pad_l;
    Synth pad_r;
    Synth lead;
    Synth arp;
};

// The thump is the pitch falling from 150 to 42 Hz within 0.22 s; halfway through it has reached
// about 79 Hz.
void kick(Synth& s, double at)
{
    s.tone({.at_s = at, .dur_s = 0.22, .f0 = 150, .f1 = 42, .amp = 0.9, .env = {0.001, 2.5, 0.0}});
}

void snare(Synth& s, double at, bool clap)
{
    // A clap is three noise bursts starting 0, 8 and 16 ms after the beat, heard as one ragged
    // hit. A snare is a single burst with a short falling tone for its body.
    if (clap)
        for (int i = 0; i < 3; ++i)
            s.noise(at + 0.008 * i, 0.12, 0.35, {0.001, 4, 0}, 3500, 700);
    else
    {
        s.noise(at, 0.16, 0.4, {0.001, 3, 0}, 6000, 400);
        s.tone({.at_s = at, .dur_s = 0.08, .f0 = 200, .f1 = 160, .amp = 0.3, .env = {0.001, 3, 0}});
    }
}

void hat(Synth& s, double at, bool open)
{
    // The low-pass of 0 means none, which leaves only the hiss above 7 kHz. An open hat lasts
    // longer and also falls more slowly.
    s.noise(at, open ? 0.18 : 0.04, 0.18, {0.001, open ? 2.0 : 4.0, 0}, 0, 7000);
}

// Plays one note in the chosen timbre. The fields shared by the Tone voices are set first and each
// case adds its own; f1 stays 0, so the pitch does not glide. The two FM voices ignore the Tone
// and call fm() directly.
void note(Synth& s, Lead lead, double at, double dur, double midi, double amp)
{
    const double f = Synth::midi_hz(midi);
    Synth::Tone t;
    t.at_s = at;
    t.dur_s = dur;
    t.f0 = f;
    t.amp = amp;
    switch (lead)
    {
    case Lead::PLUCK:
        t.wave = Wave::PULSE;
        t.env = {0.002, 3.0, 0.0};
        t.lowpass_hz = 3500;
        s.tone(t);
        break;
    case Lead::ACCORDION:
        t.wave = Wave::PULSE;
        t.env = {0.03, 1.0, 0.6};
        t.vibrato_hz = 5.0;
        t.vibrato_depth = 0.006;
        t.lowpass_hz = 2400;
        t.amp = amp * 0.8;
        s.tone(t);
        // A second reed 0.4 % sharp beats slowly against the first: at 440 Hz the two are 1.76 Hz
        // apart. The level was lowered above because both are summed.
        t.f0 = f * 1.004;
        s.tone(t);
        break;
    case Lead::SYNTH:
        t.wave = Wave::SAW;
        t.env = {0.005, 1.5, 0.3};
        t.lowpass_hz = 2600;
        s.tone(t);
        break;
    case Lead::BELL:
        // A ratio that is not whole puts the partials off the harmonic series, which gives the
        // metallic ring. The note is stretched to twice its length to let it die away.
        s.fm(at, dur * 2.0, f, 3.5, 1.8, amp, {0.002, 3.0, 0.0});
        break;
    case Lead::EPIANO:
        s.fm(at, dur * 1.5, f, 1.0, 1.2, amp, {0.003, 2.5, 0.0});
        break;
    case Lead::BRASS:
        t.wave = Wave::SAW;
        t.env = {0.04, 1.2, 0.5};
        t.vibrato_hz = 5.5;
        t.vibrato_depth = 0.005;
        t.lowpass_hz = 2000;
        s.tone(t);
        break;
    case Lead::FLUTE:
        t.wave = Wave::TRIANGLE;
        t.env = {0.06, 1.0, 0.6};
        t.vibrato_hz = 4.5;
        t.vibrato_depth = 0.01;
        s.tone(t);
        break;
    }
}

// A tune of two bars, played twice with its second half changed, then again a step higher.
std::vector<std::vector<std::pair<int, int>>> tune(Synth& seed, const Style& st)
{
    // Per bar: (eighth step, scale degree offset) pairs; the degree is added to the chord's root.
    std::vector<std::vector<std::pair<int, int>>> bars;
    // Draws one bar. A second number is drawn only when a step sounds, so a change to the density
    // or to the order of draws changes everything after it, and with it the tune of the cue.
    auto bar = [&]()
    {
        std::vector<std::pair<int, int>> b;
        for (int step = 0; step < 8; ++step)
        {
            const bool strong = step % 2 == 0;
            // The weights 1.4 and 0.6 average 1, so the expected count stays the density. For 5
            // notes the chances are 0.875 on strong steps and 0.375 on weak ones: 4 x 0.875 + 4 x
            // 0.375 = 5.
            const double chance = st.density / 8.0 * (strong ? 1.4 : 0.6);
            if (seed.rng().next_real() < chance)
                b.push_back({step, int(seed.rng().range_int(0, 4))});
        }
        // A bar that drew nothing gets the chord's root on its first step, so the tune is never
        // silent for a whole bar.
        if (b.empty())
            b.push_back({0, 0});
        return b;
    };
    const auto a = bar();
    const auto b = bar();
    const auto c = bar();
    for (int i = 0; i < st.bars; ++i)
    {
        // Gives the order a b a c, then the same again in a loop of eight bars. Only the degrees
        // repeat; compose() sets them over each bar's own chord, so the pitches follow the
        // harmony.
        const int phrase = i % 4;
        bars.push_back(phrase == 0 || phrase == 2 ? a : phrase == 1 ? b : c);
    }
    return bars;
}
} // namespace

bool MusicComposer::known(const std::string& cue)
{
    return styles().count(cue) > 0;
}

MusicComposer::Loop MusicComposer::compose(const std::string& cue)
{
    const Style st = known(cue) ? styles().at(cue) : made_up(cue);
    // Four beats to the bar throughout. At 120 bpm a beat is 0.5 s and a bar 2 s, so eight bars
    // make a loop of 16 s.
    const double beat = 60.0 / st.bpm;
    const double bar_s = beat * 4.0;
    const double sixteenth = beat / 4.0;
    const double length = bar_s * st.bars;
    // Equal lengths let the mix walk all six with one index. The suffixes give each part its own
    // random stream, so more drum noise does not alter the tune.
    Band band{Synth(RATE, length, cue + ":drums", true), Synth(RATE, length, cue + ":bass", true),
              Synth(RATE, length, cue + ":pad_l", true), Synth(RATE, length, cue + ":pad_r", true),
              Synth(RATE, length, cue + ":lead", true),  Synth(RATE, length, cue + ":arp", true)};
    auto at_step = [&](int bar, int step)
    {
        const double swing = step % 2 == 1 ? st.swing * sixteenth : 0.0;
        return bar * bar_s + step * sixteenth + swing;
    };
    // The degree `d` of the scale counted from a chord root, as a MIDI note.
    auto scale_note = [&](int chord_root, int d, int octave)
    {
        const int n = int(st.scale.size());
        // Division rounded down, since chord roots can be negative. For -2 it gives octave -1 and
        // pitch class 10; plain integer division would give octave 0 and a negative pitch class.
        int octaves = chord_root >= 0 ? chord_root / 12 : -((11 - chord_root) / 12);
        const int pitch_class = chord_root - 12 * octaves;
        // The chord root's place in the scale, or the nearest below.
        int base = 0;
        for (int i = 0; i < n; ++i)
            if (st.scale[size_t(i)] <= pitch_class)
                base = i;
        // Steps past the top of the scale carry into the next octave. In DORIAN a root of -2 sits
        // at index 6; two degrees up is index 8, which becomes index 1 one octave higher, 2
        // semitones over the key.
        const int idx = base + d;
        octaves += idx / n;
        return st.root + 12 * (octave - 4) + 12 * octaves + st.scale[size_t(idx % n)];
    };
    const auto melody = tune(band.lead, st);

    for (int bar = 0; bar < st.bars; ++bar)
    {
        // A progression shorter than the loop starts over: four chords play twice in eight bars.
        const std::vector<int>& chord = st.chords[size_t(bar) % st.chords.size()];
        for (int step = 0; step < 16; ++step)
        {
            const double t = at_step(bar, step);
            if (st.kick[step] == 'x')
                kick(band.drums, t);
            if (st.snare[step] == 'x' || st.snare[step] == 'c')
                snare(band.drums, t, st.snare[step] == 'c');
            if (st.hat[step] == 'x' || st.hat[step] == 'o')
                hat(band.drums, t, st.hat[step] == 'o');
            const char b = st.bass[step];
            if (b == 'x' || b == 'o' || b == '^')
            {
                const int offset = b == 'x' ? 0 : b == 'o' ? 7 : 12;
                Synth::Tone tone;
                tone.at_s = t;
                // Nearly two steps long, so bass notes on neighbouring sixteenths overlap instead
                // of leaving gaps.
                tone.dur_s = sixteenth * 1.8;
                tone.f0 = Synth::midi_hz(st.root - 24 + chord[0] + offset);
                tone.wave = st.bass_wave;
                tone.amp = 0.45;
                tone.env = {0.004, 1.5, 0.3};
                tone.lowpass_hz = 900;
                band.bass.tone(tone);
            }
            // Every second step takes the next chord note, eight in a bar. A triad runs 0 1 2 0 1
            // 2 0 1 and starts again from its first note at the next bar.
            if (st.arpeggio && step % 2 == 0)
                note(band.arp, Lead::PLUCK, t, sixteenth * 1.5,
                     st.root + 12 + chord[size_t(step / 2) % chord.size()], 0.12);
        }
        if (st.pad)
            for (size_t i = 0; i < chord.size(); ++i)
            {
                Synth::Tone tone;
                tone.at_s = bar * bar_s;
                // Slightly longer than the bar, so the tail covers the start of the next chord's
                // slow rise. The last bar's tail wraps round to the first.
                tone.dur_s = bar_s * 1.05;
                tone.wave = Wave::SAW;
                tone.amp = st.pad_amp;
                tone.env = {bar_s * 0.25, 1.0, 0.6};
                tone.lowpass_hz = 1100;
                // The left copy is 0.3 % flat and the right one 0.3 % sharp, which makes the pad
                // sound wide.
                tone.f0 = Synth::midi_hz(st.root + chord[i]) * 0.997;
                band.pad_l.tone(tone);
                tone.f0 = Synth::midi_hz(st.root + chord[i]) * 1.003;
                band.pad_r.tone(tone);
            }
        for (const auto& [step, degree] : melody[size_t(bar)])
        {
            // The tune counts in eighths, the grid in sixteenths. The doubled step is always even,
            // so swing never moves the tune.
            const double t = at_step(bar, step * 2);
            const double len = beat * (st.lead == Lead::BELL ? 1.0 : 0.45);
            note(band.lead, st.lead, t, len, scale_note(chord[0], degree, st.lead_octave), 0.22);
        }
    }
    // Delays are tied to the beat so repeats stay in time: three sixteenths here, an eighth for
    // the arpeggio. Notes added after this would get no echo.
    band.lead.echo(beat * 0.75, 0.35, 0.5);
    band.arp.echo(beat * 0.5, 0.3, 0.4);
    band.drums.highpass(30);

    Loop loop;
    loop.bpm = st.bpm;
    loop.bars = st.bars;
    const size_t n = band.drums.samples().size();
    loop.left.resize(n);
    loop.right.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        const double common = band.drums.samples()[i] + band.bass.samples()[i];
        const double lead = band.lead.samples()[i];
        const double arp = band.arp.samples()[i];
        // Drums and bass sit in the middle, the lead leans left and the arpeggio right.
        loop.left[i] = float(common + band.pad_l.samples()[i] + lead * 0.85 + arp * 0.6);
        loop.right[i] = float(common + band.pad_r.samples()[i] + lead * 0.65 + arp * 0.9);
    }
    return loop;
}
