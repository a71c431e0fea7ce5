/*
 * Captures a level's run as a record, turns it to and from JSON, and builds a new LevelSim from
 * it. Reading goes from the outer record to setup_from_json and then check_setup, and each of them
 * can refuse with an error text. The level is stored by id alone, so a record needs the catalogue
 * named in its content field. play_back returns the sim without comparing its hash with log_hash.
 */
#include "sim/ReplayRecord.hpp"

#include "content/JsonRead.hpp"
#include "sim/LevelSim.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

ReplayRecord ReplayRecord::of(const LevelSim& sim, const LevelSetup& setup, const std::string& content_name,
                              const std::string& bot)
{
    ReplayRecord r;
    r.content = content_name;
    r.setup = setup;
    r.bot = bot;
    r.ticks = sim.tick;
    r.commands = sim.command_log;
    r.log_hash = hash_text(sim.log_hash());
    return r;
}

std::unique_ptr<LevelSim> ReplayRecord::play_back(const GameContent& c) const
{
    LevelSetup s = setup;
    // Forced on whatever the saved setup says, so the replayed sim has a log to hash.
    s.record_log = true;
    auto sim = std::make_unique<LevelSim>(c, s);
    // All commands go in before the first step; each carries the tick at which it may apply.
    for (const SimCommand& cmd : commands)
        sim->command(cmd);
    // Either condition ends the loop: a level that finishes early stops before ticks is reached,
    // and with 0 ticks the sim is returned without a step.
    while (sim->is_running() && sim->tick < ticks)
        sim->step();
    return sim;
}

std::string ReplayRecord::hash_text(std::uint64_t hash)
{
    // Sixteen hex digits with leading zeros: 255 becomes 00000000000000ff.
    return fmt::format("{:016x}", hash);
}

std::string ReplayRecord::content_of(const Json& record)
{
    // Any value other than FIXTURES selects the shipped data.
    return JsonRead::opt_string(record, "content") == FIXTURES ? FIXTURES : STANDARD;
}

Json ReplayRecord::to_json() const
{
    Json out = Json::object();
    out["format"] = FORMAT;
    out["content"] = content;
    out["setup"] = setup_to_json(setup);
    out["bot"] = bot;
    out["ticks"] = ticks;
    Json cmds = Json::array();
    for (const SimCommand& c : commands)
        cmds.push_back(c.to_json());
    out["commands"] = std::move(cmds);
    out["log_hash"] = log_hash;
    return out;
}

bool ReplayRecord::from_json(const Json& record, const GameContent& c, ReplayRecord& out, std::string& error)
{
    // Cleared first, and setup_from_json writes out.setup only on success, so the returns before
    // the commands leave an empty record.
    out = ReplayRecord{};
    if (!record.is_object())
    {
        error = "not a replay record (expected a JSON object)";
        return false;
    }
    if (JsonRead::opt_int(record, "format") != FORMAT)
    {
        error = fmt::format("replay format {} is not {}", JsonRead::opt_int(record, "format"), FORMAT);
        return false;
    }
    if (!setup_from_json(JsonRead::get(record, "setup"), c, out.setup, error))
        return false;
    out.content = content_of(record);
    out.bot = JsonRead::opt_string(record, "bot");
    // Negative counts become 0 and large ones 20736000, the value of MAX_TICKS; the count is cut,
    // not refused.
    out.ticks = std::clamp(JsonRead::opt_int(record, "ticks"), 0, MAX_TICKS);
    const Json& commands = JsonRead::opt_array(record, "commands");
    if (commands.size() > MAX_COMMANDS)
    {
        error = fmt::format("the record holds {} commands, more than {}", commands.size(), MAX_COMMANDS);
        // Setup, content, bot and ticks are filled by now, so the record is cleared again to keep
        // a failure empty.
        out = ReplayRecord{};
        return false;
    }
    for (const Json& cmd : commands)
        out.commands.push_back(SimCommand::from_json(cmd));
    out.log_hash = JsonRead::opt_string(record, "log_hash");
    return true;
}

Json ReplayRecord::setup_to_json(const LevelSetup& s)
{
    Json out = Json::object();
    // Only the id is saved; setup_from_json takes the level itself from the catalogue, so a replay
    // runs on the level data loaded then.
    out["level"] = s.level.id;
    out["difficulty"] = s.difficulty;
    out["run_seed"] = s.run_seed;
    out["node_id"] = s.node_id;
    out["lives"] = s.lives;
    out["max_lives"] = s.max_lives;
    out["tutorial_speed"] = s.tutorial_speed;
    out["auto_catch"] = s.auto_catch;
    out["curse"] = s.curse;
    out["fragile_taken"] = s.fragile_taken;
    out["record_log"] = s.record_log;
    out["report_errors"] = s.report_errors;
    out["shelf"] = s.shelf;
    out["house_move"] = s.house_move;
    out["house_charge"] = s.house_charge;
    out["house_charge_scale"] = s.house_charge_scale;
    out["seen_all"] = s.seen_all;
    Json seen = Json::object();
    for (const auto& [id, yes] : s.seen)
        JsonRead::append_new_key(seen, id, yes);
    out["seen"] = std::move(seen);
    Json stats = Json::object();
    for (const auto& [name, value] : s.stats)
        JsonRead::append_new_key(stats, name, value);
    out["stats"] = std::move(stats);
    Json handlers = Json::object();
    for (const auto& [id, rec] : s.handlers)
        JsonRead::append_new_key(handlers, id, rec);
    out["handlers"] = std::move(handlers);
    return out;
}

bool ReplayRecord::setup_from_json(const Json& rec, const GameContent& c, LevelSetup& out, std::string& error)
{
    if (!rec.is_object())
    {
        error = "the record has no setup object";
        return false;
    }
    std::string level_id = JsonRead::opt_string(rec, "level");
    const Defs::LevelDef* level = c.level(level_id);
    if (!level)
    {
        error = fmt::format("unknown level '{}'", level_id);
        return false;
    }
    // Built in a local and moved to out at the end, so a refused setup leaves out as it was.
    LevelSetup s;
    s.level = *level;
    s.difficulty = JsonRead::opt_string(rec, "difficulty", s.difficulty);
    if (!JsonRead::get(JsonRead::get(c.tuning, "profiles"), s.difficulty).is_object())
    {
        // The name comes from the record, so the message takes at most 40 characters of it.
        error = fmt::format("unknown difficulty '{}'", s.difficulty.substr(0, 40));
        return false;
    }
    for (const char* key : {"seen", "stats", "handlers", "shelf"})
    {
        // Sizes are tested before the maps are filled. Exactly MAX_ENTRIES passes, and a value of
        // another type is left to the readers below.
        const Json& v = JsonRead::get(rec, key);
        if ((v.is_object() || v.is_array()) && v.size() > MAX_ENTRIES)
        {
            error = fmt::format("'{}' holds {} entries, more than {}", key, v.size(), MAX_ENTRIES);
            return false;
        }
    }
    s.run_seed = JsonRead::opt_string(rec, "run_seed", s.run_seed);
    s.node_id = JsonRead::opt_string(rec, "node_id", level_id);
    s.lives = JsonRead::opt_int(rec, "lives", s.lives);
    s.max_lives = JsonRead::opt_int(rec, "max_lives", s.max_lives);
    s.tutorial_speed = JsonRead::opt_bool(rec, "tutorial_speed");
    s.auto_catch = JsonRead::opt_bool(rec, "auto_catch");
    s.curse = JsonRead::opt_string(rec, "curse");
    s.fragile_taken = JsonRead::opt_bool(rec, "fragile_taken");
    s.record_log = JsonRead::opt_bool(rec, "record_log");
    s.report_errors = JsonRead::opt_bool(rec, "report_errors", s.report_errors);
    s.shelf = JsonRead::opt_strings(rec, "shelf");
    s.house_move = JsonRead::opt_string(rec, "house_move");
    s.house_charge = JsonRead::opt_number(rec, "house_charge");
    s.house_charge_scale = JsonRead::opt_number(rec, "house_charge_scale", 1.0);
    s.seen_all = JsonRead::opt_bool(rec, "seen_all", true);
    // Only true entries are kept; false and non-boolean values are skipped without an error.
    for (const auto& [id, yes] : JsonRead::opt_object(rec, "seen").items())
        if (yes.is_boolean() && yes.get<bool>())
            s.seen[id] = true;
    for (const auto& [name, value] : JsonRead::opt_object(rec, "stats").items())
    {
        // A bad stat refuses the whole setup, unlike a bad seen entry.
        if (!value.is_number())
        {
            error = fmt::format("stat '{}' is not a number", name);
            return false;
        }
        s.stats[name] = value.get<double>();
    }
    for (const auto& [id, handler] : JsonRead::opt_object(rec, "handlers").items())
    {
        if (!handler.is_object())
        {
            error = fmt::format("handler '{}' is not an object", id);
            return false;
        }
        s.handlers[id] = handler;
    }
    // Ranges are judged on the values as read, after defaults have filled the gaps.
    if (!check_setup(s, error))
        return false;
    out = std::move(s);
    return true;
}

bool ReplayRecord::check_setup(const LevelSetup& s, std::string& error)
{
    auto in_range = [&](const std::string& what, double value)
    {
        // NaN and infinities fail here; a value equal to the limit passes on either side.
        if (std::isfinite(value) && std::abs(value) <= MAX_MAGNITUDE)
            return true;
        error =
            fmt::format("{} = {} is out of range (at most {} either side of 0)", what, value, MAX_MAGNITUDE);
        return false;
    };
    if (s.lives < 1 || s.lives > MAX_LIVES)
    {
        error = fmt::format("lives = {} is out of range (1 to {})", s.lives, MAX_LIVES);
        return false;
    }
    // lives is already known to lie in range, so it can serve as the lower bound: lives 3 with
    // max_lives 2 is refused.
    if (s.max_lives < s.lives || s.max_lives > MAX_LIVES)
    {
        error = fmt::format("max_lives = {} is out of range ({} to {})", s.max_lives, s.lives, MAX_LIVES);
        return false;
    }
    if (!in_range("house_charge", s.house_charge) || !in_range("house_charge_scale", s.house_charge_scale))
        return false;
    for (const auto& [name, value] : s.stats)
        if (!in_range("stat '" + name + "'", value))
            return false;
    for (const auto& [id, handler] : s.handlers)
    {
        // A null level passes. The integer test comes first, so 2.5 and even 2.0 are refused
        // before as_int sees them.
        const Json& level = JsonRead::get(handler, "level");
        if (!level.is_null() && (!level.is_number_integer() || JsonRead::as_int(level) < 1 ||
                                 JsonRead::as_int(level) > MAX_CARD_LEVEL))
        {
            error = fmt::format("handler '{}' level {} is out of range (a whole number from 1 to {})", id,
                                level.dump(), MAX_CARD_LEVEL);
            return false;
        }
        // Only numeric parameters have a range; text and other kinds pass unchecked.
        for (const auto& [key, value] : JsonRead::opt_object(handler, "params").items())
            if (value.is_number() &&
                !in_range("handler '" + id + "' parameter '" + key + "'", value.get<double>()))
                return false;
    }
    return true;
}
