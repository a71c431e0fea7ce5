/*
 * Passes a tonic hit's duration on to the guests of both neighbouring lanes; at the outer lanes
 * only one side exists.
 */
#include "sim/cards/TonicSplash.hpp"

#include "content/ContentIds.hpp"
#include "sim/LevelSim.hpp"
#include "sim/UpgradeEffects.hpp"

TonicSplash::TonicSplash(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::TONIC_SPLASH, card)
{
}

void TonicSplash::on_tonic_hit(int lane, double duration_s)
{
    LevelSim& sim = fx.sim;
    double factor = p("factor", 1.0);
    for (int side : {lane - 1, lane + 1})
    {
        if (side < 0 || side >= static_cast<int>(sim.lanes.size()))
            continue;
        for (GuestState& g : sim.lanes[static_cast<size_t>(side)].guests)
        {
            // The lower factor is the harder slow: with a card factor of 0.7, a running 0.5 stays
            // and a running 0.8 is replaced. An equal one keeps its old timer.
            if (g.satisfied || (g.slow_timer_s > 0.0 && g.slow_factor <= factor))
                continue;
            g.slow_timer_s = duration_s;
            g.slow_factor = factor;
        }
    }
    announce(lane);
}
