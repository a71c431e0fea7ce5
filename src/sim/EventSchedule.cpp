#include "sim/EventSchedule.hpp"

#include "content/GameContent.hpp"
#include "sim/LevelSetup.hpp"

EventSchedule EventSchedule::build(const GameContent& content, const LevelSetup& setup)
{
    (void)setup;
    EventSchedule schedule;
    schedule._lanes = content.t_int("geometry", "lanes", 4);
    return schedule;
}

void EventSchedule::shift_from(double at, double shift)
{
    for (Instance& inst : instances)
    {
        if (inst.warn_at >= at)
            inst.warn_at += shift;
        if (inst.start_at >= at)
            inst.start_at += shift;
        if (inst.end_at >= at)
            inst.end_at += shift;
    }
    for (SpawnEntry& e : injected)
        if (e.time >= at)
            e.time += shift;
    for (auto& [start, end] : pause_windows)
    {
        if (start >= at)
            start += shift;
        if (end >= at)
            end += shift;
    }
}
