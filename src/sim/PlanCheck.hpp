#pragma once

#include "content/GameContent.hpp"

#include <string>
#include <vector>

// The plan builder mends bad data as it goes so that a level always plays; this check turns each
// mend into a data error, so that shipped levels never quietly lose guests or become free wins.
class PlanCheck
{
public:
    // Seeds every level is planned under; enough to meet each event's draws and the pack cut-offs.
    static constexpr const char* SEEDS[] = {"0000-0000", "7QX2-M4KD", "LAST-CALL"};

    static std::vector<std::string> run(const GameContent& content);

    static std::vector<std::string> level_faults(const GameContent& content, const Defs::LevelDef& level);
};
