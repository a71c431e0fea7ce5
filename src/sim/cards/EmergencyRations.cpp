/*
 * Keeps a stock of forgiven wrong hits, card level times `per_level`: level 2 with 3 per level
 * gives 6. Each one used is announced on the lane of the current hit.
 */
#include "sim/cards/EmergencyRations.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/UpgradeEffects.hpp"

EmergencyRations::EmergencyRations(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::EMERGENCY_RATIONS, card)
{
    _left = JsonRead::to_int(level() * p("per_level"));
}

bool EmergencyRations::on_wrong_hit()
{
    if (_left <= 0)
        return false;
    --_left;
    announce(fx.hit_lane);
    return true;
}
