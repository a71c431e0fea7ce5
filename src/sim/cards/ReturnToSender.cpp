/*
 * Answers a caught glass with a bonus drink of the kind the lane's front guest ordered. Without a
 * guest, or when no drink is launched, it announces nothing.
 */
#include "sim/cards/ReturnToSender.hpp"

#include "content/ContentIds.hpp"
#include "sim/LevelSim.hpp"
#include "sim/UpgradeEffects.hpp"

ReturnToSender::ReturnToSender(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::RETURN_TO_SENDER, card)
{
}

void ReturnToSender::on_glass_caught(int lane)
{
    const GuestState* g = fx.front_guest(lane);
    if (!g)
        return;
    std::string order = g->order;
    if (fx.sim.launch_bonus_drink(order, lane, id))
        announce(lane);
}
