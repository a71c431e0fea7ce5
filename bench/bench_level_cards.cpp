#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"

#include <benchmark/benchmark.h>

// The boss levels played headless by the reference bot, without cards and with every card rule of
// the upgrades file switched on, so the cost of the card hooks and the boss rules shows beside the
// plain level. "sim_s_per_wall_s" is how many seconds of level time pass per second of wall time.
namespace
{
const char* const LEVELS[] = {"canal_4", "neon_4", "dome_4"};

void bench_level_cards(benchmark::State& state)
{
    static const GameContent content = GameContent::standard();
    const char* level_id = LEVELS[state.range(0)];
    const bool cards = state.range(1) != 0;
    const Defs::LevelDef* level = content.level(level_id);
    if (!level)
    {
        state.SkipWithError("level missing from the shipped data");
        return;
    }
    LevelSetup setup = LevelSetup::make(*level, "standard", "TEST-0000", content.tuning);
    setup.record_log = true;
    setup.report_errors = false;
    for (const std::string& id : cards ? content.upgrade_ids : std::vector<std::string>{})
    {
        const Json& card = GameContent::record(content.upgrades, id);
        std::string handler = JsonRead::opt_string(card, "handler");
        if (!handler.empty())
            setup.handlers[handler] = Json{{"level", 1}, {"params", JsonRead::opt_object(card, "params")}};
    }
    double sim_s = 0.0;
    for (auto _ : state)
    {
        LevelSim sim(content, setup);
        BotPlayer bot(sim, "reference", RngStreams::make(setup.run_seed, "bot", setup.node_id));
        bot.play(900.0);
        sim_s += sim.time;
        benchmark::DoNotOptimize(sim.log_hash());
    }
    state.SetLabel(std::string(level_id) + (cards ? " every card" : " no cards") + ", " +
                   std::to_string(setup.handlers.size()) + " rules");
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(sim_s, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(bench_level_cards)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
