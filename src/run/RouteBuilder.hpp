#pragma once

#include "content/GameContent.hpp"
#include "run/RouteNode.hpp"

#include <string>
#include <vector>

// Lays out the three cities of a run as the same ladder of five slots and draws the curses of the
// hard shifts. Every city gets the same shape so the map screen and the run flow never special-case
// one; what differs is which level each slot holds.
class RouteBuilder
{
public:
    // cities, each a list of five slots, each a list of nodes
    using Map = std::vector<std::vector<std::vector<RouteNode>>>;

    struct SlotNode
    {
        const char* kind;
        const char* suffix;
        const char* route_key; // "" for stops without a level
    };

    static const std::vector<std::string>& cities();
    static const std::vector<std::string>& slot_names();
    // The node kinds of each slot, in slot order.
    static const std::vector<std::vector<SlotNode>>& slot_table();

    // `levels` (city id -> route object) replaces the cities file for the cities it names.
    static Map build(const GameContent& content, const Json& levels = Json::object());
    static void pick_curses(const GameContent& content, Map& map, const std::string& seed_text);
    static std::vector<std::string> validate(const GameContent& content, const Map& map);

    static Json map_to_json(const Map& map);
};
