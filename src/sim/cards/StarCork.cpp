/*
 * Adds house charge, scaled by card level, when the streak is a multiple of the card's step.
 */
#include "sim/cards/StarCork.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/DrinkState.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>

StarCork::StarCork(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::STAR_CORK, card)
{
}

void StarCork::on_correct_hit(DrinkState& drink, GuestState& /*guest*/)
{
    // At least 1, as the modulo below can't take 0; a step of 3 charges at streaks 3, 6 and 9.
    int every = std::max(1, JsonRead::to_int(p("every", 1.0)));
    if (fx.streak % every == 0 && fx.add_house_charge(p("charge") * level()))
        announce(drink.lane);
}
