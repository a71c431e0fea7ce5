/*
 * Sorts each log record by its type into running counts, flags and trackers, and turns these into
 * one JSON object on request. Records must come in log order: a serve marks the drink and a spawn
 * marks the fan before a later hit can tie the two together. A rush and the gusts live across many
 * records, and are settled by guests and glasses that may finish after the event itself has ended.
 * Building the result changes no state.
 */
#include "run/LevelLogScan.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/SimEvents.hpp"

#include <algorithm>
#include <string>

namespace
{
// Level events the scan follows by id.

// An id field that is missing never matches a real object: ids start at 0.
int id_of(const Json& event, const char* key)
{
    return JsonRead::opt_int(event, key, -1);
}
} // namespace

void LevelLogScan::add(const Json& event)
{
    const std::string type = JsonRead::opt_string(event, "type");
    if (type == SimEvents::CHAIN_CHANGED)
    {
        _max_chain = std::max(_max_chain, JsonRead::opt_int(event, "chain", 0));
    }
    else if (type == SimEvents::DRINK_HIT)
    {
        if (JsonRead::opt_bool(event, "pass_through", false))
            _moonshot = true;
        // A tap counts only if an earlier serve marked this drink as a double tap and an earlier
        // spawn marked this guest as a fan. The set holds guest ids, so a second hit on the same
        // guest adds nothing.
        int guest = id_of(event, "guest");
        auto fan = _fan_pair_of.find(guest);
        if (_double_tap_drinks.count(id_of(event, "id")) && fan != _fan_pair_of.end())
            _pair_tapped[fan->second].insert(guest);
    }
    else if (type == SimEvents::SERVE)
    {
        if (JsonRead::opt_bool(event, "double_tap", false))
            _double_tap_drinks.insert(id_of(event, "id"));
    }
    else if (type == SimEvents::GUEST_SPAWNED)
    {
        int guest = id_of(event, "id");
        int pair = JsonRead::opt_int(event, "pair", -1);
        // Guests of a team wave carry badges too, but they are never fans.
        if (!JsonRead::opt_string(event, "badge").empty() && JsonRead::opt_int(event, "wave", -1) < 0 &&
            pair >= 0)
            _fan_pair_of[guest] = pair;
        // Any guest who spawns while the doors are open belongs to the rush, fan or not.
        if (_rush && _rush->spawning)
            _rush->guests.insert(guest);
    }
    else if (type == SimEvents::GUEST_SATISFIED)
    {
        int guest = id_of(event, "id");
        auto fan = _fan_pair_of.find(guest);
        if (fan != _fan_pair_of.end())
        {
            // The pair is judged at the moment its second guest is satisfied, and testing for
            // exactly 2 keeps it from counting twice. If guests 3 and 4 are pair 7, both must
            // already be in the tapped set of pair 7 by then; a set holding only guest 3 has size
            // 1 and gives nothing.
            int satisfied = ++_pair_satisfied[fan->second];
            if (satisfied == 2 && _pair_tapped[fan->second].size() == 2)
                ++_fan_pairs_double_tap;
        }
        resolve_for_rush(guest);
    }
    else if (type == SimEvents::GUEST_STORMED_OUT)
    {
        // Storming out only takes the guest off the rush's list. What spoils a rush is a lost
        // life, which has its own record.
        resolve_for_rush(id_of(event, "id"));
    }
    else if (type == SimEvents::GLASS_LAUNCHED)
    {
        // A glass joins a gust only at launch, while the gust is open and blows on that lane.
        int lane = JsonRead::opt_int(event, "lane", -1);
        for (Gust& gust : _gusts)
            if (gust.open && gust.lanes.count(lane))
                gust.glasses.insert(id_of(event, "id"));
    }
    else if (type == SimEvents::GLASS_CAUGHT || type == SimEvents::GLASS_MISSED)
    {
        glass_resolved(id_of(event, "id"), type == SimEvents::GLASS_CAUGHT);
    }
    else if (type == SimEvents::LIFE_LOST)
    {
        ++_lives_lost;
        if (_rush)
            _rush->lost = true;
    }
    else if (type == SimEvents::HOUSE_USED)
    {
        ++_house_uses[JsonRead::opt_string(event, "move")];
        ++_house_uses_total;
    }
    else if (type == SimEvents::TEAM_WAVE_WARNING)
    {
        ++_waves_total;
    }
    else if (type == SimEvents::TEAM_WAVE_SERVED)
    {
        ++_waves_served;
    }
    else if (type == SimEvents::EVENT_START)
    {
        const std::string id = JsonRead::opt_string(event, "event");
        if (id == ContentIds::Events::RUSH_HOUR)
            _rush = Rush{};
        else if (id == ContentIds::Events::HARBOR_GUST)
        {
            Gust gust;
            for (const Json& lane : JsonRead::opt_array(event, "lanes"))
                gust.lanes.insert(JsonRead::as_int(lane, -1));
            _gusts.push_back(std::move(gust));
        }
        else if (id == ContentIds::Events::SOUNDCHECK)
        {
            // Each soundcheck starts with a clear flag, so a reset in an earlier one does not
            // count against it.
            _soundcheck_wrong = false;
            ++_soundchecks_planned;
        }
    }
    else if (type == SimEvents::EVENT_END)
    {
        const std::string id = JsonRead::opt_string(event, "event");
        // This only closes the doors. The verdict falls in resolve_for_rush when a guest leaves,
        // so a life lost in between still counts.
        if (id == ContentIds::Events::RUSH_HOUR && _rush)
            _rush->spawning = false;
        else if (id == ContentIds::Events::HARBOR_GUST)
            for (Gust& gust : _gusts)
                gust.open = false;
    }
    else if (type == SimEvents::SOUNDCHECK)
    {
        const std::string result = JsonRead::opt_string(event, "result");
        if (result == "reset")
            _soundcheck_wrong = true;
        else if (result == "done")
        {
            ++_soundchecks_done;
            // One soundcheck finished without a reset is enough; a later poor one does not take
            // the flag back.
            if (!_soundcheck_wrong)
                _soundcheck_clean = true;
        }
    }
}

void LevelLogScan::resolve_for_rush(int guest)
{
    if (!_rush)
        return;
    // Erasing a guest who is not part of the rush does nothing.
    _rush->guests.erase(guest);
    // A rush is judged once its doors have closed and the last of its guests is gone.
    if (_rush->spawning || !_rush->guests.empty())
        return;
    if (!_rush->lost)
        _rush_clean = true;
    _rush.reset();
}

void LevelLogScan::glass_resolved(int glass, bool caught)
{
    ++(caught ? _caught : _missed);
    // Closed gusts still count their glasses: a glass launched in the gust may land after it.
    for (Gust& gust : _gusts)
        if (gust.glasses.count(glass))
            ++(caught ? gust.caught : gust.missed);
}

Json LevelLogScan::result() const
{
    bool gust_clean = std::any_of(_gusts.begin(), _gusts.end(),
                                  [&](const Gust& g)
                                  {
                                      // Every glass must be accounted for: with a minimum of 3 and
                                      // 3 glasses launched, 2 caught and 0 missed is not clean,
                                      // because the third never landed in the log.
                                      int held = static_cast<int>(g.glasses.size());
                                      return held >= _gust_min_glasses && g.missed == 0 && g.caught == held;
                                  });
    Json uses = Json::object();
    for (const auto& [move, count] : _house_uses)
        uses[move] = count;

    Json r = Json::object();
    r["max_chain"] = _max_chain;
    r["moonshot"] = _moonshot;
    r["rush_clean"] = _rush_clean;
    r["gust_clean"] = gust_clean;
    r["soundcheck_clean"] = _soundcheck_clean;
    r["house_uses"] = uses;
    r["house_uses_total"] = _house_uses_total;
    r["fan_pairs_double_tap"] = _fan_pairs_double_tap;
    r["caught"] = _caught;
    r["missed"] = _missed;
    r["lives_lost"] = _lives_lost;
    r["waves_served"] = _waves_served;
    r["waves_total"] = _waves_total;
    r["soundchecks_done"] = _soundchecks_done;
    r["soundchecks_planned"] = _soundchecks_planned;
    return r;
}
