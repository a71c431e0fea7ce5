/*
 * Starts the joker timer when a correct hit carries the chain past a milestone not yet used; tick
 * lowers the mark after a drop, so milestones can be earned again.
 */
#include "sim/cards/JokerRound.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/DrinkState.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>

JokerRound::JokerRound(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::JOKER_ROUND, card)
{
    _every = std::max(1, JsonRead::to_int(p("every", 1.0)));
}

void JokerRound::tick(double /*dt*/)
{
    int chain = fx.sim.scoring->chain;
    // With _every 5 and _seen 2, a chain of 3 is below 10 and sets _seen to 0.
    if (chain < _seen * _every)
        _seen = chain / _every;
}

void JokerRound::on_correct_hit(DrinkState& drink, GuestState& /*guest*/)
{
    int chain = fx.sim.scoring->chain;
    if (chain / _every <= _seen)
        return;
    _seen = chain / _every;
    fx.joker_timer_s = p("seconds");
    announce(drink.lane);
}
