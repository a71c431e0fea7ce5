/*
 * Turns the plan into timed announcements and spawns. `advance` moves the clock in whole ticks,
 * and `spawn_due` then walks three cursors, for previews, telegraphs and entries, up to the
 * current time. Each walk stops at the first item not yet due, so its list must be in time order.
 * The preview and telegraph lists hold indices into the plan's entries, so they have to be rebuilt
 * when those entries change.
 */
#include "sim/SpawnRunner.hpp"

#include "content/GameContent.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"

#include <algorithm>

SpawnRunner::SpawnRunner(LevelSim& sim) : _sim(sim)
{
    rebuild_telegraphs();
}

// Both announcement cursors restart at 0, while `next_spawn` and the set of introduced ids keep
// their state.
void SpawnRunner::rebuild_telegraphs()
{
    const std::vector<SpawnEntry>& entries = _sim.plan.entries;
    double bonus_s = _sim.setup.stat("telegraph_bonus_s");
    _telegraphs.clear();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const Defs::GuestDef* def = _sim.content.guest(entries[i].type);
        // The bonus lengthens only a telegraph the type already has: a spawn at 10 s with 2 s of
        // its own and a 1 s bonus is announced at 7 s.
        if (def && def->telegraph_s > 0.0)
            _telegraphs.emplace_back(entries[i].time - (def->telegraph_s + bonus_s), static_cast<int>(i));
    }
    // Lead times differ by type, so plan order is not enough: a spawn at 10 s with a 5 s lead must
    // be announced before one at 8 s with a 2 s lead.
    std::stable_sort(_telegraphs.begin(), _telegraphs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    _next_telegraph = 0;

    _preview_s = _sim.setup.stat("order_preview_s");
    _previews.clear();
    // All previews share one lead time, so plan order is already their time order and no sort is
    // needed.
    if (_preview_s > 0.0)
        for (size_t i = 0; i < entries.size(); ++i)
            _previews.push_back(static_cast<int>(i));
    _next_preview = 0;
}

void SpawnRunner::advance(double dt)
{
    // The step is always the level's tick, so the plan clock never drifts from whole ticks.
    (void)dt;
    if (_sim.house->freezes_arrivals() || waiting_for_clear())
        return;
    ++plan_ticks;
    // Multiplying the tick count, instead of adding up steps, keeps rounding errors from piling
    // up.
    plan_time = plan_ticks * _sim.dt;
}

bool SpawnRunner::done() const
{
    return next_spawn >= static_cast<int>(_sim.plan.entries.size());
}

bool SpawnRunner::waiting_for_clear() const
{
    // Only the next entry's flag counts; a later entry that waits does not hold those before it.
    if (done() || !_sim.plan.entries[next_spawn].wait_clear)
        return false;
    for (const LaneState& lane : _sim.lanes)
        for (const GuestState& g : lane.guests)
            if (!g.satisfied)
                return true;
    return false;
}

void SpawnRunner::spawn_due()
{
    const std::vector<SpawnEntry>& entries = _sim.plan.entries;
    const double now = plan_time + SimRules::TIMER_EPS; // a time is due once the plan clock reaches it
    while (_next_preview < static_cast<int>(_previews.size()) &&
           entries[_previews[_next_preview]].time - _preview_s <= now)
    {
        const SpawnEntry& e = entries[_previews[_next_preview++]];
        _sim.emit(SimEvent(SimEvents::ORDER_PREVIEW)
                      .set("lane", e.lane)
                      .set("order", e.order)
                      .set("in", e.time - plan_time));
    }
    while (_next_telegraph < static_cast<int>(_telegraphs.size()) &&
           _telegraphs[_next_telegraph].first <= now)
    {
        const SpawnEntry& e = entries[_telegraphs[_next_telegraph++].second];
        _sim.emit(SimEvent(SimEvents::GUEST_TELEGRAPH)
                      .set("lane", e.lane)
                      .set("guest_type", e.type)
                      .set("spawn_time", e.time));
    }
    while (!done() && entries[next_spawn].time <= now)
    {
        // Asked again for each entry, because one spawned earlier in this same call may have
        // filled the counter. The held entry stays next in line.
        if (waiting_for_clear())
            return;
        const SpawnEntry& e = entries[next_spawn];
        // `insert` reports true only for a new id, so later entries with the same intro stay
        // silent.
        if (!e.intro.empty() && _introduced.insert(e.intro).second)
            _sim.emit(SimEvent(SimEvents::INTRODUCED).set("kind", "guest").set("id", e.intro));
        // Moved on before the spawn, so a call back into this runner from the guest rules finds
        // the entry already taken.
        ++next_spawn;
        _sim.rules->spawn_entry(e);
    }
}
