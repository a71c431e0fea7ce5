#include "sim/UpgradeEffects.hpp"

#include "content/JsonRead.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace
{
// Timers count down in steps of dt; this absorbs the rounding so "every 6 s" is exactly 360 ticks.
constexpr double TIMER_EPS = 1e-9;
// Without the joker card no chain is long enough to reach a milestone.
constexpr int NO_JOKER_STEP = 1000000;
} // namespace

UpgradeEffects::UpgradeEffects(LevelSim& sim, const std::map<std::string, Json>& handlers)
    : _sim(sim), _h(handlers), _last_catch(-std::numeric_limits<double>::infinity())
{
    const LevelSetup& setup = sim.setup;
    if (has("emergency_rations"))
        _rations_left = JsonRead::to_int(level("emergency_rations") * p("emergency_rations", "per_level"));

    if (has("regulars_card"))
    {
        std::vector<std::string> types; // the mix is a sorted map, so these come ascending by id
        for (const auto& [type, weight] : setup.level.mix)
            if (weight > 0.0)
                types.push_back(type);
        if (!types.empty())
        {
            Pcg32 rng = RngStreams::make(setup.run_seed, "spawns", setup.node_id + ":regular");
            regular_type = types[static_cast<size_t>(rng.range_int(0, static_cast<int>(types.size()) - 1))];
        }
    }

    // A bot that serves without a pause would flood its lane; such a card does nothing.
    if (has("helper_bot") && p("helper_bot", "every_s") > 0.0)
    {
        int lanes = static_cast<int>(sim.lanes.size());
        int start = sim.content.t_int("geometry", "vela_start_lane", 0);
        bot_lane = start < lanes / 2 ? lanes - 1 : 0;
        _bot_timer = p("helper_bot", "every_s");
    }

    _free_smashes = setup.stat_int("free_smashes");
    if (has("joker_round"))
        _joker_every = std::max(1, JsonRead::to_int(p("joker_round", "every", 1.0)));
    if (has("split_fizz"))
        _split_at_x = std::max(0.0, p("split_fizz", "at_x"));
    if (has("crowd_control"))
        _crowd_factor = p("crowd_control", "factor", 1.0);
    _full_pass = has("double_froth") || setup.stat("fizz_full_pass") > 0.0;
    _passes_giants = setup.stat("fizz_pass_giant") > 0.0;
}

bool UpgradeEffects::has(const std::string& id) const
{
    return _h.count(id) > 0;
}

int UpgradeEffects::level(const std::string& id) const
{
    auto it = _h.find(id);
    return it == _h.end() ? 0 : std::max(1, JsonRead::opt_int(it->second, "level", 1));
}

double UpgradeEffects::p(const std::string& id, const std::string& key, double fallback) const
{
    auto it = _h.find(id);
    if (it == _h.end())
        return fallback;
    return JsonRead::opt_number(JsonRead::get(it->second, "params"), key, fallback);
}

void UpgradeEffects::announce(const std::string& id, int lane)
{
    _sim.emit(SimEvent(SimEvents::UPGRADE_TRIGGERED).set("upgrade", id).set("lane", lane));
}

GuestState* UpgradeEffects::front_guest(int lane) const
{
    GuestState* best = nullptr;
    for (GuestState& g : _sim.lanes[static_cast<size_t>(lane)].guests)
        if (g.targetable() && (!best || g.x < best->x))
            best = &g;
    return best;
}

int UpgradeEffects::neighbour_lane(const std::string& drink, int lane) const
{
    const int count = static_cast<int>(_sim.lanes.size());
    int first = -1;
    for (int candidate : {lane + 1, lane - 1})
    {
        if (candidate < 0 || candidate >= count)
            continue;
        if (first < 0)
            first = candidate;
        const GuestState* g = front_guest(candidate);
        if (g && g->order == drink)
            return candidate;
    }
    return first;
}

bool UpgradeEffects::add_house_charge(double amount)
{
    HouseMove& house = *_sim.house;
    if (house.id.empty() || house.is_active() || amount <= 0.0)
        return false;
    house.add_raw(amount);
    return true;
}

void UpgradeEffects::on_serve(const std::string& drink, int lane)
{
    ++_serves;
    if (!has("extra_tap"))
        return;
    int every = std::max(1, JsonRead::to_int(p("extra_tap", "every", 1.0)));
    if (_serves % every != 0)
        return;
    int to = neighbour_lane(drink, lane);
    if (to >= 0 && _sim.launch_bonus_drink(drink, to, "extra_tap"))
        announce("extra_tap", to);
}

void UpgradeEffects::tick(double dt)
{
    joker_timer = std::max(0.0, joker_timer - dt);
    int chain = _sim.scoring->chain;
    if (chain < _joker_seen * _joker_every)
        _joker_seen = chain / _joker_every;

    bool held = has("crowd_control") && _sim.house->freezes_arrivals();
    if (held && !_crowd_held)
        announce("crowd_control", _sim.house->lane);
    _crowd_held = held;

    if (bot_lane >= 0)
    {
        _bot_timer -= dt;
        if (_bot_timer <= TIMER_EPS)
        {
            _bot_timer = p("helper_bot", "every_s");
            serve_helper_bot();
        }
    }
}

void UpgradeEffects::serve_helper_bot()
{
    // A drink still on its way out would meet the bot's drink; the bot skips this turn.
    for (const DrinkState& d : _sim.lanes[static_cast<size_t>(bot_lane)].drinks)
        if (!d.passing && !d.bounced)
            return;
    const GuestState* g = front_guest(bot_lane);
    if (!g)
        return;
    std::string order = g->order;
    if (_sim.launch_bonus_drink(order, bot_lane, "helper_bot"))
        announce("helper_bot", bot_lane);
}

int UpgradeEffects::extra_segments(const std::string& guest_type) const
{
    if (regular_type.empty() || guest_type != regular_type)
        return 0;
    return std::max(0, JsonRead::to_int(p("regulars_card", "segments")));
}

double UpgradeEffects::guest_factor() const
{
    return _crowd_factor != 1.0 && _sim.house->freezes_arrivals() ? _crowd_factor : 1.0;
}

bool UpgradeEffects::before_life_lost(GuestState& guest)
{
    if (!has("bouncers_nod") || _nod_used)
        return false;
    _nod_used = true;
    double entry = _sim.rules->geo.guest_entry_x;
    guest.x = std::max(guest.x, std::min(guest.x + p("bouncers_nod", "pushback_px"), entry));
    guest.warned = false;
    _sim.emit(SimEvent(SimEvents::UPGRADE_TRIGGERED).set("upgrade", "bouncers_nod").set("guest", guest.id));
    return true;
}

void UpgradeEffects::on_guest_satisfied(GuestState& guest)
{
    if (!regular_type.empty() && guest.def && guest.def->id == regular_type)
    {
        _sim.scoring->add_tips(JsonRead::to_int(p("regulars_card", "tips")), "regulars_card");
        announce("regulars_card", guest.lane);
    }
    // The coin pays out only if caught; the catch is what gets announced.
    if (has("tip_coin"))
        _sim.rules->glasses->launch(guest.lane, guest.x, true);
}

void UpgradeEffects::on_drink_moved(DrinkState& drink)
{
    if (_split_at_x < 0.0 || drink.split || drink.bonus || drink.bounced || !drink.def->is_pass_through() ||
        drink.x < _split_at_x)
        return;
    drink.split = true;
    int to = neighbour_lane(drink.def->id, drink.lane);
    if (to < 0)
        return;
    std::string id = drink.def->id;
    if (DrinkState* copy = _sim.launch_bonus_drink(id, to, "split_fizz", drink.x))
    {
        copy->split = true;
        announce("split_fizz", to);
    }
}

bool UpgradeEffects::try_ricochet(DrinkState& drink)
{
    if (!has("ricochet") || drink.bounced)
        return false;
    drink.bounced = true;
    _sim.emit(SimEvent(SimEvents::UPGRADE_TRIGGERED).set("upgrade", "ricochet").set("drink", drink.id));
    return true;
}

int UpgradeEffects::segment_gain(bool match, bool passing, int normal_gain, int gain)
{
    _froth_raised = false;
    _reaction_raised = false;
    if (!match)
        return gain;
    if (passing && _full_pass && normal_gain > gain)
    {
        gain = normal_gain;
        _froth_raised = has("double_froth");
    }
    if (has("chain_reaction") && _sim.scoring->chain >= JsonRead::to_int(p("chain_reaction", "min_chain")))
    {
        int at_least = JsonRead::to_int(p("chain_reaction", "gain"));
        if (at_least > gain)
        {
            gain = at_least;
            _reaction_raised = true;
        }
    }
    return gain;
}

void UpgradeEffects::on_drink_hit(DrinkState& drink)
{
    _hit_lane = drink.lane;
    if (_froth_raised)
        announce("double_froth", drink.lane);
    if (_reaction_raised)
        announce("chain_reaction", drink.lane);
    _froth_raised = false;
    _reaction_raised = false;

    int wave = JsonRead::to_int(p("foam_wave", "chain"));
    if (wave > 0 && drink.def->is_pass_through() && drink.hit_ids.size() == 2)
    {
        _sim.scoring->chain_up(wave);
        announce("foam_wave", drink.lane);
    }
}

void UpgradeEffects::on_tonic_hit(int lane, double duration_s)
{
    if (has("frost_tray"))
    {
        double seconds = p("frost_tray", "seconds");
        for (GuestState& g : _sim.lanes[static_cast<size_t>(lane)].guests)
        {
            if (g.satisfied)
                continue;
            g.slow_timer = std::max(g.slow_timer, seconds);
            g.slow_factor = 0.0;
        }
        announce("frost_tray", lane);
    }
    if (has("tonic_splash"))
    {
        double factor = p("tonic_splash", "factor", 1.0);
        for (int side : {lane - 1, lane + 1})
        {
            if (side < 0 || side >= static_cast<int>(_sim.lanes.size()))
                continue;
            for (GuestState& g : _sim.lanes[static_cast<size_t>(side)].guests)
            {
                if (g.satisfied || (g.slow_timer > 0.0 && g.slow_factor <= factor))
                    continue;
                g.slow_timer = duration_s;
                g.slow_factor = factor;
            }
        }
        announce("tonic_splash", lane);
    }
}

void UpgradeEffects::on_correct_hit(DrinkState& drink, GuestState& guest)
{
    ++_streak;
    const int lane = drink.lane;
    const int chain = _sim.scoring->chain;

    if (has("star_cork"))
    {
        int every = std::max(1, JsonRead::to_int(p("star_cork", "every", 1.0)));
        if (_streak % every == 0 && add_house_charge(p("star_cork", "charge") * level("star_cork")))
            announce("star_cork", lane);
    }

    if (has("joker_round") && chain / _joker_every > _joker_seen)
    {
        _joker_seen = chain / _joker_every;
        joker_timer = p("joker_round", "seconds");
        announce("joker_round", lane);
    }

    if (has("fire_chain") && chain >= JsonRead::to_int(p("fire_chain", "min_chain")))
    {
        double push = std::max(0.0, p("fire_chain", "pushback_px"));
        double entry = _sim.rules->geo.guest_entry_x;
        for (GuestState& other : _sim.lanes[static_cast<size_t>(lane)].guests)
            if (other.id != guest.id && other.targetable())
                other.x = std::max(other.x, std::min(other.x + push, entry));
        announce("fire_chain", lane);
    }
}

bool UpgradeEffects::on_wrong_hit()
{
    _streak = 0;
    if (_rations_left <= 0)
        return false;
    --_rations_left;
    announce("emergency_rations", _hit_lane);
    return true;
}

bool UpgradeEffects::try_glass_slide(GlassState& glass, int lane_count)
{
    if (!has("glass_slide") || glass.coin || glass.rolled || lane_count < 2)
        return false;
    const int from = glass.lane;
    int to = from + 1 < lane_count ? from + 1 : from - 1;
    // Rolled toward the bartender when she stands right beside it, so she has a chance at it.
    if (std::abs(_sim.vela_lane - from) == 1)
        to = _sim.vela_lane;
    glass.rolled = true;
    glass.lane = to;
    glass.x = _sim.rules->glasses->window(to).second + 40.0;
    announce("glass_slide", to);
    _sim.emit(SimEvent(SimEvents::GLASS_ROLLED).set("id", glass.id).set("lane", to).set("x", glass.x));
    return true;
}

bool UpgradeEffects::forgive_smash()
{
    if (_free_smashes <= 0)
        return false;
    --_free_smashes;
    return true;
}

void UpgradeEffects::on_glass_caught(int lane)
{
    if (has("strong_tray") && add_house_charge(p("strong_tray", "charge") * level("strong_tray")))
        announce("strong_tray", lane);

    if (has("return_to_sender"))
    {
        if (const GuestState* g = front_guest(lane))
        {
            std::string order = g->order;
            if (_sim.launch_bonus_drink(order, lane, "return_to_sender"))
                announce("return_to_sender", lane);
        }
    }

    if (has("glass_juggler"))
    {
        double now = _sim.time;
        if (now - _last_catch <= p("glass_juggler", "window_s"))
        {
            int lv = level("glass_juggler");
            _sim.scoring->add_points(JsonRead::to_int(std::round(p("glass_juggler", "points") * lv)), true,
                                     "glasses");
            add_house_charge(p("glass_juggler", "charge") * lv);
            _last_catch = -std::numeric_limits<double>::infinity();
            announce("glass_juggler", lane);
        }
        else
            _last_catch = now;
    }
}

void UpgradeEffects::on_coin_caught()
{
    if (!has("tip_coin"))
        return;
    _sim.scoring->add_tips(JsonRead::to_int(p("tip_coin", "tips")), "tip_coin");
    add_house_charge(p("tip_coin", "charge"));
    announce("tip_coin", _sim.vela_lane);
}
