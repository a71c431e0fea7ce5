#pragma once

#include "content/GameContent.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/SpawnPlan.hpp"

#include <optional>
#include <vector>

// Decides every arrival of a level before it starts, from its packs, mix and order weights under the
// level's seed, rebuilding until the plan is fair. A pure function of catalogue and setup.
class SpawnDirector
{
public:
    static constexpr int MAX_PACKS = 200;

    static SpawnPlan build(const GameContent& content, const LevelSetup& setup);
};
