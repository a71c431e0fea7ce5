/*
 * Saves a glass by moving it to a neighbouring lane, and returns false when this glass can't roll.
 */
#include "sim/cards/GlassSlide.hpp"

#include "content/ContentIds.hpp"
#include "sim/GlassState.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "sim/UpgradeEffects.hpp"

#include <cstdlib>

GlassSlide::GlassSlide(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::GLASS_SLIDE, card)
{
}

bool GlassSlide::try_glass_slide(GlassState& glass, int lane_count)
{
    // Coins stay out, rolled limits a glass to one move, and a single lane has no neighbour.
    if (glass.coin || glass.rolled || lane_count < 2)
        return false;
    LevelSim& sim = fx.sim;
    const int from = glass.lane;
    // The next lane up is the default, and the last lane turns back: of 4 lanes, 1 goes to 2 and 3
    // goes to 2.
    int to = from + 1 < lane_count ? from + 1 : from - 1;
    // Rolled toward the bartender when she stands right beside it, so she has a chance at it.
    if (std::abs(sim.vela_lane - from) == 1)
        to = sim.vela_lane;
    glass.rolled = true;
    glass.lane = to;
    glass.x = sim.rules->glasses->window(to).second + 40.0;
    announce(to);
    sim.emit(SimEvent(SimEvents::GLASS_ROLLED).set("id", glass.id).set("lane", to).set("x", glass.x));
    return true;
}
