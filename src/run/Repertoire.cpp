/*
 * Prices what the content sells and applies purchases and switches to a profile. buy() combines
 * cost_of(), status_at() and ProfileData::buy(), so the price and prerequisite rules live here
 * while the profile only spends and records ownership. Ownership is a key in the profile's
 * unlocked map, shared by all four kinds, which is why check() insists that ids sold differ across
 * catalogues. The functions read the content and never alter it.
 */
#include "run/Repertoire.hpp"

#include "content/JsonRead.hpp"
#include "content/Palette.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace
{
// The colour names a cosmetic of this kind must give, or why they are wrong ("" when fine).
std::string colour_problem(const std::string& kind, const Json& rec)
{
    auto colour = [](const Json& v) { return v.is_string() && Palette::has(v.get<std::string>()); };
    if (kind == "bar_trim")
        return colour(JsonRead::get(JsonRead::opt_object(rec, "palette"), "trim"))
                   ? ""
                   : "needs \"palette\" -> \"trim\", a palette colour";
    if (kind == "counter_top")
        return colour(JsonRead::get(JsonRead::opt_object(rec, "recolor"), "top"))
                   ? ""
                   : "needs \"recolor\" -> \"top\", a palette colour";
    // The kind left over takes a free list of swaps. Each key and each value must be a palette
    // colour, and the first bad pair ends the test.
    const Json& swap = JsonRead::opt_object(rec, "recolor");
    if (swap.empty())
        return "needs \"recolor\", pairs of palette colours";
    for (auto it = swap.begin(); it != swap.end(); ++it)
        if (!Palette::has(it.key()) || !colour(it.value()))
            return fmt::format("recolours \"{}\", which is not a pair of palette colours", it.key());
    return "";
}
} // namespace

std::vector<Repertoire::Item> Repertoire::items(const GameContent& content)
{
    std::vector<Item> out;
    for (const std::string& id : content.upgrade_ids)
    {
        int cost = JsonRead::opt_int(GameContent::record(content.upgrades, id), CARD_COST_KEY, 0);
        if (cost > 0)
            out.push_back({id, "card", cost});
    }
    for (const std::string& id : content.starter_pack_ids)
    {
        int cost = JsonRead::opt_int(GameContent::record(content.starter_packs, id), CARD_COST_KEY, 0);
        if (cost > 0)
            out.push_back({id, "pack", cost});
    }
    // Talents and cosmetics are listed even at cost 0, unlike cards and packs.
    for (const std::string& id : content.talent_ids)
        out.push_back({id, "talent", JsonRead::opt_int(GameContent::record(content.talents, id), "cost", 0)});
    for (const std::string& id : content.cosmetic_ids)
        out.push_back(
            {id, "cosmetic", JsonRead::opt_int(GameContent::record(content.cosmetics, id), "cost", 0)});
    return out;
}

int Repertoire::cost_of(const GameContent& content, const std::string& id)
{
    // Looked up by id rather than through items(): every status on a repertoire screen asks for it.
    // The order is items()' order: cards and packs are sold only with a cost.
    for (const GameContent::Records* priced : {&content.upgrades, &content.starter_packs})
        if (int cost = JsonRead::opt_int(GameContent::record(*priced, id), CARD_COST_KEY, 0); cost > 0)
            return cost;
    // The record is tested for presence, not its cost, so a free talent gives 0 and stays distinct
    // from the -1 of an unknown id.
    for (const GameContent::Records* sold : {&content.talents, &content.cosmetics})
        if (const Json& rec = GameContent::record(*sold, id); !rec.is_null())
            return JsonRead::opt_int(rec, "cost", 0);
    return -1;
}

// A missing tier counts as 1, and tier 1 needs nothing. A tier 3 talent looks for tier 2 in its
// own branch and takes the first in catalogue order; when there is none, the empty result means no
// prerequisite.
std::string Repertoire::prerequisite(const GameContent& content, const std::string& id)
{
    auto it = content.talents.find(id);
    if (it == content.talents.end())
        return "";
    int tier = JsonRead::opt_int(it->second, "tier", 1);
    if (tier < 2)
        return "";
    std::string branch = JsonRead::opt_string(it->second, "branch");
    for (const std::string& other : content.talent_ids)
    {
        const Json& rec = GameContent::record(content.talents, other);
        if (JsonRead::opt_string(rec, "branch") == branch && JsonRead::opt_int(rec, "tier", 1) == tier - 1)
            return other;
    }
    return "";
}

std::string Repertoire::status(const ProfileData& profile, const GameContent& content, const std::string& id)
{
    return status_at(profile, content, id, cost_of(content, id));
}

std::string Repertoire::status_at(const ProfileData& profile, const GameContent& content,
                                  const std::string& id, int cost)
{
    // Ownership comes first, so an owned talent stays "owned" whatever its prerequisite or price.
    if (profile.unlocked.contains(id))
        return "owned";
    std::string pre = prerequisite(content, id);
    if (!pre.empty() && !profile.unlocked.contains(pre))
        return "locked";
    return profile.reputation >= cost ? "ok" : "expensive";
}

bool Repertoire::buy(ProfileData& profile, const GameContent& content, const std::string& id)
{
    // A negative cost has to be refused in buy() itself, since status_at() would find a reputation
    // of 0 or more sufficient for -1. ProfileData::buy() stands last in the condition because it
    // is the step that spends.
    int cost = cost_of(content, id);
    // Too dear is never "ok": asked first, as it is the cheap question and the common answer.
    if (cost < 0 || profile.reputation < cost || status_at(profile, content, id, cost) != "ok" ||
        !profile.buy(id, cost))
        return false;
    if (content.talents.count(id))
        profile.talents_on[id] = true;
    return true;
}

void Repertoire::toggle_talent(ProfileData& profile, const std::string& id)
{
    if (!profile.unlocked.contains(id))
        return;
    // Off means no entry at all, not false, because the test is whether the key exists.
    if (profile.talents_on.contains(id))
        profile.talents_on.erase(id);
    else
        profile.talents_on[id] = true;
}

void Repertoire::toggle_cosmetic(ProfileData& profile, const GameContent& content, const std::string& id)
{
    auto it = content.cosmetics.find(id);
    if (it == content.cosmetics.end() || !profile.unlocked.contains(id))
        return;
    std::string kind = JsonRead::opt_string(it->second, "kind");
    // One cosmetic per kind: choosing the worn one takes it off, choosing another replaces it.
    if (JsonRead::opt_string(profile.cosmetics, kind) == id)
        profile.cosmetics.erase(kind);
    else
        profile.cosmetics[kind] = id;
}

std::vector<std::string> Repertoire::starter_packs(const ProfileData& profile, const GameContent& content)
{
    std::vector<std::string> out;
    for (const std::string& id : content.starter_pack_ids)
        if (profile.is_unlocked(
                id, JsonRead::opt_int(GameContent::record(content.starter_packs, id), CARD_COST_KEY, 0)))
            out.push_back(id);
    return out;
}

// The range is open below and closed above. From 100 to 150, an item costing 100 was affordable
// already and is left out, while one costing 150 is listed; with no gain the list is empty.
std::vector<std::string> Repertoire::newly_affordable(const ProfileData& profile, const GameContent& content,
                                                      int before, int after)
{
    std::vector<std::string> out;
    for (const Item& item : items(content))
        if (item.cost > before && item.cost <= after && !profile.unlocked.contains(item.id))
            out.push_back(item.id);
    return out;
}

std::vector<std::string> Repertoire::check(const GameContent& content)
{
    std::vector<std::string> errors;
    std::set<std::string> kinds_seen;
    for (const std::string& id : content.cosmetic_ids)
    {
        const Json& rec = GameContent::record(content.cosmetics, id);
        std::string where = fmt::format("cosmetics.json: cosmetic \"{}\"", id);
        std::string kind = JsonRead::opt_string(rec, "kind");
        if (std::find(COSMETIC_KINDS.begin(), COSMETIC_KINDS.end(), kind) == COSMETIC_KINDS.end())
        {
            errors.push_back(fmt::format("{}: unknown kind \"{}\"", where, kind));
            // An unknown kind skips the remaining tests, as colour_problem() would judge it by the
            // recolour rules.
            continue;
        }
        kinds_seen.insert(kind);
        // The default of -1 makes a missing cost an error too.
        if (JsonRead::opt_int(rec, "cost", -1) < 0)
            errors.push_back(fmt::format("{}: \"cost\" must be 0 or more", where));
        std::string wrong = colour_problem(kind, rec);
        if (!wrong.empty())
            errors.push_back(fmt::format("{}: {}", where, wrong));
    }
    // Content without cosmetics is allowed, but once one exists every kind must be covered.
    if (!content.cosmetic_ids.empty())
        for (const char* kind : COSMETIC_KINDS)
            if (!kinds_seen.count(kind))
                errors.push_back(fmt::format("cosmetics.json: no cosmetic of kind \"{}\"", kind));
    // One id space for everything sold: a repeated id would make one of the two unbuyable.
    std::set<std::string> ids;
    // items() leaves out free cards and packs, so the ids compared are those for sale. Each repeat
    // after the first adds its own message.
    for (const Item& item : items(content))
        if (!ids.insert(item.id).second)
            errors.push_back(fmt::format("repertoire: the id \"{}\" is sold twice", item.id));
    return errors;
}
