/*
 * Once the chain reaches its minimum, a correct hit moves the other targetable guests of that lane
 * toward the entry; the guest just hit is left where it stands.
 */
#include "sim/cards/FireChain.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/DrinkState.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimRules.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>

FireChain::FireChain(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::FIRE_CHAIN, card)
{
}

void FireChain::on_correct_hit(DrinkState& drink, GuestState& guest)
{
    LevelSim& sim = fx.sim;
    if (sim.scoring->chain < JsonRead::to_int(p("min_chain")))
        return;
    const int lane = drink.lane;
    // A negative setting counts as no push.
    double push = std::max(0.0, p("pushback_px"));
    double entry = sim.rules->geo.guest_entry_x;
    // The entry caps the push, and the outer max keeps a guest beyond it in place: with the entry
    // at 900 and a push of 50, 880 becomes 900 and 920 stays.
    for (GuestState& other : sim.lanes[static_cast<size_t>(lane)].guests)
        if (other.id != guest.id && other.targetable())
            other.x = std::max(other.x, std::min(other.x + push, entry));
    announce(lane);
}
