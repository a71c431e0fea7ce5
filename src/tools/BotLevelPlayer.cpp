/*
 * Steps one level with the bot until it ends or the time cap is reached, reporting lost lives
 * during the loop and the outcome after it.
 */
#include "tools/BotLevelPlayer.hpp"

#include "content/Log.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"
#include "sim/SimEvents.hpp"

#include <fmt/format.h>

LevelOutcome BotLevelPlayer::play(const LevelSetup& setup, const LifeLost& on_life_lost)
{
    LevelSim sim(_content, setup);
    BotPlayer bot(sim, _profile, RngStreams::make(setup.run_seed, "bot", setup.node_id));
    const int max_ticks = static_cast<int>(MAX_LEVEL_S / sim.dt);
    while (sim.is_running() && sim.tick < max_ticks)
    {
        bot.act();
        sim.step();
        // The lives count is read after the whole step, so two losses in one tick would both
        // report the same number.
        for (const SimEvent& e : sim.events)
            if (e.is(SimEvents::LIFE_LOST))
                on_life_lost(sim.lives);
    }
    LevelOutcome out = LevelOutcome::of(sim);
    // Must come before on_finished, so that the callback sees a stalled level as failed too.
    if (sim.is_running())
    {
        Log::warn(fmt::format("BotLevelPlayer: {} still running after {} s, counted as failed", setup.node_id,
                              MAX_LEVEL_S));
        out.cleared = false;
    }
    if (on_finished)
        on_finished(sim, out);
    return out;
}
