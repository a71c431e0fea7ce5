#pragma once

#include "sim/EventSchedule.hpp"
#include "sim/SpawnEntry.hpp"

#include <string>
#include <vector>

// Every guest arrival of one level, decided before it starts: time-ordered entries, the event
// schedule and the number of guests that must be resolved to clear.
struct SpawnPlan
{
    using Entry = SpawnEntry;

    std::vector<Entry> entries;
    EventSchedule schedule;
    int total_guests = 0;
    int attempts = 0;
    std::vector<std::string> errors;

    double last_time() const;
};
