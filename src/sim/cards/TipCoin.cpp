#include "sim/cards/TipCoin.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimRules.hpp"
#include "sim/UpgradeEffects.hpp"

TipCoin::TipCoin(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::TIP_COIN, card)
{
}

void TipCoin::on_guest_satisfied(GuestState& guest)
{
    // The coin pays out only if caught; the catch is what gets announced.
    fx.sim.rules->glasses->launch(guest.lane, guest.x, true);
}

void TipCoin::on_coin_caught()
{
    fx.sim.scoring->add_tips(JsonRead::to_int(p("tips")), id);
    fx.add_house_charge(p("charge"));
    announce(fx.sim.vela_lane);
}
