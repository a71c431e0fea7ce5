/*
 * Launches a copy of a pass-through drink into a neighbouring lane, at the x where the original
 * crossed the mark.
 */
#include "sim/cards/SplitFizz.hpp"

#include "content/ContentIds.hpp"
#include "sim/DrinkState.hpp"
#include "sim/LevelSim.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>

SplitFizz::SplitFizz(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::SPLIT_FIZZ, card)
{
    _at_x = std::max(0.0, p("at_x"));
}

void SplitFizz::on_drink_moved(DrinkState& drink)
{
    if (drink.split || drink.bonus || drink.bounced || !drink.def->is_pass_through() || drink.x < _at_x)
        return;
    // Set before the lane is chosen, so a drink that finds no neighbour isn't tried again on its
    // next move.
    drink.split = true;
    int to = fx.neighbour_lane(drink.def->id, drink.lane);
    if (to < 0)
        return;
    std::string drink_id = drink.def->id;
    if (DrinkState* copy = fx.sim.launch_bonus_drink(drink_id, to, id, drink.x))
    {
        // The copy starts at or past the mark and must not split in turn.
        copy->split = true;
        announce(to);
    }
}
