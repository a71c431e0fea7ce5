#include "engine/Mixer.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

// One second of the mixer's output with the pool full: 24 effect voices (24 kHz mono, as the game's
// effects are, each at its own pitch and looping so none ends) and two music voices (48 kHz
// stereo) in a crossfade, the compressor on Music keyed by the effects and the limiter working.
// The CPU time per iteration is the cost of one second of audio; under 20 ms is under 2 % of a core.
namespace
{
std::shared_ptr<const Sound> tone(int channels, int rate, double hz, double seconds)
{
    std::vector<float> s(size_t(seconds * rate) * size_t(channels));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(0.5 * std::sin(6.283185307179586 * hz * double(i / size_t(channels)) / rate));
    return std::make_shared<const Sound>(channels, rate, std::move(s));
}

void bench_mixer(benchmark::State& state)
{
    Mixer m;
    Mixer::Compressor c;
    c.threshold_db = -14.0f;
    c.keys = {"SFX", "Alerts"};
    m.set_compressor("Music", c);
    auto effect = tone(1, 24000, 660.0, 0.7);
    auto music = tone(2, Mixer::RATE, 110.0, 20.0);
    const int effects = int(state.range(0));
    for (int i = 0; i < effects; ++i)
        m.play(m.add_voice(), effect, i % 6 == 0 ? "Alerts" : "SFX", 0.97f + 0.0025f * float(i), -6.0f, true);
    const int a = m.add_voice();
    const int b = m.add_voice();
    m.play(a, music, "Music", 1.0f, 0.0f, true);
    m.play(b, music, "Music", 1.0f, -40.0f, true);
    std::vector<float> out(size_t(Mixer::RATE) * 2);
    bool up = true;
    for (auto _ : state)
    {
        // A crossfade under way all the time.
        m.ramp(a, up ? -40.0f : 0.0f, 0.8f, false);
        m.ramp(b, up ? 0.0f : -40.0f, 0.8f, false);
        up = !up;
        m.render(out.data(), Mixer::RATE);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = double(effects + 2);
}
} // namespace

BENCHMARK(bench_mixer)->Arg(24)->Arg(64)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
