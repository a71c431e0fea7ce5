#pragma once

#include "content/Json.hpp"

#include <array>

// Which achievements a finished level or run has earned. Pure rules: the counters that span levels
// live in the run record and the profile, and unlocking twice is harmless, so an id may be returned
// again and again.
class AchievementRules
{
public:
    // The profile counter sets these rules keep; the developer reset removes exactly these.
    static constexpr std::array<const char*, 3> COUNTER_KEYS = {"bars", "starter_packs", "bonus"};

    // One level's figures from its event log (a list of event records, in order).
    static Json scan(const Json& log, int gust_min_glasses);
};
