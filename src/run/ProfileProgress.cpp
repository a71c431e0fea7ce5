/*
 * Folds a finished level or run into the profile. after_level() reads ids out of the event log and
 * the level record into the seen and visited sets; after_run() settles reputation first, then
 * totals, records and the archive entry, and last compares the reputation before and after to list
 * what has come into reach. Both add to running totals, so a second call for the same level or run
 * would count it twice.
 */
#include "run/ProfileProgress.hpp"

#include "content/JsonRead.hpp"
#include "run/DailySeed.hpp"
#include "run/Repertoire.hpp"
#include "sim/SimEvents.hpp"

#include <algorithm>

namespace
{
void mark_seen(ProfileData& profile, const std::string& id)
{
    if (!id.empty())
        profile.seen[id] = true;
}
} // namespace

void ProfileProgress::after_level(ProfileData& profile, const GameContent& content, const Json& log,
                                  const Defs::LevelDef& level)
{
    if (log.is_array())
        for (const Json& event : log)
        {
            const std::string type = JsonRead::opt_string(event, "type");
            if (type == SimEvents::GUEST_SPAWNED)
                mark_seen(profile, JsonRead::opt_string(event, "guest_type"));
            else if (type == SimEvents::EVENT_START)
                mark_seen(profile, JsonRead::opt_string(event, "event"));
        }
    // Bar and bonus rules come from the level itself, so they count as met even when the log holds
    // nothing.
    mark_seen(profile, JsonRead::opt_string(GameContent::record(content.bars, level.bar), "rule"));
    mark_seen(profile, level.bonus_rule);
    profile.add_lifetime("levels_played", 1);
    if (!level.bar.empty())
        ProfileData::add_to_counter(profile.counters, "bars_visited", level.bar);
}

Json ProfileProgress::after_run(ProfileData& profile, const GameContent& content, const RunData& run,
                                int reputation, const std::string& date)
{
    // Kept from before the gain, since newly_affordable() needs both ends: going from 40 to 70
    // lists an unowned item costing 55 or 70, but not one costing 40.
    const int before = profile.reputation;
    profile.reputation = ProfileData::add_clamped(profile.reputation, reputation);
    profile.tutorial_done = true;

    profile.add_lifetime("runs", 1);
    profile.add_lifetime("wins", run.won ? 1 : 0);
    profile.add_lifetime("levels_cleared", run.levels_cleared);
    profile.add_lifetime("guests_satisfied", run.guests_satisfied);
    profile.add_lifetime("reputation_earned", reputation);

    // Filled by the loop for the archive entry, while the same pass adds each id to the set of
    // cards found, where a repeat changes nothing.
    Json cards = Json::object();
    for (const auto& [id, level] : run.upgrades)
    {
        cards[id] = level;
        ProfileData::add_to_counter(profile.counters, "cards_found", id);
    }

    // A typed seed lets a player pick a known good run, so it never sets a record.
    const std::string key = ProfileData::record_key(run.difficulty, run.fresh_shift);
    // A missing record counts as 0 and only a higher score wins, so neither a tie nor a first run
    // scoring 0 is a best.
    bool new_best = !run.seeded && run.score > JsonRead::opt_int(profile.records, key, 0);
    if (new_best)
        profile.records[key] = run.score;
    profile.longest_run_levels = std::max(profile.longest_run_levels, run.levels_cleared);

    Json entry = Json::object();
    entry["date"] = date;
    entry["seed"] = run.seed_text;
    entry["score"] = run.score;
    entry["difficulty"] = run.difficulty;
    entry["fresh"] = run.fresh_shift;
    entry["won"] = run.won;
    entry["levels"] = run.levels_cleared;
    entry["reached"] = reached(run);
    entry["starter_pack"] = run.starter_pack;
    entry["upgrades"] = cards;
    // Played slower (the accessibility game speed): the archive says so.
    const std::string daily = JsonRead::opt_string(run.stats, DailySeed::RUN_KEY);
    if (DailySeed::is_daily(daily, run.seed_text))
        entry[DailySeed::RUN_KEY] = daily;
    // A run without the key counts as 100, and only lower values are stored: 75 is written, 100 is
    // left out.
    int speed = JsonRead::opt_int(run.stats, SLOWEST_SPEED_KEY, 100);
    if (speed < 100)
        entry["game_speed_pct"] = speed;
    profile.add_archive(entry);

    Json affordable = Json::array();
    for (const std::string& id : Repertoire::newly_affordable(profile, content, before, profile.reputation))
        affordable.push_back(id);
    return Json{{"new_best", new_best}, {"affordable", affordable}};
}

std::string ProfileProgress::reached(const RunData& run)
{
    return run.last_level_id;
}
