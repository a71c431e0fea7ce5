/*
 * Has Mixer render straight into float buffers and measures the samples that come out. The helpers
 * make the test signals, a constant level that exposes gain and a sine that exposes pitch and
 * peaks, and reduce the output to one channel, its largest step or its peak. A mixer keeps its
 * state between render calls, so time in a test is the sum of what has been rendered so far, and
 * the order of play, ramp and render matters.
 */
#include "engine/Mixer.hpp"

#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double PI = 3.14159265358979323846;

// A mono tone that starts at phase zero, so a test can compute the expected value of a sample from
// its index alone.
std::shared_ptr<const Sound> sine(double hz, int rate, double seconds, double amp = 1.0)
{
    std::vector<float> s(size_t(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(amp * std::sin(2.0 * PI * hz * double(i) / rate));
    return std::make_shared<const Sound>(1, rate, std::move(s));
}

// A constant signal: the output divided by `value` is the gain, and any movement in the output
// comes from the mixer.
std::shared_ptr<const Sound> level(float value, double seconds = 1.0)
{
    return std::make_shared<const Sound>(1, Mixer::RATE,
                                         std::vector<float>(size_t(seconds * Mixer::RATE), value));
}

// Renders `seconds` and returns the left channel.
std::vector<float> render(Mixer& m, double seconds)
{
    // Two interleaved floats per frame, while Mixer::render is told the number of frames, hence
    // the halving below.
    std::vector<float> out(size_t(seconds * Mixer::RATE) * 2);
    m.render(out.data(), int(out.size() / 2));
    std::vector<float> left(out.size() / 2);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = out[i * 2];
    return left;
}

// The measure of a click: the biggest jump between neighbouring samples. Fewer than two samples
// give 0.
float largest_step(const std::vector<float>& s)
{
    float worst = 0.0f;
    for (size_t i = 1; i < s.size(); ++i)
        worst = std::max(worst, std::fabs(s[i] - s[i - 1]));
    return worst;
}

// Largest absolute value in [from, to). `to` is cut to the length, so the default means up to the
// end, and an empty range gives 0.
float peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX)
{
    float p = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}
} // namespace

TEST(Mixer, GainRampsMoveInDecibelsWithoutSteps)
{
    Mixer m;
    // The last three arguments of play are pitch, starting gain in dB and whether the sound loops.
    const int v = m.add_voice();
    m.play(v, level(0.5f), "SFX", 1.0f, 0.0f, true);
    m.ramp(v, -20.0f, 0.1f, false);
    const std::vector<float> out = render(m, 0.2);
    const size_t half = size_t(0.05 * Mixer::RATE);
    // Straight in dB: half way down the ramp stands at -10 dB.
    EXPECT_NEAR(Mixer::to_db(out[half] / 0.5f), -10.0f, 0.2f);
    // -20 dB is a factor of 0.1, so the 0.5 level ends near 0.05.
    EXPECT_NEAR(Mixer::to_db(out.back() / 0.5f), -20.0f, 0.05f);
    EXPECT_LT(largest_step(out), 0.002f) << "a ramp moves in small steps, never a click";
    for (size_t i = 1; i < out.size(); ++i)
        ASSERT_LE(out[i], out[i - 1] + 1e-6f) << "a falling ramp never rises, at frame " << i;

    // A new ramp replaces the running one; a ramp that stops the voice ends it at its end.
    m.ramp(v, -6.0f, 0.05f, false);
    // The first ramp would leave the voice running. That the voice has ended after 0.06 s shows
    // that the second one, with its stop flag set, took over.
    m.ramp(v, -40.0f, 0.05f, true);
    render(m, 0.06);
    EXPECT_FALSE(m.playing(v));
}

TEST(Mixer, RestartingAVoiceFadesWhatItPlayedInsteadOfCuttingIt)
{
    Mixer m;
    const int v = m.add_voice();
    m.play(v, level(0.8f), "SFX", 1.0f, 0.0f, true);
    render(m, 0.01);
    m.play(v, level(-0.8f), "SFX", 1.0f, -60.0f, true);
    m.ramp(v, 0.0f, 0.01f, false);
    // A hard cut from 0.8 to -0.8 would be a step of 1.6. The old sound has to fade out while the
    // new one climbs from -60 dB, a factor of 0.001.
    const std::vector<float> out = render(m, 0.02);
    EXPECT_LT(largest_step(out), 0.02f);
    EXPECT_NEAR(out.back(), -0.8f, 1e-3f);
    // Stopping fades too.
    m.stop(v);
    const std::vector<float> tail = render(m, 0.01);
    EXPECT_LT(largest_step(tail), 0.02f);
    EXPECT_FALSE(m.playing(v));
}

TEST(Mixer, PitchResamplesWithInterpolation)
{
    Mixer m;
    const int v = m.add_voice();
    // A 1 kHz tone stored at 24 kHz, at pitch 1.5: 1.5 kHz at the mixer's rate, twice the frames.
    m.play(v, sine(1000.0, 24000, 1.0, 0.5), "SFX", 1.5f, 0.0f, false);
    const std::vector<float> out = render(m, 1.0);
    // Each sign change marks the end of a half wave. The silence after the sound adds none, since
    // 0 does not count as negative.
    int crossings = 0;
    for (size_t i = 1; i < out.size(); ++i)
        crossings += (out[i - 1] < 0.0f) != (out[i] < 0.0f) ? 1 : 0;
    // 1.5 kHz for 2/3 s: 2000 half waves.
    EXPECT_NEAR(crossings, 2000, 3);
    EXPECT_FALSE(m.playing(v)) << "a sound that does not loop ends";
    // One second of sound at pitch 1.5 lasts 0.667 s, so from 0.67 s on the output must be exactly
    // zero.
    EXPECT_EQ(peak(out, size_t(0.67 * Mixer::RATE)), 0.0f);

    // Between the stored samples the mixer interpolates: a plain 1 kHz tone at pitch 1 stays
    // within a hundredth of the true sine (the nearest stored sample would be 0.13 off).
    m.play(v, sine(1000.0, 24000, 1.0, 1.0), "SFX", 1.0f, -6.0206f, false);
    // The full-scale tone is played at -6.0206 dB, a factor of 0.5, which is the 0.5 in the
    // expected sine below.
    const std::vector<float> slow = render(m, 0.5);
    float worst = 0.0f;
    for (size_t i = 0; i < slow.size(); ++i)
        worst = std::max(
            worst, std::fabs(slow[i] - float(0.5 * std::sin(2.0 * PI * 1000.0 * double(i) / Mixer::RATE))));
    EXPECT_LT(worst, 0.01f);
}

TEST(Mixer, BusVolumeAndMuteGlide)
{
    Mixer m;
    const int v = m.add_voice();
    m.play(v, level(0.5f), "UI", 1.0f, 0.0f, true);
    // Half the level: 0.5 becomes 0.25.
    m.set_volume_db("UI", -6.0206f);
    std::vector<float> out = render(m, 0.2);
    EXPECT_NEAR(out.back(), 0.25f, 1e-3f);
    EXPECT_LT(largest_step(out), 0.01f) << "a volume change glides";
    m.set_mute("UI", true);
    out = render(m, 0.2);
    EXPECT_NEAR(out.back(), 0.0f, 1e-4f);
    EXPECT_LT(largest_step(out), 0.01f) << "a mute glides";
    EXPECT_TRUE(m.muted("UI"));
    m.set_mute("UI", false);
    // Bus and master gains multiply: 0.5 x 0.5 x 0.5 = 0.125. The bus gets its own volume back
    // after the mute, so muting must not overwrite the stored value.
    m.set_volume_db(Mixer::MASTER, -6.0206f);
    out = render(m, 0.2);
    EXPECT_NEAR(out.back(), 0.125f, 1e-3f);
    EXPECT_FLOAT_EQ(m.volume_db("UI"), -6.0206f);
    EXPECT_FALSE(m.has_bus("Nowhere"));
}

TEST(Mixer, CompressorThresholdTurnsTheKeyPeakIntoTheDuckDepth)
{
    struct Case
    {
        float ratio;
        float key_peak_db;
        float duck_db;
    };
    const Case cases[] = {
        {4.0f, -6.0f, -6.0f}, {2.0f, -6.0f, -6.0f}, {8.0f, -12.0f, -9.0f}, {1.5f, -3.0f, -4.0f}};
    for (const Case& c : cases)
    {
        Mixer m;
        Mixer::Compressor comp;
        comp.ratio = c.ratio;
        // A key peak K above threshold T is turned down by (K - T) * (1 - 1/ratio) dB. Solving for
        // T with the duck as a negative number gives this line. For ratio 4, peak -6 and duck -6,
        // T = -6 - 6 / 0.75 = -14; the peak is then 8 dB over, and 8 * 0.75 = 6 dB of reduction.
        comp.threshold_db = c.key_peak_db + c.duck_db / (1.0f - 1.0f / c.ratio);
        // The short attack settles well within the 0.3 s rendered below, and the long release
        // keeps the reduction from sagging between the peaks of the sine.
        comp.attack_ms = 5.0f;
        comp.release_ms = 400.0f;
        comp.keys = {"SFX"};
        ASSERT_TRUE(m.set_compressor("Music", comp));
        const int music = m.add_voice();
        const int fx = m.add_voice();
        m.play(music, level(0.1f, 2.0), "Music", 1.0f, 0.0f, true);
        render(m, 0.1);
        EXPECT_NEAR(m.reduction_db("Music"), 0.0f, 1e-3f) << "no key, no reduction";
        m.play(fx, sine(440.0, Mixer::RATE, 1.0, Mixer::to_linear(c.key_peak_db)), "SFX", 1.0f, 0.0f, false);
        render(m, 0.3);
        // reduction_db is a positive amount and duck_db a negative change, hence the sign.
        EXPECT_NEAR(-m.reduction_db("Music"), c.duck_db, 0.3f) << "ratio " << c.ratio;
        render(m, 0.05);
        // Checks the sound as well as the meter: the music is a constant 0.1, so its peak over 0.1
        // is the gain applied.
        EXPECT_NEAR(Mixer::to_db(m.last_peak("Music") / 0.1f), c.duck_db, 0.5f) << "ratio " << c.ratio;
    }
}

TEST(Mixer, CompressorsThatWouldDivideByNothingAreRefused)
{
    Mixer m;
    LogCapture log;
    Mixer::Compressor c;
    c.keys = {"SFX"};
    // Ratio 1 makes the 1 - 1/ratio of the threshold formula zero, and ratio 0 divides by zero
    // itself. NAN compares false with everything, so a plain `ratio <= 1` check would let it
    // through.
    for (float ratio : {1.0f, 0.0f, -2.0f, NAN})
    {
        c.ratio = ratio;
        EXPECT_FALSE(m.set_compressor("Music", c)) << ratio;
    }
    // A usable ratio again, so the release time is the one thing left to refuse.
    c.ratio = 4.0f;
    c.release_ms = 0.0f;
    EXPECT_FALSE(m.set_compressor("Music", c));
    c.release_ms = 100.0f;
    c.keys = {"Music"};
    EXPECT_FALSE(m.set_compressor("Music", c)) << "a bus cannot key itself";
    EXPECT_FALSE(m.compressor("Music"));
    // Four ratios, the zero release and the bus keyed by itself: one error each.
    EXPECT_EQ(log.errors().size(), 6u);
}

TEST(Mixer, LimiterKeepsTwentyFourFullVoicesAndTheMusicUnderFullScale)
{
    Mixer m;
    for (int i = 0; i < 26; ++i)
    {
        const int v = m.add_voice();
        // Every voice in phase at full scale: 26 times too loud without the limiter.
        m.play(v, sine(220.0 + (i % 3), 24000, 1.0, 1.0), i < 24 ? "SFX" : "Music", 1.0f, 0.0f, true);
    }
    std::vector<float> out(size_t(Mixer::RATE) * 2);
    m.render(out.data(), Mixer::RATE);
    float worst = 0.0f;
    for (float s : out)
        worst = std::max(worst, std::fabs(s));
    EXPECT_LE(worst, Mixer::to_linear(Mixer::CEILING_DB) + 1e-6f);
    EXPECT_LT(worst, 1.0f);
    EXPECT_GT(worst, 0.9f) << "limited, not silenced";
    // Needs its own pass: std::max(worst, NAN) returns `worst`, so the peak search above would
    // step over a NaN without a trace.
    for (float s : out)
        ASSERT_TRUE(std::isfinite(s));
}

TEST(Mixer, BadSoundsAndPitchesPlayNothing)
{
    Mixer m;
    const int v = m.add_voice();
    m.play(v, nullptr, "SFX", 1.0f, 0.0f, false);
    EXPECT_FALSE(m.playing(v));
    // Looping is on, yet a sound without samples has nothing to wrap round to, so the voice must
    // not start.
    m.play(v, std::make_shared<const Sound>(1, 24000, std::vector<float>{}), "SFX", 1.0f, 0.0f, true);
    EXPECT_FALSE(m.playing(v));
    for (float pitch : {0.0f, -1.0f, NAN, INFINITY})
    {
        m.play(v, level(0.5f), "SFX", pitch, 0.0f, true);
        EXPECT_FALSE(m.playing(v)) << pitch;
    }
    // One voice was added, so 99 names none; the call must be ignored and the output stay silent.
    m.play(99, level(0.5f), "SFX", 1.0f, 0.0f, true);
    EXPECT_EQ(peak(render(m, 0.01)), 0.0f);
}
