/*
 * Reads the outcome of a level from its sim and formats it as JSON or as plain text. Both forms
 * carry the same values under the same names, except that the JSON adds the seed, so a new value
 * has to go into both.
 */
#include "app/sim/PlaySummary.hpp"

#include "sim/LevelSim.hpp"
#include "sim/ReplayRecord.hpp"
#include "sim/Scoring.hpp"

#include <cstdio>
#include <fmt/format.h>

Json PlaySummary::json(const LevelSim& sim, const std::string& seed)
{
    Json out = Json::object();
    out["state"] = LevelSim::state_name(sim.state);
    // A sim may have no scoring object; its score then counts as 0, here and in line().
    out["score"] = sim.scoring ? sim.scoring->score : 0;
    out["lives"] = sim.lives;
    out["ticks"] = sim.tick;
    out["resolved_guests"] = sim.resolved_guests;
    out["watchdog_hits"] = sim.watchdog_hits;
    out["log_hash"] = ReplayRecord::hash_text(sim.log_hash());
    out["seed"] = seed;
    return out;
}

std::string PlaySummary::line(const LevelSim& sim)
{
    return fmt::format("{} score={} lives={} ticks={} resolved_guests={} watchdog_hits={} log_hash={}",
                       LevelSim::state_name(sim.state), sim.scoring ? sim.scoring->score : 0, sim.lives,
                       sim.tick, sim.resolved_guests, sim.watchdog_hits,
                       ReplayRecord::hash_text(sim.log_hash()));
}

void PlaySummary::print(const LevelSim& sim, const std::string& seed, bool as_json)
{
    std::string text = as_json ? json(sim, seed).dump() : line(sim);
    std::printf("%s\n", text.c_str());
}
