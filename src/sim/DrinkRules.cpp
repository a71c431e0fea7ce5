/*
 * Moves the drinks of every lane once per tick and settles what each one meets. `update` slides a
 * drink, then looks for a guest, the end of its path or the age limit, in that order; a guest goes
 * to `hit`, which applies the effects and lets `used_up` decide whether the drink stays. Card
 * effects can add drinks in the middle of this, so drinks are found by index and references are
 * taken afresh after such calls. That needs new drinks to be placed behind the one being handled.
 */
#include "sim/DrinkRules.hpp"

#include "content/JsonRead.hpp"
#include "sim/BossRules.hpp"
#include "sim/EventRuntime.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>

DrinkRules::DrinkRules(SimRules& rules) : _rules(rules)
{
    const LevelSetup& setup = rules.sim.setup;
    _pass_through_extra = setup.stat_int("pass_through_extra");
    _knockback_bonus_px = setup.stat("knockback_px");
    _tonic_bonus_s = setup.stat("tonic_duration_s");
}

void DrinkRules::update()
{
    LevelSim& sim = _rules.sim;
    const double dt = sim.dt;
    const double end = _rules.geo.counter_end_x;
    const double f = sim.events_rt->drink_speed_factor();
    for (LaneState& lane : sim.lanes)
    {
        // The size is read again on each turn, so a drink added behind this one during the pass is
        // handled in the same tick.
        for (size_t i = 0; i < lane.drinks.size();)
        {
            DrinkState& d = lane.drinks[i];
            d.age += dt;
            // Worked out from `base_speed` each tick, so the event factor never builds up: 200 at
            // factor 0.5 stays 100 until the event ends, then returns to 200.
            d.speed = d.base_speed * f;
            d.x += d.bounced ? -d.speed * dt : d.speed * dt;
            sim.effects->on_drink_moved(d);
            // The effect may have added a drink to this very lane; take the reference again.
            DrinkState& drink = lane.drinks[i];
            // The guest test comes first, so a drink that reaches a guest and the counter's end in
            // the same tick counts as a hit, not as a spill.
            bool removed = false;
            if (GuestState* g = reached_guest(lane, drink))
                removed = hit(lane, i, *g);
            else if (drink.bounced && drink.x <= _rules.geo.drink_spawn_x)
            {
                removed = true;
                sim.emit(SimEvent(SimEvents::DRINK_POPPED).set("id", drink.id).set("lane", lane.index));
            }
            else if (!drink.bounced && drink.x >= end && !drink.passing && sim.effects->try_ricochet(drink))
                drink.x = end;
            else if (!drink.bounced && drink.x >= end)
            {
                removed = true;
                // Only an ordinary drink costs the chain and a life here. One that has already
                // passed through a guest, or a bonus drink, just pops.
                if (drink.passing || drink.bonus)
                    sim.emit(SimEvent(SimEvents::DRINK_POPPED).set("id", drink.id).set("lane", lane.index));
                else
                {
                    sim.emit(SimEvent(SimEvents::SPILL)
                                 .set("lane", lane.index)
                                 .set("drink", drink.def->id)
                                 .set("id", drink.id));
                    sim.scoring->chain_break("spill");
                    sim.lose_life_for("spill", lane.index);
                }
            }
            else if (drink.age > _rules.watchdog_s)
            {
                removed = true;
                _rules.watchdog("drink", drink.id);
            }
            // Erasing moves the next drink into slot `i`, so the index advances only when the
            // drink stays; otherwise that drink would miss a tick.
            if (removed)
                lane.drinks.erase(lane.drinks.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
}

// Picks the first guest in the drink's path. Going out, that is the smallest x at or behind the
// drink; coming back, it is the largest. Guests already hit are skipped, or a passing drink would
// hit the same guest again every tick.
GuestState* DrinkRules::reached_guest(LaneState& lane, const DrinkState& drink) const
{
    GuestState* best = nullptr;
    for (GuestState& g : lane.guests)
    {
        if (!g.targetable() || g.x > drink.x || drink.has_hit(g.id))
            continue;
        if (drink.bounced)
        {
            // A guest at 250 with a width of 40 ends at 290, so a drink coming back at 300 reaches
            // it (290 is not below 288). At 240 the guest ends at 280 and is still out of reach.
            if (g.x + g.def->size.first < drink.x - BOUNCE_REACH_PX)
                continue;
            if (!best || g.x > best->x)
                best = &g;
        }
        else if (!best || g.x < best->x)
            best = &g;
    }
    return best;
}

// Applies gain, knockback and slowing before the score, and satisfies the guest last, once
// `perfect` is settled. A wrong drink can also fill the last segment, since its gain counts too.
bool DrinkRules::hit(LaneState& lane, size_t index, GuestState& g)
{
    LevelSim& sim = _rules.sim;
    UpgradeEffects& fx = *sim.effects;
    // Card effects may launch drinks into this lane while the hit runs, so the drink is looked up
    // again after every call that can reach them.
    auto drink = [&lane, index]() -> DrinkState& { return lane.drinks[index]; };
    const Defs::DrinkDef& def = *drink().def;
    const int drink_id = drink().id;
    const bool passing = drink().passing;
    bool match = def.id == g.order || fx.joker_active();
    int normal_gain = match ? _rules.correct_gain : g.def->wrong_gain;
    // A passing drink gives one segment at most: a normal gain of 2 becomes 1, and a gain of 0
    // stays 0.
    int gain = passing ? std::min(1, normal_gain) : normal_gain;
    gain = fx.segment_gain(match, passing, normal_gain, gain, std::max(0, g.max_segments - g.segments));
    g.segments = std::min(g.max_segments, g.segments + gain);

    double knockback = passing ? def.pass_through_knockback_px : def.knockback_px;
    knockback += _knockback_bonus_px;
    if (!passing)
        knockback += sim.setup.stat("knockback_px." + def.id);
    knockback *= JsonRead::opt_number(g.def->boss, "knockback_scale", 1.0);
    // Knockback stops at the entry line but never pulls a guest forward. With the entry at 900, a
    // guest at 880 pushed by 50 lands on 900, while one at 920 stays at 920.
    g.x = std::max(g.x, std::min(g.x + knockback, _rules.geo.guest_entry_x));

    g.sip_timer_s = _rules.sip_s;
    ++g.sipped;
    g.last_drink = def.id;
    g.reveal_timer_s = _rules.reveal_s;

    // Must be read before the id is added below, or no hit would ever count as the drink's first.
    bool first_hit = drink().hit_ids.empty();
    drink().hit_ids.push_back(g.id);
    fx.on_drink_hit(drink());

    if (def.slows())
    {
        double duration = def.slow_duration_s + _tonic_bonus_s;
        for (GuestState& other : lane.guests)
        {
            if (other.satisfied)
                continue;
            // The timer is set, not added to, so a second slowing drink restarts the effect
            // without stacking it.
            other.slow_timer_s = duration;
            other.slow_factor = def.slow_factor;
        }
        fx.on_tonic_hit(lane.index, duration);
    }

    sim.emit(SimEvent(SimEvents::DRINK_HIT)
                 .set("id", drink_id)
                 .set("guest", g.id)
                 .set("lane", lane.index)
                 .set("drink", def.id)
                 .set("match", match)
                 .set("pass_through", passing)
                 .set("gain", gain)
                 .set("segments", g.segments));
    if (first_hit)
        sim.events_rt->on_drink_first_hit(def.id);

    if (match)
    {
        sim.scoring->add_points(_rules.score.correct_hit, true, "drinks");
        sim.scoring->chain_up(1);
        sim.house->add(g.marked && sim.house->lists("correct_hit_marked") ? "correct_hit_marked"
                                                                          : "correct_hit");
        fx.on_correct_hit(drink(), g);
        sim.bosses->on_correct_hit(g);
    }
    else if (passing)
        sim.scoring->add_points(_rules.score.pass_through_wrong, true, "drinks");
    else
    {
        g.perfect = false;
        sim.scoring->add_points(_rules.score.wrong_hit, true, "drinks");
        // A card's forgiveness saves only the chain; the guest has already lost `perfect`.
        if (!fx.on_wrong_hit())
            sim.scoring->chain_break("wrong_drink");
    }

    if (g.segments >= g.max_segments)
        _rules.satisfy(g);
    return used_up(drink(), g);
}

// The first hit of a pass-through drink only switches it to passing, and each later hit uses up
// one pass. With 2 passes and no extra, it hits three guests in all and pops on the third. A
// blocking guest ends it at once unless the card effect lets it through.
bool DrinkRules::used_up(DrinkState& d, const GuestState& g)
{
    LevelSim& sim = _rules.sim;
    const Defs::DrinkDef& def = *d.def;
    if (g.def->blocks_pass_through && !(def.is_pass_through() && sim.effects->fizz_passes_giants()))
    {
        sim.emit(SimEvent(SimEvents::DRINK_POPPED).set("id", d.id).set("lane", d.lane));
        return true;
    }
    if (!d.passing && def.is_pass_through())
    {
        d.passing = true;
        d.passes_left = def.pass_through_hits + _pass_through_extra;
        // Takes effect at the next tick, when `update` derives `speed` from it again.
        d.base_speed = def.pass_through_speed;
        return false;
    }
    if (d.passing)
    {
        --d.passes_left;
        if (d.passes_left > 0)
            return false;
        sim.emit(SimEvent(SimEvents::DRINK_POPPED).set("id", d.id).set("lane", d.lane));
        return true;
    }
    return true;
}
