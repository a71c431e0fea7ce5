#include "sim/cards/HelperBot.hpp"

#include "content/ContentIds.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimRules.hpp"
#include "sim/UpgradeEffects.hpp"

HelperBot::HelperBot(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::HELPER_BOT, card)
{
    _every_s = p("every_s");
    // A bot that serves without a pause would flood its lane; such a card does nothing.
    if (_every_s <= 0.0)
        return;
    int lanes = static_cast<int>(fx.sim.lanes.size());
    int start = fx.sim.play.geo.vela_start_lane;
    fx.bot_lane = start < lanes / 2 ? lanes - 1 : 0;
    _timer_s = _every_s;
}

void HelperBot::tick(double dt)
{
    if (fx.bot_lane < 0)
        return;
    _timer_s = SimRules::tick_down(_timer_s, dt);
    if (_timer_s > 0.0)
        return;
    _timer_s = _every_s;
    serve();
}

void HelperBot::serve()
{
    LevelSim& sim = fx.sim;
    // A drink still on its way out would meet the bot's drink; the bot skips this turn.
    for (const DrinkState& d : sim.lanes[static_cast<size_t>(fx.bot_lane)].drinks)
        if (!d.passing && !d.bounced)
            return;
    const GuestState* g = fx.front_guest(fx.bot_lane);
    if (!g)
        return;
    std::string order = g->order;
    if (sim.launch_bonus_drink(order, fx.bot_lane, id))
        announce(fx.bot_lane);
}
