#pragma once

#include "content/GameContent.hpp"
#include "sim/LevelSetup.hpp"

#include <string>
#include <vector>

// Builds every level's spawn plan under many seeds, for every difficulty and for a first run (intro
// packs, tutorial pacing), so a level that only sometimes fails its fairness check is caught before
// a player meets it. Each problem names the level's file and record.
class PlanSweep
{
public:
    static constexpr int CHECK_SEEDS = 100;

    // Seed codes spread over the whole code space; the same list on every call.
    static std::vector<std::string> seeds(int count);

    static std::vector<std::string> run(const GameContent& content, int seed_count = CHECK_SEEDS);
    static std::vector<std::string> level(const GameContent& content, const Defs::LevelDef& level,
                                          int seed_count);

    // A first run plays the opening slots of the first city at tutorial pace, seeing every guest
    // type for the first time.
    static bool tutorial_range(const GameContent& content, const std::string& level_id);
    static LevelSetup first_run_setup(const GameContent& content, const Defs::LevelDef& level,
                                      const std::string& difficulty, const std::string& seed);
};
