/*
 * Turns one fixed table of five slots into the nodes of every city, fills in their level, risk and
 * reward profile from the content, and checks such a map or writes it out as JSON. build comes
 * first and leaves each curse empty; pick_curses then fills it in for the hard shifts. validate
 * holds a map, freshly built or read from a save, against the same tables, so a change to cities()
 * or slot_table() also changes which saved maps still load.
 */
#include "run/RouteBuilder.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/RngStreams.hpp"

#include <fmt/format.h>
#include <iterator>

const std::vector<std::string>& RouteBuilder::cities()
{
    static const std::vector<std::string> list(std::begin(ContentIds::Cities::ALL),
                                               std::end(ContentIds::Cities::ALL));
    return list;
}

const std::vector<std::string>& RouteBuilder::slot_names()
{
    // Runs parallel to slot_table(): entry s names the slot whose nodes stand in row s, so both
    // lists must keep the same length and order.
    static const std::vector<std::string> list = {"R1", "R2", "I", "R3", "R4"};
    return list;
}

const std::vector<std::vector<RouteBuilder::SlotNode>>& RouteBuilder::slot_table()
{
    // The columns are kind, id suffix and route key. RunData::check rebuilds node ids from the
    // suffix, so changing one makes saved maps fail to load.
    static const std::vector<std::vector<SlotNode>> table = {
        {{"shift", "", "R1"}},
        {{"shift", "a", "R2a"}, {"event_shift", "b", "R2b"}},
        {{"supply_stop", "a", ""}, {"break_room", "b", ""}},
        {{"hard_shift", "a", "R3a"}, {"bonus", "b", "R3b"}},
        {{"finale", "", "R4"}},
    };
    return table;
}

RouteBuilder::Map RouteBuilder::build(const GameContent& content, const Json& levels)
{
    const Json& risks = content.t("run", "risk");
    Map map;
    for (const std::string& city : cities())
    {
        // An object given for a city replaces its route as a whole; keys it leaves out are not
        // looked up in the cities file.
        const Json& override_route = JsonRead::get(levels, city);
        const Json& route = override_route.is_object()
                                ? override_route
                                : JsonRead::opt_object(GameContent::record(content.cities, city), "route");
        std::vector<std::vector<RouteNode>> slots;
        for (size_t s = 0; s < slot_table().size(); ++s)
        {
            std::vector<RouteNode> nodes;
            for (const SlotNode& sn : slot_table()[s])
            {
                RouteNode n;
                // The second node of slot 1 joins the city, "_", "R2" and "b", so a city "x" gets
                // "x_R2b".
                n.id = city + "_" + slot_names()[s] + sn.suffix;
                n.city = city;
                n.slot = slot_names()[s];
                n.kind = sn.kind;
                // A stop with an empty route key keeps an empty level, which is what makes
                // is_combat() false for it.
                if (*sn.route_key)
                    n.level = JsonRead::opt_string(route, sn.route_key);
                n.risk = JsonRead::opt_int(risks, n.kind, 0);
                if (const Defs::LevelDef* level = content.level(n.level))
                {
                    n.reward_profile = level->reward_profile;
                    // In the table above this meets only R2a. With a shift risk of 1 and a
                    // shift_late risk of 2, R1 gets 1 and R2a gets 2; without shift_late, R2a
                    // keeps the 1.
                    if (n.kind == "shift" && n.slot != "R1")
                        n.risk = JsonRead::opt_int(risks, "shift_late", n.risk);
                }
                nodes.push_back(std::move(n));
            }
            slots.push_back(std::move(nodes));
        }
        map.push_back(std::move(slots));
    }
    return map;
}

void RouteBuilder::pick_curses(const GameContent& content, Map& map, const std::string& seed_text)
{
    std::vector<std::string> curses;
    const Json& list = content.t("run", "curses");
    if (list.is_array())
        for (const Json& c : list)
            if (c.is_string())
                curses.push_back(c.get<std::string>());
    for (auto& city : map)
        for (auto& slot : city)
            for (RouteNode& node : slot)
            {
                // Leaving early on an empty list keeps the upper bound below from becoming -1; the
                // hard shifts then go without a curse.
                if (node.kind != "hard_shift" || curses.empty())
                    continue;
                // A fresh stream per node: a node's curse depends on the seed and its id alone.
                Pcg32 rng = RngStreams::make(seed_text, "route", node.id);
                node.curse = curses[static_cast<size_t>(
                    rng.range_int(0, static_cast<std::int64_t>(curses.size()) - 1))];
            }
}

namespace
{
std::string bracket(const std::vector<std::string>& items)
{
    return fmt::format("[{}]", fmt::join(items, ","));
}
} // namespace

std::vector<std::string> RouteBuilder::validate(const GameContent& content, const Map& map)
{
    std::vector<std::string> errors;
    // The loop below uses the map's index on cities(), so a map of another length has to stop
    // here.
    if (map.size() != cities().size())
    {
        errors.push_back(fmt::format("expected {} cities", cities().size()));
        return errors;
    }
    for (size_t c = 0; c < map.size(); ++c)
    {
        const std::string& city = cities()[c];
        // Rows of slot_table() are read by the same index further down, so a city of another
        // length is skipped while the other cities are still checked.
        if (map[c].size() != slot_table().size())
        {
            errors.push_back(fmt::format("{}: expected 5 slots", city));
            continue;
        }
        for (const auto& slot : map[c])
            for (const RouteNode& node : slot)
            {
                if (node.city != city)
                    errors.push_back(fmt::format("{}: wrong city {}", node.id, node.city));
                if (node.kind != "supply_stop" && node.kind != "break_room" && !content.level(node.level))
                    errors.push_back(fmt::format("{}: level '{}' does not exist", node.id, node.level));
            }
        for (size_t s = 0; s < map[c].size(); ++s)
        {
            std::vector<std::string> found, expected;
            for (const RouteNode& node : map[c][s])
                found.push_back(node.kind);
            for (const SlotNode& sn : slot_table()[s])
                expected.push_back(sn.kind);
            // The kinds are compared as lists, so their order counts: a break_room ahead of the
            // supply_stop is an error although both are there.
            if (found != expected)
                errors.push_back(
                    fmt::format("{} slot {}: {}, expected {}", city, s, bracket(found), bracket(expected)));
        }
    }
    return errors;
}

Json RouteBuilder::map_to_json(const Map& map)
{
    Json out = Json::array();
    for (const auto& city : map)
    {
        Json slots = Json::array();
        for (const auto& slot : city)
        {
            Json nodes = Json::array();
            for (const RouteNode& node : slot)
                nodes.push_back(node.to_dict());
            slots.push_back(std::move(nodes));
        }
        out.push_back(std::move(slots));
    }
    return out;
}
