#include "content/GameContent.hpp"
#include "sim/GlassRules.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimRules.hpp"

#include <benchmark/benchmark.h>

// One tick of a crowded four-lane scene: every lane keeps three guests, two drinks and two glasses
// on the counter. Topping the lanes up is part of the measured work, so the figure errs high.
namespace
{
const char* const ORDERS[] = {"ale", "fizz", "tonic"};

void keep_crowded(LevelSim& sim, int& n)
{
    for (LaneState& lane : sim.lanes)
    {
        if (lane.guests.size() < 3)
        {
            SpawnEntry e;
            e.lane = lane.index;
            e.type = "commuter";
            e.order = ORDERS[n++ % 3];
            sim.rules->spawn_entry(e);
        }
        if (lane.drinks.size() < 2)
            sim.launch_bonus_drink(ORDERS[n++ % 3], lane.index, "bench");
        if (lane.glass_count() < 2)
            sim.rules->glasses->launch(lane.index, 400.0, false, "ale");
    }
}

void bench_sim_step(benchmark::State& state)
{
    static const GameContent content = GameContent::standard();
    const Defs::LevelDef* level = content.level("canal_1");
    LevelSetup setup =
        LevelSetup::make(level ? *level : Defs::LevelDef{}, "standard", "BENCH-001", content.tuning);
    setup.record_log = state.range(0) != 0;
    setup.report_errors = false;
    setup.lives = 1 << 30;
    SpawnPlan plan;
    plan.total_guests = 1 << 30;
    LevelSim sim(content, setup, plan);
    int n = 0;
    for (int i = 0; i < 600; ++i)
    {
        keep_crowded(sim, n);
        sim.step();
    }
    for (auto _ : state)
    {
        keep_crowded(sim, n);
        sim.step();
        benchmark::DoNotOptimize(sim.events.size());
    }
    state.counters["peak_objects"] = sim.peak_guests + sim.peak_drinks + sim.peak_glasses;
}
} // namespace

BENCHMARK(bench_sim_step)->Arg(0)->Arg(1)->ArgName("record_log")->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
