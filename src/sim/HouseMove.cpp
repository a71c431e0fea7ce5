/*
 * Holds the charge, the running time and the effects of a level's special action. Credit enters
 * through add or add_raw, and fill caps it and reports it. try_use spends the whole charge and
 * starts active_timer_s, which tick then runs down; while that timer is positive no credit is
 * taken, and the query methods answer for the one move they belong to. An empty id switches off
 * charging and use.
 */
#include "sim/HouseMove.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"

#include <algorithm>

namespace
{
constexpr double READY_EPS = 0.0001;
}

HouseMove::HouseMove(LevelSim& sim, const std::string& move_id, double start_charge) : _sim(sim)
{
    const Json& rec = GameContent::record(sim.content.house_moves, move_id);
    // Returning here leaves id empty, which is_ready, add and add_raw all test.
    if (move_id.empty() || !rec.is_object())
        return;
    id = move_id;
    def = rec;
    required = JsonRead::opt_number(def, "charge", 1.0) * sim.setup.house_charge_scale;
    // required must be scaled first because it is the cap: a charge of 10 scaled by 0.8 needs 8,
    // so a carried 9 becomes 8.
    charge = std::clamp(start_charge, 0.0, required);
    for (const auto& [source, amount] : JsonRead::opt_object(def, "sources").items())
        _sources[source] = JsonRead::as_number(amount);
    _gain_scale = sim.setup.stat("house_gain_scale", 1.0);
}

bool HouseMove::is_ready() const
{
    return !id.empty() && charge >= required - READY_EPS;
}

void HouseMove::add(const std::string& source, double amount_scale)
{
    if (id.empty() || is_active())
        return;
    auto it = _sources.find(source);
    if (it == _sources.end())
        return;
    // A source worth 2, scaled by 3 with a gain of 1.5, adds 9.
    fill(it->second * amount_scale * _gain_scale);
}

void HouseMove::add_raw(double amount)
{
    if (id.empty() || is_active() || amount <= 0.0)
        return;
    fill(amount);
}

void HouseMove::fill(double amount)
{
    // Taken before the charge changes, so HOUSE_READY goes out only on the crossing and not again
    // for credit added to a full charge.
    bool was_ready = is_ready();
    charge = std::min(required, charge + amount);
    _sim.emit(SimEvent(SimEvents::HOUSE_CHARGE).set("charge", charge).set("required", required));
    if (!was_ready && is_ready())
        _sim.emit(SimEvent(SimEvents::HOUSE_READY).set("move", id));
}

bool HouseMove::try_use()
{
    if (!is_ready() || is_active())
    {
        _sim.emit(SimEvent(SimEvents::HOUSE_NOT_READY).set("move", id));
        return false;
    }
    charge = 0.0;
    ++uses;
    active_timer_s = JsonRead::opt_number(def, "duration_s") + _sim.setup.house_duration_bonus(id);
    // Fixed at the moment of use, so an anchored lane stays the same when the bartender walks on.
    lane = _sim.vela_lane;
    armed_serves = JsonRead::opt_int(def, "serves") + _sim.setup.house_extra_serves(id);
    _sim.emit(SimEvent(SimEvents::HOUSE_USED).set("move", id).set("lane", lane));
    return true;
}

void HouseMove::tick(double dt)
{
    if (!is_active())
        return;
    active_timer_s = SimRules::tick_down(active_timer_s, dt);
    // Doubled serves can run out before the time does, which ends that move early.
    if (active_timer_s <= 0.0 || (id == DOUBLE_TAP && armed_serves <= 0))
    {
        active_timer_s = 0.0;
        armed_serves = 0;
        _sim.emit(SimEvent(SimEvents::HOUSE_ENDED).set("move", id));
    }
}

bool HouseMove::anchors_lane(int lane_index) const
{
    return id == ANCHOR_TRAY && is_active() && lane == lane_index;
}

bool HouseMove::freezes_arrivals() const
{
    return id == CROSSING_BELL && is_active();
}

bool HouseMove::consume_double_serve()
{
    if (id != DOUBLE_TAP || !is_active() || armed_serves <= 0)
        return false;
    --armed_serves;
    return true;
}
