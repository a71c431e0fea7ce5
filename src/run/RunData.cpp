/*
 * Holds the run's bookkeeping and takes it to and from its saved JSON form. from_dict works in
 * stages: sizes first, then the kind of every key, then check, which tests the values against the
 * content and against each other. Each stage starts only when the ones before found no fault, and
 * a single error refuses the whole save. The accessors find the current slot and node from
 * city_index, slot_index and choices, and check uses the same path to see whether the pending
 * offer fits its node.
 */
#include "run/RunData.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "run/SeedCodec.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <set>

namespace
{
// Bounds a sane run never leaves; anything outside comes from a damaged or edited file.
constexpr int MAX_LIVES_LIMIT = RunData::MAX_LIVES;
constexpr int MAX_REROLLS = RunData::MAX_REROLLS;
constexpr int MAX_LEVELS = 15;
constexpr int MAX_COUNTER = RunData::MAX_COUNTER;
constexpr std::size_t MAX_NODES = 16; // route nodes in one slot

// Reads the keys of a saved run; a key of the wrong kind is an error, a missing one its default.
class Reader
{
public:
    // Keeps references only, so the record and the error list must outlive the reader.
    Reader(const Json& d, std::vector<std::string>& errors) : _d(d), _errors(errors) {}

    // Gives the value when it is of the asked kind. A missing key and an explicit null both give
    // nullptr without an error, so the caller's field keeps its default; a wrong kind gives
    // nullptr and a message. The pointer leads into the record and lasts only as long as that
    // does.
    const Json* find(const char* key, bool (Json::*is_kind)() const noexcept, const char* what)
    {
        const Json& v = JsonRead::get(_d, key);
        if (v.is_null())
            return nullptr;
        if (!(v.*is_kind)())
        {
            _errors.push_back(fmt::format("\"{}\" must be {}", key, what));
            return nullptr;
        }
        return &v;
    }
    void read(const char* key, std::string& out)
    {
        if (const Json* v = find(key, &Json::is_string, "a string"))
            out = v->get<std::string>();
    }
    void read(const char* key, bool& out)
    {
        if (const Json* v = find(key, &Json::is_boolean, "true or false"))
            out = v->get<bool>();
    }
    void read(const char* key, int& out)
    {
        // Any JSON number is taken, with or without a fraction, and as_int makes the int of it.
        // The type of the field alone picks the overload, so changing a field's type also changes
        // which kind the save must hold.
        if (const Json* v = find(key, &Json::is_number, "a number"))
            out = JsonRead::as_int(*v);
    }
    void read(const char* key, double& out)
    {
        if (const Json* v = find(key, &Json::is_number, "a number"))
            out = v->get<double>();
    }
    void read_object(const char* key, Json& out)
    {
        if (const Json* v = find(key, &Json::is_object, "an object"))
            out = *v;
    }

private:
    const Json& _d;
    std::vector<std::string>& _errors;
};

// The most entries each list or map of a saved run may hold. Real runs stay far below (a run meets
// a few dozen cards); the caps keep a hostile file from making every later step slow.
struct SizeCap
{
    const char* parent; // "" for the top of the record
    const char* key;
    std::size_t cap;
};
constexpr std::size_t MAX_ENTRIES = RunData::MAX_ENTRIES;
// Only keys at the top or one level down can be named here. The slots of a city and the nodes of a
// slot lie deeper, so from_dict limits those while it reads them.
constexpr SizeCap SIZE_CAPS[] = {
    {"", "map", 3},
    {"", "choices", 15},
    {"", "upgrades", 1000},
    {"", "consumed", 1000},
    {"", "relics", 1000},
    {"", "stats", MAX_ENTRIES},
    {"", "snapshot", 64},
    {"", "pending", 64},
    {"snapshot", "unlocked", MAX_ENTRIES},
    {"snapshot", "talents", MAX_ENTRIES},
    {"snapshot", "seen", MAX_ENTRIES},
    {"pending", "offer", 1000},
    {"pending", "relic_offer", 1000},
    {"pending", "shop_stock", 1000},
};

// Comes before anything is copied out of the record. A value that is neither list nor object
// passes, since its kind is the reader's concern.
void check_sizes(const Json& d, std::vector<std::string>& errors)
{
    for (const SizeCap& c : SIZE_CAPS)
    {
        // With an empty parent the key is looked up in the record itself, otherwise inside the
        // parent, so "snapshot" and "talents" lead to snapshot.talents.
        const Json& v = JsonRead::get(*c.parent ? JsonRead::get(d, c.parent) : d, c.key);
        if ((v.is_array() || v.is_object()) && v.size() > c.cap)
            errors.push_back(fmt::format("\"{}{}{}\" holds {} entries, more than {}", c.parent,
                                         *c.parent ? "." : "", c.key, v.size(), c.cap));
    }
}

// True for an empty list; callers that need at least one entry have to test for that themselves.
bool known_strings(const Json& list, const GameContent::Records& records)
{
    if (!list.is_array())
        return false;
    for (const Json& v : list)
        if (!v.is_string() || records.find(v.get<std::string>()) == records.end())
            return false;
    return true;
}

// Each entry must already be known to be a string, because get throws on another kind. The callers
// put known_strings in front of it with &&, and that order has to stay.
bool distinct(const Json& list)
{
    std::set<std::string> seen;
    for (const Json& v : list)
        if (!seen.insert(v.get<std::string>()).second)
            return false;
    return true;
}
} // namespace

int RunData::add_counter(int value, long long amount)
{
    // Widening the value first means the sum is not made in int, where it could overflow before
    // the clamp. The result stays within 0 and MAX_COUNTER: 5 with an amount of -8 gives -3 and is
    // stored as 0.
    return static_cast<int>(
        std::clamp(static_cast<long long>(value) + amount, 0LL, static_cast<long long>(MAX_COUNTER)));
}

void RunData::add_lives_and_rerolls(RunData& run, const Json& values)
{
    // Adds in double, so two large ints cannot overflow, and turns the sum back into an int before
    // clamping it.
    auto sum = [](int a, int b, int low, int high)
    { return std::clamp(JsonRead::to_int(static_cast<double>(a) + b), low, high); };
    run.rerolls_left = sum(run.rerolls_left, JsonRead::opt_int(values, "rerolls_per_city"), 0, MAX_REROLLS);
    // Must come before the lives, which are clamped to the new maximum. With 3 of 3 lives, a
    // max_lives of -1 and a heal of 0, the maximum becomes 2 and the lives follow from 3 to 2. The
    // lower bound of 1 matches what check asks of a save.
    run.max_lives = sum(run.max_lives, JsonRead::opt_int(values, "max_lives"), 1, MAX_LIVES);
    run.lives = sum(run.lives, JsonRead::opt_int(values, "heal"), 0, run.max_lives);
}

std::string RunData::city() const
{
    // An index outside the list gives an empty name instead of reading past the end. check calls
    // this, by way of chosen_node, only once it has found the index in range.
    const auto& list = RouteBuilder::cities();
    return city_index >= 0 && city_index < static_cast<int>(list.size())
               ? list[static_cast<size_t>(city_index)]
               : "";
}

const std::vector<RouteNode>& RunData::current_slot() const
{
    // One shared empty list stands in for a slot that does not exist, so a reference can be
    // returned in every case. Otherwise the reference leads into the map and is good only until
    // the map changes.
    static const std::vector<RouteNode> none;
    if (city_index < 0 || city_index >= static_cast<int>(map.size()))
        return none;
    const auto& slots = map[static_cast<size_t>(city_index)];
    if (slot_index < 0 || slot_index >= static_cast<int>(slots.size()))
        return none;
    return slots[static_cast<size_t>(slot_index)];
}

std::string RunData::choice_key() const
{
    // Uses the number of the slot, not its name: slot_index 2 in a city "x" gives "x:2". check
    // builds the same text for each slot to find the one a saved choice belongs to, so both must
    // change together.
    return fmt::format("{}:{}", city(), slot_index);
}

const RouteNode* RunData::chosen_node() const
{
    // Gives nullptr while nothing is chosen in the current slot, and also when the stored id is
    // not among its nodes. The pointer leads into the map, so it must not be kept across a change
    // to it.
    auto it = choices.find(choice_key());
    if (it == choices.end())
        return nullptr;
    for (const RouteNode& node : current_slot())
        if (node.id == it->second)
            return &node;
    return nullptr;
}

int RunData::upgrade_level(const std::string& id) const
{
    for (const auto& [card, level] : upgrades)
        if (card == id)
            return level;
    // Zero means the card is not held, as check accepts held cards from level 1 up.
    return 0;
}

void RunData::set_upgrade_level(const std::string& id, int level)
{
    for (auto& [card, l] : upgrades)
        if (card == id)
        {
            l = level;
            return;
        }
    // A card already in the list is changed where it stands, so the order in which cards were
    // gained is kept and no card gets a second entry; a new one goes to the end. A level of 0 does
    // not remove a card but leaves an entry that check would refuse on loading.
    upgrades.emplace_back(id, level);
}

bool RunData::holds_relic(const std::string& id) const
{
    return std::find(relics.begin(), relics.end(), id) != relics.end();
}

Json RunData::to_dict() const
{
    Json d = Json::object();
    d["version"] = VERSION;
    d["seed"] = seed_text;
    d["seeded"] = seeded;
    d["difficulty"] = difficulty;
    d["fresh_shift"] = fresh_shift;
    d["starter_pack"] = starter_pack;
    d["snapshot"] = snapshot;
    d["map"] = RouteBuilder::map_to_json(map);
    Json ch = Json::object();
    for (const auto& [k, v] : choices)
        JsonRead::append_new_key(ch, k, v);
    d["choices"] = ch;
    d["city_index"] = city_index;
    d["slot_index"] = slot_index;
    d["lives"] = lives;
    d["max_lives"] = max_lives;
    d["tips"] = tips;
    Json up = Json::object();
    for (const auto& [card, level] : upgrades) // a list, so a card held twice by mistake stays one key
        up[card] = level;
    d["upgrades"] = up;
    Json used = Json::object();
    // The flag is written as it is held, yet check accepts only true, so a card that is not used
    // up must have no entry at all.
    for (const auto& [card, flag] : consumed)
        JsonRead::append_new_key(used, card, flag);
    d["consumed"] = used;
    d["relics"] = relics;
    d["house_charge"] = house_charge;
    d["rerolls_left"] = rerolls_left;
    d["level_in_progress"] = level_in_progress;
    d["score"] = score;
    d["levels_cleared"] = levels_cleared;
    d["finales_cleared"] = finales_cleared;
    d["guests_satisfied"] = guests_satisfied;
    d["lives_lost"] = lives_lost;
    d["won"] = won;
    d["ended"] = ended;
    d["stats"] = stats;
    d["pending"] = pending;
    d["last_level_id"] = last_level_id;
    return d;
}

std::optional<RunData> RunData::from_dict(const Json& d, const GameContent& content,
                                          std::vector<std::string>* errors_out)
{
    std::vector<std::string> errors;
    RunData r;
    if (!d.is_object())
        errors.push_back("not an object");
    else if (check_sizes(d, errors); errors.empty())
    {
        Reader in(d, errors);
        in.read("seed", r.seed_text);
        in.read("seeded", r.seeded);
        in.read("difficulty", r.difficulty);
        in.read("fresh_shift", r.fresh_shift);
        in.read("starter_pack", r.starter_pack);
        in.read_object("snapshot", r.snapshot);
        // Cities, slots and nodes are identified by position alone, in the order map_to_json wrote
        // them. Whether that order and shape are right is left to check, once the whole map is
        // read.
        if (const Json* map = in.find("map", &Json::is_array, "a list"))
        {
            for (size_t c = 0; c < map->size(); ++c)
            {
                const Json& city = (*map)[c];
                std::vector<std::vector<RouteNode>> slots;
                if (city.is_array() && city.size() > RouteBuilder::slot_table().size())
                {
                    errors.push_back(fmt::format("map[{}]: {} slots, more than {}", c, city.size(),
                                                 RouteBuilder::slot_table().size()));
                    // Leaves the loop over the cities. The map stays incomplete, which does no
                    // harm because the error just added refuses the save.
                    break;
                }
                for (size_t s = 0; city.is_array() && s < city.size(); ++s)
                {
                    std::vector<RouteNode> nodes;
                    if (city[s].is_array() && city[s].size() > MAX_NODES)
                    {
                        errors.push_back(fmt::format("map[{}][{}]: {} nodes, more than {}", c, s,
                                                     city[s].size(), MAX_NODES));
                        // Leaves only this city's slots, and the next city is still read; the save
                        // is refused all the same.
                        break;
                    }
                    // Testing for a list inside the condition means another kind of value runs no
                    // rounds and gets its message after the loop.
                    for (size_t n = 0; city[s].is_array() && n < city[s].size(); ++n)
                    {
                        if (auto node = RouteNode::from_dict(city[s][n]))
                            nodes.push_back(*node);
                        else
                            errors.push_back(fmt::format("map[{}][{}][{}]: not a route node", c, s, n));
                    }
                    if (!city[s].is_array())
                        errors.push_back(fmt::format("map[{}][{}]: must be a list", c, s));
                    slots.push_back(std::move(nodes));
                }
                if (!city.is_array())
                    errors.push_back(fmt::format("map[{}]: must be a list", c));
                r.map.push_back(std::move(slots));
            }
        }
        if (const Json* ch = in.find("choices", &Json::is_object, "an object"))
            for (const auto& [k, v] : ch->items())
            {
                if (v.is_string())
                    r.choices[k] = v.get<std::string>();
                else
                    errors.push_back(fmt::format("choices \"{}\": must be a string", k));
            }
        in.read("city_index", r.city_index);
        in.read("slot_index", r.slot_index);
        in.read("lives", r.lives);
        in.read("max_lives", r.max_lives);
        in.read("tips", r.tips);
        if (const Json* up = in.find("upgrades", &Json::is_object, "an object"))
            for (const auto& [k, v] : up->items())
            {
                // A wrong entry is noted and the loop goes on, so one pass reports all of them.
                if (v.is_number())
                    r.upgrades.emplace_back(k, JsonRead::as_int(v));
                else
                    errors.push_back(fmt::format("upgrades \"{}\": must be a number", k));
            }
        if (const Json* used = in.find("consumed", &Json::is_object, "an object"))
            for (const auto& [k, v] : used->items())
            {
                if (v.is_boolean())
                    r.consumed[k] = v.get<bool>();
                else
                    errors.push_back(fmt::format("consumed \"{}\": must be true or false", k));
            }
        if (const Json* relics = in.find("relics", &Json::is_array, "a list"))
            for (const Json& v : *relics)
            {
                if (v.is_string())
                    r.relics.push_back(v.get<std::string>());
                else
                    errors.push_back("relics: must be a list of strings");
            }
        in.read("house_charge", r.house_charge);
        in.read("rerolls_left", r.rerolls_left);
        in.read("level_in_progress", r.level_in_progress);
        in.read("score", r.score);
        in.read("levels_cleared", r.levels_cleared);
        in.read("finales_cleared", r.finales_cleared);
        in.read("guests_satisfied", r.guests_satisfied);
        in.read("lives_lost", r.lives_lost);
        in.read("won", r.won);
        in.read("ended", r.ended);
        in.read_object("stats", r.stats);
        in.read_object("pending", r.pending);
        in.read("last_level_id", r.last_level_id);
    }
    // Skipped after a reading error, since fields left at their defaults would bring follow-on
    // messages that hide the real cause.
    if (errors.empty())
        errors = r.check(content);
    if (!errors.empty())
    {
        // Has to come before the list is moved out to the caller. errors_out is touched only when
        // the save is refused, so on success it keeps what it held.
        Log::warn(fmt::format("RunData: saved run refused ({})", fmt::join(errors, "; ")));
        if (errors_out)
            *errors_out = std::move(errors);
        return std::nullopt;
    }
    return r;
}

// Returns a message for each broken rule, or nothing for a run that may go on. Plain fields and
// the map come first; what the pending record is allowed to hold depends on the node they point
// at, so it is tested last and only when the rest is sound.
std::vector<std::string> RunData::check(const GameContent& content) const
{
    std::vector<std::string> e;
    // The message is put together even when the test passes, so its arguments must be harmless for
    // a good value and a bad one alike.
    auto need = [&e](bool ok, const std::string& message)
    {
        if (!ok)
            e.push_back(message);
    };
    // The seed names every random stream of the run and is written into the profile's archive, so
    // only a seed code in the form this build writes is taken.
    need(!seed_text.empty(), "no seed");
    // An empty seed has its own message above. The text is cut to 40 characters so that a long one
    // does not flood the log.
    need(seed_text.empty() || SeedCodec::normalize(seed_text) == seed_text,
         fmt::format("seed \"{}\" is not a seed code", seed_text.substr(0, 40)));
    need(JsonRead::get(content.t("", "profiles"), difficulty).is_object(),
         fmt::format("unknown difficulty \"{}\"", difficulty));
    need(starter_pack.empty() || content.starter_packs.count(starter_pack) > 0,
         fmt::format("unknown starter pack \"{}\"", starter_pack));

    // The map: the shape every run has, known levels, and only curses the game can draw. What
    // follows indexes the map by that shape, so a map of another shape is not looked into further.
    const std::vector<std::string> shape = RouteBuilder::validate(content, map);
    for (const std::string& m : shape)
        e.push_back("map: " + m);
    const bool map_ok = shape.empty();
    std::set<std::string> curses;
    for (const Json& c : JsonRead::opt_array(JsonRead::get(content.tuning, "run"), "curses"))
        if (c.is_string())
            curses.insert(c.get<std::string>());
    for (size_t c = 0; map_ok && c < map.size() && c < RouteBuilder::cities().size(); ++c)
        for (size_t s = 0; s < map[c].size() && s < RouteBuilder::slot_table().size(); ++s)
            for (size_t n = 0; n < map[c][s].size(); ++n)
            {
                const RouteNode& node = map[c][s][n];
                const auto& table = RouteBuilder::slot_table()[s];
                // Puts the id together as RouteBuilder::build does: in a city "x", slot 3 and node
                // 0 give "x_R3a". The position decides, so a node moved to another place is caught
                // even when its id exists elsewhere in the map.
                std::string expected = n < table.size() ? RouteBuilder::cities()[c] + "_" +
                                                              RouteBuilder::slot_names()[s] + table[n].suffix
                                                        : "";
                need(node.id == expected && node.slot == RouteBuilder::slot_names()[s],
                     fmt::format("map: node \"{}\" out of place", node.id));
                // Any node may lack a curse. One that has it must be a hard shift, and the curse
                // must still be in the tuning's list, so taking a curse out of the tuning refuses
                // saves that hold it.
                need(node.curse.empty() || (node.kind == "hard_shift" && curses.count(node.curse) > 0),
                     fmt::format("map: node \"{}\" has unknown curse \"{}\"", node.id, node.curse));
            }

    const int cities = static_cast<int>(RouteBuilder::cities().size());
    const int slots = static_cast<int>(RouteBuilder::slot_table().size());
    need(city_index >= 0 && city_index < cities, fmt::format("city_index {} out of range", city_index));
    need(slot_index >= 0 && slot_index < slots, fmt::format("slot_index {} out of range", slot_index));
    for (const auto& [key, id] : choices)
    {
        // A choice counts only when its key names a slot of the map and its id is a node of that
        // very slot. When the map's shape is wrong the search is skipped and each choice is
        // reported too.
        bool placed = false;
        for (size_t c = 0; map_ok && c < map.size() && c < RouteBuilder::cities().size() && !placed; ++c)
            for (size_t s = 0; s < map[c].size() && !placed; ++s)
                if (key == fmt::format("{}:{}", RouteBuilder::cities()[c], s))
                    for (const RouteNode& node : map[c][s])
                        placed = placed || node.id == id;
        need(placed, fmt::format("choice \"{}\" -> \"{}\" is not a node of that slot", key, id));
    }

    need(max_lives >= 1 && max_lives <= MAX_LIVES_LIMIT, fmt::format("max_lives {} out of range", max_lives));
    // The lower end is 0 here because the next test decides when having no lives left is allowed.
    need(lives >= 0 && lives <= max_lives, fmt::format("lives {} out of range", lives));
    // A level that took the last life is saved with 0 before its end; continuing it ends the run.
    need(lives > 0 || ended || level_in_progress, "no lives left in a run that goes on");
    // Counters a run only adds to: capped well below the int limit, so a sum never overflows.
    need(tips >= 0, "negative tips");
    need(score >= 0, "negative score");
    need(guests_satisfied >= 0 && lives_lost >= 0, "negative counter");
    for (auto [name, value] : {std::pair<const char*, int>{"tips", tips},
                               {"score", score},
                               {"guests_satisfied", guests_satisfied},
                               {"lives_lost", lives_lost}})
        need(value <= MAX_COUNTER, fmt::format("{} {} out of range", name, value));
    need(levels_cleared >= 0 && levels_cleared <= MAX_LEVELS, "levels_cleared out of range");
    // Each city has one finale, so there can be no more of them than cities reached: with
    // city_index 1 the count may be 2 but not 3. A finale is a level as well, hence the bound by
    // levels_cleared.
    need(finales_cleared >= 0 && finales_cleared <= 3 && finales_cleared <= levels_cleared &&
             finales_cleared <= city_index + 1,
         "finales_cleared out of range");
    // A comparison with zero alone would let infinity through, so isfinite is needed besides.
    need(std::isfinite(house_charge) && house_charge >= 0.0, "house_charge out of range");
    need(rerolls_left >= 0 && rerolls_left <= MAX_REROLLS, "rerolls_left out of range");
    need(!won || ended, "won but not ended");
    need(last_level_id.empty() || content.level(last_level_id),
         fmt::format("unknown level \"{}\"", last_level_id));

    // Filled by the loop over the cards and read by the one over consumed, so their order matters.
    std::set<std::string> held;
    for (const auto& [card, level] : upgrades)
    {
        const Json& rec = GameContent::record(content.upgrades, card);
        need(!rec.is_null(), fmt::format("unknown card \"{}\"", card));
        need(held.insert(card).second, fmt::format("card \"{}\" twice", card));
        int cap = JsonRead::opt_int(rec, "cap", 1);
        // An unknown card has been reported two tests up; passing it here avoids a second message
        // about a cap it does not have.
        need(rec.is_null() || (level >= 1 && level <= cap),
             fmt::format("card \"{}\" at level {} out of range", card, level));
    }
    // An entry must be true, belong to a card in held and be marked consumable in the content.
    for (const auto& [card, flag] : consumed)
        need(flag && held.count(card) &&
                 JsonRead::opt_bool(GameContent::record(content.upgrades, card), "consumable"),
             fmt::format("consumed card \"{}\" is not a held single-use card", card));
    std::set<std::string> relic_set;
    for (const std::string& relic : relics)
    {
        need(content.relics.count(relic) > 0, fmt::format("unknown relic \"{}\"", relic));
        need(relic_set.insert(relic).second, fmt::format("relic \"{}\" twice", relic));
    }

    const Json& talents = JsonRead::get(snapshot, "talents");
    need(talents.is_null() || talents.is_object(), "snapshot talents must be an object");
    // Only the ids are compared with the content; the values stored with them are not looked at.
    if (talents.is_object())
        for (const auto& [id, v] : talents.items())
            need(content.talents.count(id) > 0, fmt::format("unknown talent \"{}\"", id));
    const Json& seen = JsonRead::get(snapshot, "seen");
    need(seen.is_null() || seen.is_object(), "snapshot seen must be an object");

    // The checkpoint must fit the node it belongs to, or the flow would open a screen it cannot serve.
    const RouteNode* chosen = e.empty() ? chosen_node() : nullptr;
    if (!e.empty() || ended)
        return e;
    // The pending record is not tested for a level in progress, just as RunCheckpoint::restore
    // does not read it in that case.
    if (level_in_progress)
    {
        need(chosen && chosen->is_combat(), "a level in progress without its node");
        return e;
    }
    std::string step = JsonRead::opt_string(pending, "step");
    const Json& run_tuning = JsonRead::get(content.tuning, "run");
    if (step == "reward")
    {
        const Json& offer = JsonRead::get(pending, "offer");
        need(known_strings(offer, content.upgrades) && distinct(offer), "pending offer holds unknown cards");
        bool start_pick = JsonRead::opt_bool(pending, "start_pick");
        // A starting pick belongs to the first slot of the first city, before any node is chosen.
        // Every other reward needs a chosen node that holds a level, so supply stops and break
        // rooms cannot have one open.
        need(start_pick ? (city_index == 0 && slot_index == 0 && !chosen) : (chosen && chosen->is_combat()),
             "pending reward without its node");
    }
    else if (step == "relic")
    {
        const Json& offer = JsonRead::get(pending, "relic_offer");
        // Unlike the card offers, this one must not be empty, since the relic pick would then have
        // nothing to take.
        need(known_strings(offer, content.relics) && distinct(offer) && !offer.empty(),
             "pending relic offer is broken");
        // Runs even when the test above has failed, so it guards against a value that is no list
        // and entries that are no strings.
        for (const Json& v : offer.is_array() ? offer : JsonRead::empty_array())
            need(!v.is_string() || !holds_relic(v.get<std::string>()),
                 "pending relic offer holds a relic already held");
        need(chosen && chosen->kind == ContentIds::NodeKinds::FINALE,
             "pending relic offer without its finale");
    }
    else if (step == "shop")
    {
        const Json& stock = JsonRead::get(pending, "shop_stock");
        need(known_strings(stock, content.upgrades) && distinct(stock),
             "pending shop stock holds unknown cards");
        // The default of -1 makes a missing count fail the range test. With shop_rerolls_per_visit
        // at 2, the counts 0 to 2 pass and 3 is refused; without that setting only 0 passes.
        int rerolls = JsonRead::opt_int(pending, "shop_rerolls", -1);
        need(rerolls >= 0 && rerolls <= JsonRead::opt_int(run_tuning, "shop_rerolls_per_visit", 0),
             "pending shop rerolls out of range");
        need(chosen && chosen->kind == "supply_stop", "pending shop without its supply stop");
    }
    else if (step == "break_room")
        need(chosen && chosen->kind == "break_room", "pending break room without its node");
    else
        need(step.empty(), fmt::format("unknown pending step \"{}\"", step));
    return e;
}

bool RunData::operator==(const RunData& other) const
{
    // Two runs are equal when they would be saved alike. A field added to the run takes part in
    // this only once to_dict writes it.
    return to_dict() == other.to_dict();
}
