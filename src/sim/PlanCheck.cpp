/*
 * Gathers data faults as text lines: those of packs first, then those of levels, each with its
 * source and id. A level is checked for eligible packs, then for departure call spacing, then by
 * building real plans and collecting the errors the builder reports. An empty result means that no
 * fault was found.
 */
#include "sim/PlanCheck.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/EventSchedule.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/SpawnDirector.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace
{
// Keeps the first of equal lines, in the order found; an event listed twice would otherwise repeat
// its message.
void add_once(std::vector<std::string>& out, std::string line)
{
    if (std::find(out.begin(), out.end(), line) == out.end())
        out.push_back(std::move(line));
}
} // namespace

std::vector<std::string> PlanCheck::run(const GameContent& content)
{
    std::vector<std::string> out;
    for (const Defs::PackDef& pack : content.packs)
        for (const std::string& fault : SpawnDirector::pack_faults(content, pack))
            out.push_back(fmt::format("{}: pack \"{}\": {}", pack.source, pack.id, fault));
    for (const auto& [id, level] : content.levels)
        for (const std::string& fault : level_faults(content, level))
            out.push_back(fmt::format("{}: level \"{}\": {}", level.source, id, fault));
    return out;
}

std::vector<std::string> PlanCheck::level_faults(const GameContent& content, const Defs::LevelDef& level)
{
    std::vector<std::string> out;
    // The empty plan is only the runtime's way out; in shipped data it would be a level won by waiting.
    if (SpawnDirector::eligible_packs(content, level).empty())
    {
        out.emplace_back(
            "no eligible packs (city tag, a tier tag and a mix weight for every type of the pack)");
        // Returning here leaves this as the level's only fault; no plans are built for it.
        return out;
    }

    const double min_gap_s = content.t_opt("fairness", "lane_min_gap_s", 0.0);
    for (const Json& event : level.events)
    {
        const std::string id = JsonRead::opt_string(event, "id");
        const Json def = EventSchedule::definition(content, id);
        // An interval equal to the gap passes; other events are not compared.
        if (id == ContentIds::Events::DEPARTURE_CALL && JsonRead::opt_number(def, "interval_s") < min_gap_s)
            add_once(out, fmt::format("departure_call interval_s {} is below the lane gap of {}",
                                      JsonRead::opt_number(def, "interval_s"), min_gap_s));
    }

    // Each profile and both first meetings and repeats: they draw differently, and each must plan cleanly.
    const Json& profiles = JsonRead::opt_object(content.tuning, "profiles");
    for (auto it = profiles.begin(); it != profiles.end(); ++it)
        for (bool seen : {true, false})
            for (const char* seed : SEEDS)
            {
                LevelSetup setup = LevelSetup::make(level, it.key(), seed, content.tuning);
                // Set after make so that it overrides whatever make chose. With three seeds this
                // gives six plans per profile.
                setup.seen_all = seen;
                for (const std::string& e : SpawnDirector::build(content, setup).errors)
                    add_once(out, fmt::format("plan ({}, seed {}{}): {}", it.key(), seed,
                                              seen ? "" : ", newcomer", e));
            }
    return out;
}
