/*
 * Allows a drink one bounce: a drink already marked is refused, otherwise it is marked and true is
 * returned. The event carries the drink's id.
 */
#include "sim/cards/Ricochet.hpp"

#include "content/ContentIds.hpp"
#include "sim/DrinkState.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "sim/UpgradeEffects.hpp"

Ricochet::Ricochet(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::RICOCHET, card)
{
}

bool Ricochet::try_ricochet(DrinkState& drink)
{
    if (drink.bounced)
        return false;
    drink.bounced = true;
    fx.sim.emit(SimEvent(SimEvents::UPGRADE_TRIGGERED).set("upgrade", id).set("drink", drink.id));
    return true;
}
