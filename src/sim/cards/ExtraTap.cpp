/*
 * Sends a copy of every Nth served drink to the lane picked by `neighbour_lane`, and announces it
 * only when the launch reports success.
 */
#include "sim/cards/ExtraTap.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/LevelSim.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>

ExtraTap::ExtraTap(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::EXTRA_TAP, card)
{
}

void ExtraTap::on_serve(const std::string& drink, int lane)
{
    // Kept at 1 or more, since a remainder by 0 is undefined. With 3, serves 3, 6 and 9 trigger,
    // as `serves` already includes this one.
    int every = std::max(1, JsonRead::to_int(p("every", 1.0)));
    if (fx.serves % every != 0)
        return;
    int to = fx.neighbour_lane(drink, lane);
    if (to >= 0 && fx.sim.launch_bonus_drink(drink, to, id))
        announce(to);
}
