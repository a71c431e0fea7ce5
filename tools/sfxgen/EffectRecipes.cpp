/*
 * Turns a sound id into a painted Synth by layering short tones, FM bells and noise bursts. The id
 * is looked up in a table of fixed recipes first; failing that, its prefix picks a length and a
 * recipe pitched from the index or from a hash of the name. Small instruments add their layers to
 * the one Synth handed down through the calls. Its length is set before painting starts, so
 * lengths and layer times must be changed together. Random layers share that Synth's generator, so
 * an extra draw shifts the later ones.
 */
#include "EffectRecipes.hpp"

#include "sim/Fnv1a.hpp"

#include <cmath>
#include <functional>
#include <map>

namespace
{
using Wave = Synth::Wave;
using Env = Synth::Env;
using Recipe = std::function<void(Synth&, int)>;

// Takes fractional notes too, in MIDI numbering: 69 is A at 440 Hz and 12 more doubles the
// frequency.
double hz(double note)
{
    return Synth::midi_hz(note);
}

// The basic voice behind thud and arp. f0 and f1 are in Hz, so callers that think in notes must
// convert with hz first.
void blip(Synth& s, double at, double dur, double f0, double f1, Wave w, double amp, double curve = 2.0,
          double lowpass = 0.0)
{
    s.tone({.at_s = at,
            .dur_s = dur,
            .f0 = f0,
            .f1 = f1,
            .wave = w,
            .amp = amp,
            .env = {0.002, curve, 0.0},
            .lowpass_hz = lowpass});
}

// The ratio sets the bell's colour: whole ratios such as 1.0 or 2.0 keep the partials harmonic,
// while 1.41 or 2.76 make them clang like metal or glass.
void bell(Synth& s, double at, double dur, double f, double amp, double ratio = 3.5, double index = 2.0)
{
    s.fm(at, dur, f, ratio, index, amp, {0.001, 3.0, 0.0});
}

// A fast drop around f, from twice its value to 0.6 of it: f = 70 slides from 140 Hz to 42 Hz.
void thud(Synth& s, double at, double f, double amp, double dur = 0.18)
{
    blip(s, at, dur, f * 2.0, f * 0.6, Wave::SINE, amp, 3.0);
}

void arp(Synth& s, double at, const std::vector<double>& notes, double step, Wave w, double amp, double len,
         double lowpass = 0.0)
{
    for (size_t i = 0; i < notes.size(); ++i)
        blip(s, at + step * double(i), len, hz(notes[i]), 0.0, w, amp, 2.0, lowpass);
}

// Like arp but with bells, at the harmonic ratio 2.0. A step of 0 strikes all the notes together
// as a chord.
void chime(Synth& s, double at, const std::vector<double>& notes, double step, double amp, double len)
{
    for (size_t i = 0; i < notes.size(); ++i)
        bell(s, at + step * double(i), len, hz(notes[i]), amp, 2.0, 1.5);
}

// Takes a note number, not Hz. Chords are built from one call per note at the same start, so their
// amplitudes add up and each note has to stay quiet.
void brass(Synth& s, double at, double dur, double note, double amp)
{
    s.tone({.at_s = at,
            .dur_s = dur,
            .f0 = hz(note),
            .wave = Wave::SAW,
            .amp = amp,
            .env = {0.03, 1.5, 0.5},
            .vibrato_hz = 5.5,
            .vibrato_depth = 0.006,
            .lowpass_hz = 1800.0});
}

// The first envelope value scales with the duration, so short and long sweeps keep the same shape.
// Mind the order of the last arguments to noise: the sweep's start, the fixed 300 Hz, then the
// sweep's end.
void whoosh(Synth& s, double at, double dur, double amp, double from_hz, double to_hz)
{
    s.noise(at, dur, amp, {dur * 0.4, 1.5, 0.0}, from_hz, 300.0, to_hz);
}

// Scatters count tiny bells at random times and pitches. Each lasts 0.15 s from its own start, so
// the tail can run that much past at + dur and the recipe's length must leave room for it.
void sparkle(Synth& s, double at, double dur, int count, double amp)
{
    for (int i = 0; i < count; ++i)
        bell(s, at + dur * s.rng().next_real(), 0.15, 2000.0 + 3000.0 * s.rng().next_real(), amp, 1.41, 1.0);
}

// Sounds the note and the fifth above it (7 semitones). The lower lowpass and slower vibrato make
// it duller and heavier than brass.
void horn(Synth& s, double at, double dur, double note, double amp)
{
    for (double n : {note, note + 7.0})
    {
        s.tone({.at_s = at,
                .dur_s = dur,
                .f0 = hz(n),
                .wave = Wave::SAW,
                .amp = amp,
                .env = {0.08, 1.2, 0.6},
                .vibrato_hz = 3.0,
                .vibrato_depth = 0.004,
                .lowpass_hz = 700.0});
    }
}

// A fixed recipe together with its length. The length is needed to construct the Synth, before
// paint can run.
struct Made
{
    double seconds;
    Recipe paint;
};

// Built once, on the first call, and shared from then on, so iterators from separate calls belong
// to the same map and can be compared. These recipes ignore the index argument; it is there so
// that they all fit one signature.
const std::map<std::string, Made>& fixed()
{
    static const std::map<std::string, Made> RECIPES = {
        {"ui_move", {0.06, [](Synth& s, int) { blip(s, 0, 0.05, 1320, 1250, Wave::TRIANGLE, 0.6, 4); }}},
        {"ui_confirm",
         {0.16,
          [](Synth& s, int)
          {
              // A rising fifth, 880 to 1320 Hz; ui_back uses the same timing with a falling fifth,
              // 990 to 660 Hz, so the two are heard as opposites.
              blip(s, 0, 0.06, 880, 0, Wave::SQUARE, 0.35, 2, 3000);
              blip(s, 0.05, 0.1, 1320, 0, Wave::SQUARE, 0.35, 2, 3000);
          }}},
        {"ui_back",
         {0.16,
          [](Synth& s, int)
          {
              blip(s, 0, 0.06, 990, 0, Wave::SQUARE, 0.35, 2, 2500);
              blip(s, 0.05, 0.1, 660, 0, Wave::SQUARE, 0.35, 2, 2500);
          }}},
        {"route_select",
         {0.35,
          [](Synth& s, int) {
              // Each note lasts 0.18 s but the next starts after 0.05 s, so the C major arpeggio
              // piles up into a chord.
              arp(s, 0, {72, 76, 79, 84}, 0.05, Wave::PULSE, 0.3, 0.18, 3500);
          }}},
        {"drink_hit",
         {0.25,
          [](Synth& s, int)
          {
              bell(s, 0, 0.22, 2200, 0.5, 2.76, 2.0);
              s.noise(0, 0.02, 0.3, {0.001, 3, 0}, 0, 3000);
          }}},
        {"order_correct",
         {0.35,
          [](Synth& s, int) {
              chime(s, 0, {84, 88}, 0.07, 0.45, 0.28);
          }}},
        {"order_wrong",
         {0.28,
          [](Synth& s, int)
          {
              // The vibrato runs at 28 Hz, fast enough to be heard as a rough buzz instead of a
              // wobble, on top of the fall from 220 to 170 Hz.
              s.tone({.dur_s = 0.26,
                      .f0 = 220,
                      .f1 = 170,
                      .wave = Wave::SQUARE,
                      .amp = 0.35,
                      .env = {0.005, 1.5, 0.3},
                      .vibrato_hz = 28,
                      .vibrato_depth = 0.03,
                      .lowpass_hz = 1500});
          }}},
        {"pip", {0.08, [](Synth& s, int) { blip(s, 0, 0.07, 1760, 1900, Wave::SINE, 0.5, 3); }}},
        {"guest_satisfied",
         {0.45,
          [](Synth& s, int) {
              arp(s, 0, {72, 76, 79, 84}, 0.06, Wave::TRIANGLE, 0.5, 0.2);
          }}},
        {"guest_storm_out",
         {0.5,
          [](Synth& s, int)
          {
              blip(s, 0, 0.25, 160, 90, Wave::SAW, 0.3, 1.5, 900);
              // The noise and the thud share the start 0.2 so that they fuse into one slam, while
              // the falling growl before it is still fading.
              s.noise(0.2, 0.25, 0.6, {0.002, 4, 0}, 700, 40);
              thud(s, 0.2, 70, 0.7, 0.25);
          }}},
        {"danger_warning",
         {0.36,
          [](Synth& s, int)
          {
              // Two equal beeps with 0.06 s of silence between them: the first ends at 0.12 and
              // the second starts at 0.18.
              blip(s, 0, 0.12, 1000, 0, Wave::SQUARE, 0.35, 0.5, 4000);
              blip(s, 0.18, 0.12, 1000, 0, Wave::SQUARE, 0.35, 0.5, 4000);
          }}},
        {"spill",
         {0.55,
          [](Synth& s, int)
          {
              s.noise(0, 0.45, 0.6, {0.005, 2, 0}, 3500, 200, 400);
              // Four drops at 0.10, 0.19, 0.28 and 0.37 s. They start at 900, 1050, 1200 and 1350
              // Hz but all glide to 1500, so each rise is smaller than the one before.
              for (int i = 0; i < 4; ++i)
                  blip(s, 0.1 + 0.09 * i, 0.05, 900 + 150 * i, 1500, Wave::SINE, 0.25, 2);
          }}},
        {"glass_launch",
         {0.3,
          [](Synth& s, int)
          {
              s.noise(0, 0.28, 0.5, {0.05, 2, 0}, 4000, 900, 1500);
              blip(s, 0, 0.28, 700, 500, Wave::SINE, 0.1, 2);
          }}},
        {"glass_caught",
         {0.22,
          [](Synth& s, int)
          {
              bell(s, 0, 0.15, 1600, 0.45, 2.76, 1.5);
              thud(s, 0, 110, 0.5, 0.1);
          }}},
        {"glass_shatter",
         {0.7,
          [](Synth& s, int)
          {
              s.noise(0, 0.5, 0.6, {0.001, 3, 0}, 0, 1800);
              // Nine shards, each with its own random start, pitch and FM ratio. The ratio is 2.76
              // plus a draw, so the shards differ in colour as well as in pitch.
              for (int i = 0; i < 9; ++i)
                  bell(s, 0.3 * s.rng().next_real(), 0.25, 2500 + 3500 * s.rng().next_real(), 0.2,
                       2.76 + s.rng().next_real(), 2.0);
          }}},
        {"chain_up", {0.12, [](Synth& s, int) { blip(s, 0, 0.1, 660, 990, Wave::TRIANGLE, 0.5, 2); }}},
        {"chain_break", {0.45, [](Synth& s, int) { blip(s, 0, 0.42, 600, 140, Wave::SAW, 0.4, 1.2, 1200); }}},
        {"house_not_ready",
         {0.24,
          [](Synth& s, int)
          {
              blip(s, 0, 0.09, 150, 0, Wave::SQUARE, 0.35, 0.8, 1200);
              blip(s, 0.12, 0.09, 150, 0, Wave::SQUARE, 0.35, 0.8, 1200);
          }}},
        {"life_lost",
         {0.9,
          [](Synth& s, int)
          {
              // A falling C minor triad. Its last note starts at 0.3 and rings until 0.6, so it
              // overlaps the low slide and rumble that come in at 0.45.
              arp(s, 0, {67, 63, 60}, 0.15, Wave::SQUARE, 0.3, 0.3, 2000);
              blip(s, 0.45, 0.4, 196, 98, Wave::SAW, 0.3, 1.5, 900);
              s.noise(0.45, 0.3, 0.25, {0.002, 3, 0}, 500, 40);
          }}},
        {"event_warning",
         {0.7,
          [](Synth& s, int)
          {
              // Alternates 740 and 988 Hz like a siren. Each tone lasts 0.15 s on a 0.16 s grid,
              // which leaves just enough gap to hear them apart.
              for (int i = 0; i < 4; ++i)
                  blip(s, 0.16 * i, 0.15, i % 2 == 0 ? 740 : 988, 0, Wave::PULSE, 0.3, 0.6, 3500);
          }}},
        {"rush_go",
         {0.6,
          [](Synth& s, int)
          {
              s.tone({.dur_s = 0.35,
                      .f0 = 2600,
                      .wave = Wave::SINE,
                      .amp = 0.35,
                      .env = {0.01, 1, 0.7},
                      .vibrato_hz = 30,
                      .vibrato_depth = 0.04});
              // Enters at 0.3, shortly before the whistle above ends at 0.35, so there is no hole
              // between them.
              arp(s, 0.3, {79, 84}, 0.08, Wave::SQUARE, 0.3, 0.2, 3000);
          }}},
        {"rush_hour_countdown",
         {0.14, [](Synth& s, int) { blip(s, 0, 0.12, 880, 0, Wave::SQUARE, 0.35, 0.7, 3000); }}},
        {"crowd_cheer",
         {1.3,
          [](Synth& s, int)
          {
              // Many quiet noise layers with scattered starts blend into one crowd. The latest can
              // start near 0.5 and lasts 0.7, so it needs about 1.2 s of the 1.3.
              for (int i = 0; i < 10; ++i)
                  s.noise(0.5 * s.rng().next_real(), 0.7, 0.15, {0.2, 1.5, 0.2}, 1800, 350);
              for (int i = 0; i < 6; ++i)
              {
                  // Drawn once and kept, because both ends of the glide depend on it: a voice at
                  // 400 Hz rises to 520. A second draw would break that fixed ratio.
                  const double f = 300 + 400 * s.rng().next_real();
                  blip(s, 0.3 * s.rng().next_real(), 0.5, f, f * 1.3, Wave::SAW, 0.05, 1.5, 1500);
              }
          }}},
        {"soundcheck_step",
         {0.2,
          [](Synth& s, int)
          {
              thud(s, 0, 120, 0.4, 0.08);
              blip(s, 0.02, 0.16, 440, 0, Wave::TRIANGLE, 0.4, 2);
          }}},
        {"soundcheck_complete",
         {0.8,
          [](Synth& s, int) {
              // The 0.03 s step is tiny beside the 0.7 s notes, so this sounds like a strummed G
              // major chord, not a melody.
              arp(s, 0, {55, 59, 62, 67, 71}, 0.03, Wave::SAW, 0.2, 0.7, 2200);
          }}},
        {"soundcheck_reset", {0.4, [](Synth& s, int) { blip(s, 0, 0.38, 1200, 300, Wave::SINE, 0.4, 1.5); }}},
        {"confetti_pop",
         {0.55,
          [](Synth& s, int)
          {
              s.noise(0, 0.04, 0.6, {0.001, 3, 0}, 5000, 300);
              thud(s, 0, 150, 0.5, 0.1);
              sparkle(s, 0.05, 0.35, 8, 0.15);
          }}},
        {"level_clear",
         {1.3,
          [](Synth& s, int)
          {
              arp(s, 0, {72, 76, 79, 84}, 0.1, Wave::SQUARE, 0.22, 0.25, 3000);
              // The bells answer the arpeggio with the same C major harmony, struck as one chord.
              // They end at 0.4 + 0.9 = 1.3, the whole length of the effect.
              chime(s, 0.4, {84, 88, 91}, 0.0, 0.25, 0.9);
          }}},
        {"run_victory",
         {2.2,
          [](Synth& s, int)
          {
              // Three chords lead home: C major, D minor, then C major again with E at the bottom.
              // The first two are short stabs 0.3 s apart and the last is held for 1.3 s.
              for (double n : {60.0, 64.0, 67.0})
                  brass(s, 0, 0.25, n, 0.15);
              for (double n : {62.0, 65.0, 69.0})
                  brass(s, 0.3, 0.25, n, 0.15);
              for (double n : {64.0, 67.0, 72.0})
                  brass(s, 0.6, 1.3, n, 0.15);
              sparkle(s, 0.6, 1.0, 10, 0.1);
          }}},
        {"run_defeat",
         {1.8,
          [](Synth& s, int)
          {
              arp(s, 0, {64, 63, 62}, 0.3, Wave::TRIANGLE, 0.35, 0.35);
              // Carries on the semitone steps 64, 63, 62 with 61, then sags to 58. It starts at
              // 0.9 while the last step is still sounding, until 0.95.
              blip(s, 0.9, 0.9, hz(61), hz(58), Wave::TRIANGLE, 0.35, 1.2);
          }}},
        {"upgrade_pick",
         {0.55,
          [](Synth& s, int)
          {
              chime(s, 0, {79, 83, 86, 91}, 0.05, 0.3, 0.35);
              // The latest sparkle can begin near 0.4 and rings for 0.15 s, which uses up the full
              // 0.55 s.
              sparkle(s, 0.1, 0.3, 5, 0.1);
          }}},
        {"shop_buy",
         {0.55,
          [](Synth& s, int)
          {
              bell(s, 0, 0.4, 2093, 0.35, 1.0, 1.0);
              bell(s, 0.08, 0.4, 2637, 0.3, 1.0, 1.0);
              // The modulo repeats a three-step climb, giving 3500, 3900, 4300, 3500 and 3900 Hz,
              // like loose coins.
              for (int i = 0; i < 5; ++i)
                  bell(s, 0.15 + 0.04 * i, 0.12, 3500 + 400 * (i % 3), 0.12, 1.41, 1.0);
          }}},
        {"city_transition",
         {1.3,
          [](Synth& s, int)
          {
              whoosh(s, 0, 0.8, 0.4, 600, 5000);
              chime(s, 0.5, {67, 71, 74, 79}, 0.0, 0.2, 0.8);
          }}},
        {"boss_act",
         {0.45,
          [](Synth& s, int)
          {
              // Notes 41 and 47 lie six semitones apart, a tritone, which gives the stab its
              // tension.
              brass(s, 0, 0.35, 41, 0.3);
              brass(s, 0, 0.35, 47, 0.25);
              s.noise(0, 0.05, 0.3, {0.001, 3, 0}, 2000, 100);
          }}},
        // Arrivals.
        {"door_bell",
         {0.6,
          [](Synth& s, int)
          {
              bell(s, 0, 0.55, 2349, 0.3, 1.41, 1.2);
              bell(s, 0.09, 0.5, 2793, 0.25, 1.41, 1.2);
          }}},
        {"door_swing",
         {0.5,
          [](Synth& s, int)
          {
              s.tone({.dur_s = 0.3,
                      .f0 = 240,
                      .f1 = 330,
                      .wave = Wave::SAW,
                      .amp = 0.2,
                      .env = {0.02, 1.5, 0.3},
                      .vibrato_hz = 35,
                      .vibrato_depth = 0.05,
                      .lowpass_hz = 1400});
              // Starts before the creak ends at 0.3, so the swing and the rush of air overlap by
              // 0.1 s.
              whoosh(s, 0.2, 0.25, 0.3, 1500, 500);
          }}},
        {"door_thud",
         {0.4,
          [](Synth& s, int)
          {
              thud(s, 0, 60, 0.8, 0.3);
              s.noise(0, 0.12, 0.4, {0.001, 3, 0}, 400, 30);
          }}},
        {"boss_horn", {1.3, [](Synth& s, int) { horn(s, 0, 1.25, 40, 0.25); }}},
        {"boss_fanfare",
         {1.2,
          [](Synth& s, int)
          {
              for (double n : {60.0, 64.0, 67.0})
                  brass(s, 0, 0.15, n, 0.15);
              for (double n : {60.0, 64.0, 67.0})
                  brass(s, 0.18, 0.15, n, 0.15);
              // The two short C major chords are repeated stabs; this held F major chord, a fourth
              // higher, resolves them.
              for (double n : {65.0, 69.0, 72.0})
                  brass(s, 0.36, 0.8, n, 0.15);
          }}},
        {"boss_gong",
         {2.0,
          [](Synth& s, int)
          {
              // Calls fm directly because bell has a fixed envelope, with a harder start and a
              // steeper curve. The high index of 5.0 and the ratio 1.41 give the dense, inharmonic
              // clang of a large gong.
              s.fm(0, 2.0, 92, 1.41, 5.0, 0.5, {0.005, 2.0, 0.0});
              s.noise(0, 0.08, 0.2, {0.001, 3, 0}, 1500, 100);
          }}},
        // Level events.
        {"event_horn", {1.0, [](Synth& s, int) { horn(s, 0, 0.95, 45, 0.25); }}},
        {"event_whistle",
         {0.7,
          [](Synth& s, int)
          {
              for (int i = 0; i < 2; ++i)
              {
                  // A short blast of 0.2 s, a gap of 0.12 s, then a longer blast of 0.35 s that
                  // ends at 0.67.
                  s.tone({.at_s = 0.32 * i,
                          .dur_s = i == 0 ? 0.2 : 0.35,
                          .f0 = 2700,
                          .wave = Wave::SINE,
                          .amp = 0.35,
                          .env = {0.01, 1, 0.7},
                          .vibrato_hz = 40,
                          .vibrato_depth = 0.05});
              }
          }}},
        {"event_crowd",
         {1.5,
          [](Synth& s, int)
          {
              // The same layering as crowd_cheer, with longer and softer swells. A layer starting
              // near 0.6 lasts until 1.5, the end of the effect.
              for (int i = 0; i < 12; ++i)
                  s.noise(0.6 * s.rng().next_real(), 0.9, 0.12, {0.3, 1.5, 0.3}, 1500, 300);
              for (int i = 0; i < 3; ++i)
                  thud(s, 0.2 + 0.3 * i, 90, 0.4, 0.15);
          }}},
        {"event_wind",
         {1.5,
          [](Synth& s, int)
          {
              // The two layers sweep in opposite directions, 300 up to 1400 Hz and 1200 down to
              // 500, so the wind keeps moving instead of rising in one line.
              s.noise(0, 1.5, 0.5, {0.5, 1.5, 0.2}, 300, 80, 1400);
              s.noise(0.3, 1.1, 0.3, {0.4, 2, 0}, 1200, 300, 500);
          }}},
        {"event_hum",
         {1.2,
          [](Synth& s, int)
          {
              // Three harmonics of 60 Hz. Each rises by the same factor of 1.5, to 90, 180 and 270
              // Hz, so they stay in tune with each other all the way up.
              for (double f : {60.0, 120.0, 180.0})
              {
                  s.tone({.dur_s = 1.2,
                          .f0 = f,
                          .f1 = f * 1.5,
                          .wave = Wave::SAW,
                          .amp = 0.15,
                          .env = {0.4, 1.5, 0.3},
                          .lowpass_hz = 800});
              }
          }}},
        {"event_click",
         {0.7,
          [](Synth& s, int)
          {
              s.noise(0, 0.015, 0.6, {0.001, 3, 0}, 0, 2000);
              blip(s, 0.02, 0.6, 400, 60, Wave::TRIANGLE, 0.35, 1.5);
          }}},
        {"event_ding",
         {0.7,
          [](Synth& s, int)
          {
              bell(s, 0, 0.6, 1568, 0.35, 1.0, 1.2);
              // Strikes the same pitch again, slightly softer, while the first bell is still
              // ringing.
              bell(s, 0.15, 0.55, 1568, 0.3, 1.0, 1.2);
          }}},
    };
    return RECIPES;
}

// Searching backwards from position 0 can match only at the very start, so the rest of a long id
// is never scanned.
bool starts(const std::string& id, const char* prefix)
{
    return id.rfind(prefix, 0) == 0;
}

// A pitch offset in semitones from an id, for the families that have no index.
int degree_of(const std::string& text)
{
    // A major pentatonic scale running on past the octave, so whichever offset a name gets still
    // fits the major chords built on it.
    static const int SCALE[] = {0, 2, 4, 7, 9, 12, 14};
    return SCALE[Fnv1a::hash(text) % 7];
}

// Must list the same prefixes as family and cover the latest layer each one paints; a prefix
// missing here gets the 0.3 s meant for the generic sound.
double length_of(const std::string& id)
{
    if (starts(id, "serve_"))
        return 0.35;
    if (starts(id, "house_charged_"))
        return 0.8;
    if (starts(id, "house_activate_"))
        return 1.0;
    if (starts(id, "chain_milestone_"))
        return 0.9;
    return 0.3;
}

// Paints the ids that have no fixed recipe. The serve and milestone sounds take their pitch from
// index; the house sounds ignore it and use the rest of the id.
void family(Synth& s, const std::string& id, int index)
{
    if (starts(id, "serve_"))
    {
        // A slide along the counter, in the drink's own pitch: the tray's order goes up a fourth a step.
        const double base = 62.0 + 5.0 * index;
        // The three layers start together: the slide's noise, a tone falling from an octave above
        // base to a fifth above it, and a bell two octaves up. For index 2 base is 72, so they use
        // notes 84 to 79 and 96.
        s.noise(0, 0.3, 0.35, {0.01, 2, 0}, 3000, 700, 1200);
        blip(s, 0, 0.25, hz(base + 12), hz(base + 7), Wave::TRIANGLE, 0.3, 2);
        bell(s, 0.0, 0.2, hz(base + 24), 0.2, 2.76, 1.0);
        return;
    }
    if (starts(id, "house_charged_"))
    {
        // 14 is the length of "house_charged_", so only the part after the prefix picks the root.
        // It must change if the prefix does.
        const double root = 67.0 + degree_of(id.substr(14));
        chime(s, 0, {root, root + 4, root + 7, root + 12}, 0.07, 0.3, 0.5);
        sparkle(s, 0.2, 0.4, 6, 0.1);
        return;
    }
    if (starts(id, "house_activate_"))
    {
        // 15 is the length of "house_activate_". The root sits 19 semitones below that of
        // house_charged_ for the same name, since both hash the same remainder.
        const double root = 48.0 + degree_of(id.substr(15));
        whoosh(s, 0, 0.5, 0.35, 500, 6000);
        // An open voicing of the major chord: root, fifth, octave and the third above it. The
        // brass and the thud both land at 0.3, while the whoosh is still sounding.
        for (double n : {root, root + 7, root + 12, root + 16})
            brass(s, 0.3, 0.6, n, 0.12);
        thud(s, 0.3, 80, 0.5, 0.25);
        return;
    }
    if (starts(id, "chain_milestone_"))
    {
        // One more note for every milestone, each a step higher.
        std::vector<double> notes;
        const double root = 72.0 + 2.0 * index;
        const double steps[] = {0, 4, 7, 12, 16, 19};
        // Index 0 plays three notes and index 3 reaches all six; the cap stops larger indexes from
        // reading past steps. It also bounds the time: six notes put the closing bell at 0.36, and
        // it ends at 0.86 of the 0.9 s.
        for (int i = 0; i < std::min(6, 3 + index); ++i)
            notes.push_back(root + steps[i]);
        arp(s, 0, notes, 0.06, Wave::PULSE, 0.25, 0.25, 4000);
        chime(s, 0.06 * double(notes.size()), {root + 12}, 0, 0.2, 0.5);
        return;
    }
    // Any other id: two blips on notes taken from its name.
    const double root = 69.0 + degree_of(id);
    blip(s, 0, 0.12, hz(root), 0, Wave::SQUARE, 0.3, 2, 3000);
    // The added "+" gives a second hash, so the interval varies with the name too. The extra 5
    // keeps this note at least a fourth above the first.
    blip(s, 0.1, 0.18, hz(root + 5 + degree_of(id + "+")), 0, Wave::SQUARE, 0.3, 2, 3000);
}
} // namespace

// Tells whether an id has a recipe of its own. make does not depend on it: an unknown id still
// gets the two generic blips. A new family prefix has to be added here as well as in length_of and
// family.
bool EffectRecipes::known(const std::string& id)
{
    return fixed().count(id) || starts(id, "serve_") || starts(id, "house_charged_") ||
           starts(id, "house_activate_") || starts(id, "chain_milestone_");
}

Synth EffectRecipes::make(const std::string& id, int index)
{
    auto it = fixed().find(id);
    // The length is settled here, from the recipe or from the prefix, because painting needs a
    // finished Synth. A fixed recipe wins over a family with a matching prefix.
    Synth s(RATE, it != fixed().end() ? it->second.seconds : length_of(id), id);
    if (it != fixed().end())
        it->second.paint(s, index);
    else
        family(s, id, index);
    return s;
}
