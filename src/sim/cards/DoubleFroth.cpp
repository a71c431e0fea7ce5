/*
 * Turns on the shared full pass when the card is made; `UpgradeEffects::segment_gain` does the
 * raising, and this card announces the hits flagged there.
 */
#include "sim/cards/DoubleFroth.hpp"

#include "content/ContentIds.hpp"
#include "sim/DrinkState.hpp"
#include "sim/UpgradeEffects.hpp"

DoubleFroth::DoubleFroth(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::DOUBLE_FROTH, card)
{
    fx.full_pass = true;
}

void DoubleFroth::on_drink_hit(DrinkState& drink)
{
    if (fx.full_pass_raised)
        announce(drink.lane);
}
