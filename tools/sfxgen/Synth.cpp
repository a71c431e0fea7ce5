/*
 * Renders sounds by adding them into one mono buffer of doubles. tone(), fm() and noise() turn
 * seconds into sample positions, shape each sample with envelope() and pass it to add(), the one
 * place that decides whether a position past the end wraps or is dropped. The filters, echo() and
 * drive() rewrite the whole buffer, so they affect only what was added before them. Noise and
 * callers of rng() share one random stream, which makes the order of calls part of the result.
 */
#include "Synth.hpp"

#include "sim/RngStreams.hpp"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double TAU = 6.283185307179586;

// Softens the jump of a square or saw at its edge, so high notes do not alias into whistles.
double blep(double t, double dt)
{
    // Here t is the phase in the cycle and dt the phase covered by one sample. Only the samples
    // right beside the edge are corrected: from -1 up to 0 after it, from 0 up to 1 before it.
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wave_at(Synth::Wave w, double phase, double dt)
{
    switch (w)
    {
    case Synth::Wave::SINE:
        return std::sin(TAU * phase);
    case Synth::Wave::TRIANGLE:
        return 4.0 * std::fabs(phase - 0.5) - 1.0;
    case Synth::Wave::SQUARE:
    {
        double v = phase < 0.5 ? 1.0 : -1.0;
        v += blep(phase, dt);
        // The falling edge is at half a cycle; shifting the phase by 0.5 brings it to 0, where
        // blep() expects an edge. PULSE falls at a quarter, so it shifts by 0.75.
        v -= blep(std::fmod(phase + 0.5, 1.0), dt);
        return v;
    }
    case Synth::Wave::PULSE:
    {
        // Raised by its mean (a quarter high, three quarters low), so it carries no DC.
        double v = phase < 0.25 ? 1.5 : -0.5;
        v += blep(phase, dt);
        v -= blep(std::fmod(phase + 0.75, 1.0), dt);
        return v * 0.8;
    }
    case Synth::Wave::SAW:
        return 2.0 * phase - 1.0 - blep(phase, dt);
    }
    return 0.0;
}
} // namespace

Synth::Synth(int rate, double seconds, const std::string& seed, bool wrap)
    : _rate(rate), _wrap(wrap), _buf(size_t(std::max(1.0, std::round(seconds * rate))), 0.0),
      _rng(RngStreams::make("SFXGEN", "synth", seed))
{
}

// Note 69 is 440 Hz and 12 notes double it, so 57 gives 220. Fractions of a note work too.
double Synth::midi_hz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double Synth::envelope(const Env& env, double t, double dur)
{
    if (t < 0.0 || t >= dur)
        return 0.0;
    if (t < env.attack_s)
        return t / env.attack_s;
    // What is left after the attack is measured from 0 to 1: held at full level up to the sustain
    // part, then falling. The tiny minimums prevent a division by zero when attack or sustain
    // takes up all the time.
    const double rest = std::max(1e-9, dur - env.attack_s);
    const double u = (t - env.attack_s) / rest;
    if (u < env.sustain)
        return 1.0;
    const double v = (u - env.sustain) / std::max(1e-9, 1.0 - env.sustain);
    // Halfway down the fall, curve 1 gives 0.5, curve 2 gives 0.25 and curve 4 about 0.06.
    return std::pow(1.0 - v, env.curve);
}

void Synth::add(std::int64_t i, double v)
{
    const std::int64_t n = std::int64_t(_buf.size());
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: -1 in a buffer of 100 lands on 99.
    if (_wrap)
        _buf[size_t(((i % n) + n) % n)] += v;
    else if (i >= 0 && i < n)
        _buf[size_t(i)] += v;
}

void Synth::tone(const Tone& t)
{
    const std::int64_t start = std::int64_t(std::llround(t.at_s * _rate));
    const std::int64_t len = std::int64_t(std::llround(t.dur_s * _rate));
    const double f1 = t.f1 > 0.0 ? t.f1 : t.f0;
    const double lp = t.lowpass_hz > 0.0 ? 1.0 - std::exp(-TAU * t.lowpass_hz / _rate) : 1.0;
    double phase = 0.0;
    double low = 0.0;
    for (std::int64_t i = 0; i < len; ++i)
    {
        const double s = double(i) / _rate;
        const double u = double(i) / double(std::max<std::int64_t>(1, len));
        // Equal ratios in equal times, which the ear hears as an even glide. It divides by f0,
        // which must therefore be above 0.
        double f = t.f0 * std::pow(f1 / t.f0, u);
        if (t.vibrato_depth > 0.0)
            f *= 1.0 + t.vibrato_depth * std::sin(TAU * t.vibrato_hz * s);
        const double dt = std::min(0.5, f / _rate);
        double v = wave_at(t.wave, phase, dt);
        // Summing the phase keeps the wave continuous while glide and vibrato change the
        // frequency.
        phase += dt;
        phase -= std::floor(phase);
        low += (v - low) * lp;
        add(start + i, low * t.amp * envelope(t.env, s, t.dur_s));
    }
}

void Synth::fm(double at_s, double dur_s, double f, double ratio, double index, double amp, Env env)
{
    const std::int64_t start = std::int64_t(std::llround(at_s * _rate));
    const std::int64_t len = std::int64_t(std::llround(dur_s * _rate));
    for (std::int64_t i = 0; i < len; ++i)
    {
        const double s = double(i) / _rate;
        const double e = envelope(env, s, dur_s);
        // The brightness falls faster than the level, as a struck bell's does.
        const double mod = index * e * e * std::sin(TAU * f * ratio * s);
        add(start + i, amp * e * std::sin(TAU * f * s + mod));
    }
}

void Synth::noise(double at_s, double dur_s, double amp, Env env, double lowpass_hz, double highpass_hz,
                  double lowpass_end_hz)
{
    const std::int64_t start = std::int64_t(std::llround(at_s * _rate));
    const std::int64_t len = std::int64_t(std::llround(dur_s * _rate));
    const double hp = highpass_hz > 0.0 ? std::exp(-TAU * highpass_hz / _rate) : 0.0;
    double low = 0.0;
    double prev = 0.0;
    double high = 0.0;
    for (std::int64_t i = 0; i < len; ++i)
    {
        const double s = double(i) / _rate;
        const double u = double(i) / double(std::max<std::int64_t>(1, len));
        // One draw per sample, so a longer noise shifts the stream for every noise after it.
        double v = _rng.symmetric(1.0);
        if (lowpass_hz > 0.0)
        {
            const double cut =
                lowpass_end_hz > 0.0 ? lowpass_hz * std::pow(lowpass_end_hz / lowpass_hz, u) : lowpass_hz;
            // The coefficient is worked out for each sample because the cutoff may be gliding.
            low += (v - low) * (1.0 - std::exp(-TAU * cut / _rate));
            v = low;
        }
        if (highpass_hz > 0.0)
        {
            high = hp * (high + v - prev);
            prev = v;
            v = high;
        }
        add(start + i, v * amp * envelope(env, s, dur_s));
    }
}

void Synth::lowpass(double hz)
{
    const double a = 1.0 - std::exp(-TAU * hz / _rate);
    // Two passes over a loop so the filter's state at the seam is the state it would have.
    double low = 0.0;
    // In a loop the first pass only settles the filter and writes nothing; the second starts from
    // that state and stores the result.
    for (int pass = 0; pass < (_wrap ? 2 : 1); ++pass)
        for (double& v : _buf)
        {
            low += (v - low) * a;
            if (pass == (_wrap ? 1 : 0))
                v = low;
        }
}

void Synth::highpass(double hz)
{
    const double a = std::exp(-TAU * hz / _rate);
    double prev = 0.0;
    double high = 0.0;
    for (int pass = 0; pass < (_wrap ? 2 : 1); ++pass)
        for (double& v : _buf)
        {
            // The input is kept before the buffer is overwritten, since the next sample needs the
            // unfiltered value.
            const double in = v;
            high = a * (high + in - prev);
            prev = in;
            if (pass == (_wrap ? 1 : 0))
                v = high;
        }
}

void Synth::echo(double delay_s, double feedback, double mix)
{
    // At least one sample, so an echo never reads itself. In a loop the delay must not exceed the
    // buffer's length, or the wrapped index would fall below zero.
    const size_t d = size_t(std::max(1.0, std::round(delay_s * _rate)));
    const size_t n = _buf.size();
    std::vector<double> wet(n, 0.0);
    // In a loop the echoes of the end land at the start: go round twice.
    for (int pass = 0; pass < (_wrap ? 2 : 1); ++pass)
        for (size_t i = 0; i < n; ++i)
        {
            if (i >= d)
                wet[i] = (_buf[i - d] + wet[i - d]) * feedback;
            else if (_wrap)
                wet[i] = (_buf[i + n - d] + wet[i + n - d]) * feedback;
        }
    // Mixed in only at the end, so the echoes are built from the dry sound. With feedback 0.35 and
    // mix 0.5 the first repeat is at 0.175 and the second at about 0.06.
    for (size_t i = 0; i < n; ++i)
        _buf[i] += wet[i] * mix;
}

void Synth::drive(double amount)
{
    // Dividing by this keeps a sample of 1 at 1 while quieter ones are lifted. The amount must not
    // be 0, which would give 0 / 0.
    const double norm = std::tanh(amount);
    for (double& v : _buf)
        v = std::tanh(v * amount) / norm;
}
