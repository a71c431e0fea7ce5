#pragma once

#include "sim/EventSchedule.hpp"

#include <string>

class LevelSim;
struct GuestState;

// Plays the level's scheduled events (warnings, starts, ends) and answers the rules' questions
// about what is running now. This version runs a level without events: every factor is 1.0 and
// nothing is ever active.
class EventRuntime
{
public:
    EventRuntime(LevelSim& sim, const EventSchedule& schedule);

    void tick(double plan_clock);
    bool crowd_favorite() const;

    double guest_speed_factor() const;
    double drink_speed_factor() const;
    double gust_factor(int lane) const;
    bool blackout() const;
    bool is_active(const std::string& id) const;
    bool is_warned(const std::string& id) const;

    void on_drink_first_hit(const std::string& drink);
    void on_guest_resolved(const GuestState& guest, bool satisfied);

private:
    LevelSim& _sim;
    const EventSchedule& _schedule;
};
