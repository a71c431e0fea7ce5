#include "run/Repertoire.hpp"

#include "content/JsonRead.hpp"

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
    for (const std::string& id : content.talent_ids)
        out.push_back({id, "talent", JsonRead::opt_int(GameContent::record(content.talents, id), "cost", 0)});
    for (const std::string& id : content.cosmetic_ids)
        out.push_back({id, "cosmetic", JsonRead::opt_int(GameContent::record(content.cosmetics, id), "cost", 0)});
    return out;
}

int Repertoire::cost_of(const GameContent& content, const std::string& id)
{
    for (const Item& item : items(content))
        if (item.id == id)
            return item.cost;
    return -1;
}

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
    if (profile.unlocked.contains(id))
        return "owned";
    std::string pre = prerequisite(content, id);
    if (!pre.empty() && !profile.unlocked.contains(pre))
        return "locked";
    return profile.reputation >= cost_of(content, id) ? "ok" : "expensive";
}

bool Repertoire::buy(ProfileData& profile, const GameContent& content, const std::string& id)
{
    int cost = cost_of(content, id);
    if (cost < 0 || status(profile, content, id) != "ok" || !profile.buy(id, cost))
        return false;
    if (content.talents.count(id))
        profile.talents_on[id] = true;
    return true;
}

void Repertoire::toggle_talent(ProfileData& profile, const std::string& id)
{
    if (!profile.unlocked.contains(id))
        return;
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
    if (JsonRead::opt_string(profile.cosmetics, kind) == id)
        profile.cosmetics.erase(kind);
    else
        profile.cosmetics[kind] = id;
}

std::vector<std::string> Repertoire::starter_packs(const ProfileData& profile, const GameContent& content)
{
    std::vector<std::string> out;
    for (const std::string& id : content.starter_pack_ids)
        if (profile.is_unlocked(id, JsonRead::opt_int(GameContent::record(content.starter_packs, id), CARD_COST_KEY, 0)))
            out.push_back(id);
    return out;
}

std::vector<std::string> Repertoire::newly_affordable(const ProfileData& profile, const GameContent& content,
                                                      int before, int after)
{
    std::vector<std::string> out;
    for (const Item& item : items(content))
        if (item.cost > before && item.cost <= after && !profile.unlocked.contains(item.id))
            out.push_back(item.id);
    return out;
}
