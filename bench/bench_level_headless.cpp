#include "content/GameContent.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"

#include <benchmark/benchmark.h>
#include <iterator>

// A whole shipped level played headless by the reference bot, from the setup to its end, with the
// logs kept as `vela-sim play` keeps them. "sim_s_per_wall_s" is how many seconds of level time
// pass per second of wall time.
namespace
{
// The last two are the busiest: a boss plus several events each.
const char* const LEVELS[] = {"canal_1", "neon_2a", "dome_3b", "dome_4", "neon_4"};

void bench_level_headless(benchmark::State& state)
{
    static const GameContent content = GameContent::standard();
    const char* level_id = LEVELS[state.range(0)];
    const Defs::LevelDef* level = content.level(level_id);
    if (!level)
    {
        state.SkipWithError("level missing from the shipped data");
        return;
    }
    LevelSetup setup = LevelSetup::make(*level, "standard", "TEST-0000", content.tuning);
    setup.record_log = true;
    setup.report_errors = false;
    double sim_s = 0.0;
    for (auto _ : state)
    {
        LevelSim sim(content, setup);
        BotPlayer bot(sim, "reference", RngStreams::make(setup.run_seed, "bot", setup.node_id));
        bot.play(900.0);
        sim_s += sim.time;
        benchmark::DoNotOptimize(sim.log_hash());
    }
    state.SetLabel(level_id);
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(sim_s, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(bench_level_headless)->DenseRange(0, static_cast<int>(std::size(LEVELS)) - 1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
