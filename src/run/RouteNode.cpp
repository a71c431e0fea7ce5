/*
 * Converts one route node to its JSON record and back; reading checks the kind of every key before
 * it takes a value, so a damaged record gives no node instead of a half-filled one.
 */
#include "run/RouteNode.hpp"

#include "content/JsonRead.hpp"

Json RouteNode::to_dict() const
{
    Json d = Json::object();
    d["id"] = id;
    d["city"] = city;
    d["slot"] = slot;
    d["kind"] = kind;
    d["level"] = level;
    d["risk"] = risk;
    d["reward_profile"] = reward_profile;
    d["curse"] = curse;
    return d;
}

std::optional<RouteNode> RouteNode::from_dict(const Json& d)
{
    if (!d.is_object())
        return std::nullopt;
    for (const char* key : {"id", "city", "slot", "kind", "level", "reward_profile"})
        if (!JsonRead::get(d, key).is_string())
            return std::nullopt;
    if (!JsonRead::get(d, "risk").is_number())
        return std::nullopt;
    // to_dict writes the curse even when it is empty, but a missing or null one is read as no
    // curse.
    const Json& curse = JsonRead::get(d, "curse");
    if (!curse.is_null() && !curse.is_string())
        return std::nullopt;
    RouteNode n;
    // Lookups on a const object need the key to exist, which the checks above have settled.
    n.id = d["id"].get<std::string>();
    n.city = d["city"].get<std::string>();
    n.slot = d["slot"].get<std::string>();
    n.kind = d["kind"].get<std::string>();
    n.level = d["level"].get<std::string>();
    n.risk = JsonRead::as_int(d["risk"]);
    n.reward_profile = d["reward_profile"].get<std::string>();
    n.curse = curse.is_string() ? curse.get<std::string>() : "";
    return n;
}
