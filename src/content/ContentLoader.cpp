/*
 * Reads one data folder into a shared GameContent and collects each problem as a text in its error
 * list. A file goes through reading, parsing and value clamping before its records are checked
 * against the field tables; records that pass are stored, and those that fail are left out.
 * Drinks, guests, levels and packs are copied into typed structs, while the other lists stay as
 * Json records. Loading a second folder into the same content lays it over the first: records with
 * a known id are replaced, new ones are added, and the tuning patch must come after the tuning it
 * changes.
 */
#include "content/ContentLoader.hpp"

#include "content/ContentIds.hpp"
#include "content/FileScan.hpp"
#include "content/JsonRead.hpp"
#include "content/RecordCheck.hpp"
#include "content/TextFile.hpp"
#include "content/ValueRanges.hpp"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

namespace
{
using Kind = RecordCheck::Kind;
using Field = RecordCheck::Field;

// Each entry holds a key, the kind its value must have, and whether the key is required. The
// loader reads required keys such as "id" directly after the check, so making one of them optional
// here also needs a change where it is read. Nested objects are checked by kind alone in this
// table; their own keys have the tables that follow.
const std::vector<Field> DRINK_FIELDS = {
    {"id", Kind::STRING, true},   {"speed", Kind::NUMBER, true},         {"knockback_px", Kind::NUMBER, true},
    {"icon", Kind::STRING, true}, {"pass_through", Kind::OBJECT, false}, {"slow", Kind::OBJECT, false},
};
const std::vector<Field> PASS_THROUGH_FIELDS = {
    {"speed", Kind::NUMBER, true}, {"extra_hits", Kind::NUMBER, true}, {"knockback_px", Kind::NUMBER, true}};
const std::vector<Field> SLOW_FIELDS = {{"factor", Kind::NUMBER, true}, {"duration_s", Kind::NUMBER, true}};

const std::vector<Field> GUEST_FIELDS = {
    {"id", Kind::STRING, true},
    {"speed", Kind::NUMBER, true},
    {"segments", Kind::NUMBER, true},
    {"wrong_gain", Kind::NUMBER, true},
    {"satisfy_score", Kind::NUMBER, true},
    {"telegraph_s", Kind::NUMBER, true},
    {"blocks_pass_through", Kind::BOOL, true},
    {"pair_gap_px", Kind::NUMBER, true},
    {"sprite", Kind::STRING, true},
    {"size", Kind::INT_PAIR, true},
    {"sfx_arrive", Kind::STRING, false},
    {"boss", Kind::OBJECT, false},
};
// Applied to a guest's "boss" object when that object has any keys.
const std::vector<Field> BOSS_FIELDS = {{"rule", Kind::STRING, true},
                                        {"every_s", Kind::NUMBER, false},
                                        {"from_x", Kind::NUMBER, false},
                                        {"rush", Kind::NUMBER, false},
                                        {"knockback_scale", Kind::NUMBER, false}};

const std::vector<Field> SPAWN_FIELDS = {{"t", Kind::NUMBER, true},
                                         {"lane", Kind::STRING, true},
                                         {"type", Kind::STRING, true},
                                         {"order", Kind::STRING, true}};
const std::vector<Field> PACK_FIELDS = {
    {"id", Kind::STRING, true},       {"tags", Kind::STRINGS, true},   {"types", Kind::STRINGS, true},
    {"duration", Kind::NUMBER, true}, {"spawns", Kind::OBJECTS, true}, {"quiet_after_s", Kind::NUMBER, false},
};
// One level file holds one such record at its top level. The entries of "events" are checked one
// by one against LEVEL_EVENT_FIELDS.
const std::vector<Field> LEVEL_FIELDS = {
    {"id", Kind::STRING, true},
    {"city", Kind::STRING, true},
    {"bar", Kind::STRING, true},
    {"node_type", Kind::STRING, true},
    {"guest_count", Kind::NUMBER, true},
    {"speed_mult", Kind::NUMBER, true},
    {"pack_gap_s", Kind::NUMBER, true},
    {"pack_tags", Kind::STRINGS, true},
    {"mix", Kind::NUMBER_MAP, true},
    {"order_weights", Kind::NUMBER_MAP, true},
    {"events", Kind::OBJECTS, false},
    {"music", Kind::STRING, true},
    {"reward_profile", Kind::STRING, true},
    {"arcade_target", Kind::NUMBER, false},
    {"bonus_rule", Kind::STRING, false},
    {"boss", Kind::STRING, false},
};
const std::vector<Field> LEVEL_EVENT_FIELDS = {
    {"id", Kind::STRING, true},        {"at", Kind::NUMBER, true},     {"strength", Kind::NUMBER, false},
    {"duration", Kind::NUMBER, false}, {"lanes", Kind::NUMBER, false}, {"lane", Kind::STRING, false},
    {"pool", Kind::NUMBER, false},
};

// The records of this and the later tables, apart from modifiers, are kept by store_list as Json
// and not copied into structs.
const std::vector<Field> MOVE_FIELDS = {
    {"id", Kind::STRING, true},           {"charge", Kind::NUMBER, true},
    {"sources", Kind::NUMBER_MAP, true},  {"duration_s", Kind::NUMBER, false},
    {"serves", Kind::NUMBER, false},      {"second_drink_delay_s", Kind::NUMBER, false},
    {"glass_speed", Kind::NUMBER, false}, {"catch_max_x", Kind::NUMBER, false},
};
const std::vector<Field> EVENT_FIELDS = {
    {"id", Kind::STRING, true},          {"warning_s", Kind::NUMBER, false},
    {"duration_s", Kind::NUMBER, false}, {"lanes", Kind::NUMBER, false},
    {"strength", Kind::NUMBER, false},   {"intro_strength", Kind::NUMBER, false},
    {"teams", Kind::STRINGS, false},     {"icon", Kind::STRING, false},
    {"sfx", Kind::STRING, false},
};
// Used for the "upgrades" list. "params", "run" and "text_args" are checked here as objects,
// without a table for their keys, while the entries of "modifiers" go through check_modifiers.
const std::vector<Field> CARD_FIELDS = {
    {"id", Kind::STRING, true},        {"rarity", Kind::STRING, true},
    {"cap", Kind::NUMBER, true},       {"unlock_cost", Kind::NUMBER, false},
    {"set", Kind::STRING, false},      {"city", Kind::STRING, false},
    {"consumable", Kind::BOOL, false}, {"handler", Kind::STRING, false},
    {"params", Kind::OBJECT, false},   {"modifiers", Kind::OBJECTS, false},
    {"run", Kind::OBJECT, false},      {"text_args", Kind::OBJECT, false},
};
const std::vector<Field> MODIFIER_FIELDS = {
    {"stat", Kind::STRING, true}, {"op", Kind::STRING, true}, {"per_level", Kind::NUMBER, true}};
const std::vector<Field> RELIC_FIELDS = {
    {"id", Kind::STRING, true}, {"run", Kind::OBJECT, false}, {"modifiers", Kind::OBJECTS, false}};
const std::vector<Field> STARTER_FIELDS = {
    {"id", Kind::STRING, true},
    {"unlock_cost", Kind::NUMBER, false},
    {"lives", Kind::NUMBER, false},
    {"tips", Kind::NUMBER, false},
    {"upgrades", Kind::NUMBER_MAP, false},
    {"house_charge_scale", Kind::NUMBER, false},
    {"house_charge_min_pct", Kind::NUMBER, false},
    {"cards_in_city", Kind::NUMBER_MAP, false},
};
const std::vector<Field> TALENT_FIELDS = {{"id", Kind::STRING, true},
                                          {"cost", Kind::NUMBER, true},
                                          {"branch", Kind::STRING, true},
                                          {"tier", Kind::NUMBER, true},
                                          {"modifiers", Kind::OBJECTS, false}};
const std::vector<Field> COSMETIC_FIELDS = {{"id", Kind::STRING, true},
                                            {"cost", Kind::NUMBER, true},
                                            {"kind", Kind::STRING, true},
                                            {"palette", Kind::OBJECT, false},
                                            {"recolor", Kind::OBJECT, false}};
const std::vector<Field> ACHIEVEMENT_FIELDS = {{"id", Kind::STRING, true}, {"hidden", Kind::BOOL, false}};
const std::vector<Field> CITY_FIELDS = {{"id", Kind::STRING, true},
                                        {"house_move", Kind::STRING, true},
                                        {"route", Kind::OBJECT, false},
                                        {"bars", Kind::STRINGS, false}};
const std::vector<Field> BAR_FIELDS = {
    {"id", Kind::STRING, true},           {"rule", Kind::STRING, false},
    {"drink_speed", Kind::NUMBER, false}, {"glass_speed", Kind::NUMBER, false},
    {"fan_types", Kind::STRINGS, false},  {"fan_ratio", Kind::NUMBER, false},
    {"pair_gap_px", Kind::NUMBER, false}, {"badges", Kind::STRINGS, false},
};
const std::vector<Field> BONUS_FIELDS = {{"id", Kind::STRING, true},
                                         {"tips", Kind::NUMBER, false},
                                         {"sip_s", Kind::NUMBER, false},
                                         {"glass_score_mult", Kind::NUMBER, false},
                                         {"twin_ratio", Kind::NUMBER, false}};

// The modifiers of cards, relics and talents are read by the run's stat rules.
bool check_modifiers(const Json& record, const std::string& where, std::vector<std::string>& errors)
{
    // The check stands before `&& ok`, so it still runs after an earlier failure and a record with
    // two bad modifiers reports both. A record without modifiers passes.
    bool ok = true;
    const Json& mods = JsonRead::opt_array(record, "modifiers");
    for (size_t i = 0; i < mods.size(); ++i)
        ok = RecordCheck::check(mods[i], fmt::format("{}: modifiers[{}]", where, i), MODIFIER_FIELDS,
                                errors) &&
             ok;
    return ok;
}

// Picks the field table by the list's key in the file, not by the file's name, since one file can
// hold two lists, as bars.json does with "bars" and "bonus_rules". A new list needs an entry here,
// or store_list checks its records for an "id" alone.
const std::vector<Field>* fields_for(const std::string& list)
{
    static const std::map<std::string, const std::vector<Field>*> table = {
        {"house_moves", &MOVE_FIELDS},      {"events", &EVENT_FIELDS},
        {"upgrades", &CARD_FIELDS},         {"relics", &RELIC_FIELDS},
        {"starter_packs", &STARTER_FIELDS}, {"talents", &TALENT_FIELDS},
        {"cosmetics", &COSMETIC_FIELDS},    {"achievements", &ACHIEVEMENT_FIELDS},
        {"cities", &CITY_FIELDS},           {"bars", &BAR_FIELDS},
        {"bonus_rules", &BONUS_FIELDS},
    };
    auto it = table.find(list);
    return it == table.end() ? nullptr : it->second;
}

// A redefined id keeps its first place in an ordered id list, so serve keys and uniform draws over
// the list never shift when an overlay replaces a record.
void keep_order(std::vector<std::string>& ids, const std::string& id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}
} // namespace

// Keeps a reference to the content, so the content must outlive the loader. The folder is joined
// to file names with "/" wherever a path is built.
ContentLoader::ContentLoader(GameContent& content, std::string dir) : _content(content), _dir(std::move(dir))
{
}

// Returns an object on success. A failed read gives null, and text that parses to something else,
// such as a top-level list, comes back as it is with an error added, so callers must test
// is_object() before using the result.
Json ContentLoader::read_json(const std::string& path)
{
    std::error_code ec;
    // is_regular_file follows links, so a link inside the folder that points to a regular file
    // elsewhere reaches the inside test and is refused. The error_code form keeps a failed lookup
    // from throwing; such a path goes on to the read below, which reports its own failure.
    if (std::filesystem::is_regular_file(path, ec) && !FileScan::inside(_dir, path))
    {
        _content.errors.push_back(fmt::format("{}: leads outside its data folder; not read", path));
        return Json();
    }
    std::string text;
    int rc = TextFile::read_file(path, text, FileCaps::DATA_BYTES);
    if (rc != 0)
    {
        _content.errors.push_back(
            fmt::format("{}: not read ({})", path, TextFile::why(rc, FileCaps::DATA_BYTES)));
        return Json();
    }
    Json doc = JsonRead::parse(text);
    if (!doc.is_object())
        _content.errors.push_back(fmt::format("{}: invalid JSON", path));
    return doc;
}

// Gives an empty object both for a missing file, without an error, and for a broken one, with an
// error from read_json. Callers that must tell the two apart test for the file themselves.
Json ContentLoader::read_file(const std::string& name)
{
    std::string path = _dir + "/" + name;
    // Anything standing under the name is read, so a FIFO or a device there is reported, not skipped.
    std::error_code ec;
    // symlink_status looks at the link and not at its target, so a dangling link counts as present
    // and goes on to read_json instead of passing as a missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return Json::object();
    Json doc = read_json(path);
    if (!doc.is_object())
        return Json::object();
    // Clamping must come before any record is checked or copied, because the structs and stored
    // records take their values from this document.
    ValueRanges::clamp(doc, name, path, _content.errors);
    return doc;
}

// Stores the good records of one list under their ids. `ids` may be null for lists whose order is
// not kept. A bad record is skipped alone, and if an earlier folder gave a record with the same
// id, that one stays.
void ContentLoader::store_list(const Json& doc, const std::string& file, const std::string& list,
                               GameContent::Records& into, std::vector<std::string>* ids)
{
    // A missing or null list is no error: it leaves the records read so far as they are. A value
    // of another type is reported.
    const Json& entries = JsonRead::get(doc, list);
    if (entries.is_null())
        return;
    std::string path = _dir + "/" + file;
    if (!entries.is_array())
    {
        _content.errors.push_back(fmt::format("{}: \"{}\" must be a list", path, list));
        return;
    }
    const std::vector<Field>* fields = fields_for(list);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const Json& rec = entries[i];
        std::string where = RecordCheck::where(path, list, i, rec);
        bool ok = RecordCheck::check(
            rec, where, fields ? *fields : std::vector<Field>{{"id", Kind::STRING, true}}, _content.errors);
        // Runs after the main check has passed, so "modifiers" is known to have the right kind
        // before its entries are read.
        if (ok && (list == "upgrades" || list == "relics" || list == "talents"))
            ok = check_modifiers(rec, where, _content.errors);
        if (!ok)
            continue;
        std::string id = rec["id"].get<std::string>();
        // The whole record is replaced, not merged key by key, so an overlay must repeat the
        // fields it wants to keep. With ids "a", "b" stored, a new "a" leaves the order "a", "b",
        // while "c" is added at the end.
        into[id] = rec;
        if (ids)
            keep_order(*ids, id);
    }
}

void ContentLoader::load()
{
    // The file test after this line separates a missing tuning file from a broken one, since
    // read_file gives an empty object for both. A missing file keeps the tuning already held; a
    // broken one replaces it with an empty object.
    Json tuning = read_file("tuning.json");
    if (TextFile::exists(_dir + "/tuning.json"))
        _content.tuning = tuning;
    // A folder that bends a few keys says only those, as a merge patch over the tuning read so far
    // (null removes a key), so it never holds a stale copy of the rest.
    if (TextFile::exists(_dir + "/tuning_patch.json"))
        _content.tuning.merge_patch(read_file("tuning_patch.json"));

    // From here on each step fills its own fields and reads none that another step filled. Ids
    // that point into another list, such as a level's bar or a spawn's guest type, are stored as
    // given and not looked up here.
    load_drinks();
    load_guests();
    store_list(read_file("house_moves.json"), "house_moves.json", "house_moves", _content.house_moves,
               nullptr);
    load_events();
    load_upgrades();
    store_list(read_file("starter_packs.json"), "starter_packs.json", "starter_packs", _content.starter_packs,
               &_content.starter_pack_ids);

    // Whole-file maps: a present file replaces the field, an unparsable one leaves it empty.
    struct Whole
    {
        const char* file;
        Json* field;
    };
    for (Whole w : {Whole{"barks.json", &_content.barks}, Whole{"fx.json", &_content.fx},
                    Whole{"audio.json", &_content.audio}})
        if (TextFile::exists(_dir + "/" + w.file))
            *w.field = read_file(w.file);

    store_list(read_file("talents.json"), "talents.json", "talents", _content.talents, &_content.talent_ids);
    store_list(read_file("cosmetics.json"), "cosmetics.json", "cosmetics", _content.cosmetics,
               &_content.cosmetic_ids);
    store_list(read_file("achievements.json"), "achievements.json", "achievements", _content.achievements,
               &_content.achievement_ids);
    store_list(read_file("cities.json"), "cities.json", "cities", _content.cities, nullptr);
    // Read once for both lists, so a problem with the file itself is reported once and not twice.
    Json bars = read_file("bars.json");
    store_list(bars, "bars.json", "bars", _content.bars, nullptr);
    store_list(bars, "bars.json", "bonus_rules", _content.bonus_rules, nullptr);
    load_levels();
    load_packs();
}

void ContentLoader::load_drinks()
{
    Json doc = read_file("drinks.json");
    std::string path = _dir + "/drinks.json";
    const Json& list = JsonRead::opt_array(doc, "drinks");
    for (size_t i = 0; i < list.size(); ++i)
    {
        const Json& rec = list[i];
        std::string where = RecordCheck::where(path, "drinks", i, rec);
        if (!RecordCheck::check(rec, where, DRINK_FIELDS, _content.errors))
            continue;
        const Json& pass = JsonRead::get(rec, "pass_through");
        const Json& slow = JsonRead::get(rec, "slow");
        // Both nested objects are checked before the drink is dropped, so one load reports the
        // faults of both. An absent object leaves the matching fields of the DrinkDef at their
        // defaults.
        bool ok = true;
        if (pass.is_object())
            ok = RecordCheck::check(pass, where + ": pass_through", PASS_THROUGH_FIELDS, _content.errors) &&
                 ok;
        if (slow.is_object())
            ok = RecordCheck::check(slow, where + ": slow", SLOW_FIELDS, _content.errors) && ok;
        if (!ok)
            continue;

        Defs::DrinkDef d;
        d.id = rec["id"].get<std::string>();
        d.speed = JsonRead::opt_number(rec, "speed");
        d.knockback_px = JsonRead::opt_number(rec, "knockback_px");
        d.icon = JsonRead::opt_string(rec, "icon");
        if (pass.is_object())
        {
            d.pass_through_speed = JsonRead::opt_number(pass, "speed");
            d.pass_through_hits = JsonRead::opt_int(pass, "extra_hits");
            d.pass_through_knockback_px = JsonRead::opt_number(pass, "knockback_px");
        }
        if (slow.is_object())
        {
            d.slow_factor = JsonRead::opt_number(slow, "factor", 1.0);
            d.slow_duration_s = JsonRead::opt_number(slow, "duration_s");
        }
        // The index is the drink's place in drink_ids. With "a", "b" stored, a new "b" gets 1
        // again, and "c" gets 2, the slot that push_back then fills. The index and the end test
        // must come before the push_back, which may invalidate the iterator.
        auto existing = std::find(_content.drink_ids.begin(), _content.drink_ids.end(), d.id);
        d.index = static_cast<int>(existing - _content.drink_ids.begin());
        if (existing == _content.drink_ids.end())
            _content.drink_ids.push_back(d.id);
        _content.drinks[d.id] = d;
    }
}

void ContentLoader::load_guests()
{
    Json doc = read_file("guests.json");
    std::string path = _dir + "/guests.json";
    const Json& list = JsonRead::opt_array(doc, "guests");
    for (size_t i = 0; i < list.size(); ++i)
    {
        const Json& rec = list[i];
        std::string where = RecordCheck::where(path, "guests", i, rec);
        if (!RecordCheck::check(rec, where, GUEST_FIELDS, _content.errors))
            continue;
        const Json& boss = JsonRead::get(rec, "boss");
        // An empty boss object skips the check, so it passes without the "rule" that BOSS_FIELDS
        // requires. A boss with keys that fails its check drops the whole guest.
        if (boss.is_object() && !boss.empty() &&
            !RecordCheck::check(boss, where + ": boss", BOSS_FIELDS, _content.errors))
            continue;
        Defs::GuestDef g;
        g.id = rec["id"].get<std::string>();
        g.speed = JsonRead::opt_number(rec, "speed");
        g.segments = JsonRead::opt_int(rec, "segments");
        g.wrong_gain = JsonRead::opt_int(rec, "wrong_gain");
        g.satisfy_score = JsonRead::opt_int(rec, "satisfy_score");
        g.telegraph_s = JsonRead::opt_number(rec, "telegraph_s");
        g.blocks_pass_through = JsonRead::opt_bool(rec, "blocks_pass_through");
        g.pair_gap_px = JsonRead::opt_number(rec, "pair_gap_px");
        g.sprite = JsonRead::opt_string(rec, "sprite");
        // Indexing both entries directly relies on the INT_PAIR check above.
        g.size = {JsonRead::as_int(rec["size"][0]), JsonRead::as_int(rec["size"][1])};
        g.sfx_arrive = JsonRead::opt_string(rec, "sfx_arrive");
        g.boss = JsonRead::opt_object(rec, "boss");
        _content.guests[g.id] = g;
    }
}

void ContentLoader::load_events()
{
    Json doc = read_file("events.json");
    store_list(doc, "events.json", "events", _content.events, nullptr);
    // These rules are keys of their own beside the "events" list, stored under the key's name. A
    // missing one keeps the rule already held, and one of the wrong type is reported without
    // stopping the others.
    for (const char* key : ContentIds::Events::RULES)
    {
        const Json& rule = JsonRead::get(doc, key);
        if (rule.is_null())
            continue;
        if (!rule.is_object())
        {
            _content.errors.push_back(fmt::format("{}/events.json: \"{}\" must be an object", _dir, key));
            continue;
        }
        _content.event_rules[key] = rule;
    }
}

void ContentLoader::load_upgrades()
{
    std::string path = _dir + "/upgrades.json";
    // Leaves before anything is cleared, so a folder without this file keeps the base stats, sets
    // and set bonus already loaded.
    if (!TextFile::exists(path))
        return;
    Json doc = read_file("upgrades.json");
    // Base stats are replaced as a whole, unlike relics and upgrades, which are laid over the
    // earlier ones by id. A present but unparsable file therefore leaves stat_base empty while the
    // earlier relics and upgrades stay.
    _content.stat_base.clear();
    for (const auto& [stat, value] : JsonRead::opt_object(doc, "stat_base").items())
    {
        if (value.is_number())
            _content.stat_base[stat] = value.get<double>();
        else
            _content.errors.push_back(fmt::format("{}: stat_base \"{}\" must be a number", path, stat));
    }
    _content.card_sets = JsonRead::opt_strings(doc, "sets");
    _content.set_bonus = JsonRead::opt_object(doc, "set_bonus");
    store_list(doc, "upgrades.json", "relics", _content.relics, &_content.relic_ids);
    store_list(doc, "upgrades.json", "upgrades", _content.upgrades, &_content.upgrade_ids);
}

void ContentLoader::load_levels()
{
    // Every file is a level of its own, and its id comes from the record, not from the file name.
    // When two files give the same id, the one read later replaces the other.
    for (const std::string& path : FileScan::files_under(_dir + "/levels", {"json"}))
    {
        Json rec = read_json(path);
        if (!rec.is_object())
            continue;
        // The fixed name "levels" stands in for the file name that read_file passes, since the
        // files here can have any name.
        ValueRanges::clamp(rec, "levels", path, _content.errors);
        // An empty object is skipped without an error, before the check could report its missing
        // keys.
        if (rec.empty())
            continue;
        std::string where = fmt::format("{}: level", path);
        // The id is added to the error text when it can be read, since this runs before the check.
        // contains() must come first: `rec` is not const, so rec["id"] on a missing key would add
        // a null one.
        if (rec.contains("id") && rec["id"].is_string())
            where += fmt::format(" \"{}\"", rec["id"].get<std::string>());
        bool ok = RecordCheck::check(rec, where, LEVEL_FIELDS, _content.errors);
        const Json& events = JsonRead::opt_array(rec, "events");
        // Stops at the first failure, so one bad event drops the whole level and later events are
        // not reported. The events of a level that already failed are not checked.
        for (size_t i = 0; ok && i < events.size(); ++i)
            ok = RecordCheck::check(events[i], fmt::format("{}: events[{}]", where, i), LEVEL_EVENT_FIELDS,
                                    _content.errors);
        if (!ok)
            continue;
        Defs::LevelDef l;
        l.id = rec["id"].get<std::string>();
        l.city = rec["city"].get<std::string>();
        l.bar = rec["bar"].get<std::string>();
        l.node_type = rec["node_type"].get<std::string>();
        l.guest_count = JsonRead::opt_int(rec, "guest_count");
        l.speed_mult = JsonRead::opt_number(rec, "speed_mult", 1.0);
        l.pack_gap_s = JsonRead::opt_number(rec, "pack_gap_s");
        l.pack_tags = JsonRead::opt_strings(rec, "pack_tags");
        // get<double>() throws on a value that is not a number; the NUMBER_MAP check has ruled
        // that out for both maps.
        for (const auto& [k, v] : rec["mix"].items())
            l.mix[k] = v.get<double>();
        for (const auto& [k, v] : rec["order_weights"].items())
            l.order_weights[k] = v.get<double>();
        for (const Json& e : events)
            l.events.push_back(e);
        l.music = JsonRead::opt_string(rec, "music");
        l.reward_profile = JsonRead::opt_string(rec, "reward_profile");
        l.arcade_target = JsonRead::opt_int(rec, "arcade_target");
        l.bonus_rule = JsonRead::opt_string(rec, "bonus_rule");
        l.boss = JsonRead::opt_string(rec, "boss");
        // Keeps the full record as it stands after clamping, including keys that have no field in
        // LevelDef.
        l.raw = rec;
        l.source = path;
        // std::move is just a cast here, so l.id is still whole when it is used as the key; the
        // contents move in the assignment that follows.
        _content.levels[l.id] = std::move(l);
    }
}

void ContentLoader::load_packs()
{
    // One file can hold several packs, so a bad pack is skipped and the others in its file still
    // load.
    for (const std::string& path : FileScan::files_under(_dir + "/packs", {"json"}))
    {
        Json doc = read_json(path);
        if (!doc.is_object())
            continue;
        ValueRanges::clamp(doc, "packs", path, _content.errors);
        const Json& list = JsonRead::opt_array(doc, "packs");
        for (size_t i = 0; i < list.size(); ++i)
        {
            const Json& rec = list[i];
            std::string where = RecordCheck::where(path, "packs", i, rec);
            bool ok = RecordCheck::check(rec, where, PACK_FIELDS, _content.errors);
            const Json& spawns = JsonRead::opt_array(rec, "spawns");
            // As with level events, the first bad spawn ends the loop and drops the pack, so a
            // stored pack has all the spawns its file lists.
            for (size_t s = 0; ok && s < spawns.size(); ++s)
                ok = RecordCheck::check(spawns[s], fmt::format("{}: spawns[{}]", where, s), SPAWN_FIELDS,
                                        _content.errors);
            if (!ok)
                continue;
            Defs::PackDef p;
            p.id = rec["id"].get<std::string>();
            p.tags = JsonRead::opt_strings(rec, "tags");
            p.types = JsonRead::opt_strings(rec, "types");
            p.duration = JsonRead::opt_number(rec, "duration");
            p.quiet_after_s = JsonRead::opt_number(rec, "quiet_after_s");
            p.source = path;
            // The three texts are read without a fallback, which relies on SPAWN_FIELDS requiring
            // them. Spawns keep the order of the file and are not sorted by "t".
            for (const Json& s : spawns)
                p.spawns.push_back({JsonRead::opt_number(s, "t"), s["lane"].get<std::string>(),
                                    s["type"].get<std::string>(), s["order"].get<std::string>()});
            // Packs go into a plain list and not a map, so a pack from a later folder is added to
            // the earlier ones, even under the same id.
            _content.packs.push_back(std::move(p));
        }
    }
}
