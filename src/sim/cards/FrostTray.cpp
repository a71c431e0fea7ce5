/*
 * Sets the slow factor of the lane's unsatisfied guests to 0 for the card's own number of seconds,
 * whatever the tonic's duration.
 */
#include "sim/cards/FrostTray.hpp"

#include "content/ContentIds.hpp"
#include "sim/LevelSim.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>

FrostTray::FrostTray(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::FROST_TRAY, card)
{
}

void FrostTray::on_tonic_hit(int lane, double /*duration_s*/)
{
    double seconds = p("seconds");
    for (GuestState& g : fx.sim.lanes[static_cast<size_t>(lane)].guests)
    {
        if (g.satisfied)
            continue;
        // The longer time wins: 5 s left against 2 s here stays 5 s, now with a factor of 0.
        g.slow_timer_s = std::max(g.slow_timer_s, seconds);
        g.slow_factor = 0.0;
    }
    announce(lane);
}
