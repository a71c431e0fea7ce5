/*
 * Plays levels with the bot, once per seed, and condenses the games into rows of totals and means.
 * The level method builds each game through setup and steps it to its end; levels repeats that for
 * a list of ids, and cards runs levels again for each card that has a handler. Both place and
 * route_order walk the same list of route stops, so they agree on where a level stands.
 */
#include "tools/BalanceRun.hpp"

#include "content/JsonRead.hpp"
#include "run/PlanSweep.hpp"
#include "run/RouteBuilder.hpp"
#include "run/RunUpgrades.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"
#include "sim/Scoring.hpp"
#include "tools/LevelTally.hpp"

#include <algorithm>
#include <cmath>

LevelSetup BalanceRun::setup(const GameContent& content, const Defs::LevelDef& level, const Options& options,
                             const std::string& seed)
{
    LevelSetup setup = options.first_run
                           ? PlanSweep::first_run_setup(content, level, options.difficulty, seed)
                           : LevelSetup::make(level, options.difficulty, seed, content.tuning);
    setup.report_errors = false;
    // With no cards chosen, stats and handlers stay as the setup above made them.
    if (!options.cards.empty())
    {
        setup.stats = RunUpgrades::stats_for(content, options.cards);
        setup.handlers = RunUpgrades::handlers_for(content, options.cards, {});
    }
    return setup;
}

BalanceRow BalanceRun::level(const GameContent& content, const Defs::LevelDef& level, const Options& options)
{
    BalanceRow row;
    row.level = level.id;
    std::tie(row.city, row.slot) = place(content, level.id);
    // A level off the route has no stop, so the city comes from its own definition while the slot
    // stays empty.
    if (row.city.empty())
        row.city = level.city;
    double score = 0.0, lives_lost = 0.0, length_s = 0.0;
    // One tally runs through all seeds, so the figures copied from it below are totals and not
    // means.
    LevelTally tally;
    for (const std::string& seed : PlanSweep::seeds(options.seeds))
    {
        LevelSetup s = setup(content, level, options, seed);
        LevelSim sim(content, s);
        BotPlayer bot(sim, options.bot, RngStreams::make(seed, "bot", s.node_id));
        // Played as BotPlayer::play does, reading each tick's events on the way.
        const long long limit = static_cast<long long>(std::floor(options.max_s / sim.dt));
        // The cap is in ticks of game time: a max_s of 900 with a dt of 0.5 allows 1800. A game
        // cut off here still counts in runs.
        for (long long n = 0; n < limit && sim.is_running(); ++n)
        {
            bot.act();
            sim.step();
            tally.add(sim.events);
        }
        tally.end_level();
        ++row.runs;
        row.clears += sim.state == LevelSim::State::CLEARED ? 1 : 0;
        score += sim.scoring ? sim.scoring->score : 0;
        lives_lost += sim.lives_lost;
        length_s += sim.tick * sim.dt;
        row.watchdog_hits += sim.watchdog_hits;
    }
    row.own_hits = tally.own_hits;
    row.own_wrong_hits = tally.own_wrong_hits;
    row.lives_lost = tally.lives_lost;
    row.triggered = tally.triggered;
    row.double_orders = tally.double_orders;
    row.double_orders_done = tally.double_orders_done;
    // With no seeds played the means keep their 0 instead of dividing by zero.
    if (row.runs > 0)
    {
        // Held as a double so the division keeps its fraction: 7 clears in 20 runs give 0.35.
        double n = row.runs;
        row.clear_rate = row.clears / n;
        row.mean_score = score / n;
        row.mean_lives_lost = lives_lost / n;
        row.mean_watchdog_hits = row.watchdog_hits / n;
        row.mean_length_s = length_s / n;
    }
    return row;
}

std::vector<BalanceRow> BalanceRun::levels(const GameContent& content, const std::vector<std::string>& ids,
                                           const Options& options)
{
    std::vector<BalanceRow> rows;
    // Ids without a level are skipped, so there can be fewer rows than ids and the two can't be
    // matched by index.
    for (const std::string& id : ids)
        if (const Defs::LevelDef* def = content.level(id))
            rows.push_back(level(content, *def, options));
    return rows;
}

std::vector<BalanceRun::CardSweep>
BalanceRun::cards(const GameContent& content, const std::vector<std::string>& ids, const Options& options)
{
    std::vector<CardSweep> out;
    for (const std::string& card : content.upgrade_ids)
    {
        const std::string handler =
            JsonRead::opt_string(GameContent::record(content.upgrades, card), "handler");
        if (handler.empty())
            continue;
        Options with = options;
        // Replaces the cards in the options instead of adding to them, so that no other card sways
        // the count.
        with.cards = {{card, 1}};
        CardSweep sweep{card, handler};
        for (const BalanceRow& row : levels(content, ids, with))
        {
            sweep.runs += row.runs;
            // The tally is looked up by handler and not by card id; a missing entry means the rule
            // never announced itself.
            auto it = row.triggered.find(handler);
            sweep.fired += it == row.triggered.end() ? 0 : it->second;
        }
        out.push_back(sweep);
    }
    return out;
}

namespace
{
// One route slot and the level named there. The level isn't checked against the content at this
// point; route_order does that itself.
struct Stop
{
    std::string city;
    std::string slot;
    std::string level;
};

// Every route slot that names a level, city by city in the run's order.
std::vector<Stop> route_stops(const GameContent& content)
{
    std::vector<Stop> out;
    for (const std::string& city : RouteBuilder::cities())
    {
        auto it = content.cities.find(city);
        if (it == content.cities.end())
            continue;
        const Json& route = JsonRead::opt_object(it->second, "route");
        // A node with an empty route_key yields no stop.
        for (const auto& slot : RouteBuilder::slot_table())
            for (const RouteBuilder::SlotNode& node : slot)
                if (*node.route_key)
                    out.push_back({city, node.route_key, JsonRead::opt_string(route, node.route_key)});
    }
    return out;
}
} // namespace

std::pair<std::string, std::string> BalanceRun::place(const GameContent& content, const std::string& level_id)
{
    // The first match wins, so a level that stands in two slots is reported at the earlier one.
    for (const Stop& stop : route_stops(content))
        if (stop.level == level_id)
            return {stop.city, stop.slot};
    return {"", ""};
}

std::vector<std::string> BalanceRun::route_order(const GameContent& content)
{
    std::vector<std::string> out;
    // A level named by several slots keeps its first position, and a name the content doesn't know
    // is dropped.
    for (const Stop& stop : route_stops(content))
        if (content.level(stop.level) && std::find(out.begin(), out.end(), stop.level) == out.end())
            out.push_back(stop.level);
    // What the route left out follows in the order of content.levels, so each level appears
    // exactly once.
    for (const auto& [id, level] : content.levels)
        if (std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
    return out;
}
