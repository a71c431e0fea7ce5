/*
 * Takes the last entry's time as the latest, which holds only while entries stay in time order.
 */
#include "sim/SpawnPlan.hpp"

double SpawnPlan::last_time() const
{
    return entries.empty() ? 0.0 : entries.back().time;
}
