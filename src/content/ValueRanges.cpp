/*
 * Holds the allowed range of numbers in the game data and applies it to a parsed document. clamp
 * starts a Walker, which goes through the document depth first and keeps the path to the current
 * value; for each number it asks find for the range. find searches the rows of that kind of file
 * in table order and falls back to a wide default. A number that fails gets an error naming its
 * record and key, and a value worked out from the range is written back in its place. The path
 * patterns and their order therefore decide which rule a number gets.
 */
#include "content/ValueRanges.hpp"

#include "content/JsonRead.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>

namespace
{
constexpr double BIG = ValueRanges::MAX_MAGNITUDE;
constexpr double LIVES = ValueRanges::MAX_LIVES;
// Seconds a timed thing of a level may last: a level itself runs a few minutes.
constexpr double LONG_S = 3600.0;
// Counts that size a list the game builds (guests in a wave, cards on offer, lanes).
constexpr double MANY = 100.0;
// Starting lives: a difficulty's, a starter pack's and the bonus room above them, which together
// stay below MAX_LIVES so every run the game starts can be saved.
constexpr double START_LIVES = 30.0;

using Range = ValueRanges::Range;

// Within one file the first matching row wins, so a precise path must stand above the wildcard
// that also covers it. With "geometry.*" above "geometry.lanes", a lane count of 5000 or 2.5 would
// pass. The order between different files does not matter. A "*" covers exactly one step, which is
// why "run.*" and "run.*.*" are separate rows. The bounds are inclusive, and a row marked whole
// needs whole bounds, because cutting off a fraction could otherwise leave the range.
const std::vector<Range> TABLE = {
    {"tuning.json", "tick_rate", 10, 1000, true},
    {"tuning.json", "tutorial_speed_mult", 0.05, 20, false},
    {"tuning.json", "geometry.lanes", 1, 8, true},
    {"tuning.json", "geometry.vela_start_lane", 0, 7, true},
    {"tuning.json", "geometry.*", -10000, 10000, false},
    {"tuning.json", "timing.*", 0, LONG_S, false},
    {"tuning.json", "lives.max_bonus", 0, START_LIVES, true},
    {"tuning.json", "lives.*", 0, LIVES, false},
    {"tuning.json", "tips.*", 0, BIG, false},
    {"tuning.json", "chain.mult_per_chain", 0, MANY, false},
    {"tuning.json", "chain.mult_cap", 0, 1000, false},
    {"tuning.json", "chain.milestones.*", 1, BIG, true},
    {"tuning.json", "glass.speed", 1, 10000, false},
    {"tuning.json", "glass.max_per_lane", 1, MANY, true},
    {"tuning.json", "hit.correct_gain", 0, MANY, false},
    {"tuning.json", "guest.exit_speed", 1, 10000, false},
    {"tuning.json", "profiles.*.lives", 1, START_LIVES, true},
    {"tuning.json", "profiles.*.guest_speed", 0.05, 20, false},
    {"tuning.json", "profiles.*.pack_gap", 0.05, 20, false},
    {"tuning.json", "profiles.*.reputation", 0, MANY, false},
    {"tuning.json", "fairness.max_rerolls", 0, MANY, true},
    {"tuning.json", "fairness.lane_window_max", 1, MANY, true},
    {"tuning.json", "fairness.cross_window_max_lanes", 1, 8, true},
    {"tuning.json", "fairness.*", 0, 60, false},
    {"tuning.json", "events.gap_after_s", 0, LONG_S, false},
    {"tuning.json", "run.risk.*", 0, 10, true},
    {"tuning.json", "run.curse_rush_speed", 0.05, 20, false},
    {"tuning.json", "run.reward_cards", 0, 20, true},
    {"tuning.json", "run.wider_menu_cards", 0, 20, true},
    {"tuning.json", "run.house_special_cards", 0, 20, true},
    {"tuning.json", "run.second_look_rerolls", 0, 20, true},
    {"tuning.json", "run.relic_choices", 0, 20, true},
    {"tuning.json", "run.shop_cards", 0, 20, true},
    {"tuning.json", "run.shop_rerolls_per_visit", 0, 20, true},
    {"tuning.json", "run.bonus_life", 0, 20, true},
    {"tuning.json", "run.*", 0, BIG, false},
    {"tuning.json", "run.*.*", 0, BIG, false},
    {"tuning.json", "bots.policy.idle_recheck_ticks", 1, 10000, true},
    {"tuning.json", "bots.*.wrong_drink_chance", 0, 1, false},
    {"tuning.json", "bots.*.*", 0, LONG_S, false},
    {"tuning.json", "menu.*", 0, LONG_S, false},
    {"tuning.json", "touch.*", 0, 10000, false},
    {"tuning.json", "mobile.particle_scale", 0, 10, false},
    {"tuning.json", "presentation.*", 0, LONG_S, false},
    {"tuning.json", "tutorial.*", 0, 10000, false},

    {"events.json", "events.*.lanes", 1, 8, true},
    {"events.json", "events.*.guests", 0, MANY, true},
    {"events.json", "events.*.intro_guests", 0, MANY, true},
    {"events.json", "events.*.default_pool", 0, MANY, true},
    {"events.json", "events.*.intro_pool", 0, MANY, true},
    {"events.json", "events.*.waves", 0, MANY, true},
    {"events.json", "events.*.wave_guests", 0, MANY, true},
    {"events.json", "events.*.favorite_waves", 0, MANY, true},
    {"events.json", "events.*.dim", 0, 1, false},
    {"events.json", "events.*.tips", 0, BIG, false},
    {"events.json", "events.*.wave_tips", 0, BIG, false},
    {"events.json", "events.*.chain_bonus", 0, BIG, false},
    {"events.json", "events.*.strength", 0, MANY, false},
    {"events.json", "events.*.intro_strength", 0, MANY, false},
    {"events.json", "events.*.guest_speed", 0.05, 20, false},
    {"events.json", "events.*.drink_speed", 0.05, 20, false},
    {"events.json", "events.*.*", 0, LONG_S, false},
    {"events.json", "soundcheck.length", 1, 32, true},
    {"events.json", "soundcheck.tips", 0, BIG, false},
    {"events.json", "soundcheck.chain_bonus", 0, BIG, false},
    {"events.json", "soundcheck.*", 0, LONG_S, false},
    {"events.json", "blackout.dim", 0, 1, false},
    {"events.json", "blackout.*", 0, LONG_S, false},

    {"guests.json", "guests.*.speed", 1, 10000, false},
    {"guests.json", "guests.*.segments", 1, 16, true},
    {"guests.json", "guests.*.wrong_gain", 0, 16, true},
    {"guests.json", "guests.*.satisfy_score", 0, BIG, false},
    {"guests.json", "guests.*.telegraph_s", 0, 60, false},
    {"guests.json", "guests.*.pair_gap_px", 0, 1000, false},
    {"guests.json", "guests.*.size.*", 1, 1000, false},
    {"guests.json", "guests.*.boss.every_s", 0.1, LONG_S, false},
    {"guests.json", "guests.*.boss.from_x", -10000, 10000, false},
    {"guests.json", "guests.*.boss.knockback_scale", 0, MANY, false},
    {"guests.json", "guests.*.boss.rush", 0.05, 20, false},

    {"drinks.json", "drinks.*.speed", 1, 10000, false},
    {"drinks.json", "drinks.*.knockback_px", 0, 10000, false},
    {"drinks.json", "drinks.*.pass_through.speed", 1, 10000, false},
    {"drinks.json", "drinks.*.pass_through.extra_hits", 0, 16, true},
    {"drinks.json", "drinks.*.pass_through.knockback_px", 0, 10000, false},
    {"drinks.json", "drinks.*.slow.factor", 0, 20, false},
    {"drinks.json", "drinks.*.slow.duration_s", 0, LONG_S, false},

    {"house_moves.json", "house_moves.*.charge", 0, 10000, false},
    {"house_moves.json", "house_moves.*.sources.*", 0, 10000, false},
    {"house_moves.json", "house_moves.*.duration_s", 0, LONG_S, false},
    {"house_moves.json", "house_moves.*.serves", 0, MANY, true},
    {"house_moves.json", "house_moves.*.second_drink_delay_s", 0, 60, false},
    {"house_moves.json", "house_moves.*.glass_speed", 0, 20, false},
    {"house_moves.json", "house_moves.*.catch_max_x", -10000, 10000, false},

    {"levels", "guest_count", 0, 1000, true},
    {"levels", "speed_mult", 0.05, 20, false},
    {"levels", "pack_gap_s", 0, LONG_S, false},
    {"levels", "mix.*", 0, 10000, false},
    {"levels", "order_weights.*", 0, 10000, false},
    {"levels", "events.*.at", 0, LONG_S, false},
    {"levels", "arcade_target", 0, 1e9, true},

    {"packs", "packs.*.duration", 0, LONG_S, false},
    {"packs", "packs.*.spawns.*.t", 0, LONG_S, false},
    {"packs", "packs.*.quiet_after_s", 0, LONG_S, false},

    {"starter_packs.json", "starter_packs.*.lives", 0, START_LIVES, true},
    {"starter_packs.json", "starter_packs.*.upgrades.*", 0, ValueRanges::MAX_CARD_LEVEL, true},
    {"starter_packs.json", "starter_packs.*.house_charge_scale", 0, MANY, false},
    {"starter_packs.json", "starter_packs.*.house_charge_min_pct", 0, 100, false},
    {"starter_packs.json", "starter_packs.*.cards_in_city.*", 0, 20, true},
    {"starter_packs.json", "starter_packs.*.*", 0, BIG, false},

    {"talents.json", "talents.*.cost", 0, BIG, false},
    {"talents.json", "talents.*.tier", 1, 10, true},
    {"cosmetics.json", "cosmetics.*.cost", 0, BIG, false},
    {"achievements.json", "achievements.*.*", 0, BIG, false},

    {"bars.json", "bars.*.drink_speed", 0.05, 20, false},
    {"bars.json", "bars.*.glass_speed", 0.05, 20, false},
    {"bars.json", "bars.*.fan_ratio", 0, 1, false},
    {"bars.json", "bars.*.pair_gap_px", 0, 1000, false},
    {"bars.json", "bonus_rules.*.twin_ratio", 0, 1, false},
    {"bars.json", "bonus_rules.*.sip_s", 0, 60, false},
    {"bars.json", "bonus_rules.*.glass_score_mult", 0, MANY, false},
    {"bars.json", "bonus_rules.*.tips", 0, BIG, false},

    {"upgrades.json", "upgrades.*.cap", 1, ValueRanges::MAX_CARD_LEVEL, true},
    {"upgrades.json", "upgrades.*.unlock_cost", 0, BIG, false},
    {"upgrades.json", "*.*.run.rerolls_per_city", 0, 20, true},
    {"upgrades.json", "*.*.run.max_lives", -20, 20, true},
    {"upgrades.json", "*.*.run.heal", 0, 20, true},
    {"upgrades.json", "*.*.run.reward_cards", 0, 20, true},
    {"upgrades.json", "*.*.run.tips_pct", 0, 1000, false},
    {"upgrades.json", "*.*.run.house_start_pct", 0, 100, false},
    {"upgrades.json", "*.*.run.reputation_pct", 0, 1000, false},
    {"upgrades.json", "*.*.run.*", 0, BIG, false},
    {"upgrades.json", "upgrades.*.params.segments", 0, 16, true},
    // A stat is a card's per-level value times its level, summed over cards (or raised to the
    // level): kept small, so stats stay inside what a level and a replay take.
    {"upgrades.json", "*.*.modifiers.*.per_level", -100, 100, false},
    {"upgrades.json", "set_bonus.*.*.*.per_level", -100, 100, false},
    {"upgrades.json", "stat_base.*", -1000, 1000, false},
    {"talents.json", "talents.*.modifiers.*.per_level", -100, 100, false},
};

// Compares pattern and path step by step, and both must end together. "profiles.*.lives" fits
// profiles, standard, lives; it does not fit profiles, standard, which is too short, nor a path
// that goes on below lives.
bool matches(const char* pattern, const std::vector<std::string>& path)
{
    std::string_view p(pattern);
    size_t i = 0;
    while (true)
    {
        size_t dot = p.find('.');
        // Without a further dot the length is npos, and substr then takes all that is left, which
        // is the last step.
        std::string_view seg = p.substr(0, dot);
        // The size test must come first, as it keeps path[i] from being read past the end when the
        // path is shorter than the pattern.
        if (i >= path.size() || (seg != "*" && seg != path[i]))
            return false;
        ++i;
        // The pattern is used up here, so the match holds only if the path is used up too.
        if (dot == std::string_view::npos)
            return i == path.size();
        p.remove_prefix(dot + 1);
    }
}

// Groups the rows by file so that a lookup does not pass over those of other files. It is built
// once, on the first call, and kept, so that call must not come from another file's static
// initialiser, where TABLE may not be constructed yet.
const std::map<std::string, std::vector<Range>>& by_file()
{
    static const std::map<std::string, std::vector<Range>> index = []
    {
        std::map<std::string, std::vector<Range>> out;
        // Appending keeps the table order within each file, which the first-match rule relies on.
        // Rows of one file may stand apart in the table, as those of talents.json do, and still
        // end up in one list.
        for (const Range& r : TABLE)
            out[r.file].push_back(r);
        return out;
    }();
    return index;
}

// `list[3] "id": key.sub` for a number inside a record of a list, else `"key.sub"`.
std::string name_of(const Json& doc, const std::vector<std::string>& path)
{
    // Index of the first path step that belongs to the key; it moves to 2 once the list name and
    // the index have gone into the record part.
    size_t from = 0;
    std::string record;
    // A number in a record needs at least three steps: list, index and key. Shorter paths are
    // printed whole, as "geometry.lanes".
    if (path.size() > 2)
    {
        const Json& list = JsonRead::get(doc, path[0]);
        // Three steps can also lead through plain objects, as in chain, milestones, 0. There the
        // top value is no list, so the whole path becomes the key.
        if (list.is_array())
        {
            // Safe to parse, since under an array the walker writes the step with std::to_string.
            size_t index = std::stoul(path[1]);
            record = fmt::format("{}[{}]", path[0], index);
            std::string id = index < list.size() ? JsonRead::opt_string(list[index], "id") : "";
            if (!id.empty())
                record += fmt::format(" \"{}\"", id);
            record += ": ";
            from = 2;
        }
    }
    // The remaining steps are joined with dots: guests, 2, boss, rush gives the key "boss.rush"
    // behind the record "guests[2]".
    std::string key;
    for (size_t i = from; i < path.size(); ++i)
        key += (i > from ? "." : "") + path[i];
    return fmt::format("{}\"{}\"", record, key);
}

// Visits the values of one document and checks its numbers. It keeps references to everything it
// is given, so it must not outlive the arguments of the call that creates it.
class Walker
{
public:
    Walker(const Json& doc, const std::string& file, const std::string& label,
           std::vector<std::string>& errors)
        : _doc(doc), _file(file), _label(label), _errors(errors)
    {
    }
    // Starts true and is only ever set to false, so one number out of range settles the result of
    // the whole walk.
    bool ok = true;

    // Takes the value by reference because check may replace it in place. Only numbers are
    // replaced and no key or entry is added or removed, so the loops over the parents stay valid.
    // Strings, booleans and nulls are passed over.
    void walk(Json& v)
    {
        if (v.is_object())
            for (auto& [k, child] : v.items())
            {
                // Each push is undone after the child has been walked, so _path names exactly the
                // value at hand whenever check runs.
                _path.push_back(k);
                walk(child);
                _path.pop_back();
            }
        else if (v.is_array())
            for (size_t i = 0; i < v.size(); ++i)
            {
                // List positions go into the path as text, so that a "*" in a pattern covers them
                // the same way as keys.
                _path.push_back(std::to_string(i));
                walk(v[i]);
                _path.pop_back();
            }
        else if (v.is_number())
            check(v);
    }

private:
    // Leaves a number within its range untouched; otherwise reports it and replaces it.
    void check(Json& v)
    {
        const Range r = ValueRanges::find(_file, _path);
        double x = v.get<double>();
        // A number written as 4.0 counts as whole; only a real fraction such as 4.5 fails.
        bool whole_ok = !r.whole || (v.is_number_integer() || std::trunc(x) == x);
        if (std::isfinite(x) && x >= r.min && x <= r.max && whole_ok)
            return;
        ok = false;
        // Built before the value is replaced, so the message shows the number that was in the
        // data.
        _errors.push_back(fmt::format("{}: {} = {} is out of range ({}{} to {})", _label,
                                      name_of(_doc, _path), v.dump(), r.whole ? "a whole number from " : "",
                                      r.min, r.max));
        // NaN would pass through std::clamp unchanged and has no defined conversion to an integer,
        // so a value that is not finite takes the lower bound.
        double held = std::isfinite(x) ? std::clamp(x, r.min, r.max) : r.min;
        // In a whole row the fraction is cut off after clamping: a guest_count of 12.7 becomes 12,
        // and 1500 becomes 1000.
        if (r.whole || v.is_number_integer())
            v = static_cast<std::int64_t>(std::trunc(held));
        else
            v = held;
    }

    // The same document that is being walked, kept here so that name_of can look up the id of a
    // record.
    const Json& _doc;
    const std::string& _file;
    const std::string& _label;
    std::vector<std::string>& _errors;
    // Steps from the top of the document to the current value; empty at the top itself.
    std::vector<std::string> _path;
};
} // namespace

// The rows come in matching order, so a caller that searches them itself must also stop at the
// first fit.
const std::vector<ValueRanges::Range>& ValueRanges::table()
{
    return TABLE;
}

// For lives, max_bonus in tuning.json the row "lives.max_bonus" is met before "lives.*", so the
// result is 0 to 30 and whole. An unknown file or path gives the default, which allows fractions
// and has an empty file and path.
ValueRanges::Range ValueRanges::find(const std::string& file, const std::vector<std::string>& path)
{
    const auto& index = by_file();
    auto it = index.find(file);
    if (it != index.end())
        for (const Range& r : it->second)
            if (matches(r.path, path))
                return r;
    return Range{"", "", -MAX_MAGNITUDE, MAX_MAGNITUDE, false};
}

// `file` selects the rows, while `label` appears only in the messages; for a level the two differ,
// as its rows are filed under "levels".
bool ValueRanges::clamp(Json& doc, const std::string& file, const std::string& label,
                        std::vector<std::string>& errors)
{
    // Record names are read from the document as it is walked: the walk changes numbers only.
    Walker w(doc, file, label, errors);
    w.walk(doc);
    // Reflects this walk alone: errors already in the list from earlier calls do not make it
    // false.
    return w.ok;
}
