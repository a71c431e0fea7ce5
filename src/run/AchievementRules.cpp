#include "run/AchievementRules.hpp"

#include "run/LevelLogScan.hpp"

Json AchievementRules::scan(const Json& log, int gust_min_glasses)
{
    LevelLogScan scan(gust_min_glasses);
    if (log.is_array())
        for (const Json& event : log)
            scan.add(event);
    return scan.result();
}
