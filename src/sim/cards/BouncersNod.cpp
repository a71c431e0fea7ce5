/*
 * Spends its single use on the first guest about to cost a life, moving that guest back, clearing
 * its warned flag and returning true to report the rescue.
 */
#include "sim/cards/BouncersNod.hpp"

#include "content/ContentIds.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>

BouncersNod::BouncersNod(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::BOUNCERS_NOD, card)
{
}

bool BouncersNod::before_life_lost(GuestState& guest)
{
    if (_used)
        return false;
    _used = true;
    LevelSim& sim = fx.sim;
    double entry = sim.rules->geo.guest_entry_x;
    // Stops at the entry but never pulls a guest forward: with the entry at 900 and a push of 200,
    // 100 becomes 300, 800 becomes 900 and 950 stays.
    guest.x = std::max(guest.x, std::min(guest.x + p("pushback_px"), entry));
    guest.warned = false;
    sim.emit(SimEvent(SimEvents::UPGRADE_TRIGGERED).set("upgrade", id).set("guest", guest.id));
    return true;
}
