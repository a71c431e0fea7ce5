/*
 * Pays out on the second of two catches that come within window_s of each other, then forgets
 * both, so a third catch opens a new pair.
 */
#include "sim/cards/GlassJuggler.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/UpgradeEffects.hpp"

#include <cmath>
#include <limits>

GlassJuggler::GlassJuggler(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::GLASS_JUGGLER, card),
      _last_catch(-std::numeric_limits<double>::infinity())
{
}

void GlassJuggler::on_glass_caught(int lane)
{
    double now = fx.sim.time;
    // Against the infinite start value the gap is infinite, so the first catch only arms the pair;
    // a late catch takes its place.
    if (!(now - _last_catch <= p("window_s")))
    {
        _last_catch = now;
        return;
    }
    int lv = level();
    fx.sim.scoring->add_points(JsonRead::to_int(std::round(p("points") * lv)), true, "glasses");
    fx.add_house_charge(p("charge") * lv);
    _last_catch = -std::numeric_limits<double>::infinity();
    announce(lane);
}
