/*
 * Lifts a matching hit to a minimum gain once the chain is long enough. `segment_gain` notes
 * whether it raised anything, and `on_drink_hit` announces it afterwards, since only that call
 * brings the lane.
 */
#include "sim/cards/ChainReaction.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/DrinkState.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/UpgradeEffects.hpp"

ChainReaction::ChainReaction(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::CHAIN_REACTION, card)
{
}

int ChainReaction::segment_gain(bool match, bool /*passing*/, int /*normal_gain*/, int gain)
{
    _raised = false;
    if (!match || fx.sim.scoring->chain < JsonRead::to_int(p("min_chain")))
        return gain;
    int at_least = JsonRead::to_int(p("gain"));
    // A floor, not a bonus: with `gain` at 2, a gain of 1 becomes 2, while 3 stays and goes
    // unannounced.
    if (at_least <= gain)
        return gain;
    _raised = true;
    return at_least;
}

void ChainReaction::on_drink_hit(DrinkState& drink)
{
    if (_raised)
        announce(drink.lane);
    _raised = false;
}
