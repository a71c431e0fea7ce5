/*
 * Adds charge scaled by card level on a catch, and announces it only if add_house_charge returns
 * true.
 */
#include "sim/cards/StrongTray.hpp"

#include "content/ContentIds.hpp"
#include "sim/UpgradeEffects.hpp"

StrongTray::StrongTray(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::STRONG_TRAY, card)
{
}

void StrongTray::on_glass_caught(int lane)
{
    if (fx.add_house_charge(p("charge") * level()))
        announce(lane);
}
