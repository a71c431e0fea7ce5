/*
 * Folds a run's held cards, extra modifiers and set bonuses into one map of level numbers, and
 * collects the rule handlers those cards switch on. stats_for drives the numeric side: it copies
 * the content's base stats, then sends each modifier through apply, asking set_counts which
 * bonuses are due. handlers_for and run_value walk the same card records for handlers and run-wide
 * totals. The functions keep no state between calls, so a changed hand simply means calling them
 * again.
 */
#include "run/RunUpgrades.hpp"

#include "content/JsonRead.hpp"
#include "sim/CardHandlers.hpp"

#include <algorithm>
#include <cmath>

// The idle value follows the kind of stat: factors ("_scale") rest at 1.0, amounts and switches at
// 0.0. stats_for does not start from this table but from the content's stat_base.
const std::map<std::string, double>& RunUpgrades::stat_defaults()
{
    static const std::map<std::string, double> table = {
        {"serve_cooldown_scale", 1.0}, {"freeze_bonus_s", 0.0},     {"mult_cap", 0.0},
        {"mult_cap_bonus", 0.0},       {"chain_halve_breaks", 0.0}, {"knockback_px", 0.0},
        {"pass_through_extra", 0.0},   {"tonic_duration_s", 0.0},   {"glass_bonus_points", 0.0},
        {"catch_window_scale", 1.0},   {"gust_boost_scale", 1.0},   {"house_gain_scale", 1.0},
        {"telegraph_bonus_s", 0.0},    {"order_preview_s", 0.0},    {"event_warning_bonus_s", 0.0},
        {"free_smashes", 0.0},         {"fizz_full_pass", 0.0},     {"fizz_pass_giant", 0.0},
    };
    return table;
}

// is_known_stat reads any family value other than "drink" as a house move, so a third kind of
// family needs its own branch there.
const std::map<std::string, std::string>& RunUpgrades::stat_families()
{
    static const std::map<std::string, std::string> table = {
        {"drink_speed_scale", "drink"},
        {"knockback_px", "drink"},
        {"house_duration_s", "move"},
        {"house_serves", "move"},
    };
    return table;
}

const std::vector<std::string>& RunUpgrades::handler_ids()
{
    return CardHandlers::ids();
}

const std::vector<std::string>& RunUpgrades::card_run_keys()
{
    static const std::vector<std::string> list = {"rerolls_per_city", "tips_per_level", "reputation_pct",
                                                  "max_lives", "heal"};
    return list;
}

// Accepts a plain stat from stat_defaults, or a family prefix followed by an existing id.
// "knockback_px" is in both tables and passes with or without an id; "house_serves" alone is
// refused because it only exists as a family.
bool RunUpgrades::is_known_stat(const GameContent& content, const std::string& stat)
{
    if (stat_defaults().count(stat))
        return true;
    // Only the first dot splits the name, so an id may itself contain dots.
    auto dot = stat.find('.');
    if (dot == std::string::npos)
        return false;
    auto family = stat_families().find(stat.substr(0, dot));
    if (family == stat_families().end())
        return false;
    std::string id = stat.substr(dot + 1);
    return family->second == "drink" ? content.drinks.count(id) > 0 : content.house_moves.count(id) > 0;
}

void RunUpgrades::apply(std::map<std::string, double>& stats, const Json& modifier, int level)
{
    std::string stat = JsonRead::opt_string(modifier, "stat");
    std::string op = JsonRead::opt_string(modifier, "op");
    double per_level = JsonRead::opt_number(modifier, "per_level");
    if (stat.empty())
        return;
    if (op == "add")
    {
        // An absent stat starts from the operation's neutral value, 0 here and 1 for "mul", not
        // from stat_defaults.
        auto it = stats.find(stat);
        stats[stat] = (it == stats.end() ? 0.0 : it->second) + per_level * level;
    }
    else if (op == "mul")
    {
        auto it = stats.find(stat);
        stats[stat] = (it == stats.end() ? 1.0 : it->second) * std::pow(per_level, level);
    }
}

// The order of the three passes shows in the numbers: from a base of 1.0, adding 0.5 and then
// doubling gives 3.0, the other way round 2.5.
std::map<std::string, double> RunUpgrades::stats_for(const GameContent& content,
                                                     const RunData::Cards& upgrades, const Json& extra)
{
    std::map<std::string, double> stats = content.stat_base;
    for (const auto& [id, level] : upgrades)
        for (const Json& mod : JsonRead::opt_array(GameContent::record(content.upgrades, id), "modifiers"))
            apply(stats, mod, level);
    // Extras carry no level of their own and count as level 1; anything but an array is skipped.
    if (extra.is_array())
        for (const Json& mod : extra)
            apply(stats, mod, 1);
    for (const auto& [set, count] : set_counts(content, upgrades))
    {
        const Json& bonus = JsonRead::get(content.set_bonus, set);
        // The tiers add up: three cards of a set get the "2" list and then the "3" list as well.
        if (count >= 2)
            for (const Json& mod : JsonRead::opt_array(bonus, "2"))
                apply(stats, mod, 1);
        if (count >= 3)
            for (const Json& mod : JsonRead::opt_array(bonus, "3"))
                apply(stats, mod, 1);
    }
    return stats;
}

// Counts different cards, not levels, so one card at level 3 is still one member. A vector keeps
// the first-met order, which a map would sort away, and stats_for applies bonuses in that order.
std::vector<std::pair<std::string, int>> RunUpgrades::set_counts(const GameContent& content,
                                                                 const RunData::Cards& upgrades)
{
    std::vector<std::pair<std::string, int>> counts;
    for (const auto& [id, level] : upgrades)
    {
        std::string set = JsonRead::opt_string(GameContent::record(content.upgrades, id), "set");
        if (set.empty())
            continue;
        auto it =
            std::find_if(counts.begin(), counts.end(), [&set](const auto& p) { return p.first == set; });
        if (it == counts.end())
            counts.emplace_back(set, 1);
        else
            ++it->second;
    }
    return counts;
}

std::map<std::string, Json> RunUpgrades::handlers_for(const GameContent& content,
                                                      const RunData::Cards& upgrades,
                                                      const std::map<std::string, bool>& consumed)
{
    std::map<std::string, Json> handlers;
    for (const auto& [id, level] : upgrades)
    {
        const Json& rec = GameContent::record(content.upgrades, id);
        std::string handler = JsonRead::opt_string(rec, "handler");
        // A card listed as false in consumed still gives its handler; only true removes it.
        auto used = consumed.find(id);
        if (handler.empty() || (used != consumed.end() && used->second))
            continue;
        // Keyed by handler, not by card: if two cards name the same handler, the later one
        // replaces the level and params of the earlier.
        handlers[handler] = Json{{"level", level}, {"params", JsonRead::opt_object(rec, "params")}};
    }
    return handlers;
}

// Sums a "run" value over the hand, each times its card's level: a card worth 1 at level 2 gives
// 2. An empty hand gives 0.
int RunUpgrades::run_value(const GameContent& content, const RunData::Cards& upgrades, const std::string& key)
{
    int total = 0;
    for (const auto& [id, level] : upgrades)
        total +=
            JsonRead::opt_int(JsonRead::opt_object(GameContent::record(content.upgrades, id), "run"), key) *
            level;
    return total;
}

// A record without "cap" counts as cap 1 and so cannot stack.
bool RunUpgrades::is_stackable(const GameContent& content, const std::string& id)
{
    return JsonRead::opt_int(GameContent::record(content.upgrades, id), "cap", 1) > 1;
}
