/*
 * Turns a level's definition and seed into a timed list of guest arrivals. build picks the packs
 * the level may use, then lets _try_build draw from them until a plan has no errors and passes the
 * fairness check, or the tries run out. Within a try, packs are laid along a time cursor, moved
 * out of pause windows, marked for double orders, joined with the schedule's injected entries and
 * finally spread apart for intro packs. That order matters, because each step works on the times
 * the earlier ones left. Problems are collected as text in the plan's errors, and random draws
 * come from streams keyed by run seed and node, so the same setup gives the same plan.
 */
#include "sim/SpawnDirector.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/PlayTuning.hpp"
#include "sim/Conversions.hpp"
#include "sim/Fairness.hpp"
#include "sim/RngStreams.hpp"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <set>

namespace
{
// The colon belongs to the prefix, since number parsing starts right after the prefix's length.
const char* SAME_AS = "same_as:";
const char* NOT = "not:";
const char* INTRO_TAG = "intro:";

bool has_tag(const Defs::PackDef& pack, const std::string& tag)
{
    return std::find(pack.tags.begin(), pack.tags.end(), tag) != pack.tags.end();
}

bool starts_with(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can only match at the very start, so the rest of the
    // text is never scanned.
    return text.rfind(prefix, 0) == 0;
}

// The whole number after `prefix`; false when the rest is not exactly one whole number.
bool number_after(const std::string& text, size_t prefix_len, long long& out)
{
    const char* first = text.data() + prefix_len;
    const char* last = text.data() + text.size();
    if (first == last)
        return false;
    // A minus sign is accepted, so callers check the range themselves. For "12x" the result is
    // false although out already holds 12, so out must not be used after a failure.
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

// "same_as:N" or "not:N" must name an earlier spawn of the same pack.
bool earlier_spawn(const std::string& text, const char* prefix, size_t index, size_t& out)
{
    long long n = 0;
    // For the spawn at index 2, "same_as:1" is accepted and "same_as:2" is not. The spawn at index
    // 0 can refer to nothing.
    if (!number_after(text, std::char_traits<char>::length(prefix), n) || n < 0 ||
        static_cast<unsigned long long>(n) >= index)
        return false;
    out = static_cast<size_t>(n);
    return true;
}

double pack_weight(const Defs::PackDef& pack, const Defs::LevelDef& level)
{
    double sum = 0.0;
    for (const std::string& type : pack.types)
    {
        auto it = level.mix.find(type);
        sum += it == level.mix.end() ? 0.0 : it->second;
    }
    double mean = sum / static_cast<double>(std::max<size_t>(1, pack.types.size()));
    return std::max(0.001, mean);
}

// Stable, so entries with equal times keep the order in which they were added and the plan does
// not depend on the sort.
void by_time(std::vector<SpawnPlan::Entry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SpawnPlan::Entry& a, const SpawnPlan::Entry& b) { return a.time < b.time; });
}
} // namespace

// A pack must carry the level's city, at least one further tag the level asks for, and no type
// whose share in the mix is missing or zero. The pointers lead into content.packs, so the content
// must outlive them.
std::vector<const Defs::PackDef*> SpawnDirector::eligible_packs(const GameContent& content,
                                                                const Defs::LevelDef& level)
{
    std::vector<const Defs::PackDef*> out;
    for (const Defs::PackDef& pack : content.packs)
    {
        if (has_tag(pack, "intro") || has_tag(pack, "tutorial") || !has_tag(pack, level.city))
            continue;
        bool tier = false;
        // The city may be listed among the level's tags, but it does not count as a tier;
        // otherwise the city check alone would let a pack through.
        for (const std::string& tag : level.pack_tags)
            tier = tier || (tag != level.city && has_tag(pack, tag));
        if (!tier)
            continue;
        bool mixed = true;
        for (const std::string& type : pack.types)
        {
            auto it = level.mix.find(type);
            mixed = mixed && it != level.mix.end() && it->second > 0.0;
        }
        if (mixed)
            out.push_back(&pack);
    }
    return out;
}

// Tier tags and the guest mix are not consulted here. An empty result makes build fall back to the
// eligible packs.
std::vector<const Defs::PackDef*> SpawnDirector::tutorial_packs(const GameContent& content,
                                                                const Defs::LevelDef& level)
{
    std::vector<const Defs::PackDef*> out;
    for (const Defs::PackDef& pack : content.packs)
        if (has_tag(pack, "tutorial") && has_tag(pack, level.city))
            out.push_back(&pack);
    return out;
}

// The first pack tagged for the type wins; null means the type gets no introduction.
const Defs::PackDef* SpawnDirector::intro_pack(const GameContent& content, const std::string& type)
{
    for (const Defs::PackDef& pack : content.packs)
        if (has_tag(pack, INTRO_TAG + type))
            return &pack;
    return nullptr;
}

// Checks a pack without planning a level and gathers its faults instead of stopping at the first.
// It shares the lane and order parsers with the planner, so both read the same text the same way.
std::vector<std::string> SpawnDirector::pack_faults(const GameContent& content, const Defs::PackDef& pack)
{
    std::vector<std::string> out;
    // No error list is passed, because a bad lane count is a fault of the tuning and not of this
    // pack.
    const int lanes = _lane_count(content, nullptr);
    const bool intro = std::any_of(pack.tags.begin(), pack.tags.end(),
                                   [](const std::string& tag) { return starts_with(tag, INTRO_TAG); });
    if (intro && pack.spawns.empty())
        out.push_back("an intro pack needs at least one spawn");
    for (size_t i = 0; i < pack.spawns.size(); ++i)
    {
        const Defs::SpawnDef& s = pack.spawns[i];
        std::string where = fmt::format("spawns[{}]", i);
        bool ok = true;
        int offset = _lane_offset(s.lane, ok);
        if (!ok)
            out.push_back(fmt::format("{}: lane \"{}\" is not L0 or L0+N", where, s.lane));
        else if (offset < 0 || offset >= lanes)
            out.push_back(fmt::format("{}: lane \"{}\" leaves the {} lanes", where, s.lane, lanes));
        size_t ref = 0;
        for (const char* prefix : {SAME_AS, NOT})
            if (starts_with(s.order, prefix) && !earlier_spawn(s.order, prefix, i, ref))
                out.push_back(
                    fmt::format("{}: order \"{}\" names no earlier spawn of the pack", where, s.order));
        if (!content.guest(s.type))
            out.push_back(fmt::format("{}: unknown guest type \"{}\"", where, s.type));
        // A guest timed before its pack starts would walk in during the pack before it.
        if (s.t < 0.0)
            out.push_back(fmt::format("{}: time {} is before the pack starts", where, s.t));
    }
    return out;
}

// Shrinks or stretches the times inside drawn packs: at 0.8 a spawn at 5 s arrives 4 s after the
// pack starts. The gap between packs and the times of intro packs are not scaled.
double SpawnDirector::pack_time_scale(const GameContent& content)
{
    return content.t_opt("timing", "pack_time_scale", 1.0);
}

// Returns at least 1, because the lane draws and the modulo in _wrap_lane cannot work with zero
// lanes.
int SpawnDirector::_lane_count(const GameContent& content, std::vector<std::string>* errors)
{
    int lanes = content.t_int("geometry", "lanes", PlayTuning::Geometry{}.lanes);
    if (lanes >= 1)
        return lanes;
    if (errors)
        errors->push_back(fmt::format("geometry.lanes is {}; planning on one lane", lanes));
    return 1;
}

void SpawnDirector::_note(SpawnPlan& plan, std::string error)
{
    // A broken pack drawn ten times is still one problem.
    if (std::find(plan.errors.begin(), plan.errors.end(), error) == plan.errors.end())
        plan.errors.push_back(std::move(error));
}

// Returns the first plan without errors, or else the last failed one with its reasons, so the
// caller has to look at errors before relying on the plan.
SpawnPlan SpawnDirector::build(const GameContent& content, const LevelSetup& setup)
{
    const Defs::LevelDef& level = setup.level;
    std::vector<const Defs::PackDef*> packs;
    if (setup.tutorial_speed)
        packs = tutorial_packs(content, level);
    if (packs.empty())
        packs = eligible_packs(content, level);

    // Returned as it is when no pack is eligible, and also when max_rerolls is 0 and the loop
    // never runs. After a failed try it holds that try's plan.
    SpawnPlan last;
    last.schedule = EventSchedule::build(content, setup);
    if (packs.empty())
    {
        // Played as an empty level so nothing crashes, but never silently: the data check rejects it.
        last.errors.push_back(fmt::format("{}: no eligible packs", level.id));
        Log::error("SpawnDirector: " + last.errors.back());
        return last;
    }

    const int tries = content.t_int("fairness", "max_rerolls", 0);
    const Json& rules = JsonRead::get(content.tuning, "fairness");
    for (int attempt = 0; attempt < tries; ++attempt)
    {
        // Each try has its own stream: node "n3" uses "n3", then "n3#1", then "n3#2". A reroll
        // therefore draws afresh and still repeats exactly for the same run seed.
        std::string key = attempt == 0 ? setup.node_id : fmt::format("{}#{}", setup.node_id, attempt);
        Pcg32 stream = RngStreams::make(setup.run_seed, "spawns", key);
        // The schedule draws from its own stream, so every try gets the same one; it is rebuilt because
        // a try marks double orders in it and shifts it for intro packs.
        SpawnPlan plan = _try_build(content, setup, packs, EventSchedule::build(content, setup), stream);
        plan.attempts = attempt + 1;
        for (const std::string& e : plan.schedule.errors)
            plan.errors.push_back(e);
        // Fairness is judged only on a plan that was built without errors, and its complaints then
        // decide whether to try again.
        if (plan.errors.empty())
            plan.errors = Fairness::check(plan, rules);
        if (plan.errors.empty())
        {
            // The boss joins after the check, so fairness is measured on the ordinary guests
            // alone.
            _add_boss(content, setup, plan);
            return plan;
        }
        last = std::move(plan);
    }
    // The summary goes in front, and the last try's own reasons follow it.
    last.errors.insert(last.errors.begin(), fmt::format("{}: no fair plan in {} attempts", level.id, tries));
    return last;
}

SpawnPlan SpawnDirector::_try_build(const GameContent& content, const LevelSetup& setup,
                                    const std::vector<const Defs::PackDef*>& packs, EventSchedule schedule,
                                    Pcg32& stream)
{
    const Defs::LevelDef& level = setup.level;
    SpawnPlan plan;
    plan.schedule = std::move(schedule);
    Try t{content, setup, stream, _lane_count(content, &plan.errors), plan};

    int injected_guests = 0;
    for (const SpawnPlan::Entry& e : plan.schedule.injected)
        injected_guests += e.guests(content);
    // Injected guests count towards the level's total: with a guest count of 40 and 4 injected,
    // the packs must supply exactly 36.
    const int needed = level.guest_count - injected_guests;

    Conversions conv(content, level);
    for (const std::string& e : conv.errors)
        _note(plan, e);

    const Json& profile = JsonRead::get(JsonRead::get(content.tuning, "profiles"), setup.difficulty);
    const double gap = level.pack_gap_s * JsonRead::opt_number(profile, "pack_gap", 1.0);
    const double k = pack_time_scale(content);
    double cursor = content.t_num("timing", "first_spawn_s");

    std::map<std::string, double> weights;
    // The weighted pick returns a key as text, so each pack is keyed by its index, which is parsed
    // back below.
    for (size_t i = 0; i < packs.size(); ++i)
        weights[std::to_string(i)] = pack_weight(*packs[i], level);

    std::vector<SpawnPlan::Entry> entries;
    int count = 0;
    // The cap on draws ends the loop when the packs cannot hit the number, for instance when one
    // guest is missing and each pack opens with a pair.
    for (int drawn = 0; count < needed && drawn < MAX_PACKS; ++drawn)
    {
        // Every weight is positive, so the pick always names one of the indices.
        long long index = 0;
        number_after(RngStreams::pick_weighted(stream, weights), 0, index);
        const Defs::PackDef& pack = *packs[static_cast<size_t>(index)];
        _take_pack(t, pack, cursor, k, conv, needed, count, entries);
        // A pack cut off by the guest count still takes its whole length on the clock.
        cursor += (pack.duration + pack.quiet_after_s) * k + gap;
    }
    if (count != needed)
        _note(plan, fmt::format("{}: could not fill exactly {} pack guests", level.id, needed));

    // Done before the injected entries are added, so those keep the times the schedule gave them
    // and are not picked for double orders.
    _move_out_of_windows(entries, plan.schedule.pause_windows);
    _mark_double_orders(content, entries, plan.schedule);
    for (const SpawnPlan::Entry& e : plan.schedule.injected)
        entries.push_back(e);
    // Comes after the other steps because it shifts entries and schedule together, which keeps the
    // marked pairs and events in step.
    _insert_intros(t, entries);
    by_time(entries);
    plan.entries = std::move(entries);
    // Counted from the finished list, since intro packs bring guests on top of the level's guest
    // count.
    plan.total_guests = 0;
    for (const SpawnPlan::Entry& e : plan.entries)
        plan.total_guests += e.guests(content);
    return plan;
}

// Adds the spawns of one pack until the next would exceed needed. The caller's count and list are
// updated in place.
void SpawnDirector::_take_pack(Try& t, const Defs::PackDef& pack, double cursor, double k,
                               const Conversions& conv, int needed, int& count,
                               std::vector<SpawnPlan::Entry>& out)
{
    // One base lane is drawn for the whole pack, so its shape is kept while its position varies.
    // With four lanes, base 2 and "L0+3" give 5, which wraps to lane 1.
    int base = static_cast<int>(t.stream.range_int(0, t.lanes - 1));
    std::vector<std::string> resolved;
    for (size_t i = 0; i < pack.spawns.size(); ++i)
    {
        const Defs::SpawnDef& s = pack.spawns[i];
        // Resolved for each spawn reached, even one that is skipped below, because "same_as:N"
        // looks up the drink by spawn index and a gap would shift the later ones.
        resolved.push_back(_resolve_order(t, pack, i, resolved));
        bool ok = true;
        int offset = _lane_offset(s.lane, ok);
        SpawnPlan::Entry e;
        e.time = cursor + s.t * k;
        e.lane = _wrap_lane(t, pack, i, base + offset);
        e.type = s.type;
        e.order = resolved.back();
        e.pack_id = pack.id;
        // The conversion gets the entry before the type check and the guest count, so both look at
        // the entry's type after it and not at the pack's.
        conv.apply(e, t.stream);
        if (!t.content.guest(e.type))
        {
            // The runner could not place a guest of no known type, so it never enters the plan.
            _note(t.plan, fmt::format("{}: pack {}: spawns[{}]: unknown guest type {}", t.setup.level.id,
                                      pack.id, i, e.type));
            continue;
        }
        int guests = e.guests(t.content);
        // Ends the pack instead of skipping the spawn: with 9 of 10 guests placed, a pair stops it
        // here and a later pack has to supply the single guest.
        if (count + guests > needed)
            return;
        out.push_back(std::move(e));
        count += guests;
    }
}

// Turns a spawn's order text into a drink: a weighted pick for "any", a look back for the two
// reference forms, and any other text taken as the drink itself. An empty result is noted as an
// error, which makes build reject the try.
std::string SpawnDirector::_resolve_order(Try& t, const Defs::PackDef& pack, size_t index,
                                          const std::vector<std::string>& resolved)
{
    const std::string& text = pack.spawns[index].order;
    const std::map<std::string, double>& weights = t.setup.level.order_weights;
    std::string drink;
    size_t ref = 0;
    if (text == "any")
        drink = RngStreams::pick_weighted(t.stream, weights);
    else if (starts_with(text, SAME_AS) || starts_with(text, NOT))
    {
        bool same = starts_with(text, SAME_AS);
        if (!earlier_spawn(text, same ? SAME_AS : NOT, index, ref))
        {
            // A reference outside the pack falls back to a free pick, so the guest still orders a drink.
            _note(t.plan, fmt::format("{}: pack {}: spawns[{}]: order \"{}\" names no earlier spawn",
                                      t.setup.level.id, pack.id, index, text));
            drink = RngStreams::pick_weighted(t.stream, weights);
        }
        else if (same)
            drink = resolved[ref];
        else
        {
            // Picks from a copy of the weights without the referenced drink. With a at 2 and b at
            // 1, excluding a leaves b; if a were the sole drink, nothing would be left and the
            // full weights are used again, so the guest repeats a.
            std::map<std::string, double> others = weights;
            others.erase(resolved[ref]);
            drink = RngStreams::pick_weighted(t.stream, others);
            if (drink.empty())
                drink = RngStreams::pick_weighted(t.stream, weights);
        }
    }
    else
        drink = text;
    if (drink.empty())
        _note(t.plan, fmt::format("{}: pack {}: no drink to order (order weights are empty or zero)",
                                  t.setup.level.id, pack.id));
    return drink;
}

// "L0" gives 0 and "L0+2" gives 2. "L0+-1" parses as -1 with ok still true, so callers test the
// range against the lane count. Other text gives 0 with ok false.
int SpawnDirector::_lane_offset(const std::string& text, bool& ok)
{
    ok = true;
    if (!starts_with(text, "L0+"))
    {
        ok = text == "L0";
        return 0;
    }
    long long n = 0;
    // The bounds keep the number within int and leave room to add the base lane without overflow.
    if (!number_after(text, 3, n) || n < -1000000 || n > 1000000)
    {
        ok = false;
        return 0;
    }
    return static_cast<int>(n);
}

// The lane passed in may already include the pack's base lane, so the bare offset is read again
// from the spawn to judge whether the pack is too wide.
int SpawnDirector::_wrap_lane(Try& t, const Defs::PackDef& pack, size_t index, int lane)
{
    bool ok = true;
    int offset = _lane_offset(pack.spawns[index].lane, ok);
    if (offset < 0 || offset >= t.lanes)
        _note(t.plan, fmt::format("{}: pack {}: spawns[{}]: lane \"{}\" leaves the {} lanes",
                                  t.setup.level.id, pack.id, index, pack.spawns[index].lane, t.lanes));
    // In C++ the remainder of a negative number is negative, hence the second step: with four
    // lanes, -1 becomes -1 + 4 = 3.
    return ((lane % t.lanes) + t.lanes) % t.lanes;
}

// Takes the windows by value because it sorts them. Each entry at or after a window's start moves
// by the window's length, which keeps the spacing behind it: for a window from 20 to 25, 18 stays
// and 22 becomes 27. A second window from 26 to 30 then moves 27 to 31.
void SpawnDirector::_move_out_of_windows(std::vector<SpawnPlan::Entry>& entries,
                                         std::vector<std::pair<double, double>> windows)
{
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Windows in order of their start, so an entry pushed past one is tested again by the later ones.
    for (const auto& [start, end] : windows)
        for (SpawnPlan::Entry& e : entries)
            if (e.time >= start)
                e.time += end - start;
}

// For each double-order event, finds the first free entry at or after its start and the next free
// one in a different lane, and gives both the same drink. The pointer to the first stays valid
// because nothing is inserted here.
void SpawnDirector::_mark_double_orders(const GameContent& content, std::vector<SpawnPlan::Entry>& entries,
                                        EventSchedule& schedule)
{
    int group = 0;
    for (EventSchedule::Instance& inst : schedule.instances)
    {
        if (inst.id != ContentIds::Events::DOUBLE_ORDER)
            continue;
        SpawnPlan::Entry* first = nullptr;
        for (SpawnPlan::Entry& e : entries)
        {
            // Pairs of any kind already share their order between two guests, so they sit this out.
            const Defs::GuestDef* def = content.guest(e.type);
            // A double_order of 0 or more means an earlier event already claimed the entry.
            if (e.time < inst.start_at || e.pair_gap_px >= 0.0 || e.double_order >= 0 ||
                (def && def->is_pair()))
                continue;
            if (!first)
            {
                first = &e;
                continue;
            }
            if (e.lane == first->lane)
                continue;
            first->marked = e.marked = true;
            first->double_order = e.double_order = group;
            e.order = first->order;
            // Stored in the event as well, so it can be matched with its two guests. It is set
            // only when a partner was found.
            inst.data["group"] = group;
            break;
        }
        // Advances even without a match, so an event's group number equals its position among the
        // double-order events.
        ++group;
    }
}

// Puts an intro pack in front of the first guest of each type the player has not seen. Entries are
// sorted first, because the shift below takes everything from index i on to be the later part of
// the level.
void SpawnDirector::_insert_intros(Try& t, std::vector<SpawnPlan::Entry>& entries)
{
    by_time(entries);
    std::set<std::string> handled;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const std::string type = entries[i].type;
        // The insert into handled succeeds once per type, so later guests of that type do not call
        // for a second intro.
        if (t.setup.has_seen(type) || !handled.insert(type).second)
            continue;
        const Defs::PackDef* pack = intro_pack(t.content, type);
        if (!pack)
            continue;
        if (pack->spawns.empty())
        {
            _note(t.plan, fmt::format("{}: intro pack {} has no spawns", t.setup.level.id, pack->id));
            continue;
        }
        // Read before the shift, since the intro takes over this moment. For an entry at 30 and an
        // intro of 8 s plus 2 s of quiet, the intro starts at 30 and the entry moves to 40.
        const double at = entries[i].time;
        const double shift = pack->duration + pack->quiet_after_s;
        for (size_t j = i; j < entries.size(); ++j)
            entries[j].time += shift;
        // The event schedule moves by the same amount from the same moment, or events would drift
        // away from the guests they were planned around.
        t.plan.schedule.shift_from(at, shift);

        std::vector<SpawnPlan::Entry> intro;
        std::vector<std::string> resolved;
        for (size_t s = 0; s < pack->spawns.size(); ++s)
        {
            const Defs::SpawnDef& sp = pack->spawns[s];
            resolved.push_back(_resolve_order(t, *pack, s, resolved));
            if (!t.content.guest(sp.type))
            {
                _note(t.plan, fmt::format("{}: pack {}: spawns[{}]: unknown guest type {}", t.setup.level.id,
                                          pack->id, s, sp.type));
                continue;
            }
            bool ok = true;
            SpawnPlan::Entry e;
            e.time = at + sp.t;
            // Intros use the bare offset without a random base lane, so an introduction plays in
            // the lanes its pack names.
            e.lane = _wrap_lane(t, *pack, s, _lane_offset(sp.lane, ok));
            e.type = sp.type;
            e.order = resolved.back();
            e.pack_id = pack->id;
            e.intro = type;
            intro.push_back(std::move(e));
        }
        if (intro.empty())
            continue;
        intro.front().wait_clear = true;
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i), intro.begin(), intro.end());
        // With the calling entry at 4 and three intro guests inserted, it now sits at 7 and the
        // loop goes on at 8. The intro's own guests are passed over and cannot call for further
        // intros.
        i += intro.size(); // past the entry that called for the intro
    }
}

void SpawnDirector::_add_boss(const GameContent& content, const LevelSetup& setup, SpawnPlan& plan)
{
    const std::string& boss = setup.level.boss;
    if (boss.empty() || !content.guest(boss))
        return;
    // A separate stream for the boss: its draws do not disturb the pack draws, and it gets the
    // same lane and drink whichever try succeeded.
    Pcg32 stream = RngStreams::make(setup.run_seed, "spawns", setup.node_id + ":boss");
    SpawnPlan::Entry e;
    e.type = boss;
    // Arrives at 30 percent of the plan's last time but not before 8 s: a last time of 90 gives
    // 27, while 20 would give 6 and becomes 8.
    e.time = std::max(8.0, plan.last_time() * 0.3);
    e.lane = static_cast<int>(stream.range_int(0, _lane_count(content, nullptr) - 1));
    if (content.drink_ids.empty())
        plan.errors.push_back(fmt::format("{}: the boss has no drink to order", setup.level.id));
    else
        e.order = content.drink_ids[static_cast<size_t>(
            stream.range_int(0, static_cast<std::int64_t>(content.drink_ids.size()) - 1))];
    e.injected = true;
    // Relies on the entries being sorted by _try_build and keeps them so. Among equal times the
    // boss goes last.
    auto at = std::upper_bound(plan.entries.begin(), plan.entries.end(), e.time,
                               [](double time, const SpawnPlan::Entry& x) { return time < x.time; });
    plan.entries.insert(at, std::move(e));
    plan.total_guests += 1;
}
