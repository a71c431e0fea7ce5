/*
 * Builds a level's starting parameters from its definition and the tuning profile, and answers
 * lookups into the stats map. The house helpers only compose a key, a prefix plus the move id, and
 * go through stat, so an absent entry adds nothing.
 */
#include "sim/LevelSetup.hpp"

#include "content/JsonRead.hpp"

LevelSetup LevelSetup::make(const Defs::LevelDef& level_def, const std::string& profile,
                            const std::string& seed_text, const Json& tuning)
{
    LevelSetup setup;
    setup.level = level_def;
    setup.difficulty = profile;
    setup.run_seed = seed_text;
    setup.node_id = level_def.id;
    const Json& prof = JsonRead::get(JsonRead::get(tuning, "profiles"), profile);
    setup.lives = JsonRead::opt_int(prof, "lives", setup.lives);
    // Counted from the profile's lives, not from the struct's default: 4 lives and a max_bonus of
    // 2 give 6.
    setup.max_lives = setup.lives + JsonRead::opt_int(JsonRead::get(tuning, "lives"), "max_bonus", 0);
    return setup;
}

double LevelSetup::stat(const std::string& name, double fallback) const
{
    auto it = stats.find(name);
    return it == stats.end() ? fallback : it->second;
}

double LevelSetup::house_duration_bonus(const std::string& move) const
{
    return stat("house_duration_s." + move);
}

int LevelSetup::stat_int(const std::string& name) const
{
    return JsonRead::to_int(stat(name));
}

int LevelSetup::house_extra_serves(const std::string& move) const
{
    return stat_int("house_serves." + move);
}

bool LevelSetup::has_seen(const std::string& id) const
{
    // seen_all overrides the map, and otherwise a key's presence is enough, whatever its value.
    return seen_all || seen.count(id) > 0;
}
