#include "sim/EventRuntime.hpp"

#include "sim/GuestState.hpp"

EventRuntime::EventRuntime(LevelSim& sim, const EventSchedule& schedule) : _sim(sim), _schedule(schedule) {}

void EventRuntime::tick(double plan_clock)
{
    (void)plan_clock;
    (void)_sim;
    (void)_schedule;
}

bool EventRuntime::crowd_favorite() const
{
    return false;
}

double EventRuntime::guest_speed_factor() const
{
    return 1.0;
}

double EventRuntime::drink_speed_factor() const
{
    return 1.0;
}

double EventRuntime::gust_factor(int lane) const
{
    (void)lane;
    return 1.0;
}

bool EventRuntime::blackout() const
{
    return false;
}

bool EventRuntime::is_active(const std::string& id) const
{
    (void)id;
    return false;
}

bool EventRuntime::is_warned(const std::string& id) const
{
    (void)id;
    return false;
}

void EventRuntime::on_drink_first_hit(const std::string& drink)
{
    (void)drink;
}

void EventRuntime::on_guest_resolved(const GuestState& guest, bool satisfied)
{
    (void)guest;
    (void)satisfied;
}
