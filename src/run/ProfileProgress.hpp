#pragma once

#include "content/GameContent.hpp"
#include "run/ProfileData.hpp"
#include "run/RunData.hpp"

#include <string>

// How finished levels and runs change the profile: what was met, bars visited, lifetime totals,
// reputation, records, the archive, and what the run's reputation has just made affordable. It only
// changes the profile in memory; whoever calls it saves afterwards.
class ProfileProgress
{
public:
    // The run's stats key of the slowest game speed a level of it was played at (in percent).
    static constexpr const char* SLOWEST_SPEED_KEY = "slowest_speed_pct";
    // Every finished level, cleared or failed; `log` is its event records in order.
    static void after_level(ProfileData& profile, const GameContent& content, const Json& log,
                            const Defs::LevelDef& level);
    // Once per ended run, whatever its outcome. `date` is local "YYYY-MM-DD hh:mm:ss".
    // Returns {"new_best": bool, "affordable": [item ids]}.
    static Json after_run(ProfileData& profile, const GameContent& content, const RunData& run,
                          int reputation, const std::string& date);
    static std::string reached(const RunData& run);
};
