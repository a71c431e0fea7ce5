/*
 * Plays 1800 simulation ticks and renders one slice of stereo sound after each, then judges the
 * finished buffer and the counts gathered on the way. In each tick the bot acts, the sim steps,
 * the director gets the events and the mixer renders, in that order. Bus peaks and ducking depth
 * are read straight after each slice, while overall peak and DC offset come from the whole buffer.
 * The FFT and drawing helpers serve the optional picture and have no part in the audio checks.
 */
#include "content/GameContent.hpp"
#include "engine/Mixer.hpp"
#include "engine/Picture.hpp"
#include "engine/PngWriter.hpp"
#include "engine/WavReader.hpp"
#include "services/sdl/AudioDirector.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

// Thirty seconds of a busy level as a player would hear it: the shipped sounds and music, the
// bot playing, every event through the director, rendered offline by the same function the
// device calls. With VELA_SHOT_DIR set it also writes the render (WAV) and its waveform and
// spectrum (PNG) for a look.
namespace
{
constexpr double SECONDS = 30.0;
constexpr int TICK_RATE = 60;
constexpr int FFT = 1024;

// Radix-2 FFT, worked in place and left unscaled. The length must be a power of two, since both
// the reordering and the doubling of len rely on it.
void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    // j counts upwards with its bits mirrored: for n = 8 it runs 4, 2, 6, 1 while i runs 1, 2, 3,
    // 4. The i < j test swaps each pair once; without it a later pass would swap the pair back.
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1)
    {
        const std::complex<double> w = std::polar(1.0, -2.0 * 3.14159265358979323846 / double(len));
        for (size_t i = 0; i < n; i += len)
        {
            std::complex<double> x(1.0);
            for (size_t k = 0; k < len / 2; ++k, x *= w)
            {
                // Both inputs are read before either slot is written, because the two results
                // overwrite them.
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * x;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Waveform over the spectrogram (log frequency 40 Hz to 20 kHz, dB shaded), one column per slice.
std::shared_ptr<Picture> draw(const std::vector<float>& mono)
{
    const int w = 1200;
    const int wave_h = 200;
    const int spec_h = 300;
    const int h = wave_h + spec_h;
    std::vector<uint8_t> px(size_t(w) * h * 4, 0);
    auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b)
    {
        uint8_t* p = &px[(size_t(y) * w + size_t(x)) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 255;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(x, y, 16, 12, 36);
    // The division rounds down, so a tail of fewer than 1200 samples is left out of the picture.
    const size_t per = mono.size() / size_t(w);
    const float clip = Mixer::to_linear(Mixer::CEILING_DB);
    for (int x = 0; x < w; ++x)
    {
        float lo = 0.0f, hi = 0.0f;
        for (size_t i = size_t(x) * per; i < size_t(x + 1) * per; ++i)
        {
            lo = std::min(lo, mono[i]);
            hi = std::max(hi, mono[i]);
        }
        // Row 0 stands for +1.0 and row 199 for -1.0, so a high of 0.5 gives (1 - 0.5) * 0.5 *
        // 199, row 49. Samples beyond that range would fall outside the waveform band.
        const int y0 = int((1.0f - hi) * 0.5f * (wave_h - 1));
        const int y1 = int((1.0f - lo) * 0.5f * (wave_h - 1));
        for (int y = y0; y <= y1; ++y)
            put(x, y, 80, 200, 190);
        put(x, wave_h / 2, 120, 120, 140);
        put(x, int((1.0f - clip) * 0.5f * (wave_h - 1)), 230, 90, 80);
        put(x, int((1.0f + clip) * 0.5f * (wave_h - 1)), 230, 90, 80);

        std::vector<std::complex<double>> a(FFT);
        // Pulls the last windows back so that they end inside the buffer. The subtraction is
        // unsigned, so mono must hold at least FFT samples.
        const size_t start = std::min(size_t(x) * per, mono.size() - FFT);
        for (int i = 0; i < FFT; ++i)
            a[size_t(i)] =
                mono[start + size_t(i)] * (0.5 - 0.5 * std::cos(2.0 * 3.14159265358979 * i / (FFT - 1)));
        fft(a);
        for (int y = 0; y < spec_h; ++y)
        {
            // The exponent falls from 1 to 0 down the rows, so equal steps in height are equal
            // frequency ratios.
            const double f = 40.0 * std::pow(500.0, 1.0 - double(y) / (spec_h - 1));
            const size_t bin = std::min(size_t(FFT / 2 - 1), size_t(f * FFT / Mixer::RATE));
            // A full-scale sine under the Hann window peaks at about FFT / 4 = 256, which makes it
            // 0 dB. The added 1e-9 keeps the logarithm finite for silence, at -180 dB.
            const double db = 20.0 * std::log10(std::abs(a[bin]) / (FFT / 4) + 1e-9);
            // The shading spans -90 dB (0) to -10 dB (1), so -50 dB comes out at 0.5.
            const double t = std::clamp((db + 90.0) / 80.0, 0.0, 1.0);
            put(x, wave_h + y, uint8_t(16 + 230 * t), uint8_t(12 + 170 * t * t),
                uint8_t(36 + 120 * (1 - t) * t));
        }
    }
    return std::make_shared<Picture>(w, h, std::move(px));
}
} // namespace

TEST(LevelAudioRender, ABusyLevelIsClearUnclippedAndTheEffectsRiseOverTheMusic)
{
    const GameContent content = GameContent::standard();
    Mixer mixer;
    AudioDirector director(content, mixer);
    const Defs::LevelDef* level = content.level("neon_4");
    ASSERT_TRUE(level);
    LevelSetup setup = LevelSetup::make(*level, "standard", "AUDI-0000", content.tuning);
    setup.report_errors = false;
    auto sim = std::make_unique<LevelSim>(content, setup);
    auto bot = std::make_unique<BotPlayer>(*sim, "reference",
                                           RngStreams::make(setup.run_seed, "bot", setup.node_id));
    director.music_for_screen("game", level);

    const int frames_per_tick = Mixer::RATE / TICK_RATE;
    // Interleaved stereo. The slices fill it to the end when RATE is a multiple of TICK_RATE;
    // otherwise frames_per_tick rounds down and the tail stays silent.
    std::vector<float> out(size_t(SECONDS * Mixer::RATE) * 2);
    int effect_ticks = 0;
    int effects_over_music = 0;
    int music_ticks = 0;
    float deepest_duck = 0.0f;
    int events = 0;
    for (int tick = 0; tick < int(SECONDS * TICK_RATE); ++tick)
    {
        if (!sim->is_running())
        {
            // A level that ends early is started again so that the sound stays busy for the full
            // time. The bot must be rebuilt too, as it was made on the sim just replaced; director
            // and mixer carry on, so the audio runs through the restart.
            sim = std::make_unique<LevelSim>(content, setup);
            bot = std::make_unique<BotPlayer>(*sim, "reference",
                                              RngStreams::make(setup.run_seed, "bot", "again"));
        }
        bot->act();
        sim->step();
        for (const SimEvent& e : sim->events)
            director.on_sim_event(e);
        events += int(sim->events.size());
        // Rendered after the events are passed on, so that this tick's slice can already hold
        // their sounds.
        mixer.render(out.data() + size_t(tick) * size_t(frames_per_tick) * 2, frames_per_tick);
        const float sfx = std::max(mixer.last_peak("SFX"), mixer.last_peak("Alerts"));
        const float music = mixer.last_peak("Music");
        music_ticks += music > 0.005f ? 1 : 0;
        if (sfx > 0.1f)
        {
            ++effect_ticks;
            effects_over_music += sfx > music ? 1 : 0;
        }
        deepest_duck = std::max(deepest_duck, mixer.reduction_db("Music"));
    }
    // Guards the checks below: a quiet run would say little about effects against music.
    ASSERT_GT(events, 250) << "a busy level";

    float peak = 0.0f;
    double sum_l = 0.0, sum_r = 0.0;
    for (size_t i = 0; i < out.size(); i += 2)
    {
        peak = std::max({peak, std::fabs(out[i]), std::fabs(out[i + 1])});
        sum_l += out[i];
        sum_r += out[i + 1];
    }
    const double n = double(out.size() / 2);
    EXPECT_LE(peak, Mixer::to_linear(Mixer::CEILING_DB) + 1e-6f) << "never clips";
    EXPECT_GT(peak, 0.2f) << "and is not faint";
    EXPECT_LT(std::fabs(sum_l / n), 2e-3) << "no DC offset";
    EXPECT_LT(std::fabs(sum_r / n), 2e-3) << "no DC offset";
    EXPECT_GT(music_ticks, int(0.95 * SECONDS * TICK_RATE)) << "the music plays throughout";
    EXPECT_GT(effect_ticks, int(0.2 * SECONDS * TICK_RATE)) << "effects are heard often";
    EXPECT_GT(effects_over_music, int(0.9 * effect_ticks)) << "an effect stands over the music";
    EXPECT_GT(deepest_duck, 3.0f) << "the loudest effects duck the music";

    if (const char* dir = std::getenv("VELA_SHOT_DIR"))
    {
        std::vector<float> mono(out.size() / 2);
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = 0.5f * (out[i * 2] + out[i * 2 + 1]);
        EXPECT_TRUE(PngWriter::write(std::string(dir) + "/level_audio.png", *draw(mono)));
        // Moves the buffer away, so it has to come after the mono mix has been made from it.
        std::ofstream(std::string(dir) + "/level_audio.wav", std::ios::binary)
            << WavReader::encode16(Sound(2, Mixer::RATE, std::move(out)));
    }
}
