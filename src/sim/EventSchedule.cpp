/*
 * Places a level's special events on the plan clock and creates the guests they bring. Events are
 * handled in order of their "at": each gets its definition, times, strength and lanes, and then a
 * step for its kind fills in guests, waves or a drink sequence. Random picks share the one stream
 * in Build, so the order of draws is part of the result, and adding or moving a draw changes what
 * is drawn after it. Faults in the data are collected as error texts while building goes on. Once
 * built, the times can still be moved later to make room for an intro pack.
 */
#include "sim/EventSchedule.hpp"

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/PlayTuning.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/RngStreams.hpp"
#include "sim/SpawnDirector.hpp"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <map>
#include <set>

// Working state of one build call, handed to each helper. It refers to the content and setup
// instead of copying them, so it must not outlive them.
struct EventSchedule::Build
{
    const GameContent& content;
    const LevelSetup& setup;
    Pcg32 stream;
    // Scales an event's "at" and the cup's wave starts; warnings, durations and guest intervals
    // are used unscaled.
    double k;
    double warning_bonus_s;
    // Weights of the mix's guest types that event guests may be drawn from. When it is empty,
    // _inject adds nobody.
    std::map<std::string, double> singles;
    // Team waves are numbered across the level's cups, so a second cup night never shares the
    // first one's wave numbers (the runtime counts guests and warnings per number).
    int waves_numbered = 0;
};

namespace
{
// A fixed lane is written as a string holding a whole number.
bool fixed_lane(const Json& event, int& lane)
{
    const Json& v = JsonRead::get(event, "lane");
    if (!v.is_string())
        return false;
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty())
        return false;
    // The number must fill the whole string: "2" gives lane 2, while "2a" or " 2" is refused and
    // the lanes are drawn instead. "-1" parses, so the range check is left to the caller.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), lane);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// Presence decides, not value: an event that has the key never falls through to the definition, so
// a strength of 0 written on the event stays 0.
double override_or(const Json& event, const char* key, const Json& def, const char* def_key, double fallback)
{
    return JsonRead::has(event, key) ? JsonRead::opt_number(event, key, fallback)
                                     : JsonRead::opt_number(def, def_key, fallback);
}
} // namespace

Json EventSchedule::definition(const GameContent& content, const std::string& id)
{
    const Json& record = GameContent::record(content.events, id);
    if (!record.is_null())
        return record;
    const Json& rule = GameContent::record(content.event_rules, id);
    if (rule.is_null())
        return Json();
    // Works on a copy, so the fields added below do not reach the shared content.
    Json def = rule;
    if (id == ContentIds::Events::SOUNDCHECK)
    {
        // The sound check rule names its times differently; they are copied to the names that
        // build reads for every event.
        def["warning_s"] = JsonRead::opt_number(rule, "announce_s");
        def["duration_s"] = JsonRead::opt_number(rule, "time_limit_s");
    }
    else
    {
        def["warning_s"] = JsonRead::opt_number(rule, "warning_s");
        def["duration_s"] = JsonRead::opt_number(rule, "duration_s");
    }
    // With zero lanes _pick_lanes chooses none, unless the event itself names a lane or a count.
    def["lanes"] = 0;
    return def;
}

EventSchedule EventSchedule::build(const GameContent& content, const LevelSetup& setup)
{
    const Defs::LevelDef& level = setup.level;
    EventSchedule s;
    // At least one lane, because the count is used as a divisor and as the upper bound of lane
    // draws.
    s._lanes = std::max(1, content.t_int("geometry", "lanes", PlayTuning::Geometry{}.lanes));
    Build b{content,
            setup,
            RngStreams::make(setup.run_seed, "events", setup.node_id),
            SpawnDirector::pack_time_scale(content),
            setup.stat("event_warning_bonus_s"),
            {}};
    // Events bring single guests only; a pair would not fit their lane spacing.
    for (const auto& [type, weight] : level.mix)
    {
        const Defs::GuestDef* def = content.guest(type);
        if (def && !def->is_pair())
            b.singles[type] = weight;
    }
    const double gap_s = level.events.empty() ? 0.0 : content.t_num("events", "gap_after_s");

    std::vector<Json> events = level.events;
    // Equal "at" values keep their order from the data. That order matters, since both the draws
    // and free_at depend on which event is handled first.
    std::stable_sort(events.begin(), events.end(),
                     [](const Json& a, const Json& b)
                     { return JsonRead::opt_number(a, "at") < JsonRead::opt_number(b, "at"); });
    // Earliest plan time at which the next event's warning may be planned; it keeps events from
    // overlapping.
    double free_at = 0.0;
    std::set<std::string> made;
    for (const Json& event : events)
    {
        Instance inst;
        inst.id = JsonRead::opt_string(event, "id");
        inst.def = definition(content, inst.id);
        if (inst.def.is_null())
        {
            // An unknown event is left out before it draws anything or moves free_at, so the
            // others come out as if it were not listed.
            s.errors.push_back(fmt::format("{}: unknown event {}", level.id, inst.id));
            continue;
        }
        // Only the first instance of an id can be an intro, and only when the setup has not seen
        // that id.
        const bool first_of_id = made.insert(inst.id).second;
        inst.intro = first_of_id && !setup.has_seen(inst.id);
        // With a scale of 1, "at" 10, a 3 s warning and 8 s duration, the event starts at 13 and
        // ends at 21. A gap of 5 sets free_at to 26, so a next event with "at" 20 is planned at
        // 26.
        const double planned = std::max(JsonRead::opt_number(event, "at") * b.k, free_at);
        inst.start_at = planned + JsonRead::opt_number(inst.def, "warning_s");
        // The warning bonus brings the warning earlier but never before the level starts, nor moves the
        // start.
        inst.warn_at = std::max(0.0, planned - b.warning_bonus_s);
        inst.strength = override_or(event, "strength", inst.def, "strength", 1.0);
        // An intro strength in the definition wins even over a strength set on the event.
        if (inst.intro && JsonRead::has(inst.def, "intro_strength"))
            inst.strength = JsonRead::opt_number(inst.def, "intro_strength", inst.strength);
        // A first value for some kinds: a departure call replaces it, while a rush hour and the
        // cup take their length from it before setting their own end.
        inst.end_at = inst.start_at + override_or(event, "duration", inst.def, "duration_s", 0.0);
        s._pick_lanes(b, event, inst);

        if (inst.id == ContentIds::Events::DEPARTURE_CALL)
            s._departure_call(b, inst);
        else if (inst.id == ContentIds::Events::RUSH_HOUR)
            s._rush_hour(b, event, inst);
        else if (inst.id == ContentIds::Events::NEBULA_CUP)
        {
            // A cup that cannot be set up is dropped, though the lanes drawn for it have already
            // advanced the stream.
            if (!s._cup(b, inst))
                continue;
        }
        else if (inst.id == ContentIds::Events::SOUNDCHECK)
            s._soundcheck(b, inst);
        // The cup's end is infinite and would push every later event out to infinity, so it leaves
        // free_at alone.
        if (inst.id != ContentIds::Events::NEBULA_CUP)
            free_at = inst.end_at + gap_s;
        s.instances.push_back(std::move(inst));
    }
    return s;
}

void EventSchedule::_pick_lanes(Build& b, const Json& event, Instance& inst)
{
    int lane = 0;
    if (fixed_lane(event, lane))
    {
        if (lane < 0 || lane >= _lanes)
        {
            errors.push_back(fmt::format("{}: {} lane {} is not one of the {} lanes", b.setup.level.id,
                                         inst.id, lane, _lanes));
            // Wraps into range so the build can go on. The second remainder is for negatives,
            // which keep their sign under %: with 4 lanes, 5 becomes 1 and -1 becomes 3.
            lane = ((lane % _lanes) + _lanes) % _lanes;
        }
        inst.lanes = {lane};
        // A fixed lane uses no draw from the stream.
        return;
    }
    int count = JsonRead::has(event, "lanes") ? JsonRead::opt_int(event, "lanes")
                                              : JsonRead::opt_int(inst.def, "lanes");
    // The draws below remove lanes from the pool, so asking for more than there are would empty
    // it.
    count = std::clamp(count, 0, _lanes);
    std::vector<int> pool;
    for (int l = 0; l < _lanes; ++l)
        pool.push_back(l);
    for (int i = 0; i < count; ++i)
    {
        // Each drawn lane leaves the pool, so no lane is picked twice.
        auto at = static_cast<size_t>(b.stream.range_int(0, static_cast<std::int64_t>(pool.size()) - 1));
        inst.lanes.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::sort(inst.lanes.begin(), inst.lanes.end());
}

// Draws the guest type first and then, only if no order is given, the drink; a fixed order
// therefore uses one pick fewer. Of proto, the time, lane, type, order and injected flag are
// overwritten, and the rest, such as badge and wave, is kept.
bool EventSchedule::_inject(Build& b, double time, int lane, const std::string& order, SpawnEntry proto)
{
    std::string type = RngStreams::pick_weighted(b.stream, b.singles);
    if (type.empty())
    {
        std::string e =
            fmt::format("{}: the mix has no single guest type for event guests", b.setup.level.id);
        // Called once per guest, so the same text is added only once.
        if (std::find(errors.begin(), errors.end(), e) == errors.end())
            errors.push_back(e);
        return false;
    }
    proto.time = time;
    proto.lane = lane;
    proto.type = type;
    proto.order = order.empty() ? RngStreams::pick_weighted(b.stream, b.setup.level.order_weights) : order;
    proto.injected = true;
    // A guest without a drink is reported but still added, and the call returns true.
    if (proto.order.empty())
    {
        std::string e = fmt::format("{}: no drink for event guests to order", b.setup.level.id);
        if (std::find(errors.begin(), errors.end(), e) == errors.end())
            errors.push_back(e);
    }
    injected.push_back(std::move(proto));
    return true;
}

int EventSchedule::_guest_count(Build& b, const Instance& inst, int n)
{
    if (n >= 0 && n <= MAX_EVENT_GUESTS)
        return n;
    // The count is reported and then clamped, so 250 becomes 200 and -3 becomes 0.
    errors.push_back(fmt::format("{}: {} asks for {} guests; 0 to {} can come", b.setup.level.id, inst.id, n,
                                 MAX_EVENT_GUESTS));
    return std::clamp(n, 0, MAX_EVENT_GUESTS);
}

void EventSchedule::_departure_call(Build& b, Instance& inst)
{
    const int n = _guest_count(b, inst, JsonRead::opt_int(inst.def, inst.intro ? "intro_guests" : "guests"));
    const double interval_s = JsonRead::opt_number(inst.def, "interval_s");
    // Each lane gets the full count, all lanes running in parallel on the same times.
    for (int lane : inst.lanes)
        for (int i = 0; i < n; ++i)
            _inject(b, inst.start_at + i * interval_s, lane, "");
    // Starting at 30 with 5 guests 2 s apart and 4 s of calm, the last guest comes at 38 and the
    // event ends at 42. The max keeps a count of 0 from ending the event before its start.
    inst.end_at = inst.start_at + std::max(0, n - 1) * interval_s + JsonRead::opt_number(inst.def, "calm_s");
    // The window opens at the definition's warning time; the warning bonus does not widen it.
    pause_windows.emplace_back(inst.start_at - JsonRead::opt_number(inst.def, "warning_s"), inst.end_at);
}

void EventSchedule::_rush_hour(Build& b, const Json& event, Instance& inst)
{
    // An intro uses its own pool size, even when the event sets one.
    const int n = _guest_count(b, inst,
                               inst.intro                     ? JsonRead::opt_int(inst.def, "intro_pool")
                               : JsonRead::has(event, "pool") ? JsonRead::opt_int(event, "pool")
                                                              : JsonRead::opt_int(inst.def, "default_pool"));
    const int start_lane = static_cast<int>(b.stream.range_int(0, _lanes - 1));
    // Length to spread the guests over. For 7 guests in 12 s the step is 2 s, but a lane gap of 10
    // s over 4 lanes raises it to 2.5 s, and the last guest then comes at 15 s. That is why the
    // end is worked out again from the step.
    const double length_s = inst.end_at - inst.start_at;
    // Guests go to consecutive lanes, so one lane sees a guest once per cycle of lanes.
    const double step =
        std::max(length_s / std::max(1, n - 1), JsonRead::opt_number(inst.def, "min_lane_gap_s") / _lanes);
    for (int i = 0; i < n; ++i)
        _inject(b, inst.start_at + i * step, (start_lane + i) % _lanes, "");
    inst.end_at = inst.start_at + std::max(0, n - 1) * step + JsonRead::opt_number(inst.def, "calm_s");
    pause_windows.emplace_back(inst.start_at - JsonRead::opt_number(inst.def, "warning_s"), inst.end_at);
}

bool EventSchedule::_cup(Build& b, Instance& inst)
{
    const std::string& level_id = b.setup.level.id;
    std::vector<std::string> teams = JsonRead::opt_strings(inst.def, "teams");
    std::vector<std::string> pool = b.content.drink_ids;
    if (teams.size() < 2 || pool.empty())
    {
        errors.push_back(fmt::format("{}: nebula_cup needs two teams and a drink", level_id));
        return false;
    }
    // Draws a drink and removes it from the pool, so the two teams get different ones. The pool
    // must not be empty.
    auto take = [&]()
    {
        auto at = static_cast<size_t>(b.stream.range_int(0, static_cast<std::int64_t>(pool.size()) - 1));
        std::string drink = pool[at];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        return drink;
    };
    std::string first = take();
    // With a single drink in the content both teams share it: this is reported, but the cup still
    // takes place.
    std::string second = first;
    if (pool.empty())
        errors.push_back(
            fmt::format("{}: nebula_cup needs two drinks; both teams order {}", level_id, first));
    else
        second = take();
    inst.data["team_drink"] = Json::object({{teams[0], first}, {teams[1], second}});

    const int first_team = static_cast<int>(b.stream.range_int(0, 1));
    const int waves = JsonRead::opt_int(inst.def, "waves");
    const int wave_guests = JsonRead::opt_int(inst.def, "wave_guests");
    const double first_wave_s = JsonRead::opt_number(inst.def, "first_wave_s");
    const double every_s = JsonRead::opt_number(inst.def, "wave_every_s");
    // Must be read before end_at is set to FOREVER below.
    const double length_s = inst.end_at - inst.start_at;
    const double warning_s = JsonRead::opt_number(inst.def, "warning_s");
    Json list = Json::array();
    for (int w = 0; w < waves; ++w)
    {
        // Waves keep their own clock from the level's start, whatever the event's "at".
        const double start = (first_wave_s + w * every_s) * b.k;
        const int lane = static_cast<int>(b.stream.range_int(0, _lanes - 1));
        // The two teams take turns: if first_team is 1, waves 0, 1 and 2 go to teams 1, 0 and 1.
        const std::string& team = teams[static_cast<size_t>((first_team + w) % 2)];
        const std::string& drink = (first_team + w) % 2 == 0 ? first : second;
        SpawnEntry proto;
        proto.badge = team;
        proto.wave = b.waves_numbered + w;
        proto.marked = true;
        // Spreads the wave over its whole length: 4 guests in 9 s come at 0, 3, 6 and 9. The max
        // avoids dividing by zero for a lone guest.
        for (int i = 0; i < wave_guests; ++i)
            _inject(b, start + i * length_s / std::max(1, wave_guests - 1), (lane + i) % _lanes, drink,
                    proto);
        list.push_back(Json::object(
            {{"team", team}, {"warn_at", start - warning_s - b.warning_bonus_s}, {"start_at", start}}));
        pause_windows.emplace_back(start - warning_s, start + length_s);
    }
    inst.data["waves"] = std::move(list);
    b.waves_numbered += std::max(0, waves);
    // The cup counts as running for the whole level; the real times are in the "waves" list.
    inst.warn_at = 0.0;
    inst.start_at = 0.0;
    inst.end_at = FOREVER;
    return true;
}

void EventSchedule::_soundcheck(Build& b, Instance& inst)
{
    const std::vector<std::string>& drinks = b.content.drink_ids;
    const int length = JsonRead::opt_int(inst.def, "length");
    Json sequence = Json::array();
    if (drinks.empty() && length > 0)
        errors.push_back(fmt::format("{}: soundcheck has no drinks to ask for", b.setup.level.id));
    // Drinks are drawn with repeats, unlike the cup's. Without drinks the sequence stays empty and
    // no draw is made from an empty range.
    for (int i = 0; i < length && !drinks.empty(); ++i)
        sequence.push_back(
            drinks[static_cast<size_t>(b.stream.range_int(0, static_cast<std::int64_t>(drinks.size()) - 1))]);
    inst.data["sequence"] = std::move(sequence);
}

void EventSchedule::shift_from(double at, double shift)
{
    for (Instance& inst : instances)
    {
        // The cup's own times stay at 0 and infinity; its waves are moved one by one below.
        if (inst.id != ContentIds::Events::NEBULA_CUP && inst.end_at > at + EPS)
        {
            inst.warn_at += shift;
            inst.start_at += shift;
            inst.end_at += shift;
        }
        auto waves = inst.data.find("waves");
        if (waves == inst.data.end() || !waves->is_array())
            continue;
        // With an intro of 12 s at 40, a wave warned at 38 and starting at 41 stays, while one
        // warned at 45 and starting at 48 moves to 57 and 60. Moving both times together keeps the
        // length of the warning.
        for (Json& wave : *waves)
            if (JsonRead::opt_number(wave, "warn_at") >= at - EPS)
            {
                wave["warn_at"] = JsonRead::opt_number(wave, "warn_at") + shift;
                wave["start_at"] = JsonRead::opt_number(wave, "start_at") + shift;
            }
    }
}
