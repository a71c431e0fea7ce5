#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"

#include <benchmark/benchmark.h>
#include <iterator>
#include <string>

// A whole shipped level played headless by the reference bot, from the setup to its end, with the
// logs kept as `vela-sim play` keeps them. "sim_s_per_wall_s" is how many seconds of level time
// pass per second of wall time.
namespace
{
// The last two are the busiest: a boss plus several events each.
const char* const LEVELS[] = {"canal_1", "neon_2a", "dome_3b", "dome_4", "neon_4"};
// With every card rule of the upgrades file on, so the cost of the card hooks shows beside the
// plain level.
const char* const BOSS_LEVELS[] = {"canal_4", "neon_4", "dome_4"};

const GameContent& shipped()
{
    static const GameContent content = GameContent::standard();
    return content;
}

void every_card_on(const GameContent& content, LevelSetup& setup)
{
    for (const std::string& id : content.upgrade_ids)
    {
        const Json& card = GameContent::record(content.upgrades, id);
        std::string handler = JsonRead::opt_string(card, "handler");
        if (!handler.empty())
            setup.handlers[handler] = Json{{"level", 1}, {"params", JsonRead::opt_object(card, "params")}};
    }
}

void play_level(benchmark::State& state, const char* level_id, bool cards)
{
    const GameContent& content = shipped();
    const Defs::LevelDef* level = content.level(level_id);
    if (!level)
    {
        state.SkipWithError("level missing from the shipped data");
        return;
    }
    LevelSetup setup = LevelSetup::make(*level, "standard", "TEST-0000", content.tuning);
    setup.record_log = true;
    setup.report_errors = false;
    if (cards)
        every_card_on(content, setup);
    double sim_s = 0.0;
    for (auto _ : state)
    {
        LevelSim sim(content, setup);
        BotPlayer bot(sim, "reference", RngStreams::make(setup.run_seed, "bot", setup.node_id));
        bot.play(900.0);
        sim_s += sim.time;
        benchmark::DoNotOptimize(sim.log_hash());
    }
    state.SetLabel(cards
                       ? std::string(level_id) + ", " + std::to_string(setup.handlers.size()) + " card rules"
                       : std::string(level_id));
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(sim_s, benchmark::Counter::kIsRate);
}

void bench_level_headless(benchmark::State& state)
{
    play_level(state, LEVELS[state.range(0)], false);
}

void bench_level_every_card(benchmark::State& state)
{
    play_level(state, BOSS_LEVELS[state.range(0)], true);
}
} // namespace

BENCHMARK(bench_level_headless)->DenseRange(0, int(std::size(LEVELS)) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_level_every_card)
    ->DenseRange(0, int(std::size(BOSS_LEVELS)) - 1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
