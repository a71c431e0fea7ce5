#pragma once

#include "content/GameContent.hpp"
#include "content/Json.hpp"
#include "run/RunData.hpp"

#include <array>
#include <string>
#include <vector>

// Which achievements a finished level or run has earned. Pure rules: the counters that span levels
// live in the run record and the profile, and unlocking twice is harmless, so an id may be returned
// again and again. Parameters (targets, moves, packs, cities) come from the achievements data.
class AchievementRules
{
public:
    // The profile counter sets these rules keep; the developer reset removes exactly these.
    static constexpr std::array<const char*, 3> COUNTER_KEYS = {"bars", "starter_packs", "bonus"};
    // Run counter summed over the run's levels (the house-move ones are the move id + "_uses").
    static constexpr const char* FAN_PAIRS_COUNTER = "double_tap_fan_pairs";

    // `log` is the level's event records in order; `run.stats` and `counters` (the profile's counter
    // sets) are updated. A failed level still counts house moves and fan pairs for the run.
    static std::vector<std::string> after_level(const GameContent& content, const Json& log,
                                                const Defs::LevelDef& level, bool cleared, int lives,
                                                RunData& run, Json& counters);
    // Only a won run earns anything.
    static std::vector<std::string> after_run(const GameContent& content, const RunData& run);

    // One level's figures from its event log.
    static Json scan(const Json& log, int gust_min_glasses);

    // Every achievement the rules name, with the parameters each must carry; for the data check.
    static std::vector<std::string> check(const GameContent& content);
};
