#include "sim/BossRules.hpp"

#include "content/JsonRead.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"

#include <vector>

BossRules::BossRules(LevelSim& sim)
    : _sim(sim), _rng(RngStreams::make(sim.setup.run_seed, "boss", sim.setup.node_id))
{
}

GuestState* BossRules::find(int id) const
{
    for (LaneState& lane : _sim.lanes)
        for (GuestState& g : lane.guests)
            if (g.id == id)
                return &g;
    return nullptr;
}

void BossRules::track()
{
    boss = -1;
    for (LaneState& lane : _sim.lanes)
        for (GuestState& g : lane.guests)
            if (g.def && g.def->is_boss() && g.targetable())
            {
                boss = g.id;
                _lane = g.lane;
                const Json& rec = g.def->boss;
                _rule = JsonRead::opt_string(rec, "rule");
                _every_s = JsonRead::opt_number(rec, "every_s");
                _from_x = JsonRead::opt_number(rec, "from_x");
                _rush = JsonRead::opt_number(rec, "rush", 1.0);
                return;
            }
}

void BossRules::tick(double dt)
{
    GuestState* g = boss >= 0 ? find(boss) : nullptr;
    if (!g || !g->targetable())
    {
        track();
        g = boss >= 0 ? find(boss) : nullptr;
        if (!g)
            return;
    }
    if (_announced.insert(g->id).second)
    {
        // The first action comes a full every_s after the arrival, so the countdown starts next tick.
        _timer_s = _every_s;
        _sim.emit(SimEvent(SimEvents::BOSS_ARRIVED)
                      .set("id", g->id)
                      .set("guest_type", g->def->id)
                      .set("lane", g->lane));
        return;
    }
    // A timed rule without a pause would act every tick and drown the level; such a boss only walks.
    if ((_rule != THROW_GLASSES && _rule != SWITCH_COUNTERS) || _every_s <= 0.0)
        return;
    _timer_s = SimRules::tick_down(_timer_s, dt);
    if (_timer_s > 0.0)
        return;
    _timer_s = _every_s;
    if (_rule == THROW_GLASSES)
        throw_glass();
    else
        switch_counter(*g);
}

void BossRules::throw_glass()
{
    const int lanes = static_cast<int>(_sim.lanes.size());
    int lane = static_cast<int>(_rng.range_int(0, lanes - 1));
    // A full lane spends the turn: the limit keeps a lane catchable.
    if (_sim.lanes[static_cast<size_t>(lane)].glass_count() >= _sim.rules->glass_max)
        return;
    _sim.rules->glasses->launch(lane, _from_x);
    _sim.emit(SimEvent(SimEvents::BOSS_ACTED).set("id", boss).set("lane", lane));
}

void BossRules::switch_counter(GuestState& guest)
{
    const int lanes = static_cast<int>(_sim.lanes.size());
    if (lanes < 2)
        return;
    const int from = guest.lane;
    int to = static_cast<int>(_rng.range_int(0, lanes - 2));
    if (to >= from)
        ++to;
    std::vector<GuestState>& old_list = _sim.lanes[static_cast<size_t>(from)].guests;
    GuestState moved;
    for (size_t i = 0; i < old_list.size(); ++i)
        if (old_list[i].id == guest.id)
        {
            moved = std::move(old_list[i]);
            old_list.erase(old_list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // Drinks sent after the boss now have nobody to reach; they pop instead of costing a spill.
    for (DrinkState& d : _sim.lanes[static_cast<size_t>(from)].drinks)
        d.bonus = true;
    moved.lane = to;
    int id = moved.id;
    _sim.lanes[static_cast<size_t>(to)].guests.push_back(std::move(moved));
    _lane = to;
    _sim.emit(SimEvent(SimEvents::GUEST_LANE_CHANGED).set("id", id).set("from", from).set("lane", to));
}

double BossRules::speed_factor(const GuestState& guest) const
{
    if (boss < 0 || _rule != SWITCH_COUNTERS || guest.id == boss || guest.lane != _lane)
        return 1.0;
    for (const GuestState& g : _sim.lanes[static_cast<size_t>(_lane)].guests)
        if (g.id == boss)
            return g.satisfied ? 1.0 : _rush;
    return 1.0;
}

void BossRules::on_correct_hit(GuestState& guest)
{
    // Read from the guest's own type: a hit in the tick the boss arrives lands before the tick's
    // tracking has taken the boss up, and must change its order all the same.
    if (guest.satisfied || !guest.def || !guest.def->is_boss() ||
        JsonRead::opt_string(guest.def->boss, "rule") != CHANGE_ORDER)
        return;
    std::vector<std::string> others;
    for (const std::string& id : _sim.content.drink_ids)
        if (id != guest.order)
            others.push_back(id);
    if (others.empty())
        return;
    guest.order = others[static_cast<size_t>(_rng.range_int(0, static_cast<int>(others.size()) - 1))];
    _sim.emit(SimEvent(SimEvents::ORDER_CHANGED).set("id", guest.id).set("order", guest.order));
}
