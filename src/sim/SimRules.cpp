/*
 * Moves the guests of a level through their lives: arrival, the walk towards the danger line,
 * sipping, and then either walking out or storming out. The constructor copies the tuning once;
 * after that spawn_entry adds guests to the lanes and update_guests advances them by one step of
 * sim.dt. The rules share the LevelSim, whose lanes, timers and guest counters they change
 * directly, and they report what happens through sim.emit. A guest must be added to
 * resolved_guests exactly once, whether it is satisfied, storms out, is removed by the watchdog or
 * could not be spawned.
 */
#include "sim/SimRules.hpp"

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "sim/BossRules.hpp"
#include "sim/EventRuntime.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>

// Reads content, play, bonus and setup from the level, so those must be filled in before the rules
// are built.
SimRules::SimRules(LevelSim& level) : sim(level)
{
    const GameContent& c = sim.content;
    geo = sim.play.geo;
    score.correct_hit = c.t_int("score", "correct_hit");
    score.pass_through_wrong = c.t_int("score", "pass_through_wrong");
    score.wrong_hit = c.t_int("score", "wrong_hit");
    score.glass_caught = c.t_int("score", "glass_caught");
    score.glass_caught_auto = c.t_int("score", "glass_caught_auto");

    // A "sip_s" entry in the level's bonus replaces the normal sip time; it is not added to it.
    sip_s = JsonRead::opt_number(sim.bonus, "sip_s", sim.play.timing.sip_s);
    glass_max = c.t_int("glass", "max_per_lane", glass_max);
    correct_gain = c.t_int("hit", "correct_gain", correct_gain);
    watchdog_s = sim.play.timing.watchdog_s;
    reveal_s = JsonRead::opt_number(GameContent::record(c.event_rules, ContentIds::Events::BLACKOUT),
                                    "reveal_s", 0.0);
    exit_speed = c.t_num("guest", "exit_speed", exit_speed);
    warning_s = sim.play.timing.warning_s;
    perfect_tips = c.t_int("tips", "perfect_service");

    const Json& profile = JsonRead::get(JsonRead::get(c.tuning, "profiles"), sim.setup.difficulty);
    // The factors multiply: a level at 1.2 with a profile at 0.9 gives 1.08, and the tutorial and
    // the "rush" curse scale that further. Guests take the result at spawn time.
    _speed_mult = sim.setup.level.speed_mult * JsonRead::opt_number(profile, "guest_speed", 1.0);
    if (sim.setup.tutorial_speed)
        _speed_mult *= c.t_opt("", "tutorial_speed_mult", 1.0);
    if (sim.setup.curse == "rush")
        _speed_mult *= c.t_opt("run", "curse_rush_speed", 1.0);

    // Built last because both receive this object, whose tuning fields are filled by now. The
    // glass rules do not exist yet while the drink rules are being constructed.
    drinks = std::make_unique<DrinkRules>(*this);
    glasses = std::make_unique<GlassRules>(*this);
}

void SimRules::spawn_entry(const SpawnEntry& entry)
{
    const Defs::GuestDef* def = sim.content.guest(entry.type);
    int count = entry.guests(sim.content);
    if (!def)
    {
        // The plan counted these guests; resolving them here keeps the level clearable.
        Log::error(fmt::format("SimRules: unknown guest type \"{}\" in {}, arrival skipped", entry.type,
                               sim.setup.level.id));
        sim.resolved_guests += count;
        return;
    }
    // A lane outside the level lands on the nearest one, so lane 7 of four becomes 3. The level
    // needs at least one lane for this range to be valid.
    int lane_index = std::clamp(entry.lane, 0, static_cast<int>(sim.lanes.size()) - 1);
    // A negative gap in the entry means "not set" and falls back to the guest type's own gap; 0 is
    // a real value.
    double gap = entry.pair_gap_px >= 0.0 ? entry.pair_gap_px : def->pair_gap_px;
    int pair = count == 2 ? sim.next_id() : -1;
    for (int i = 0; i < count; ++i)
    {
        GuestState g;
        g.id = sim.next_id();
        g.def = def;
        g.lane = lane_index;
        // Guests walk towards smaller x, so the second of a pair starts behind the first: with a
        // gap of 60 it enters 60 further out.
        g.x = geo.guest_entry_x + i * gap;
        g.order = entry.order;
        g.base_speed = def->speed * _speed_mult;
        g.pair_id = pair;
        g.marked = entry.marked;
        g.badge = entry.badge;
        g.wave = entry.wave;
        g.double_order = entry.double_order;
        g.reveal_timer_s = reveal_s;
        g.max_segments = def->segments + sim.effects->extra_segments(def->id);
        sim.emit(SimEvent(SimEvents::GUEST_SPAWNED)
                     .set("id", g.id)
                     .set("lane", g.lane)
                     .set("guest_type", def->id)
                     .set("order", g.order)
                     .set("x", g.x)
                     .set("pair", pair)
                     .set("badge", g.badge)
                     .set("marked", g.marked)
                     .set("double_order", g.double_order)
                     .set("wave", g.wave));
        // Moved only now, because the event above still reads the guest's fields.
        sim.lanes[lane_index].guests.push_back(std::move(g));
    }
}

double SimRules::guest_speed(const GuestState& guest) const
{
    return guest.base_speed * guest.speed_factor() * sim.events_rt->guest_speed_factor() *
           sim.effects->guest_factor() * sim.bosses->speed_factor(guest);
}

void SimRules::update_guests()
{
    bool frozen = sim.freeze_timer_s > 0.0;
    for (LaneState& lane : sim.lanes)
    {
        // Erasing pulls the next guest into slot i, so the index advances only when nothing was
        // removed. update_guest holds a reference into this vector, so nothing it calls may add or
        // remove guests in the lane.
        for (size_t i = 0; i < lane.guests.size();)
        {
            update_guest(lane, lane.guests[i], frozen);
            if (lane.guests[i].gone)
                lane.guests.erase(lane.guests.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
}

// Ageing and the guest's timers run on while frozen; only walking stops. Sipping, walking out and
// walking in exclude each other within a tick, so a guest whose sip ends now first moves on the
// next tick.
void SimRules::update_guest(LaneState& lane, GuestState& g, bool frozen)
{
    double dt = sim.dt;
    g.age += dt;
    g.slow_timer_s = tick_down(g.slow_timer_s, dt);
    g.reveal_timer_s = tick_down(g.reveal_timer_s, dt);

    // Glasses that found no room after a sip go back at most one per tick, as soon as the lane is
    // below its limit.
    if (g.held_glasses > 0 && lane.glass_count() < glass_max)
    {
        --g.held_glasses;
        glasses->launch(lane.index, g.x, false, g.last_drink);
    }

    if (g.sip_timer_s > 0.0)
    {
        g.sip_timer_s = tick_down(g.sip_timer_s, dt);
        if (g.sip_timer_s <= 0.0)
            end_sip(lane, g);
    }
    else if (g.exiting)
    {
        if (!frozen)
            g.x += exit_speed * dt;
        // A guest still holding glasses waits at the entry edge instead of leaving, so the glasses
        // can be returned first.
        if (g.held_glasses > 0)
            g.x = std::min(g.x, geo.guest_entry_x);
        else if (g.x > geo.remove_max_x)
        {
            g.gone = true;
            sim.emit(SimEvent(SimEvents::GUEST_EXITED).set("id", g.id));
        }
    }
    else if (!g.satisfied && !frozen)
    {
        double speed = guest_speed(g);
        g.x -= speed * dt;
        // The warning distance grows with speed: at 40 per second and a warning time of 1.5 s it
        // fires 60 before the danger line.
        if (!g.warned && g.x < geo.danger_x + warning_s * speed)
        {
            g.warned = true;
            sim.emit(SimEvent(SimEvents::GUEST_WARNING).set("id", g.id).set("lane", g.lane));
        }
        // While invulnerable the guest storms out without before_life_lost being asked; otherwise
        // a true answer from it stops the storm-out for this tick.
        if (g.x <= geo.danger_x && (sim.invuln_timer_s > 0.0 || !sim.effects->before_life_lost(g)))
            storm_out(g);
    }

    if (g.age > watchdog_s && !g.gone)
    {
        watchdog("guest", g.id);
        // A satisfied guest was already counted in satisfy, so counting it here again would end
        // the tally too early.
        if (!g.satisfied)
            ++sim.resolved_guests;
        g.gone = true;
    }
}

// Room is checked again for each glass. With three sipped and room for two, two slide back and the
// third is held for update_guest to launch later.
void SimRules::end_sip(LaneState& lane, GuestState& g)
{
    g.sip_timer_s = 0.0;
    for (int n = 0; n < g.sipped; ++n)
    {
        if (lane.glass_count() < glass_max)
            glasses->launch(lane.index, g.x, false, g.last_drink);
        else
            ++g.held_glasses;
    }
    g.sipped = 0;
    if (g.satisfied)
        g.exiting = true;
}

// Setting gone here also keeps the watchdog check later in the same tick from counting the guest
// twice.
void SimRules::storm_out(GuestState& g)
{
    bool costs = sim.invuln_timer_s <= 0.0;
    g.gone = true;
    g.held_glasses = 0;
    ++sim.resolved_guests;
    sim.emit(
        SimEvent(SimEvents::GUEST_STORMED_OUT).set("id", g.id).set("lane", g.lane).set("cost_life", costs));
    sim.events_rt->on_guest_resolved(g, false);
    sim.lose_life(g);
}

// Does not remove the guest: end_sip turns the satisfied flag into walking out once the sip is
// over.
void SimRules::satisfy(GuestState& g)
{
    g.satisfied = true;
    ++sim.resolved_guests;
    ++sim.satisfied_guests;
    sim.scoring->add_points(g.def->satisfy_score, true, "guests");
    sim.scoring->chain_up(1);
    if (g.perfect)
        sim.scoring->add_tips(perfect_tips, "perfect_service");
    sim.emit(
        SimEvent(SimEvents::GUEST_SATISFIED).set("id", g.id).set("lane", g.lane).set("perfect", g.perfect));
    sim.events_rt->on_guest_resolved(g, true);
    sim.effects->on_guest_satisfied(g);
}

void SimRules::watchdog(const std::string& kind, int id)
{
    ++sim.watchdog_hits;
    if (sim.setup.report_errors)
        Log::error(fmt::format("LevelSim watchdog removed {} {} in {}", kind, id, sim.setup.level.id));
    sim.emit(SimEvent(SimEvents::WATCHDOG).set("kind", kind).set("id", id));
}
