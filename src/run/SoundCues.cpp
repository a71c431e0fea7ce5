/*
 * Maps game happenings to sound and music ids, and checks that the audio data covers them.
 * for_event answers for simulation events and music_role for screens, while sfx_refs and
 * music_refs list the ids the content can ask for, each with its asker. check holds those lists
 * against the audio records. Playing and listing build ids such as "serve_" plus a drink
 * separately, so a prefix changed on one side must change on the other or check will test the
 * wrong id.
 */
#include "run/SoundCues.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/SimEvent.hpp"
#include "sim/SimEvents.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
// Shared by fixed_sfx and for_event so that both use the same id; for_event also compares an
// event's own start sound with the first.
const char* const EVENT_WARNING_SFX = "event_warning";
const char* const RUSH_GO = "rush_go";

std::string event_sfx(const GameContent& c, const std::string& event)
{
    return JsonRead::opt_string(GameContent::record(c.events, event), "sfx");
}

bool has_event(const Defs::LevelDef& level, const std::string& id)
{
    return std::any_of(level.events.begin(), level.events.end(),
                       [&](const Json& e) { return JsonRead::opt_string(e, "id") == id; });
}
} // namespace

// Ids that do not depend on content. sfx_refs takes them from here, so a new fixed sound must be
// added for check to demand its record.
const std::vector<std::string>& SoundCues::fixed_sfx()
{
    static const std::vector<std::string> IDS = {"ui_move",
                                                 "ui_confirm",
                                                 "ui_back",
                                                 "route_select",
                                                 "drink_hit",
                                                 "order_correct",
                                                 "order_wrong",
                                                 "pip",
                                                 "guest_satisfied",
                                                 "guest_storm_out",
                                                 "danger_warning",
                                                 "spill",
                                                 "glass_launch",
                                                 "glass_caught",
                                                 "glass_shatter",
                                                 "chain_up",
                                                 "chain_break",
                                                 "house_not_ready",
                                                 "life_lost",
                                                 EVENT_WARNING_SFX,
                                                 RUSH_GO,
                                                 "rush_hour_countdown",
                                                 "crowd_cheer",
                                                 "soundcheck_step",
                                                 "soundcheck_complete",
                                                 "soundcheck_reset",
                                                 "confetti_pop",
                                                 "level_clear",
                                                 "run_victory",
                                                 "run_defeat",
                                                 "upgrade_pick",
                                                 "shop_buy",
                                                 "city_transition",
                                                 "boss_act"};
    return IDS;
}

// Lists each sound once, with the first asker found. If two guests share an arrival sound, an
// error names only the first; an event that uses "event_warning" is already covered by the fixed
// list and shows as "the game".
std::vector<SoundCues::Ref> SoundCues::sfx_refs(const GameContent& c)
{
    std::vector<Ref> refs;
    std::set<std::string> seen;
    auto add = [&](const std::string& id, std::string asker)
    {
        // insert reports whether the id was new, so one call both tests and records it. Empty ids,
        // from guests or events without a sound, are dropped.
        if (!id.empty() && seen.insert(id).second)
            refs.push_back({id, std::move(asker)});
    };
    for (const std::string& id : fixed_sfx())
        add(id, "the game");
    for (int m : c.chain_milestones())
        add(fmt::format("chain_milestone_{}", m),
            fmt::format("chain milestone {} (tuning chain.milestones)", m));
    for (const std::string& id : c.drink_ids)
        add("serve_" + id, fmt::format("drink \"{}\" (serve)", id));
    for (const auto& [id, guest] : c.guests)
        add(guest.sfx_arrive, fmt::format("guest \"{}\" (arrival)", id));
    for (const auto& [id, event] : c.events)
        add(JsonRead::opt_string(event, "sfx"), fmt::format("event \"{}\" (start)", id));
    for (const auto& [id, move] : c.house_moves)
    {
        add("house_charged_" + id, fmt::format("house move \"{}\" (charged)", id));
        add("house_activate_" + id, fmt::format("house move \"{}\" (fired)", id));
    }
    return refs;
}

std::vector<std::string> SoundCues::referenced_sfx(const GameContent& c)
{
    std::vector<std::string> ids;
    // The list is a temporary that lives until the loop ends, so its ids can be moved out instead
    // of copied.
    for (Ref& r : sfx_refs(c))
        ids.push_back(std::move(r.id));
    return ids;
}

std::vector<SoundCues::Ref> SoundCues::music_refs(const GameContent& c)
{
    std::vector<Ref> refs = {{MAIN_MENU, "the menus"}, {ROUTE, "the route and the screens between levels"}};
    for (const auto& [id, city] : c.cities)
        refs.push_back({id, fmt::format("city \"{}\" (its levels)", id)});
    // The cup music is needed only if some level has that event, and one entry is enough, so the
    // search stops at the first such level.
    for (const auto& [id, level] : c.levels)
        if (has_event(level, ContentIds::Events::NEBULA_CUP))
        {
            refs.push_back({ContentIds::Events::NEBULA_CUP, fmt::format("level \"{}\" (the cup night)", id)});
            break;
        }
    refs.push_back({VICTORY, "the results of a won run"});
    refs.push_back({DEFEAT, "the results of a lost run"});
    return refs;
}

// Returns the sounds for one event, possibly several; an empty list means silence. Events that
// need their data looked at come first, the rest fall through to the table at the end.
std::vector<std::string> SoundCues::for_event(const GameContent& c, const SimEvent& e)
{
    // A string_view makes the comparisons below compare text, where two plain char pointers would
    // compare addresses.
    const std::string_view type = e.type;
    if (type == SimEvents::SERVE)
        return {"serve_" + std::string(e.get_text("drink"))};
    if (type == SimEvents::DRINK_HIT)
    {
        // Hit and verdict sound on every drink hit, the pip only with a positive gain: a match
        // with gain 0 gives "drink_hit" and "order_correct" alone.
        std::vector<std::string> out = {"drink_hit", e.get_bool("match") ? "order_correct" : "order_wrong"};
        if (e.get_int("gain") > 0)
            out.push_back("pip");
        return out;
    }
    if (type == SimEvents::GUEST_SPAWNED)
    {
        const Defs::GuestDef* g = c.guest(std::string(e.get_text("guest_type")));
        // An unknown guest type is as silent as a guest without an arrival sound.
        if (g && !g->sfx_arrive.empty())
            return {g->sfx_arrive};
        return {};
    }
    if (type == SimEvents::CHAIN_CHANGED)
    {
        // Any reason other than "up" counts as a break, so a new reason for a rising chain needs
        // its own case here.
        if (e.get_text("reason") != "up")
            return {"chain_break"};
        const int chain = e.get_int("chain");
        const std::vector<int> milestones = c.chain_milestones();
        // A milestone replaces the ordinary step sound. With a milestone at 10, chain 10 gives
        // only "chain_milestone_10" and chain 11 gives "chain_up".
        if (std::find(milestones.begin(), milestones.end(), chain) != milestones.end())
            return {fmt::format("chain_milestone_{}", chain)};
        return {"chain_up"};
    }
    if (type == SimEvents::HOUSE_READY)
        return {"house_charged_" + std::string(e.get_text("move"))};
    if (type == SimEvents::HOUSE_USED)
        return {"house_activate_" + std::string(e.get_text("move"))};
    if (type == SimEvents::EVENT_START)
    {
        const std::string event(e.get_text("event"));
        // Tested before the content lookup, so rush hour starts with its fixed sound whatever its
        // record says. An "sfx" in that record is still listed by sfx_refs and needs a sound
        // record.
        if (event == ContentIds::Events::RUSH_HOUR)
            return {RUSH_GO};
        const std::string sfx = event_sfx(c, event);
        // The warning sound already belongs to the EVENT_WARNING event; an event that names it as
        // its start sound stays silent here instead of repeating it.
        if (sfx.empty() || sfx == EVENT_WARNING_SFX)
            return {};
        return {sfx};
    }
    if (type == SimEvents::SOUNDCHECK)
    {
        const std::string_view result = e.get_text("result");
        if (result == "step")
            return {"soundcheck_step"};
        if (result == "done")
            return {"soundcheck_complete"};
        if (result == "reset")
            return {"soundcheck_reset"};
        return {};
    }
    if (type == SimEvents::TEAM_WAVE_SERVED)
        return {"crowd_cheer", "confetti_pop"};
    struct Plain
    {
        const char* type;
        const char* sfx;
    };
    // Events whose type alone decides the sound. An event type found neither here nor above plays
    // nothing.
    static const Plain PLAIN[] = {
        {SimEvents::GUEST_SATISFIED, "guest_satisfied"},
        {SimEvents::GUEST_STORMED_OUT, "guest_storm_out"},
        {SimEvents::GUEST_WARNING, "danger_warning"},
        {SimEvents::SPILL, "spill"},
        {SimEvents::GLASS_LAUNCHED, "glass_launch"},
        {SimEvents::GLASS_CAUGHT, "glass_caught"},
        {SimEvents::GLASS_MISSED, "glass_shatter"},
        {SimEvents::HOUSE_NOT_READY, "house_not_ready"},
        {SimEvents::LIFE_LOST, "life_lost"},
        {SimEvents::EVENT_WARNING, EVENT_WARNING_SFX},
        {SimEvents::LEVEL_CLEARED, "level_clear"},
        {SimEvents::BOSS_ACTED, "boss_act"},
    };
    for (const Plain& p : PLAIN)
        if (type == p.type)
            return {p.sfx};
    return {};
}

// Picks the music role for a screen; an empty string means no role. The level matters only on
// "game" and won only on "results". A screen name not handled here gets the menu music, so a new
// between-levels screen has to join BETWEEN.
std::string SoundCues::music_role(const std::string& screen, const Defs::LevelDef* level, bool won)
{
    if (screen == "game")
    {
        if (!level)
            return "";
        // The cup event outranks the city: a level that has it plays the cup role, wherever it
        // takes place.
        return has_event(*level, ContentIds::Events::NEBULA_CUP) ? ContentIds::Events::NEBULA_CUP
                                                                 : level->city;
    }
    static const char* const BETWEEN[] = {"route", "pre_level", "tally", "reward", "shop", "break_room"};
    for (const char* s : BETWEEN)
        if (screen == s)
            return ROUTE;
    if (screen == "results")
        return won ? VICTORY : DEFEAT;
    if (screen == "attract")
        return "";
    return MAIN_MENU;
}

// Gathers all problems instead of stopping at the first; an empty list means that these checks
// passed. Wanted sounds must have a record, and every record is then checked for its fields, even
// one that nothing asks for.
std::vector<std::string> SoundCues::check(const GameContent& c)
{
    std::vector<std::string> errors;
    const Json& a = c.audio;
    const Json& sfx = JsonRead::opt_object(a, "sfx");
    for (const Ref& r : sfx_refs(c))
        if (!sfx.contains(r.id))
            errors.push_back(
                fmt::format("data/audio.json: sfx \"{}\" has no sound record (wanted by {})", r.id, r.asker));
    for (const auto& [id, rec] : sfx.items())
    {
        const Json& poly = JsonRead::get(rec, "polyphony");
        // The type test comes first because get must not run on a value that is no number. 0 is
        // allowed; 2.5 or a missing value is an error.
        if (!poly.is_number_integer() || poly.get<long long>() < 0)
            errors.push_back(fmt::format(
                "data/audio.json: sfx \"{}\": \"polyphony\" must be a whole number, 0 or more", id));
        if (JsonRead::opt_string(rec, "bus").empty())
            errors.push_back(fmt::format("data/audio.json: sfx \"{}\": \"bus\" must name a mixer bus", id));
    }
    const Json& music = JsonRead::opt_object(a, "music");
    for (const Ref& r : music_refs(c))
        if (JsonRead::opt_string(music, r.id).empty())
            errors.push_back(
                fmt::format("data/audio.json: music role \"{}\" has no cue (wanted by {})", r.id, r.asker));
    // Asked for only when the music table has entries; an empty table is already reported role by
    // role above.
    if (!music.empty() && !JsonRead::get(a, "fade_floor_db").is_number())
        errors.push_back("data/audio.json: \"fade_floor_db\" must be a number when there is music");
    const Json& buses = JsonRead::opt_object(a, "buses");
    for (const auto& [bus, rec] : buses.items())
    {
        const Json& comp = JsonRead::opt_object(rec, "compressor");
        // A bus without a compressor, or with an empty one, has nothing to check.
        if (comp.empty())
            continue;
        const double ratio = JsonRead::opt_number(comp, "ratio", 0.0);
        // A missing ratio reads as 0.0 and fails. Writing the test as "not above 1" also catches
        // NaN, and isfinite catches infinity.
        if (!(ratio > 1.0) || !std::isfinite(ratio))
            errors.push_back(fmt::format(
                "data/audio.json: buses \"{}\": the compressor's \"ratio\" must be above 1", bus));
        // Tested inside the loop because only a compressor needs it; two such buses give two
        // messages, each naming its bus.
        if (!JsonRead::get(a, "sfx_peak_dbfs").is_number())
            errors.push_back(fmt::format(
                "data/audio.json: \"sfx_peak_dbfs\" must be a number when bus \"{}\" has a compressor", bus));
    }
    // A missing "max_voices" counts as 24 and passes; 1 and 256 are both still allowed.
    const int voices = JsonRead::opt_int(a, "max_voices", 24);
    if (voices < 1 || voices > 256)
        errors.push_back("data/audio.json: \"max_voices\" must be a whole number from 1 to 256");
    return errors;
}
