/*
 * Applies a walking factor while the house move freezes arrivals, and announces each hold once by
 * comparing with the tick before.
 */
#include "sim/cards/CrowdControl.hpp"

#include "content/ContentIds.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/UpgradeEffects.hpp"

CrowdControl::CrowdControl(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::CROWD_CONTROL, card)
{
    _factor = p("factor", 1.0);
}

void CrowdControl::tick(double /*dt*/)
{
    const HouseMove& house = *fx.sim.house;
    bool held = house.freezes_arrivals();
    if (held && !_held)
        announce(house.lane);
    _held = held;
}

double CrowdControl::guest_factor() const
{
    // Asks the house move directly, not `_held`, so the factor does not lag until the next tick.
    return _factor != 1.0 && fx.sim.house->freezes_arrivals() ? _factor : 1.0;
}
