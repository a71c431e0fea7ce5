/*
 * Cross-checks loaded game data and returns the problems as lines of text, where an empty list
 * means none were found. The checks do not depend on each other and leave the content they are
 * given unchanged. Where a record is absent or of the wrong type, a check either reports it or
 * skips it, so one bad entry does not hide the rest. The last check also loads the fixture folder,
 * into a copy of the content.
 */
#include "run/LinkCheck.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "sim/BossRules.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <iterator>
#include <utility>

namespace
{
// Route slot -> the kind of route node it makes; the run's map is built from exactly these.
const std::vector<std::pair<std::string, std::string>> SLOTS = {{"R1", "shift"},        {"R2a", "shift"},
                                                                {"R2b", "event_shift"}, {"R3a", "hard_shift"},
                                                                {"R3b", "bonus"},       {"R4", "finale"}};

// One group of ids that must exist, with the noun the error message uses for them.
struct Named
{
    const char* what;
    std::vector<const char*> ids;
};

// The record is only looked up, so asking for an unknown id does not add it.
bool has_key(const GameContent::Records& records, const std::string& id)
{
    return records.find(id) != records.end();
}

// The source list is taken by value so that its strings can be moved out; callers hand over a
// temporary.
void append(std::vector<std::string>& to, std::vector<std::string> from)
{
    for (std::string& e : from)
        to.push_back(std::move(e));
}
} // namespace

// The checks run in a fixed order and none stops the next, so a single run shows the problems of
// all of them.
std::vector<std::string> LinkCheck::run(const GameContent& content, const std::string& fixture_dir)
{
    std::vector<std::string> errors;
    append(errors, routes(content));
    append(errors, named_ids(content));
    append(errors, packs(content));
    append(errors, bosses(content));
    append(errors, fallbacks(content, fixture_dir));
    return errors;
}

std::vector<std::string> LinkCheck::routes(const GameContent& c)
{
    std::vector<std::string> errors;
    for (const auto& [id, city] : c.cities)
    {
        std::string where = fmt::format("cities.json: city \"{}\"", id);
        const Json& route = JsonRead::opt_object(city, "route");
        for (const auto& [slot, value] : route.items())
        {
            // The slot name is captured through a new name because a C++17 lambda cannot capture a
            // structured binding directly.
            auto known = std::find_if(SLOTS.begin(), SLOTS.end(),
                                      [&key = slot](const auto& s) { return s.first == key; });
            // An unknown slot has no kind to compare with, so its level is not looked at further.
            if (known == SLOTS.end())
            {
                errors.push_back(fmt::format("{}: route {}: not a route slot", where, slot));
                continue;
            }
            // A value that is not a string is treated like an unknown level and gives no error
            // here.
            const Defs::LevelDef* level = value.is_string() ? c.level(value.get<std::string>()) : nullptr;
            if (!level)
                continue; // an unknown level is already reported with the cross references
            // City and kind are tested separately, so one level can give two errors.
            if (level->city != id)
                errors.push_back(fmt::format("{}: route {}: level \"{}\" belongs to city \"{}\"", where, slot,
                                             level->id, level->city));
            // For example, a level with node type "shift" placed in R2b is reported, because that
            // slot makes an "event_shift".
            if (level->node_type != known->second)
                errors.push_back(
                    fmt::format("{}: route {}: level \"{}\" is made for \"{}\", the slot is a \"{}\"", where,
                                slot, level->id, level->node_type, known->second));
        }
        // A city with a route must fill every slot; an empty route is the sandbox fallback's cue.
        if (!route.empty())
            for (const auto& [slot, kind] : SLOTS)
                if (!route.contains(slot))
                    errors.push_back(fmt::format("{}: route has no slot {}", where, slot));
    }
    return errors;
}

std::vector<std::string> LinkCheck::named_ids(const GameContent& c)
{
    // Ids the rules and screens ask for by name: without them a rule silently never fires.
    static const std::vector<Named> RECORDS = {
        {"city", {std::begin(ContentIds::Cities::ALL), std::end(ContentIds::Cities::ALL)}},
        {"house move", {std::begin(ContentIds::HouseMoves::ALL), std::end(ContentIds::HouseMoves::ALL)}},
        {"event", {std::begin(ContentIds::Events::ALL), std::end(ContentIds::Events::ALL)}},
        {"event rule", {std::begin(ContentIds::Events::RULES), std::end(ContentIds::Events::RULES)}},
        {"bar", {std::begin(ContentIds::Bars::ALL), std::end(ContentIds::Bars::ALL)}},
        {"bonus rule", {ContentIds::BarRules::TWIN_DEPARTURE}},
    };
    // Row i here is where the ids of RECORDS row i are looked up, so both lists must keep the same
    // order and length. A row added only to RECORDS would index past the end of this one. Two
    // files appear twice because each fills two record tables. Unlike RECORDS this list is not
    // static, as it points into the content passed in.
    const std::vector<std::pair<const char*, const GameContent::Records*>> files = {
        {"cities.json", &c.cities}, {"house_moves.json", &c.house_moves},
        {"events.json", &c.events}, {"events.json", &c.event_rules},
        {"bars.json", &c.bars},     {"bars.json", &c.bonus_rules}};

    std::vector<std::string> errors;
    for (size_t i = 0; i < RECORDS.size(); ++i)
        for (const char* id : RECORDS[i].ids)
            if (!has_key(*files[i].second, id))
                errors.push_back(
                    fmt::format("{}: the {} \"{}\" is missing", files[i].first, RECORDS[i].what, id));

    for (const char* id : ContentIds::Guests::ALL)
        if (!c.guest(id))
            errors.push_back(fmt::format("guests.json: the guest type \"{}\" is missing", id));
    // The twins are tested only when the record exists; a null here is not an error of its own.
    const Defs::GuestDef* twins = c.guest(ContentIds::Guests::TWINS);
    if (twins && !twins->is_pair())
        errors.push_back("guests.json: the guest type \"twins\" must be a pair (pair_gap_px above 0)");

    for (const auto& [id, bar] : c.bars)
    {
        // The fields below matter only to bars that use the fan pair rule, so other bars may leave
        // them out.
        if (JsonRead::opt_string(bar, "rule") != ContentIds::BarRules::FAN_PAIRS)
            continue;
        std::string where = fmt::format("bars.json: bar \"{}\"", id);
        if (JsonRead::opt_strings(bar, "fan_types").empty())
            errors.push_back(where + ": a fan_pairs bar needs fan_types");
        if (JsonRead::opt_strings(bar, "badges").empty())
            errors.push_back(where + ": a fan_pairs bar needs badges");
        // The default of -1 makes a missing gap fail the same test as a negative one, while a gap
        // of 0 passes.
        if (JsonRead::opt_number(bar, "pair_gap_px", -1.0) < 0.0)
            errors.push_back(where + ": a fan_pairs bar needs pair_gap_px of 0 or more");
        // A missing ratio becomes -1 and is reported as out of range; 0 and 1 themselves are
        // allowed.
        double ratio = JsonRead::opt_number(bar, "fan_ratio", -1.0);
        if (ratio < 0.0 || ratio > 1.0)
            errors.push_back(where + ": fan_ratio must lie between 0 and 1");
    }
    return errors;
}

std::vector<std::string> LinkCheck::packs(const GameContent& c)
{
    // The mix decides which packs a level may draw by their `types`; a spawn outside that list would
    // bring a guest type the level never asked for.
    std::vector<std::string> errors;
    for (const Defs::PackDef& pack : c.packs)
        for (size_t s = 0; s < pack.spawns.size(); ++s)
        {
            // Each spawn is tested on its own, so a type missing from the list and spawned twice
            // gives two errors. The index in the message starts at 0.
            const std::string& type = pack.spawns[s].type;
            if (std::find(pack.types.begin(), pack.types.end(), type) == pack.types.end())
                errors.push_back(fmt::format("{}: pack \"{}\": spawns[{}]: type \"{}\" is not in its types",
                                             pack.source, pack.id, s, type));
        }
    return errors;
}

std::vector<std::string> LinkCheck::bosses(const GameContent& c)
{
    std::vector<std::string> errors;
    for (const auto& [id, guest] : c.guests)
    {
        if (!guest.is_boss())
            continue;
        std::string rule = JsonRead::opt_string(guest.boss, "rule");
        // These two rules act on a timer and so need a pause; changing the order is also a known
        // rule, but is not asked for one.
        const bool timed = rule == BossRules::THROW_GLASSES || rule == BossRules::SWITCH_COUNTERS;
        if (!timed && rule != BossRules::CHANGE_ORDER)
            errors.push_back(
                fmt::format("guests.json: guest type \"{}\": unknown boss rule \"{}\"", id, rule));
        // Without a pause the level leaves such a boss walking only, so the rule would never show.
        const Json& every = JsonRead::get(guest.boss, "every_s");
        // The type is tested before the value is read, because get<double> throws on anything that
        // is not a number. A pause of exactly 0 is refused too.
        if (timed && !(every.is_number() && every.get<double>() > 0.0))
            errors.push_back(fmt::format(
                "guests.json: guest type \"{}\": boss rule \"{}\" needs every_s above 0", id, rule));
    }
    for (const auto& [id, level] : c.levels)
        for (const auto& [type, weight] : level.mix)
        {
            // A type that is not a known guest is passed over here, and a boss listed with weight
            // 0 is accepted.
            const Defs::GuestDef* g = c.guest(type);
            if (g && g->is_boss() && weight > 0.0)
                errors.push_back(
                    fmt::format("{}: level \"{}\": mix: boss type \"{}\" must come as the level's boss",
                                level.source, id, type));
        }
    return errors;
}

std::vector<std::string> LinkCheck::fallbacks(const GameContent& c, const std::string& fixture_dir)
{
    std::vector<std::string> errors;
    // An empty level name means none is set and is no error. The attract level must be in the main
    // data, whereas the fallback level may also come from the fixture folder.
    const Json& menu = JsonRead::get(c.tuning, "menu");
    std::string attract = JsonRead::opt_string(menu, "attract_level");
    if (!attract.empty() && !c.level(attract))
        errors.push_back(fmt::format("tuning.json: menu.attract_level: unknown level \"{}\"", attract));

    // The fixture folder only ever loads on top of the data, so its levels are judged with both.
    std::string fallback = JsonRead::opt_string(menu, "attract_fallback_level");
    std::string route_file = fixture_dir + "/route_sandbox.json";
    // The fixtures are loaded only if the fallback level is not in the main data or a sandbox
    // route file exists; otherwise nothing below has anything to check.
    bool need_fixtures = (!fallback.empty() && !c.level(fallback)) || TextFile::exists(route_file);
    if (!need_fixtures)
        return errors;

    // Loading goes into a copy, so fixture records never mix into the content being checked.
    GameContent both = c;
    both.load_dir(fixture_dir);
    if (!fallback.empty() && !both.level(fallback))
        errors.push_back(
            fmt::format("tuning.json: menu.attract_fallback_level: unknown level \"{}\"", fallback));
    // The copy starts with the errors the content already had, so only those after them come from
    // the fixtures. With 2 before and 5 after, entries 2, 3 and 4 are added. This relies on
    // load_dir adding to the end of the list.
    for (size_t i = c.errors.size(); i < both.errors.size(); ++i)
        errors.push_back(both.errors[i]);

    // A file that cannot be read leaves a null document, which gets the same message as one whose
    // top is not an object.
    auto text = TextFile::read(route_file);
    Json doc = text ? JsonRead::parse(*text) : Json();
    if (!doc.is_object())
    {
        errors.push_back(fmt::format("{}: invalid JSON", route_file));
        return errors;
    }
    for (const auto& [city, route] : JsonRead::opt_object(doc, "route").items())
    {
        std::string where = fmt::format("{}: route \"{}\"", route_file, city);
        // An unknown city does not end the check; the levels in its route are still looked up.
        if (!has_key(both.cities, city))
            errors.push_back(fmt::format("{}: unknown city", where));
        if (!route.is_object())
        {
            errors.push_back(fmt::format("{}: must be an object of slot -> level", where));
            continue;
        }
        // dump() can print any JSON value, so a number or null in place of a level name still
        // shows up in the message. Slot names are not compared with SLOTS here.
        for (const auto& [slot, level] : route.items())
            if (!level.is_string() || !both.level(level.get<std::string>()))
                errors.push_back(fmt::format("{}: {}: unknown level {}", where, slot, level.dump()));
    }
    return errors;
}
