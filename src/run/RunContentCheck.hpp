#pragma once

#include "content/GameContent.hpp"

#include <string>
#include <vector>

// The data checks of the run's files: cards, sets, relics, starter packs, talents and the run
// tuning name only stats, handlers, sets and ids that exist, and nothing in them can leave a run
// stuck on a screen it cannot leave.
class RunContentCheck
{
public:
    static std::vector<std::string> run(const GameContent& content);
};
