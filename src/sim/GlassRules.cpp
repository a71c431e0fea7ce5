/*
 * Runs the glasses that slide back along the lanes: launching them, moving them each tick, and
 * settling whether they are caught or fall. A glass leaves its lane's list before its outcome is
 * applied, since the effects may add to those lists. Catching works only on the lane in
 * sim.vela_lane, by the player's action or automatically at the end of a tick.
 */
#include "sim/GlassRules.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "sim/EventRuntime.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "sim/UpgradeEffects.hpp"

#include <cmath>

GlassRules::GlassRules(SimRules& rules) : _rules(rules)
{
    const LevelSim& sim = rules.sim;
    // The member's own initial value is the fallback, so it must be set before this constructor
    // body runs.
    _base_speed =
        sim.content.t_num("glass", "speed", _base_speed) * JsonRead::opt_number(sim.bar, "glass_speed", 1.0);
    const Json& anchor = GameContent::record(sim.content.house_moves, HouseMove::ANCHOR_TRAY);
    _anchor_speed = JsonRead::opt_number(anchor, "glass_speed", 1.0);
    _anchor_catch_max_x = JsonRead::opt_number(anchor, "catch_max_x", rules.geo.catch_max_x);
    always_auto = auto_catch_always(sim.content);
    _gust_boost = sim.setup.stat("gust_boost_scale", 1.0);
    _window_scale = sim.setup.stat("catch_window_scale", 1.0);
    _glass_score_mult = JsonRead::opt_number(sim.bonus, "glass_score_mult", 1.0);
    _bonus_points = sim.setup.stat("glass_bonus_points");
}

bool GlassRules::auto_catch_always(const GameContent& content)
{
    return JsonRead::opt_bool(JsonRead::get(content.tuning, "glass"), "auto_catch", false);
}

void GlassRules::launch(int lane, double from_x, bool coin, const std::string& drink)
{
    LevelSim& sim = _rules.sim;
    GlassState g;
    g.id = sim.next_id();
    g.lane = lane;
    g.x = from_x;
    g.drink = drink;
    g.coin = coin;
    sim.emit(SimEvent(SimEvents::GLASS_LAUNCHED)
                 .set("id", g.id)
                 .set("lane", lane)
                 .set("x", from_x)
                 .set("coin", coin)
                 .set("drink", drink));
    sim.lanes[lane].glasses.push_back(std::move(g));
}

double GlassRules::speed(int lane) const
{
    const LevelSim& sim = _rules.sim;
    // An anchored lane uses only the anchor's speed factor; gusts do not touch it.
    if (sim.house->anchors_lane(lane))
        return _base_speed * _anchor_speed;
    double g = sim.events_rt->gust_factor(lane);
    // Only the part above 1 is boosted: a gust of 1.5 with a boost of 2 gives 2.0. Factors of 1 or
    // less stay as they are.
    if (g > 1.0)
        g = 1.0 + (g - 1.0) * _gust_boost;
    return _base_speed * g;
}

std::pair<double, double> GlassRules::window(int lane) const
{
    double low = _rules.geo.catch_min_x;
    double high = _rules.sim.house->anchors_lane(lane) ? _anchor_catch_max_x : _rules.geo.catch_max_x;
    // Scaling moves only the far edge: a window from 10 to 20 at scale 1.5 becomes 10 to 25.
    return {low, low + (high - low) * _window_scale};
}

void GlassRules::update()
{
    LevelSim& sim = _rules.sim;
    const double dt = sim.dt;
    for (LaneState& lane : sim.lanes)
    {
        const double s = speed(lane.index);
        for (size_t i = 0; i < lane.glasses.size();)
        {
            GlassState& g = lane.glasses[i];
            g.age += dt;
            g.x -= s * dt;
            if (g.x <= _rules.geo.glass_miss_x)
            {
                // Moved out before the erase, which invalidates g. The index stays put, because
                // the next glass has slid into this place.
                GlassState fallen = std::move(g);
                lane.glasses.erase(lane.glasses.begin() + static_cast<std::ptrdiff_t>(i));
                fall(std::move(fallen), lane.index);
                continue;
            }
            // A glass that has lived too long is removed without counting as missed.
            if (g.age > _rules.watchdog_s)
            {
                int id = g.id;
                lane.glasses.erase(lane.glasses.begin() + static_cast<std::ptrdiff_t>(i));
                _rules.watchdog("glass", id);
                continue;
            }
            ++i;
        }
    }
    // Repeats until nothing is left in the window, so several glasses can be caught in one tick.
    if (always_auto || sim.setup.auto_catch)
        while (catch_glass(true))
        {
        }
}

void GlassRules::fall(GlassState glass, int from_lane)
{
    LevelSim& sim = _rules.sim;
    // A lost coin is only announced; it breaks no chain and costs no life.
    if (glass.coin)
    {
        sim.emit(
            SimEvent(SimEvents::GLASS_MISSED).set("id", glass.id).set("lane", from_lane).set("coin", true));
        return;
    }
    // A slide counts only if it leaves the glass on an existing lane. Otherwise the glass is
    // missed, and reported on from_lane because its own lane may have changed.
    if (sim.effects->try_glass_slide(glass, static_cast<int>(sim.lanes.size())) && glass.lane >= 0 &&
        glass.lane < static_cast<int>(sim.lanes.size()))
    {
        sim.lanes[glass.lane].glasses.push_back(std::move(glass));
        return;
    }
    sim.emit(SimEvent(SimEvents::GLASS_MISSED).set("id", glass.id).set("lane", from_lane));
    sim.scoring->chain_break("glass_missed");
    if (!sim.effects->forgive_smash())
        sim.lose_life_for("glass_missed", from_lane);
}

bool GlassRules::catch_glass(bool automatic)
{
    LevelSim& sim = _rules.sim;
    // When catching is always automatic, a manual attempt does nothing, not even report an empty
    // catch.
    if (always_auto && !automatic)
        return false;
    int lane_index = sim.vela_lane;
    LaneState& lane = sim.lanes[lane_index];
    auto [low, high] = window(lane_index);
    int best = -1;
    for (size_t i = 0; i < lane.glasses.size(); ++i)
    {
        const GlassState& g = lane.glasses[i];
        if (g.x < low || g.x > high)
            continue;
        // Takes the glass with the smallest x, the one nearest to falling; on a tie the earlier in
        // the list wins.
        if (best < 0 || g.x < lane.glasses[best].x)
            best = static_cast<int>(i);
    }
    if (best < 0)
    {
        // Automatic tries stay silent, since update ends each round of them with one that finds
        // nothing.
        if (!automatic)
            sim.emit(SimEvent(SimEvents::CATCH_EMPTY).set("lane", lane_index));
        return false;
    }
    GlassState g = std::move(lane.glasses[best]);
    lane.glasses.erase(lane.glasses.begin() + best);
    if (g.coin)
    {
        sim.effects->on_coin_caught();
        sim.emit(SimEvent(SimEvents::GLASS_CAUGHT)
                     .set("id", g.id)
                     .set("lane", lane_index)
                     .set("auto", automatic)
                     .set("coin", true));
        return true;
    }
    // The automatic score applies only when auto catch comes from the setup; with always_auto each
    // catch earns the normal score.
    double base = automatic && !always_auto ? _rules.score.glass_caught_auto : _rules.score.glass_caught;
    // The bonus is added after the multiplier: 50 points at 1.5 with a bonus of 5 give 80.
    base = base * _glass_score_mult + _bonus_points;
    sim.scoring->add_points(JsonRead::to_int(std::round(base)), true, "glasses");
    sim.scoring->chain_up(1);
    sim.house->add("glass_caught");
    sim.effects->on_glass_caught(lane_index);
    sim.emit(
        SimEvent(SimEvents::GLASS_CAUGHT).set("id", g.id).set("lane", lane_index).set("auto", automatic));
    return true;
}
