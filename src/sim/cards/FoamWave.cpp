/*
 * Adds a set amount to the chain when a pass-through drink counts exactly two hits, so a third hit
 * brings nothing more.
 */
#include "sim/cards/FoamWave.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/DrinkState.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/UpgradeEffects.hpp"

FoamWave::FoamWave(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::FOAM_WAVE, card)
{
}

void FoamWave::on_drink_hit(DrinkState& drink)
{
    int wave = JsonRead::to_int(p("chain"));
    // For the bonus to fall on the second hit, `hit_ids` must already hold the guest being hit.
    if (wave <= 0 || !drink.def->is_pass_through() || drink.hit_ids.size() != 2)
        return;
    fx.sim.scoring->chain_up(wave);
    announce(drink.lane);
}
