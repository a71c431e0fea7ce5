/*
 * Gathers the faults of the loaded game data into one list of messages. run() starts from the
 * loader's own errors and appends the results of the separate checkers, none of which stops the
 * others when it finds something. cross_references() is the part done here: it follows ids from
 * one record to another through RefCheck. The data folders matter too, since they decide which
 * tuning file is named, where texts and fixtures are read and which asset tree is tested.
 */
#include "run/DataCheck.hpp"

#include "content/JsonRead.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"
#include "content/TextKeys.hpp"
#include "content/TuningSchema.hpp"
#include "run/AchievementRules.hpp"
#include "run/AssetTable.hpp"
#include "run/LinkCheck.hpp"
#include "run/PlanSweep.hpp"
#include "run/Repertoire.hpp"
#include "run/RunContentCheck.hpp"
#include "run/SoundCues.hpp"
#include "sim/PlanCheck.hpp"

#include <fmt/format.h>

namespace
{
// Writes into the caller's list through a reference, so that list must outlive it. Messages pushed
// directly by the caller and those from need() stay in the order found.
class RefCheck
{
public:
    explicit RefCheck(std::vector<std::string>& errors) : _errors(errors) {}

    template <class Map>
    void need(const Map& map, const std::string& id, const std::string& where, const char* what)
    {
        if (map.find(id) == map.end())
            _errors.push_back(fmt::format("{}: unknown {} \"{}\"", where, what, id));
    }

private:
    std::vector<std::string>& _errors;
};

std::string tuning_file(const std::vector<std::string>& dirs)
{
    // The last folder that has a tuning file is the one whose tuning is in force.
    for (auto it = dirs.rbegin(); it != dirs.rend(); ++it)
        if (TextFile::exists(*it + "/tuning.json"))
            return *it + "/tuning.json";
    // No folder has the file, so the bare name serves to label the messages.
    return "tuning.json";
}
} // namespace

std::string DataCheck::asset_root(const std::vector<std::string>& dirs)
{
    // A whole tree (its data/ beside its assets/) checks its own assets; a loose data folder the
    // shipped ones.
    if (!dirs.empty())
    {
        // Takes the parent of the first folder: "game/data/" loses its slash and gives "game",
        // "data" gives "." and "/data" gives "/". The trailing slashes must go first, or rfind
        // would find the last one and return the data folder itself. The parent counts as a whole
        // tree only if the default room's geometry file is there.
        std::string dir = dirs.front();
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        const size_t slash = dir.rfind('/');
        const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
        if (TextFile::exists(parent + "/" + AssetTable::ART + "room/default/geometry.json"))
            return parent;
    }
    return ResourceRoot::path();
}

std::vector<std::string> DataCheck::run(const GameContent& content, const std::vector<std::string>& dirs,
                                        int plan_seeds)
{
    std::vector<std::string> errors = content.errors;
    for (std::string& e : TuningSchema::check(content.tuning, tuning_file(dirs)))
        errors.push_back(std::move(e));
    for (std::string& e : cross_references(content))
        errors.push_back(std::move(e));
    for (std::string& e : RunContentCheck::run(content))
        errors.push_back(std::move(e));
    for (std::string& e : AchievementRules::check(content))
        errors.push_back(std::move(e));
    for (std::string& e : Repertoire::check(content))
        errors.push_back(std::move(e));
    for (std::string& e : AssetTable::check(AssetTable::build(content), asset_root(dirs)))
        errors.push_back(std::move(e));
    if (!content.audio.empty())
        for (std::string& e : SoundCues::check(content))
            errors.push_back(std::move(e));
    // Held back instead of appended at once, because an empty result is what allows the sweep. The
    // sweep then overwrites only an empty list, so no quick fault is lost, and whichever list
    // remains is appended last.
    std::vector<std::string> plan_faults = PlanCheck::run(content);
    std::vector<std::string> text_dirs;
    for (const std::string& dir : dirs)
        text_dirs.push_back(dir + "/text");
    for (std::string& e : TextKeys::check(content, text_dirs))
        errors.push_back(std::move(e));
    if (!dirs.empty())
        for (std::string& e : LinkCheck::run(content, dirs.front() + "/fixtures"))
            errors.push_back(std::move(e));
    // The long sweep only once the quick plans are clean, so one fault is not reported twice.
    if (plan_faults.empty() && plan_seeds > 0)
        plan_faults = PlanSweep::run(content, plan_seeds);
    for (std::string& e : plan_faults)
        errors.push_back(std::move(e));
    return errors;
}

std::vector<std::string> DataCheck::cross_references(const GameContent& c)
{
    std::vector<std::string> errors;
    RefCheck ref(errors);

    for (const auto& [id, level] : c.levels)
    {
        std::string where = fmt::format("{}: level \"{}\"", level.source, id);
        ref.need(c.cities, level.city, where, "city");
        ref.need(c.bars, level.bar, where, "bar");
        // An empty bonus rule or boss means the level has none, so neither is looked up. City and
        // bar have no such test and must be named.
        if (!level.bonus_rule.empty())
            ref.need(c.bonus_rules, level.bonus_rule, where, "bonus rule");
        if (!level.boss.empty())
        {
            ref.need(c.guests, level.boss, where, "boss guest type");
            // An id that finds no guest is already reported by need(); the null test keeps it from
            // being read, or reported again as not a boss.
            const Defs::GuestDef* boss = c.guest(level.boss);
            if (boss && !boss->is_boss())
                errors.push_back(fmt::format("{}: guest type \"{}\" is not a boss", where, level.boss));
        }
        for (const auto& [type, w] : level.mix)
            ref.need(c.guests, type, where + ": mix", "guest type");
        for (const auto& [drink, w] : level.order_weights)
            ref.need(c.drinks, drink, where + ": order_weights", "drink");
        // The sound check and the blackout are level rules of the events file, not entries of its list.
        for (size_t i = 0; i < level.events.size(); ++i)
        {
            std::string event = JsonRead::opt_string(level.events[i], "id");
            if (c.event_rules.find(event) == c.event_rules.end())
                ref.need(c.events, event, fmt::format("{}: events[{}]", where, i), "event");
        }
    }
    for (size_t i = 0; i < c.packs.size(); ++i)
    {
        const Defs::PackDef& pack = c.packs[i];
        std::string where = fmt::format("{}: pack \"{}\"", pack.source, pack.id);
        for (const std::string& type : pack.types)
            ref.need(c.guests, type, where + ": types", "guest type");
        for (size_t s = 0; s < pack.spawns.size(); ++s)
        {
            const Defs::SpawnDef& sp = pack.spawns[s];
            std::string swhere = fmt::format("{}: spawns[{}]", where, s);
            ref.need(c.guests, sp.type, swhere, "guest type");
            // "any" and the same_as: and not: forms are order rules, not drink ids, so they skip
            // the lookup. rfind with position 0 matches only at the start of the text.
            if (sp.order != "any" && sp.order.rfind("same_as:", 0) != 0 && sp.order.rfind("not:", 0) != 0)
                ref.need(c.drinks, sp.order, swhere, "drink");
        }
    }
    for (const auto& [id, city] : c.cities)
    {
        std::string where = fmt::format("cities.json: city \"{}\"", id);
        // Looked up without a test for absence, so a city is expected to name a house move.
        ref.need(c.house_moves, JsonRead::opt_string(city, "house_move"), where, "house move");
        // A route value that is not a string is looked up as an empty id, because
        // get<std::string>() would throw and end the whole check.
        for (const auto& [slot, level] : JsonRead::opt_object(city, "route").items())
            ref.need(c.levels, level.is_string() ? level.get<std::string>() : std::string(),
                     where + ": route " + slot, "level");
        for (const std::string& bar : JsonRead::opt_strings(city, "bars"))
            ref.need(c.bars, bar, where + ": bars", "bar");
    }
    for (const auto& [id, bar] : c.bars)
        for (const std::string& type : JsonRead::opt_strings(bar, "fan_types"))
            ref.need(c.guests, type, fmt::format("bars.json: bar \"{}\": fan_types", id), "guest type");
    return errors;
}
