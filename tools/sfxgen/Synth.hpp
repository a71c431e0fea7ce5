#pragma once

#include "sim/Pcg32.hpp"

#include <cstdint>
#include <string>
#include <vector>

// A small additive synthesiser over one mono buffer: oscillators with pitch sweeps and vibrato,
// filtered noise, FM bells, envelopes, and a few whole-buffer effects. Every random draw comes
// from a stream keyed by the sound's name, so a sound is the same bytes on every run. In a loop
// buffer (`wrap`) whatever runs past the end continues at the start, which makes music seamless.
class Synth
{
public:
    enum class Wave
    {
        SINE,
        TRIANGLE,
        SQUARE,
        PULSE, // 25 % duty
        SAW,
    };

    // Attack in seconds, then a fall to silence shaped by `curve` (1 straight, higher is quicker).
    struct Env
    {
        double attack_s = 0.003;
        double curve = 2.0;
        // Held at full level for this part of the time after the attack (0 to 1).
        double sustain = 0.0;
    };

    struct Tone
    {
        double at_s = 0.0;
        double dur_s = 0.1;
        double f0 = 440.0;
        // The frequency at the end (exponential glide); 0 keeps f0.
        double f1 = 0.0;
        Wave wave = Wave::SINE;
        double amp = 0.5;
        Env env;
        double vibrato_hz = 0.0;
        double vibrato_depth = 0.0; // relative
        // A one-pole low-pass on this tone alone; 0 for none.
        double lowpass_hz = 0.0;
    };

    Synth(int rate, double seconds, const std::string& seed, bool wrap = false);

    void tone(const Tone& t);
    // Two sines: the carrier at `f`, its modulator at `f * ratio` with a falling index.
    void fm(double at_s, double dur_s, double f, double ratio, double index, double amp, Env env);
    // White noise through a low-pass and a high-pass (0 for none), with a glide of the low-pass.
    void noise(double at_s, double dur_s, double amp, Env env, double lowpass_hz, double highpass_hz,
               double lowpass_end_hz = 0.0);

    void lowpass(double hz);
    void highpass(double hz);
    // A feedback echo, for space.
    void echo(double delay_s, double feedback, double mix);
    // Soft saturation, for grit.
    void drive(double amount);

    int rate() const { return _rate; }
    std::vector<double>& samples() { return _buf; }
    const std::vector<double>& samples() const { return _buf; }
    Pcg32& rng() { return _rng; }

    static double midi_hz(double note);
    static double envelope(const Env& env, double t, double dur);

private:
    void add(std::int64_t i, double v);

    int _rate;
    bool _wrap;
    std::vector<double> _buf;
    Pcg32 _rng;
};
