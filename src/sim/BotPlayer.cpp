/*
 * Plays a level by itself: play() alternates act() with steps of the simulation, and act() turns
 * one decision at a time into a command, then waits. A decision first notes the orders in view,
 * then weighs the house move, the most pressing guest and the glasses. Before serving, the bot
 * plays the lane forward on copies to learn whom a drink would reach, since that guest sets the
 * drink. The forecasts go by the orders the bot has seen, and chance enters through drink_for
 * alone.
 */
#include "sim/BotPlayer.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/EventRuntime.hpp"
#include "sim/GlassRules.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimRules.hpp"
#include "sim/SpawnRunner.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Stands for no target, so decide() can compare times without a separate test for a missing guest.
constexpr double NEVER = std::numeric_limits<double>::infinity();
}

BotPlayer::BotPlayer(LevelSim& sim, const std::string& profile, Pcg32 rng) : _sim(sim), _rng(rng)
{
    const Json& bots = JsonRead::get(sim.tuning, "bots");
    const Json& p = JsonRead::get(bots, profile);
    reaction_s = JsonRead::opt_number(p, "reaction_s");
    input_s = JsonRead::opt_number(p, "input_s");
    wrong_chance = JsonRead::opt_number(p, "wrong_drink_chance");
    // Rounded up to whole ticks; the small deduction keeps a quotient such as 3.00001, off by
    // rounding, at 3 ticks, while 3.2 still becomes 4.
    input_ticks = std::max(0, static_cast<int>(std::ceil(input_s / sim.dt - 0.0001)));

    const Json& policy = JsonRead::get(bots, "policy");
    idle_ticks = std::max(1, JsonRead::opt_int(policy, "idle_recheck_ticks", 1));
    urgent_s = JsonRead::opt_number(policy, "urgent_s", urgent_s);
    glass_over_guest = JsonRead::opt_number(policy, "glass_over_guest_factor", glass_over_guest);
    glass_horizon_s = JsonRead::opt_number(policy, "glass_horizon_s", glass_horizon_s);
    second_drink_s = JsonRead::opt_number(policy, "second_drink_s", second_drink_s);
    anchor_min_glasses = JsonRead::opt_int(policy, "anchor_min_glasses", anchor_min_glasses);
    bell_min_waiting = JsonRead::opt_int(policy, "bell_min_waiting", bell_min_waiting);
    double_tap_min_guests = JsonRead::opt_int(policy, "double_tap_min_guests", double_tap_min_guests);
    gain = std::max(1, sim.rules->correct_gain);
}

// Finding nothing to do costs the recheck time, a command costs the input time: at tick 100 with 5
// idle ticks the bot looks again at 105.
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

// Stops at the end of the level or after max_s of simulated time, whichever comes first; 10 s at a
// dt of 0.25 allows 40 ticks.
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

// Goes by walking speed alone, without sips or freezes. The floor of 1 avoids a division by zero;
// a guest 400 px from the line at 40 px/s has 10 s, one past it a negative time.
double BotPlayer::time_to_line(const GuestState& g) const
{
    return (g.x - _sim.rules->geo.danger_x) / std::max(1.0, _sim.rules->guest_speed(g));
}

bool BotPlayer::noticed(const GuestState& g) const
{
    return g.targetable() && g.age + SimRules::TIMER_EPS >= reaction_s;
}

// nullptr means the bot has not seen this guest's order, which the forecasts count as served right
// and drink_for answers with a guess.
const std::string* BotPlayer::known_order(const GuestState& g) const
{
    auto it = _orders.find(g.id);
    return it == _orders.end() ? nullptr : &it->second;
}

// Returns the lane's targetable guests, nearest the line first, with the segments left once the
// drinks now sliding have landed; that may be zero or less, so callers check it. With guests at
// 300 and 400 wanting one segment each, a drink at 250 goes to the first and one at 200 to the
// second. The pointers hold until the lane's guest list changes.
std::vector<BotPlayer::Wanting> BotPlayer::still_wanting(const LaneState& lane) const
{
    std::vector<Wanting> wanting;
    for (const GuestState& g : lane.guests)
        if (g.targetable())
            wanting.push_back({&g, std::max(0, g.max_segments - g.segments)});
    std::stable_sort(wanting.begin(), wanting.end(),
                     [](const Wanting& a, const Wanting& b) { return a.guest->x < b.guest->x; });
    std::vector<const DrinkState*> on_the_way;
    for (const DrinkState& d : lane.drinks)
        if (!d.passing && !d.bounced)
            on_the_way.push_back(&d);
    // The drink furthest out lands first, on the first guest ahead of it still wanting.
    std::stable_sort(on_the_way.begin(), on_the_way.end(),
                     [](const DrinkState* a, const DrinkState* b) { return a->x > b->x; });
    const bool joker = _sim.effects->joker_active();
    for (const DrinkState* d : on_the_way)
        for (Wanting& w : wanting)
        {
            if (w.segments_left <= 0 || w.guest->x < d->x || d->has_hit(w.guest->id))
                continue;
            // What the bot believes the guest wants; an order it never saw it takes as served right.
            const std::string* order = known_order(*w.guest);
            const bool right = joker || !order || *order == d->def->id;
            w.segments_left -= right ? gain : w.guest->def->wrong_gain;
            break;
        }
    return wanting;
}

// Steps the guests and drinks of the lane tick by tick until the new drink meets someone. nullptr
// tells the caller to hold the drink: its id is unknown, or it would slide off the end, meet a
// guest still to come in, or reach nobody within the horizon.
const GuestState* BotPlayer::reached_by(const LaneState& lane, const std::string& drink_id) const
{
    const Defs::DrinkDef* def = _sim.content.drink(drink_id);
    if (!def)
        return nullptr;
    struct Walker
    {
        const GuestState* guest; // nullptr: a guest announced at the door, order unknown yet
        double x;
        double speed;
        double sip_s;
        int left;
        int id;
        int arrives_in = 0; // ticks
    };
    struct Slider
    {
        // Set to nullptr when the drink is used up; the entry stays in the list and is skipped.
        const Defs::DrinkDef* def;
        double x;
        double speed;
        bool mine;
        bool passing;
        int passes_left;
        std::vector<int> hit;
    };
    const SimRules& rules = *_sim.rules;
    const double dt = _sim.dt;
    std::vector<Walker> walkers;
    for (const GuestState& g : lane.guests)
        if (g.targetable())
            walkers.push_back({&g, g.x, rules.guest_speed(g), g.sip_timer_s,
                               std::max(0, g.max_segments - g.segments), g.id});
    // Guests about to come in: one who walks in ahead of the guest the drink was meant for would
    // take it. The bot looks at the plan for them only to hold such a drink back, never to learn an
    // order, so its wrong drinks stay the ones its profile makes.
    const double horizon_s = 4.0;
    const double plan_time = _sim.plan_time();
    for (size_t i = static_cast<size_t>(std::max(0, _sim.spawner->next_spawn)); i < _sim.plan.entries.size();
         ++i)
    {
        const SpawnEntry& e = _sim.plan.entries[i];
        // Stopping here relies on the plan being sorted by time.
        if (e.time > plan_time + horizon_s)
            break;
        const Defs::GuestDef* type = _sim.content.guest(e.type);
        if (!type || e.lane != lane.index)
            continue;
        // An entry due in 1 s at a dt of 0.25 comes in after 4 ticks; TIMER_EPS keeps a rounding
        // remainder from adding a fifth.
        const int arrives_in = static_cast<int>(std::ceil((e.time - plan_time) / dt - SimRules::TIMER_EPS));
        const double gap = e.pair_gap_px >= 0.0 ? e.pair_gap_px : type->pair_gap_px;
        for (int n = 0; n < e.guests(_sim.content); ++n)
            walkers.push_back({nullptr, rules.geo.guest_entry_x + n * gap,
                               type->speed * rules.guest_speed_mult(), 0.0, type->segments,
                               -1 - static_cast<int>(i), arrives_in});
    }
    std::vector<Slider> sliders;
    for (const DrinkState& d : lane.drinks)
        if (!d.bounced)
            sliders.push_back({d.def, d.x, d.speed, false, d.passing, d.passes_left, d.hit_ids});
    const double speed = def->speed * JsonRead::opt_number(_sim.bar, "drink_speed", 1.0) *
                         _sim.setup.stat("drink_speed_scale." + def->id, 1.0) *
                         _sim.events_rt->drink_speed_factor();
    // Added last, so within a tick the drinks already out land before it and may fill a guest it
    // would have met.
    sliders.push_back({def, rules.geo.drink_spawn_x, speed, true, false, 0, {}});

    const bool joker = _sim.effects->joker_active();
    double frozen_s = _sim.freeze_timer_s;
    const int horizon = static_cast<int>(std::ceil(horizon_s / dt));
    for (int tick = 0; tick < horizon; ++tick)
    {
        frozen_s = SimRules::tick_down(frozen_s, dt);
        // Guests move before drinks. One step per tick applies: arriving, then sipping, then
        // walking, so a freeze holds up the walking but not the other two, and a guest with
        // nothing left to drink stands still.
        for (Walker& w : walkers)
        {
            if (w.arrives_in > 0)
                --w.arrives_in;
            else if (w.sip_s > 0.0)
                w.sip_s = SimRules::tick_down(w.sip_s, dt);
            else if (w.left > 0 && frozen_s <= 0.0)
                w.x -= w.speed * dt;
        }
        for (Slider& s : sliders)
        {
            if (s.def == nullptr)
                continue;
            s.x += s.speed * dt;
            Walker* reached = nullptr;
            // Tested after the move, so a guest passed within the tick counts: a drink going from
            // 290 to 310 hits the one at 300. Of several the smallest x wins, the first on the
            // drink's way.
            for (Walker& w : walkers)
                if (w.left > 0 && w.arrives_in <= 0 && w.x <= s.x &&
                    std::find(s.hit.begin(), s.hit.end(), w.id) == s.hit.end() &&
                    (!reached || w.x < reached->x))
                    reached = &w;
            if (!reached)
            {
                if (s.x >= rules.geo.counter_end_x)
                {
                    if (s.mine)
                        return nullptr;
                    s.def = nullptr;
                }
                continue;
            }
            if (s.mine)
                return reached->guest;
            const std::string* order = reached->guest ? known_order(*reached->guest) : nullptr;
            const bool right = joker || !order || *order == s.def->id;
            const int normal = right || !reached->guest ? gain : reached->guest->def->wrong_gain;
            reached->left -= s.passing ? std::min(1, normal) : normal;
            const double push = s.passing ? s.def->pass_through_knockback_px : s.def->knockback_px;
            // The push ends at the entry, and the outer max keeps a guest beyond it in place: at
            // 950 with the entry at 900 a push of 40 leaves 950 instead of pulling the guest to
            // 900.
            reached->x = std::max(reached->x, std::min(reached->x + push, rules.geo.guest_entry_x));
            reached->sip_s = rules.sip_s;
            s.hit.push_back(reached->id);
            // Pass-through drinks go on to the guests behind; every other drink is used up.
            if (reached->guest && reached->guest->def->blocks_pass_through)
                s.def = nullptr;
            else if (!s.passing && s.def->is_pass_through())
            {
                s.passing = true;
                // Counts the guests after the first: with 2, the drink reaches three in all and
                // the third uses it up, unless one that blocks pass-through ends it sooner.
                s.passes_left = s.def->pass_through_hits;
                s.speed = s.def->pass_through_speed;
            }
            else if (s.passing && --s.passes_left > 0)
                continue;
            else
                s.def = nullptr;
        }
    }
    return nullptr;
}

const GuestState* BotPlayer::recipient(const LaneState& lane) const
{
    // The drink's speed decides who it meets, and the drink is the order of whoever that is: a
    // second look with that guest's drink settles it.
    const GuestState* first = nullptr;
    for (const Wanting& w : still_wanting(lane))
        if (w.segments_left > 0)
        {
            first = w.guest;
            break;
        }
    if (!first)
        return nullptr;
    // An order not seen gives no drink to test with, so the first on the menu lends its speed.
    const std::string& any = _sim.content.drink_ids.empty() ? first->order : _sim.content.drink_ids.front();
    const std::string* order = known_order(*first);
    const GuestState* reached = reached_by(lane, order ? *order : any);
    if (!reached || reached == first)
        return reached;
    const std::string* other = known_order(*reached);
    return reached_by(lane, other ? *other : any);
}

// In a blackout only revealed guests are noted, but what was noted before stays, so the bot
// remembers orders from before the dark, even one that has changed since.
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
    for (const LaneState& lane : _sim.lanes)
        for (const Wanting& w : still_wanting(lane))
        {
            if (w.segments_left <= 0 || !noticed(*w.guest))
                continue;
            double t = time_to_line(*w.guest);
            if (!best.guest || t < best.to_line_s)
                best = {w.guest, t};
        }
    return best;
}

// Picks whom to serve during a sound check. No value means wait and serve nobody yet. A guest
// within urgent_s of the line goes before the sequence, and the usual target stands when no lane's
// next recipient wants the drink that is due.
std::optional<BotPlayer::Target> BotPlayer::sound_check_target(const Target& urgent) const
{
    const std::string next = _sim.events_rt->soundcheck_next();
    if (next.empty() || (urgent.guest && urgent.to_line_s <= urgent_s))
        return urgent;
    // Every drink's first hit is judged against the sequence, so while one is still on its way the
    // next would land in an order nobody can be sure of: wait for it, as a player would.
    for (const LaneState& lane : _sim.lanes)
        for (const DrinkState& d : lane.drinks)
            if (d.hit_ids.empty() && !d.passing && !d.bounced)
                return std::nullopt;
    Target best;
    best.to_line_s = NEVER;
    for (const LaneState& lane : _sim.lanes)
    {
        const GuestState* g = recipient(lane);
        const std::string* order = g && noticed(*g) ? known_order(*g) : nullptr;
        if (!order || *order != next)
            continue;
        double t = time_to_line(*g);
        if (!best.guest || t < best.to_line_s)
            best = {g, t};
    }
    return best.guest ? best : urgent;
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

// Finds the glass that enters its lane's catch window soonest: at 300, with the window's upper
// edge at 200 and a speed of 50, that takes 2 s. Glasses already below the window or due at
// glass_horizon_s or later do not count; -1 means none is left.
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

// Guests for the bell count in all lanes, for the double tap just in Vela's, where one marked
// guest is enough. A house move not named here is never called for.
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

// The order of the tests is the ranking: house move, glass at hand, urgent guest, glass to come,
// other guest.
std::optional<SimCommand> BotPlayer::decide()
{
    note_orders();
    if (_sim.house->is_ready() && !_sim.house->is_active() && house_ideal())
        return SimCommand{_sim.tick, SimCommand::HOUSE, 0, ""};
    Target target = most_urgent();
    // A player reading a sound check serves its drinks in order, to guests who want them.
    if (std::optional<Target> sound = sound_check_target(target))
        target = *sound;
    else
        target = Target{nullptr, NEVER};
    // With an urgent_s of 2 and a factor of 0.5 the catch goes first unless the guest is within 1
    // s of the line.
    if (catchable_glass() && target.to_line_s > urgent_s * glass_over_guest)
        return SimCommand{_sim.tick, SimCommand::CATCH, 0, ""};
    if (target.guest && target.to_line_s <= urgent_s)
        return go_serve(target);
    int glass_lane = next_glass_lane();
    if (glass_lane >= 0)
    {
        if (glass_lane != _sim.vela_lane)
            return step_toward(glass_lane);
        // Already in the right lane: wait for the glass, leaving guests who are not urgent for
        // later.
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
    const LaneState& lane = _sim.lanes[static_cast<size_t>(g.lane)];
    // One drink under way in the lane is enough until the target is within second_drink_s of the
    // line; then another may follow.
    for (const DrinkState& d : lane.drinks)
        if (!d.passing && !d.bounced && target.to_line_s > second_drink_s)
            return std::nullopt;
    // The drink is for whoever it will reach first, which need not be the guest that brought her here.
    const GuestState* to = recipient(lane);
    if (!to || !noticed(*to))
        return std::nullopt;
    return SimCommand{_sim.tick, SimCommand::SERVE, 0, drink_for(*to)};
}

// Goes one lane per command, so getting from lane 0 to lane 3 takes three decisions.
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
    if (const std::string* known = known_order(g))
        drink = *known;
    else
        drink = all[static_cast<size_t>(_rng.range_int(0, static_cast<std::int64_t>(all.size()) - 1))];
    // A chance of 0 skips the draw and leaves the random stream where it was. The swap takes any
    // drink but the chosen one, and with one drink on the menu nothing changes.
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
