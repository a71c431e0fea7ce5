/*
 * Builds the spawn plan of each level under many seeds, once per difficulty and again with
 * first-run settings, and reports the plans that come back with errors. No level is played; only
 * the planning step runs. The seeds come from a fixed formula, so the same content and count give
 * the same report. Equal errors are gathered into one line with a count and the first seed that
 * shows them.
 */
#include "run/PlanSweep.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "run/RouteBuilder.hpp"
#include "run/SeedCodec.hpp"
#include "sim/SpawnDirector.hpp"

#include <fmt/format.h>
#include <map>

namespace
{
// A first run plays its first two slots at tutorial pace.
constexpr size_t TUTORIAL_SLOTS = 2;

// The seed and the detail come from the first failing plan; later ones only raise the count.
struct Finding
{
    int seeds = 0;
    std::string first_seed;
    std::string detail;
};
} // namespace

std::vector<std::string> PlanSweep::seeds(int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
    {
        // A golden-ratio step walks the 40-bit code space evenly without repeating.
        std::uint64_t value = (static_cast<std::uint64_t>(i) + 1) * 0x9E3779B97F4A7C15ULL >> 24;
        // The product wraps at 64 bits and the shift keeps its top 40, so i = 0 gives 0x9E3779B97F
        // and i = 1 gives 0x3C6EF372FE.
        out.push_back(SeedCodec::encode(value));
    }
    return out;
}

bool PlanSweep::tutorial_range(const GameContent& content, const std::string& level_id)
{
    // Only the first city in the route builder's list is considered, and that list must not be
    // empty.
    auto city = content.cities.find(RouteBuilder::cities().front());
    if (city == content.cities.end())
        return false;
    const Json& route = JsonRead::opt_object(city->second, "route");
    // Every node of a slot counts, so both branches of a fork are covered. Nodes with an empty
    // route key name no level and are skipped.
    for (size_t s = 0; s < TUTORIAL_SLOTS && s < RouteBuilder::slot_table().size(); ++s)
        for (const RouteBuilder::SlotNode& node : RouteBuilder::slot_table()[s])
            if (*node.route_key && JsonRead::opt_string(route, node.route_key) == level_id)
                return true;
    return false;
}

LevelSetup PlanSweep::first_run_setup(const GameContent& content, const Defs::LevelDef& level,
                                      const std::string& difficulty, const std::string& seed)
{
    LevelSetup setup = LevelSetup::make(level, difficulty, seed, content.tuning);
    setup.seen_all = false;
    setup.tutorial_speed = tutorial_range(content, level.id);
    return setup;
}

std::vector<std::string> PlanSweep::run(const GameContent& content, int seed_count)
{
    std::vector<std::string> errors;
    for (const auto& [id, level] : content.levels)
        for (std::string& e : PlanSweep::level(content, level, seed_count))
            errors.push_back(std::move(e));
    return errors;
}

std::vector<std::string> PlanSweep::level(const GameContent& content, const Defs::LevelDef& level,
                                          int seed_count)
{
    std::vector<std::string> difficulties;
    for (const auto& [name, profile] : JsonRead::opt_object(content.tuning, "profiles").items())
        difficulties.push_back(name);
    // Without profiles the loops below would build no plan at all and the level would seem to
    // pass.
    if (difficulties.empty())
        difficulties.push_back(ContentIds::Difficulties::STANDARD);

    // Grouped by the plan's leading error, so one fault found under 80 seeds is one line.
    std::map<std::string, Finding> found;
    // The map sorts by key, so this list keeps the order in which the errors were first met.
    std::vector<std::string> order;
    const std::vector<std::string> codes = seeds(seed_count);
    for (const std::string& difficulty : difficulties)
        for (bool first_run : {false, true})
            for (const std::string& seed : codes)
            {
                LevelSetup setup = first_run ? first_run_setup(content, level, difficulty, seed)
                                             : LevelSetup::make(level, difficulty, seed, content.tuning);
                SpawnPlan plan = SpawnDirector::build(content, setup);
                if (plan.errors.empty())
                    continue;
                // Difficulty and first run are part of the key, so a count can never exceed the
                // number of seeds.
                std::string key =
                    fmt::format("{}{}: {}", difficulty, first_run ? ", first run" : "", plan.errors[0]);
                auto [it, added] = found.try_emplace(key);
                if (added)
                {
                    order.push_back(key);
                    it->second.first_seed = seed;
                    it->second.detail = plan.errors.size() > 1 ? plan.errors[1] : "";
                }
                // This also counts the seed that created the entry: a fault under 3 of 80 seeds
                // reads "3 of 80".
                ++it->second.seeds;
            }

    std::vector<std::string> out;
    for (const std::string& key : order)
    {
        const Finding& f = found[key];
        out.push_back(fmt::format("{}: level \"{}\": {} ({} of {} seeds, first {}{}{})", level.source,
                                  level.id, key, f.seeds, codes.size(), f.first_seed,
                                  f.detail.empty() ? "" : ": ", f.detail));
    }
    return out;
}
