/*
 * Runs the level's scheduled events and settles their rewards. `tick` carries each instance
 * through pending, warned, active and done, then rebuilds the speed, gust and blackout effects
 * that the rest of the level reads. Between ticks, drink hits drive the sound check, and resolved
 * guests drive team waves and double orders, which can finish an event before its time. Warnings
 * and starts follow the plan clock, while running lengths follow the level clock. The vectors for
 * state, end time and wave base share the schedule's index, so its instances must not be added,
 * removed or reordered during a level.
 */
#include "sim/EventRuntime.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/GuestState.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"

#include <algorithm>
#include <cmath>

EventRuntime::EventRuntime(LevelSim& sim, EventSchedule& schedule)
    : _sim(sim), _schedule(schedule), _state(schedule.instances.size(), Phase::PENDING),
      _real_end(schedule.instances.size(), EventSchedule::FOREVER), _gust(sim.lanes.size(), 1.0)
{
    // Counts guests, not entries, because `on_guest_resolved` takes one off for each guest.
    for (const SpawnEntry& e : sim.plan.entries)
        if (e.wave >= 0)
            _wave_left[e.wave] += e.guests(sim.content);
    // The schedule numbers waves across its cups in instance order; each cup's first is the count
    // of the cups before it.
    int numbered = 0;
    for (const EventSchedule::Instance& inst : schedule.instances)
    {
        // Every instance gets a base, cup or not, to keep the indexes aligned. A cup of 3 waves, a
        // blackout and a second cup get 0, 3 and 3, so the second cup's first wave is number 3.
        _wave_base.push_back(numbered);
        if (inst.id == ContentIds::Events::NEBULA_CUP)
            numbered += static_cast<int>(JsonRead::opt_array(inst.data, "waves").size());
    }
}

double EventRuntime::gust_factor(int lane) const
{
    if (lane < 0 || static_cast<size_t>(lane) >= _gust.size())
        return 1.0;
    return _gust[static_cast<size_t>(lane)];
}

const EventSchedule::Instance* EventRuntime::active(const std::string& id) const
{
    for (size_t i = 0; i < _state.size(); ++i)
        if (_state[i] == Phase::ACTIVE && _schedule.instances[i].id == id)
            return &_schedule.instances[i];
    return nullptr;
}

bool EventRuntime::is_warned(const std::string& id) const
{
    for (size_t i = 0; i < _state.size(); ++i)
        if (_state[i] == Phase::WARNED && _schedule.instances[i].id == id)
            return true;
    return false;
}

// Without a cup record there is no threshold to reach, so the answer is no, whatever the count.
bool EventRuntime::crowd_favorite() const
{
    const Json& cup = GameContent::record(_sim.content.events, ContentIds::Events::NEBULA_CUP);
    if (cup.is_null())
        return false;
    return waves_served >= JsonRead::opt_int(cup, "favorite_waves");
}

std::string EventRuntime::soundcheck_next() const
{
    if (_soundcheck < 0)
        return "";
    const Json& sequence =
        JsonRead::opt_array(_schedule.instances[static_cast<size_t>(_soundcheck)].data, "sequence");
    if (_sound_step < 0 || static_cast<size_t>(_sound_step) >= sequence.size() ||
        !sequence[_sound_step].is_string())
        return "";
    return sequence[_sound_step].get<std::string>();
}

void EventRuntime::tick(double plan_clock)
{
    if (_schedule.instances.empty())
        return;
    // The small margin keeps rounding in the summed clock from delaying an event by a tick.
    const double t = plan_clock + SimRules::TIMER_EPS;
    for (size_t i = 0; i < _schedule.instances.size(); ++i)
    {
        EventSchedule::Instance& inst = _schedule.instances[i];
        if (_state[i] == Phase::PENDING && t >= inst.warn_at)
        {
            _state[i] = Phase::WARNED;
            // The two level rules have their own introduction; the presentation names them.
            if (inst.intro && _sim.content.event_rules.count(inst.id) == 0)
                _sim.emit(SimEvent(SimEvents::INTRODUCED).set("kind", "event").set("id", inst.id));
            // A warning that fell due between ticks, or before the level began, counts down from 0 at most.
            _sim.emit(SimEvent(SimEvents::EVENT_WARNING)
                          .set("event", inst.id)
                          .set_ints("lanes", inst.lanes)
                          .set("starts_in", std::max(0.0, inst.start_at - t))
                          .set_data("data", &inst.data));
        }
        // The three checks are separate, not an else chain, so an event that is already due can
        // warn and start in one tick. `_start` sets `_real_end` before the next check reads it.
        if (_state[i] == Phase::WARNED && t >= inst.start_at)
        {
            _state[i] = Phase::ACTIVE;
            _start(i);
        }
        if (_state[i] == Phase::ACTIVE && _sim.time + SimRules::TIMER_EPS >= _real_end[i])
        {
            _state[i] = Phase::DONE;
            _end(i);
        }
        // Runs in every phase of the cup, since each wave carries its own warning time.
        if (inst.id == ContentIds::Events::NEBULA_CUP)
            _warn_waves(inst, _wave_base[i], t);
    }
    // Comes after all the phase changes, so an event that started or ended in this tick is already
    // reflected.
    _refresh_effects();
}

// Turns the planned length into an end on the level clock: an event planned from 20 to 30 that
// starts at level time 26 ends at 36.
void EventRuntime::_start(size_t i)
{
    EventSchedule::Instance& inst = _schedule.instances[i];
    // Lengths run on the level clock, so a held plan clock never stretches a running event.
    _real_end[i] = _sim.time + (inst.end_at - inst.start_at);
    // Written before the start is announced, so the event's data carries it; `_double_resolved`
    // also measures its time limit from it.
    inst.data["started_s"] = _sim.time;
    if (inst.id == ContentIds::Events::SOUNDCHECK)
    {
        _soundcheck = static_cast<int>(i);
        _sound_step = 0;
    }
    _sim.emit(SimEvent(SimEvents::EVENT_START)
                  .set("event", inst.id)
                  .set_ints("lanes", inst.lanes)
                  .set_data("data", &inst.data));
}

void EventRuntime::_end(size_t i)
{
    // A sound check gets here only when its time runs out, because completing the sequence clears
    // `_soundcheck` first.
    if (_soundcheck == static_cast<int>(i))
    {
        _soundcheck = -1;
        _sim.emit(SimEvent(SimEvents::SOUNDCHECK).set("result", "timeout"));
    }
    _sim.emit(SimEvent(SimEvents::EVENT_END).set("event", _schedule.instances[i].id));
}

void EventRuntime::_warn_waves(const EventSchedule::Instance& inst, int first_wave, double t)
{
    const Json& waves = JsonRead::opt_array(inst.data, "waves");
    const Json& team_drink = JsonRead::opt_object(inst.data, "team_drink");
    for (size_t w = 0; w < waves.size(); ++w)
    {
        const int index = first_wave + static_cast<int>(w);
        // The set keeps a wave from being announced again on each later tick, as its time stays in
        // the past.
        if (_wave_warned.count(index) || t < JsonRead::opt_number(waves[w], "warn_at"))
            continue;
        _wave_warned.insert(index);
        const std::string team = JsonRead::opt_string(waves[w], "team");
        _sim.emit(SimEvent(SimEvents::TEAM_WAVE_WARNING)
                      .set("wave", index)
                      .set("team", team)
                      .set("drink", JsonRead::opt_string(team_drink, team)));
    }
}

// Starts from neutral values every time, so an ended event needs no undoing. Where two active
// events set the same value, the later instance in the schedule replaces the earlier one; factors
// are not multiplied.
void EventRuntime::_refresh_effects()
{
    _guest_factor = 1.0;
    _drink_factor = 1.0;
    std::fill(_gust.begin(), _gust.end(), 1.0);
    _blackout = false;
    for (size_t i = 0; i < _state.size(); ++i)
    {
        if (_state[i] != Phase::ACTIVE)
            continue;
        const EventSchedule::Instance& inst = _schedule.instances[i];
        if (inst.id == ContentIds::Events::GRAVITY_SHIFT)
        {
            _guest_factor = JsonRead::opt_number(inst.def, "guest_speed", 1.0);
            _drink_factor = JsonRead::opt_number(inst.def, "drink_speed", 1.0);
        }
        else if (inst.id == ContentIds::Events::HARBOR_GUST)
        {
            for (int lane : inst.lanes)
                if (lane >= 0 && static_cast<size_t>(lane) < _gust.size())
                    _gust[static_cast<size_t>(lane)] = inst.strength;
        }
        else if (inst.id == ContentIds::Events::BLACKOUT)
            _blackout = true;
    }
}

// Expects one call per drink, at its first hit, so a drink passing through several guests plays
// one step. While a check runs, `_sound_step` stays below the sequence's length, which keeps the
// lookup in range.
void EventRuntime::on_drink_first_hit(const std::string& drink)
{
    if (_soundcheck < 0)
        return;
    const size_t i = static_cast<size_t>(_soundcheck);
    const EventSchedule::Instance& inst = _schedule.instances[i];
    const Json& sequence = JsonRead::opt_array(inst.data, "sequence");
    if (sequence.empty())
        return;
    const auto at = [&](size_t n)
    { return sequence[n].is_string() ? sequence[n].get<std::string>() : std::string(); };
    if (drink == at(static_cast<size_t>(_sound_step)))
    {
        ++_sound_step;
        _sim.emit(SimEvent(SimEvents::SOUNDCHECK).set("result", "step").set("step", _sound_step));
        if (static_cast<size_t>(_sound_step) < sequence.size())
            return;
        _sim.scoring->add_tips(JsonRead::opt_int(inst.def, "tips"), "soundcheck");
        _sim.scoring->chain_up(JsonRead::opt_int(inst.def, "chain_bonus"));
        // Finished by the player, not by the clock: no "event_end" for it.
        _state[i] = Phase::DONE;
        // With the state done and the index cleared, `tick` cannot end this check a second time
        // and report a timeout.
        _soundcheck = -1;
        _sim.emit(SimEvent(SimEvents::SOUNDCHECK).set("result", "done"));
        return;
    }
    // A wrong drink that is also the first of the sequence counts as a new start. For A, B, C with
    // C due, an A goes to step 1 and a B to step 0.
    _sound_step = drink == at(0) ? 1 : 0;
    _sim.emit(SimEvent(SimEvents::SOUNDCHECK).set("result", "reset").set("step", _sound_step));
}

// Must be called once for each guest, served or lost, or the wave's countdown would end too early
// or never.
void EventRuntime::on_guest_resolved(const GuestState& guest, bool satisfied)
{
    if (guest.wave >= 0)
    {
        // Recorded before the countdown, so a loss by the wave's last guest still counts: two
        // served and the third lost brings no tips.
        if (!satisfied)
            _wave_failed.insert(guest.wave);
        auto left = _wave_left.find(guest.wave);
        if (left != _wave_left.end() && --left->second == 0 && _wave_failed.count(guest.wave) == 0)
        {
            ++waves_served;
            const Json& cup = GameContent::record(_sim.content.events, ContentIds::Events::NEBULA_CUP);
            _sim.scoring->add_tips(JsonRead::opt_int(cup, "wave_tips"), "team_wave");
            _sim.emit(
                SimEvent(SimEvents::TEAM_WAVE_SERVED).set("wave", guest.wave).set("served", waves_served));
        }
    }
    if (guest.double_order >= 0)
        _double_resolved(guest.double_order, satisfied && guest.perfect);
}

// Gathers both members of a pair and settles them when the second is resolved, whatever its
// outcome. One failed member is enough to keep `rec.ok` false.
void EventRuntime::_double_resolved(int group, bool ok_member)
{
    DoubleRecord& rec = _double_done[group];
    rec.ok = rec.ok && ok_member;
    rec.t.push_back(_sim.time);
    if (rec.t.size() != 2)
        return;

    const Json& def = GameContent::record(_sim.content.events, ContentIds::Events::DOUBLE_ORDER);
    // The size stands for no owner. In that case `close` stays false, so the pair earns nothing
    // but its result is still sent.
    size_t owner = _state.size();
    for (size_t i = 0; i < _schedule.instances.size(); ++i)
    {
        const EventSchedule::Instance& inst = _schedule.instances[i];
        if (inst.id == ContentIds::Events::DOUBLE_ORDER && JsonRead::opt_int(inst.data, "group", -1) == group)
        {
            owner = i;
            break;
        }
    }
    bool close = false;
    if (owner < _state.size())
    {
        const double started_s = JsonRead::opt_number(_schedule.instances[owner].data, "started_s", 0.0);
        // With `max_apart_s` 3, guests resolved at 41.0 and 43.5 are 2.5 apart and close enough.
        // The second must also come within the event's duration, counted from its real start.
        close = std::abs(rec.t[1] - rec.t[0]) <= JsonRead::opt_number(def, "max_apart_s") &&
                _sim.time <= started_s + JsonRead::opt_number(def, "duration_s") + SimRules::TIMER_EPS;
        // A settled pair ends its event early. If the clock has ended it already, the state is no
        // longer active and no second end is sent.
        if (_state[owner] == Phase::ACTIVE)
        {
            _state[owner] = Phase::DONE;
            _end(owner);
        }
    }
    const bool done = rec.ok && close;
    if (done)
    {
        _sim.scoring->chain_up(JsonRead::opt_int(def, "chain_bonus"));
        _sim.scoring->add_tips(JsonRead::opt_int(def, "tips"), ContentIds::Events::DOUBLE_ORDER);
    }
    _sim.emit(SimEvent(SimEvents::DOUBLE_ORDER).set("group", group).set("done", done));
}
