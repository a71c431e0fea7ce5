/*
 * Checks a parsed tuning document against a fixed list of required keys and returns the problems
 * as readable lines. The check first walks the required keys, then holds each difficulty profile
 * and bot record to its own field list, and last tests the lane count and start lane, where the
 * kind alone is not enough. Errors are collected rather than thrown, so one run shows problems
 * from all these steps. Nothing in the document is changed.
 */
#include "content/TuningSchema.hpp"

#include "content/JsonRead.hpp"
#include "content/PlayTuning.hpp"
#include "content/RecordCheck.hpp"

#include <fmt/format.h>

namespace
{
using Kind = RecordCheck::Kind;

// One required key, at most one section deep. Anything nested further is covered by the field
// lists below or only as a whole through its kind.
struct Key
{
    const char* section; // "" for a top-level key
    const char* key;
    Kind kind;
};

// Walked from top to bottom, so the order here is the order of the messages. A row of kind OBJECT
// or ARRAY asks only for the container: "chain.milestones" must be an array, but its entries are
// not looked at here. A key added to this list becomes mandatory for every tuning document that is
// checked, so data without it starts to report an error.
const std::vector<Key> REQUIRED = {
    {"", "tick_rate", Kind::NUMBER},
    {"", "tutorial_speed_mult", Kind::NUMBER},
    {"geometry", "lanes", Kind::NUMBER},
    {"geometry", "vela_start_lane", Kind::NUMBER},
    {"geometry", "drink_spawn_x", Kind::NUMBER},
    {"geometry", "guest_entry_x", Kind::NUMBER},
    {"geometry", "danger_x", Kind::NUMBER},
    {"geometry", "remove_max_x", Kind::NUMBER},
    {"geometry", "counter_end_x", Kind::NUMBER},
    {"geometry", "catch_min_x", Kind::NUMBER},
    {"geometry", "catch_max_x", Kind::NUMBER},
    {"geometry", "glass_miss_x", Kind::NUMBER},
    {"timing", "lane_step_s", Kind::NUMBER},
    {"timing", "lane_settle_s", Kind::NUMBER},
    {"timing", "serve_buffer_s", Kind::NUMBER},
    {"timing", "serve_cooldown_s", Kind::NUMBER},
    {"timing", "invuln_s", Kind::NUMBER},
    {"timing", "freeze_s", Kind::NUMBER},
    {"timing", "sip_s", Kind::NUMBER},
    {"timing", "watchdog_s", Kind::NUMBER},
    {"timing", "warning_s", Kind::NUMBER},
    {"timing", "first_spawn_s", Kind::NUMBER},
    {"timing", "lane_tween_s", Kind::NUMBER},
    {"timing", "hold_repeat_delay_s", Kind::NUMBER},
    {"timing", "hold_repeat_s", Kind::NUMBER},
    {"lives", "max_bonus", Kind::NUMBER},
    {"score", "level_clear", Kind::NUMBER},
    {"score", "per_life", Kind::NUMBER},
    {"score", "correct_hit", Kind::NUMBER},
    {"score", "pass_through_wrong", Kind::NUMBER},
    {"score", "wrong_hit", Kind::NUMBER},
    {"score", "glass_caught", Kind::NUMBER},
    {"score", "glass_caught_auto", Kind::NUMBER},
    {"tips", "level_clear", Kind::NUMBER},
    {"tips", "perfect_service", Kind::NUMBER},
    {"tips", "skip_reward", Kind::NUMBER},
    {"tips", "bonus_clear", Kind::NUMBER},
    {"chain", "mult_per_chain", Kind::NUMBER},
    {"chain", "mult_cap", Kind::NUMBER},
    {"chain", "milestones", Kind::ARRAY},
    {"glass", "speed", Kind::NUMBER},
    {"glass", "max_per_lane", Kind::NUMBER},
    {"hit", "correct_gain", Kind::NUMBER},
    {"guest", "exit_speed", Kind::NUMBER},
    {"profiles", "standard", Kind::OBJECT},
    {"fairness", "max_rerolls", Kind::NUMBER},
    {"fairness", "lane_min_gap_s", Kind::NUMBER},
    {"fairness", "lane_window_s", Kind::NUMBER},
    {"fairness", "lane_window_max", Kind::NUMBER},
    {"fairness", "cross_window_s", Kind::NUMBER},
    {"fairness", "cross_window_max_lanes", Kind::NUMBER},
    {"events", "gap_after_s", Kind::NUMBER},
    {"run", "risk", Kind::OBJECT},
    {"run", "curses", Kind::STRINGS},
    {"run", "curse_rush_speed", Kind::NUMBER},
    {"run", "reward_cards", Kind::NUMBER},
    {"run", "wider_menu_cards", Kind::NUMBER},
    {"run", "house_special_cards", Kind::NUMBER},
    {"run", "second_look_rerolls", Kind::NUMBER},
    {"run", "guaranteed_rare_nodes", Kind::STRINGS},
    {"run", "rarity_weights", Kind::NUMBER_MAP},
    {"run", "rarity_weights_rare_stock", Kind::NUMBER_MAP},
    {"run", "bonus_life", Kind::NUMBER},
    {"run", "reputation", Kind::NUMBER_MAP},
    {"run", "relic_choices", Kind::NUMBER},
    {"run", "shop_cards", Kind::NUMBER},
    {"run", "shop_reroll_price", Kind::NUMBER},
    {"run", "shop_rerolls_per_visit", Kind::NUMBER},
    {"run", "break_room_tips", Kind::NUMBER},
    {"run", "prices", Kind::NUMBER_MAP},
    {"bots", "reference", Kind::OBJECT},
    {"bots", "policy", Kind::OBJECT},
    {"menu", "attract_level", Kind::STRING},
    {"menu", "attract_fallback_level", Kind::STRING},
    {"menu", "attract_fade_s", Kind::NUMBER},
    {"menu", "attract_arm_s", Kind::NUMBER},
    {"menu", "attract_idle_s", Kind::NUMBER},
    {"menu", "keyart_alpha", Kind::NUMBER},
    {"menu", "logo_bob_px", Kind::NUMBER},
    {"menu", "logo_bob_s", Kind::NUMBER},
    {"menu", "map_alpha", Kind::NUMBER},
    {"menu", "toast_s", Kind::NUMBER},
    {"menu", "rebind_timeout_s", Kind::NUMBER},
    {"touch", "min_column", Kind::NUMBER},
    {"touch", "large_min_column", Kind::NUMBER},
    {"touch", "button_normal", Kind::NUMBER},
    {"touch", "button_large", Kind::NUMBER},
    {"touch", "gap", Kind::NUMBER},
    {"touch", "edge_margin", Kind::NUMBER},
    {"touch", "pause_size", Kind::NUMBER},
    {"touch", "haptic_serve_ms", Kind::NUMBER},
    {"touch", "haptic_life_ms", Kind::NUMBER},
    {"mobile", "particle_scale", Kind::NUMBER},
    {"mobile", "menu_animation", Kind::BOOL},
    {"presentation", "callout_s", Kind::NUMBER},
    {"tutorial", "feedback_s", Kind::NUMBER},
    {"tutorial", "danger_note_s", Kind::NUMBER},
    {"tutorial", "calm_x", Kind::NUMBER},
};

// Applied to every entry under "profiles", not just to "standard", which is the one profile
// REQUIRED asks for by name.
const std::vector<RecordCheck::Field> DIFFICULTY_FIELDS = {{"lives", Kind::NUMBER, true},
                                                           {"guest_speed", Kind::NUMBER, true},
                                                           {"score_target", Kind::BOOL, true},
                                                           {"pack_gap", Kind::NUMBER, true},
                                                           {"reputation", Kind::NUMBER, true}};
// Applied to every entry under "bots" except "policy".
const std::vector<RecordCheck::Field> BOT_FIELDS = {{"reaction_s", Kind::NUMBER, true},
                                                    {"input_s", Kind::NUMBER, true},
                                                    {"wrong_drink_chance", Kind::NUMBER, true}};
// Applied to the single entry "bots.policy", which shares an object with the bots but holds
// different fields.
const std::vector<RecordCheck::Field> POLICY_FIELDS = {
    {"idle_recheck_ticks", Kind::NUMBER, true},      {"urgent_s", Kind::NUMBER, true},
    {"glass_over_guest_factor", Kind::NUMBER, true}, {"glass_horizon_s", Kind::NUMBER, true},
    {"anchor_min_glasses", Kind::NUMBER, true},      {"bell_min_waiting", Kind::NUMBER, true},
    {"double_tap_min_guests", Kind::NUMBER, true},   {"second_drink_s", Kind::NUMBER, false}};
} // namespace

// Returns an empty list when no problem was found. `file` is used only as the prefix of the
// messages and is not opened.
std::vector<std::string> TuningSchema::check(const Json& tuning, const std::string& file)
{
    std::vector<std::string> errors;
    // Stops here because going on would report every row of REQUIRED as missing and bury the one
    // real cause.
    if (!tuning.is_object() || tuning.empty())
    {
        errors.push_back(fmt::format("{}: tuning is empty", file));
        return errors;
    }
    for (const Key& k : REQUIRED)
    {
        // The first character of the section tells whether there is one: "" leaves the holder at
        // the top of the document, while "timing" moves it to that object.
        const Json& holder = *k.section ? JsonRead::get(tuning, k.section) : tuning;
        // Full name for the messages: "timing" and "sip_s" give "timing.sip_s", while a top-level
        // key stays plain "tick_rate".
        std::string name = *k.section ? fmt::format("{}.{}", k.section, k.key) : k.key;
        const Json& v = JsonRead::get(holder, k.key);
        // A key written as null counts as missing. Testing this before the kind gives one message
        // for each faulty key, not two.
        if (v.is_null())
            errors.push_back(fmt::format("{}: \"{}\" is missing", file, name));
        else if (!RecordCheck::matches(v, k.kind))
            errors.push_back(fmt::format("{}: \"{}\" must be {}", file, name, RecordCheck::describe(k.kind)));
    }
    // Profiles beyond the required one are optional, but each one present must hold up on its own;
    // its id goes into the message, as in "profiles.standard".
    for (const auto& [id, profile] : JsonRead::opt_object(tuning, "profiles").items())
        RecordCheck::check(profile, fmt::format("{}: profiles.{}", file, id), DIFFICULTY_FIELDS, errors);
    // The id picks the field list, so a new record under "bots" that is not a bot needs its own
    // case here, or it is measured against BOT_FIELDS.
    for (const auto& [id, profile] : JsonRead::opt_object(tuning, "bots").items())
        RecordCheck::check(profile, fmt::format("{}: bots.{}", file, id),
                           id == "policy" ? POLICY_FIELDS : BOT_FIELDS, errors);

    // The room pictures and their projection are drawn for so many counters and no more.
    const Json& geo = JsonRead::get(tuning, "geometry");
    const Json& lanes = JsonRead::get(geo, "lanes");
    const Json& start = JsonRead::get(geo, "vela_start_lane");
    // A lane count that is not a number was already reported by the REQUIRED pass, so both
    // branches skip it. The bounds come first in the chain of ors, so as_int is reached only for
    // values from 1 to MAX_LANES; 4.5 then differs from its whole-number form and is refused. The
    // start lane is compared only once the lane count has passed, since its upper limit depends on
    // it: with 4 lanes, a start of 4 is an error and the message says from 0 to 3.
    if (lanes.is_number() && (lanes.get<double>() < 1 || lanes.get<double>() > PlayTuning::MAX_LANES ||
                              lanes.get<double>() != static_cast<double>(JsonRead::as_int(lanes))))
        errors.push_back(fmt::format("{}: \"geometry.lanes\" must be a whole number from 1 to {}", file,
                                     PlayTuning::MAX_LANES));
    else if (lanes.is_number() && start.is_number() &&
             (start.get<double>() < 0 || start.get<double>() >= lanes.get<double>()))
        errors.push_back(fmt::format("{}: \"geometry.vela_start_lane\" must be a lane, from 0 to {}", file,
                                     JsonRead::as_int(lanes) - 1));
    return errors;
}
