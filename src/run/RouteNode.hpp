#pragma once

#include "content/Json.hpp"

#include <optional>
#include <string>

// One stop of the route map. The run record stores nodes in this flat form, so everything the map
// screen and the run flow need about a stop travels with the save file.
struct RouteNode
{
    std::string id;
    std::string city;
    std::string slot;
    std::string kind;
    std::string level;
    int risk = 0;
    std::string reward_profile;
    std::string curse;

    bool is_combat() const { return !level.empty(); }

    Json to_dict() const;
    // Every key is required except "curse"; a missing key or one of the wrong kind gives nothing.
    static std::optional<RouteNode> from_dict(const Json& d);

    bool operator==(const RouteNode&) const = default;
};
