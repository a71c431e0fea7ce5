/*
 * Decides which achievements a finished level or run has earned, and checks that the catalogue can
 * support those decisions. After a level, the event log is condensed into a summary, the summary
 * is added to counters in the run and the profile, and each condition is compared with the
 * catalogue's parameters. After a run, only the run's own totals are read. The check goes over the
 * same ids and parameters beforehand, then compares some of them with what the route offers.
 */
#include "run/AchievementRules.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "run/LevelLogScan.hpp"
#include "run/ProfileData.hpp"
#include "run/RouteBuilder.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <set>
#include <utility>

namespace
{
struct Named
{
    const char* id;
    std::vector<const char*> params;
};

// The ids the rules test, in the order they are judged, with the parameters they read.
const std::vector<Named>& named()
{
    // The catalogue check walks this list, while the rules below name their ids themselves. A new
    // rule therefore needs an entry here too, or its parameters go unchecked.
    static const std::vector<Named> list = {
        {"SERVICE_CHAIN", {"target"}},
        {"MOONSHOT", {}},
        {"RUSH_HOUR_CLEAR", {}},
        {"HARBOR_GUST_CATCH", {"min_glasses"}},
        {"SOUND_CHECK", {}},
        {"ANCHOR_USE", {"move", "target"}},
        {"BELL_USE", {"move", "target"}},
        {"DOUBLE_TAP", {"target"}},
        {"FIRST_SHIFT", {}},
        {"GLASS_ARTIST", {"target"}},
        {"SIX_BARS", {"target"}},
        {"START_PACKS", {"packs"}},
        {"BONUS_ONE", {}},
        {"BONUS_ALL", {"target"}},
        {"BLACKOUT_ACE", {"level_rule"}},
        {"CANAL_CLEAR", {"city"}},
        {"NEON_CLEAR", {"city"}},
        {"LAST_CALL", {}},
        {"CUP_SERVICE", {}},
        {"PERFECT_SOUNDCHECK", {}},
        {"CUP_FINAL", {}},
        {"FULL_TOUR", {"difficulties"}},
        {"NO_SPILLS", {"difficulties"}},
        {"FRESH_SHIFT", {"difficulties"}},
    };
    return list;
}

// Collects earned ids; an achievement the catalogue lacks can never be earned.
class Earned
{
public:
    // Keeps a reference, so the content must outlive this object.
    explicit Earned(const GameContent& content) : _content(content) {}

    const Json* def(const char* id) const
    {
        auto it = _content.achievements.find(id);
        return it == _content.achievements.end() ? nullptr : &it->second;
    }
    int param_int(const char* id, const char* key) const
    {
        // An absent achievement reads as 0, which makes a test such as "0 >= 0" true; the lookup
        // in when() is what stops it from being earned.
        const Json* d = def(id);
        return d ? JsonRead::opt_int(*d, key, 0) : 0;
    }
    std::string param_text(const char* id, const char* key) const
    {
        const Json* d = def(id);
        return d ? JsonRead::opt_string(*d, key) : "";
    }
    std::vector<std::string> param_list(const char* id, const char* key) const
    {
        const Json* d = def(id);
        return d ? JsonRead::opt_strings(*d, key) : std::vector<std::string>{};
    }
    void when(bool condition, const char* id)
    {
        if (condition && def(id))
            ids.push_back(id);
    }

    std::vector<std::string> ids;

private:
    const GameContent& _content;
};

int add_to_run_counter(RunData& run, const std::string& key, int amount)
{
    // The stats may not be an object yet, and the keyed write below needs one.
    if (!run.stats.is_object())
        run.stats = Json::object();
    // Returns the new total, so the caller can compare it with a target at once: 3 uses stored and
    // 2 in this level give 5, which meets a target of 5.
    int total = ProfileData::add_clamped(JsonRead::opt_int(run.stats, key, 0), amount);
    run.stats[key] = total;
    return total;
}

size_t set_size(const Json& counters, const char* key)
{
    return JsonRead::opt_object(counters, key).size();
}

// What is wrong with one parameter, or "" when it is fine.
std::string param_problem(const GameContent& content, const std::string& key, const Json& v)
{
    // Tested first, so that an absent key is reported as missing and not as having the wrong type.
    if (v.is_null())
        return "is missing";
    if (key == "target" || key == "min_glasses")
        return v.is_number() && JsonRead::as_int(v) > 0 ? "" : "must be a whole number above 0";
    auto known = [&](const GameContent::Records& records, const std::string& id)
    { return records.count(id) > 0; };
    if (key == "packs" || key == "difficulties")
    {
        if (!v.is_array() || v.empty())
            return "must be a list of ids";
        // A difficulty is known when the tuning's "profiles" has an object under its id; a pack is
        // looked up among the starter packs.
        const Json& profiles = JsonRead::get(content.tuning, "profiles");
        for (const Json& id : v)
        {
            // The type test must come first: get<std::string>() throws on a value that is not a
            // string. Only the first bad entry of a list is reported.
            bool ok = id.is_string() &&
                      (key == "packs" ? known(content.starter_packs, id.get<std::string>())
                                      : JsonRead::get(profiles, id.get<std::string>()).is_object());
            if (!ok)
                return fmt::format("names {}, which is no {}", id.dump(),
                                   key == "packs" ? "starter pack" : "difficulty");
        }
        return "";
    }
    // Every remaining key must hold a single id. A key without a lookup below passes with any
    // string, so a new kind of parameter needs its own line here.
    if (!v.is_string())
        return "must be an id";
    const std::string id = v.get<std::string>();
    if (key == "move" && !known(content.house_moves, id))
        return fmt::format("names \"{}\", which is no house move", id);
    if (key == "city" && !known(content.cities, id))
        return fmt::format("names \"{}\", which is no city", id);
    if (key == "level_rule" && !known(content.bonus_rules, id))
        return fmt::format("names \"{}\", which is no bonus rule", id);
    return "";
}

bool contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// What a run over the shipped route can collect: its bars, bonus rules and house moves.
struct Reachable
{
    // Sets, because targets count different bars and rules: a bar visited twice counts once.
    std::set<std::string> bars;
    std::set<std::string> bonus_rules;
    std::set<std::string> house_moves;
};

Reachable reachable(const GameContent& content)
{
    Reachable r;
    // Walks every alternative node of each slot, not one path through them. Nodes whose level is
    // not in the content are passed over.
    for (const auto& city : RouteBuilder::build(content))
        for (const auto& slot : city)
            for (const RouteNode& node : slot)
                if (const Defs::LevelDef* level = content.level(node.level))
                {
                    r.bars.insert(level->bar);
                    if (!level->bonus_rule.empty())
                        r.bonus_rules.insert(level->bonus_rule);
                }
    // Moves come from the city records, not from the nodes walked above.
    for (const auto& [id, city] : content.cities)
        r.house_moves.insert(JsonRead::opt_string(city, "house_move"));
    return r;
}

// Targets that the shipped route cannot reach, where they can be counted: an achievement the
// player can never earn.
void check_reach(const GameContent& content, std::vector<std::string>& errors)
{
    if (!content.has_routes())
        return;
    const Reachable r = reachable(content);
    auto count = [&](const char* id, const std::set<std::string>& found, const char* what)
    {
        auto it = content.achievements.find(id);
        // A missing achievement gives target 0, which is never above the count, so it is not
        // reported a second time here.
        const int target = it == content.achievements.end() ? 0 : JsonRead::opt_int(it->second, "target");
        // With 5 different bars on the route, a target of 6 is an error and a target of 5 is not.
        if (target > static_cast<int>(found.size()))
            errors.push_back(
                fmt::format("achievements.json: \"{}\": \"target\" {} is out of reach: the route has "
                            "{} {}",
                            id, target, found.size(), what));
    };
    count("SIX_BARS", r.bars, "bars");
    count("BONUS_ALL", r.bonus_rules, "bonus rules");
    auto named_one =
        [&](const char* id, const char* key, const std::set<std::string>& found, const char* what)
    {
        auto it = content.achievements.find(id);
        const std::string wanted =
            it == content.achievements.end() ? "" : JsonRead::opt_string(it->second, key);
        // An empty id is skipped because the parameter check has already reported it.
        if (!wanted.empty() && !found.count(wanted))
            errors.push_back(
                fmt::format("achievements.json: \"{}\": \"{}\" \"{}\" is out of reach: no {} of the "
                            "route has it",
                            id, key, wanted, what));
    };
    named_one("BLACKOUT_ACE", "level_rule", r.bonus_rules, "level");
    named_one("ANCHOR_USE", "move", r.house_moves, "city");
    named_one("BELL_USE", "move", r.house_moves, "city");
}
} // namespace

Json AchievementRules::scan(const Json& log, int gust_min_glasses)
{
    // Events are fed in log order. A log that is not an array gives the result of a scan that saw
    // no events.
    LevelLogScan scan(gust_min_glasses);
    if (log.is_array())
        for (const Json& event : log)
            scan.add(event);
    return scan.result();
}

std::vector<std::string> AchievementRules::after_level(const GameContent& content, const Json& log,
                                                       const Defs::LevelDef& level, bool cleared, int lives,
                                                       RunData& run, Json& counters)
{
    // Ids are returned whenever their condition holds, whether or not they were earned before.
    // Calling this twice for one level would add its uses to the run's counters twice.
    Earned e(content);
    const Json s = scan(log, e.param_int("HARBOR_GUST_CATCH", "min_glasses"));
    auto num = [&](const char* key) { return JsonRead::opt_int(s, key, 0); };

    e.when(num("max_chain") >= e.param_int("SERVICE_CHAIN", "target"), "SERVICE_CHAIN");
    e.when(JsonRead::opt_bool(s, "moonshot"), "MOONSHOT");
    e.when(JsonRead::opt_bool(s, "rush_clean"), "RUSH_HOUR_CLEAR");
    e.when(JsonRead::opt_bool(s, "gust_clean"), "HARBOR_GUST_CATCH");
    e.when(JsonRead::opt_bool(s, "soundcheck_clean"), "SOUND_CHECK");
    for (const char* id : {"ANCHOR_USE", "BELL_USE"})
    {
        if (!e.def(id))
            continue;
        const std::string move = e.param_text(id, "move");
        // Uses add up over the run in a counter named after the move, and they count even when the
        // level is lost.
        int uses = JsonRead::opt_int(JsonRead::opt_object(s, "house_uses"), move, 0);
        e.when(add_to_run_counter(run, move + "_uses", uses) >= e.param_int(id, "target"), id);
    }
    if (e.def("DOUBLE_TAP"))
        e.when(add_to_run_counter(run, FAN_PAIRS_COUNTER, num("fan_pairs_double_tap")) >=
                   e.param_int("DOUBLE_TAP", "target"),
               "DOUBLE_TAP");
    // What was judged above can be earned in a lost level. Everything below needs a cleared one,
    // so a loss leaves the profile's counters untouched.
    if (!cleared)
        return e.ids;

    e.when(true, "FIRST_SHIFT");
    e.when(num("caught") >= e.param_int("GLASS_ARTIST", "target") && num("missed") == 0, "GLASS_ARTIST");
    // The bar is recorded before the size is read, so the level just cleared counts towards the
    // target.
    if (!level.bar.empty())
        ProfileData::add_to_counter(counters, "bars", level.bar);
    e.when(static_cast<int>(set_size(counters, "bars")) >= e.param_int("SIX_BARS", "target"), "SIX_BARS");

    const std::vector<std::string> packs = e.param_list("START_PACKS", "packs");
    // Only packs on the achievement's list are recorded. With two listed and one already in the
    // profile, clearing a level with the other completes the set.
    if (!packs.empty() && contains(packs, run.starter_pack))
    {
        ProfileData::add_to_counter(counters, "starter_packs", run.starter_pack);
        const Json& have = JsonRead::opt_object(counters, "starter_packs");
        e.when(
            std::all_of(packs.begin(), packs.end(), [&](const std::string& p) { return have.contains(p); }),
            "START_PACKS");
    }

    if (!level.bonus_rule.empty())
    {
        e.when(true, "BONUS_ONE");
        ProfileData::add_to_counter(counters, "bonus", level.bonus_rule);
        e.when(static_cast<int>(set_size(counters, "bonus")) >= e.param_int("BONUS_ALL", "target"),
               "BONUS_ALL");
        // The level's rule is known to be non-empty here, so a missing parameter, read as empty
        // text, cannot match it.
        e.when(level.bonus_rule == e.param_text("BLACKOUT_ACE", "level_rule") && num("lives_lost") == 0,
               "BLACKOUT_ACE");
    }

    const bool finale = level.node_type == ContentIds::NodeKinds::FINALE;
    // One finale earns at most one of these two.
    if (finale && e.def("CANAL_CLEAR") && level.city == e.param_text("CANAL_CLEAR", "city"))
        e.when(true, "CANAL_CLEAR");
    else if (finale && e.def("NEON_CLEAR") && level.city == e.param_text("NEON_CLEAR", "city"))
        e.when(true, "NEON_CLEAR");
    // Exactly one life left.
    e.when(finale && lives == 1, "LAST_CALL");
    // Needs at least one wave; otherwise a level without waves would pass as 0 of 0.
    e.when(num("waves_total") > 0 && num("waves_served") >= num("waves_total"), "CUP_SERVICE");

    const std::string bar_rule = JsonRead::opt_string(GameContent::record(content.bars, level.bar), "rule");
    // Also needs at least one planned soundcheck, all of them done, and no house move used in the
    // level.
    e.when(bar_rule == ContentIds::BarRules::SOUNDCHECK && num("soundchecks_planned") > 0 &&
               num("soundchecks_done") == num("soundchecks_planned") && num("house_uses_total") == 0,
           "PERFECT_SOUNDCHECK");
    return e.ids;
}

std::vector<std::string> AchievementRules::after_run(const GameContent& content, const RunData& run)
{
    Earned e(content);
    // A lost run earns nothing here, whatever its difficulty.
    if (!run.won)
        return e.ids;
    // An achievement without a difficulty list gives an empty one, which matches no run.
    auto on = [&](const char* id) { return contains(e.param_list(id, "difficulties"), run.difficulty); };
    e.when(true, "CUP_FINAL");
    e.when(on("FULL_TOUR"), "FULL_TOUR");
    e.when(on("NO_SPILLS") && run.lives_lost == 0, "NO_SPILLS");
    e.when(on("FRESH_SHIFT") && run.fresh_shift, "FRESH_SHIFT");
    return e.ids;
}

std::vector<std::string> AchievementRules::check(const GameContent& content)
{
    // Errors are gathered rather than stopping at the first, so one pass shows them all; an empty
    // result means none were found.
    std::vector<std::string> errors;
    for (const Named& n : named())
    {
        auto it = content.achievements.find(n.id);
        if (it == content.achievements.end())
        {
            errors.push_back(fmt::format("achievements.json: \"{}\" is missing", n.id));
            // Without a record there are no parameters to look at, so one error stands for the
            // whole achievement.
            continue;
        }
        for (const char* key : n.params)
        {
            const Json& v = JsonRead::get(it->second, key);
            std::string wrong = param_problem(content, key, v);
            if (!wrong.empty())
                errors.push_back(fmt::format("achievements.json: \"{}\": \"{}\" {}", n.id, key, wrong));
        }
    }
    check_reach(content, errors);
    return errors;
}
