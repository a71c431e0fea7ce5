#pragma once

#include "sim/EventSchedule.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

class LevelSim;
struct GuestState;

// Plays the level's scheduled events while it runs: warnings and starts follow the plan clock, so
// they wait while arrivals are held, but a started event lasts its length on the level clock. Holds
// the running effects the rules read every tick and judges the sound check, the cup's team waves
// and double orders.
class EventRuntime
{
public:
    // The schedule belongs to the level's plan; each instance's data map is shared with the events
    // that announce it, so it must outlive them.
    EventRuntime(LevelSim& sim, EventSchedule& schedule);

    void tick(double plan_clock);

    double guest_speed_factor() const { return _guest_factor; }
    double drink_speed_factor() const { return _drink_factor; }
    double gust_factor(int lane) const;
    bool blackout() const { return _blackout; }
    bool is_active(const std::string& id) const { return active(id) != nullptr; }
    // The first running instance of `id`, or nullptr.
    const EventSchedule::Instance* active(const std::string& id) const;
    // Some instance of `id` has warned and not yet started.
    bool is_warned(const std::string& id) const;
    bool crowd_favorite() const;
    // The drink whose first hit would take the running sound check a step on; "" when none runs.
    std::string soundcheck_next() const;

    void on_drink_first_hit(const std::string& drink);
    void on_guest_resolved(const GuestState& guest, bool satisfied);

    int waves_served = 0;

private:
    enum class Phase
    {
        PENDING,
        WARNED,
        ACTIVE,
        DONE
    };

    struct DoubleRecord
    {
        std::vector<double> t;
        bool ok = true;
    };

    void _start(size_t i);
    void _end(size_t i);
    void _warn_waves(const EventSchedule::Instance& inst, int first_wave, double t);
    void _refresh_effects();
    void _double_resolved(int group, bool ok_member);

    LevelSim& _sim;
    EventSchedule& _schedule;
    std::vector<Phase> _state;
    std::vector<double> _real_end;
    int _soundcheck = -1;
    int _sound_step = 0;
    std::map<int, int> _wave_left;
    std::set<int> _wave_failed;
    std::set<int> _wave_warned;
    std::vector<int> _wave_base; // per instance: the level-wide number of its first team wave
    std::map<int, DoubleRecord> _double_done;
    double _guest_factor = 1.0;
    double _drink_factor = 1.0;
    std::vector<double> _gust;
    bool _blackout = false;
};
