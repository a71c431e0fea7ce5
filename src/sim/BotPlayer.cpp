#include "sim/BotPlayer.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/EventRuntime.hpp"
#include "sim/GlassRules.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimRules.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double NEVER = std::numeric_limits<double>::infinity();
}

BotPlayer::BotPlayer(LevelSim& sim, const std::string& profile, Pcg32 rng) : _sim(sim), _rng(rng)
{
    const Json& bots = JsonRead::get(sim.tuning, "bots");
    const Json& p = JsonRead::get(bots, profile);
    reaction_s = JsonRead::opt_number(p, "reaction_s");
    input_s = JsonRead::opt_number(p, "input_s");
    wrong_chance = JsonRead::opt_number(p, "wrong_drink_chance");
    input_ticks = std::max(0, static_cast<int>(std::ceil(input_s / sim.dt - 0.0001)));

    const Json& policy = JsonRead::get(bots, "policy");
    idle_ticks = std::max(1, JsonRead::opt_int(policy, "idle_recheck_ticks", 1));
    urgent_s = JsonRead::opt_number(policy, "urgent_s", urgent_s);
    glass_over_guest = JsonRead::opt_number(policy, "glass_over_guest_factor", glass_over_guest);
    glass_horizon_s = JsonRead::opt_number(policy, "glass_horizon_s", glass_horizon_s);
    second_drink_s = JsonRead::opt_number(policy, "second_drink_s", 2.0);
    anchor_min_glasses = JsonRead::opt_int(policy, "anchor_min_glasses", anchor_min_glasses);
    bell_min_waiting = JsonRead::opt_int(policy, "bell_min_waiting", bell_min_waiting);
    double_tap_min_guests = JsonRead::opt_int(policy, "double_tap_min_guests", double_tap_min_guests);
    gain = std::max(1, sim.content.t_int("hit", "correct_gain", 1));
}

void BotPlayer::act()
{
    if (_sim.tick < _next_tick)
        return;
    std::optional<SimCommand> cmd = decide();
    if (!cmd)
    {
        _next_tick = _sim.tick + idle_ticks;
        return;
    }
    _sim.command(std::move(*cmd));
    _next_tick = _sim.tick + input_ticks;
}

LevelSim& BotPlayer::play(double max_s)
{
    const long long limit = static_cast<long long>(std::floor(max_s / _sim.dt));
    for (long long n = 0; n < limit && _sim.is_running(); ++n)
    {
        act();
        _sim.step();
    }
    return _sim;
}

double BotPlayer::time_to_line(const GuestState& g) const
{
    return (g.x - _sim.rules->geo.danger_x) / std::max(1.0, _sim.rules->guest_speed(g));
}

bool BotPlayer::noticed(const GuestState& g) const
{
    return g.targetable() && g.age >= reaction_s;
}

void BotPlayer::note_orders()
{
    bool dark = _sim.events_rt->blackout();
    for (const LaneState& lane : _sim.lanes)
        for (const GuestState& g : lane.guests)
            if (!dark || g.reveal_timer_s > 0.0)
                _orders[g.id] = g.order;
}

BotPlayer::Target BotPlayer::most_urgent() const
{
    Target best;
    best.to_line_s = NEVER;
    std::vector<const GuestState*> noticed_guests;
    for (const LaneState& lane : _sim.lanes)
    {
        int in_flight = 0;
        for (const DrinkState& d : lane.drinks)
            in_flight += d.passing ? 0 : 1;
        noticed_guests.clear();
        for (const GuestState& g : lane.guests)
            if (noticed(g))
                noticed_guests.push_back(&g);
        std::stable_sort(noticed_guests.begin(), noticed_guests.end(),
                         [](const GuestState* a, const GuestState* b) { return a->x < b->x; });
        for (const GuestState* g : noticed_guests)
        {
            int need = (std::max(0, g->max_segments - g->segments) + gain - 1) / gain;
            int covered = std::min(need, in_flight);
            in_flight -= covered;
            if (covered >= need)
                continue;
            double t = time_to_line(*g);
            if (!best.guest || t < best.to_line_s)
                best = {g, t};
        }
    }
    return best;
}

bool BotPlayer::catchable_glass() const
{
    const LaneState& lane = _sim.lanes[static_cast<size_t>(_sim.vela_lane)];
    auto [low, high] = _sim.rules->glasses->window(lane.index);
    for (const GlassState& g : lane.glasses)
        if (g.age >= reaction_s && g.x >= low && g.x <= high)
            return true;
    return false;
}

int BotPlayer::next_glass_lane() const
{
    int best_lane = -1;
    double best_s = glass_horizon_s;
    for (const LaneState& lane : _sim.lanes)
    {
        auto [low, high] = _sim.rules->glasses->window(lane.index);
        double speed = std::max(1.0, _sim.rules->glasses->speed(lane.index));
        for (const GlassState& g : lane.glasses)
        {
            if (g.age < reaction_s || g.x < low)
                continue;
            double t = std::max(0.0, (g.x - high) / speed);
            if (t < best_s)
            {
                best_s = t;
                best_lane = lane.index;
            }
        }
    }
    return best_lane;
}

bool BotPlayer::house_ideal() const
{
    const HouseMove& house = *_sim.house;
    const LaneState& here = _sim.lanes[static_cast<size_t>(_sim.vela_lane)];
    if (house.id == HouseMove::ANCHOR_TRAY)
        return _sim.events_rt->gust_factor(here.index) > 1.0 ||
               static_cast<int>(here.glasses.size()) >= anchor_min_glasses;
    if (house.id == HouseMove::CROSSING_BELL)
    {
        if (_sim.events_rt->is_warned(ContentIds::Events::RUSH_HOUR) ||
            _sim.events_rt->is_warned(ContentIds::Events::DEPARTURE_CALL))
            return true;
        int waiting = 0;
        double nearest = NEVER;
        for (const LaneState& lane : _sim.lanes)
            for (const GuestState& g : lane.guests)
                if (g.targetable())
                {
                    ++waiting;
                    nearest = std::min(nearest, time_to_line(g));
                }
        return waiting >= bell_min_waiting && nearest < urgent_s;
    }
    if (house.id == HouseMove::DOUBLE_TAP)
    {
        int count = 0;
        for (const GuestState& g : here.guests)
            if (noticed(g))
            {
                if (g.marked)
                    return true;
                ++count;
            }
        return count >= double_tap_min_guests;
    }
    return false;
}

std::optional<SimCommand> BotPlayer::decide()
{
    note_orders();
    if (_sim.house->is_ready() && !_sim.house->is_active() && house_ideal())
        return SimCommand{_sim.tick, SimCommand::HOUSE, 0, ""};
    Target target = most_urgent();
    if (catchable_glass() && target.to_line_s > urgent_s * glass_over_guest)
        return SimCommand{_sim.tick, SimCommand::CATCH, 0, ""};
    if (target.guest && target.to_line_s <= urgent_s)
        return go_serve(target);
    int glass_lane = next_glass_lane();
    if (glass_lane >= 0)
    {
        if (glass_lane != _sim.vela_lane)
            return step_toward(glass_lane);
        return std::nullopt;
    }
    if (target.guest)
        return go_serve(target);
    return std::nullopt;
}

std::optional<SimCommand> BotPlayer::go_serve(const Target& target)
{
    const GuestState& g = *target.guest;
    if (g.lane != _sim.vela_lane)
        return step_toward(g.lane);
    if (!_sim.can_serve_now())
        return std::nullopt;
    for (const DrinkState& d : _sim.lanes[static_cast<size_t>(g.lane)].drinks)
        if (!d.passing && !d.bounced && target.to_line_s > second_drink_s)
            return std::nullopt;
    return SimCommand{_sim.tick, SimCommand::SERVE, 0, drink_for(g)};
}

SimCommand BotPlayer::step_toward(int lane) const
{
    int here = _sim.vela_lane;
    int step = lane > here ? 1 : (lane < here ? -1 : 0);
    return SimCommand{_sim.tick, SimCommand::MOVE, here + step, ""};
}

std::string BotPlayer::drink_for(const GuestState& g)
{
    const std::vector<std::string>& all = _sim.content.drink_ids;
    if (all.empty())
        return g.order;
    std::string drink;
    auto known = _orders.find(g.id);
    if (known != _orders.end())
        drink = known->second;
    else
        drink = all[static_cast<size_t>(_rng.range_int(0, static_cast<std::int64_t>(all.size()) - 1))];
    if (wrong_chance > 0.0 && _rng.next_real() < wrong_chance)
    {
        std::vector<const std::string*> others;
        for (const std::string& id : all)
            if (id != drink)
                others.push_back(&id);
        if (!others.empty())
            drink =
                *others[static_cast<size_t>(_rng.range_int(0, static_cast<std::int64_t>(others.size()) - 1))];
    }
    return drink;
}
