#pragma once

#include "content/Json.hpp"
#include "sim/SpawnPlan.hpp"

#include <string>
#include <vector>

// Rejects a finished plan whose arrivals crowd one lane or too many lanes at once, so the plan
// builder tries another stream instead of handing the player an unplayable burst.
class Fairness
{
public:
    // `rules` is the tuning's fairness section; an empty list means the plan is fair.
    static std::vector<std::string> check(const SpawnPlan& plan, const Json& rules);
};
