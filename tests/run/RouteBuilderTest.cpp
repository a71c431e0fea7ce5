/*
 * Builds routes from fixture content and checks their shape, the faults reported on them and the
 * curses drawn for them. A map is indexed by city, slot and node, with three cities of five slots.
 * Building lays out the nodes, pick_curses then writes into that same map, and validate compares a
 * map with the content and returns one line for each fault found. The node test at the end covers
 * the JSON form apart from any map.
 */
#include "run/RouteBuilder.hpp"

#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

namespace
{
GameContent fixture()
{
    return GameContent::load_dirs({std::string(VELA_TEST_FIXTURES) + "/run"});
}

// Flattens one city into its node ids in slot order, so a single comparison checks the order of
// slots and of the nodes inside them. The slot boundaries themselves are lost.
std::vector<std::string> ids(const RouteBuilder::Map& map, size_t city)
{
    std::vector<std::string> out;
    for (const auto& slot : map[city])
        for (const RouteNode& n : slot)
            out.push_back(n.id);
    return out;
}
} // namespace

TEST(RouteBuilder, BuildsTheLadderOfEveryCity)
{
    GameContent c = fixture();
    RouteBuilder::Map map = RouteBuilder::build(c);
    // Stops the test here on a wrong count, because the lines below index the map directly.
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(ids(map, 1), (std::vector<std::string>{"neon_R1", "neon_R2a", "neon_R2b", "neon_Ia", "neon_Ib",
                                                     "neon_R3a", "neon_R3b", "neon_R4"}));
    const RouteNode& r1 = map[0][0][0];
    EXPECT_EQ(r1.kind, "shift");
    EXPECT_EQ(r1.level, "canal_r1");
    EXPECT_EQ(r1.risk, 1);
    EXPECT_EQ(r1.reward_profile, "prof_R1");
    // The later shift takes the late risk because its level exists.
    EXPECT_EQ(map[0][1][0].risk, 2);
    EXPECT_EQ(map[0][2][0].kind, "supply_stop");
    EXPECT_TRUE(map[0][2][0].level.empty());
    EXPECT_FALSE(map[0][2][1].is_combat());
    EXPECT_EQ(map[2][4][0].kind, "finale");
    EXPECT_TRUE(RouteBuilder::validate(c, map).empty());
}

TEST(RouteBuilder, OverrideRouteAndMissingLevels)
{
    GameContent c = fixture();
    // The override of canal lacks R3b and names an unknown R2a level.
    Json levels = {{"canal",
                    {{"R1", "canal_r1"},
                     {"R2a", "nowhere"},
                     {"R2b", "canal_r2b"},
                     {"R3a", "canal_r3a"},
                     {"R4", "canal_r4"}}}};
    RouteBuilder::Map map = RouteBuilder::build(c, levels);
    // A slot key left out of an override still yields a node, with an empty level. The gap shows
    // up later, in validate.
    const RouteNode& bonus = map[0][3][1];
    EXPECT_EQ(bonus.kind, "bonus");
    EXPECT_EQ(bonus.level, "");
    EXPECT_EQ(bonus.risk, 2);
    EXPECT_EQ(bonus.reward_profile, "");
    // An unknown level keeps the plain shift risk.
    EXPECT_EQ(map[0][1][0].risk, 1);
    // The override names canal alone, so neon keeps the levels of its own route.
    EXPECT_EQ(map[1][3][1].level, "neon_r3b");
    EXPECT_EQ(RouteBuilder::validate(c, map),
              (std::vector<std::string>{"canal_R2a: level 'nowhere' does not exist",
                                        "canal_R3b: level '' does not exist"}));
}

TEST(RouteBuilder, ValidateReportsShapeFaults)
{
    GameContent c = fixture();
    RouteBuilder::Map map = RouteBuilder::build(c);
    RouteBuilder::Map two(map.begin(), map.begin() + 2);
    EXPECT_EQ(RouteBuilder::validate(c, two), std::vector<std::string>{"expected 3 cities"});

    RouteBuilder::Map bad = map;
    // Three faults in two cities show that checking goes on after the first one. The messages come
    // in city order, and in dome the node's fault precedes that of the slot's kinds.
    bad[1].pop_back();
    bad[2][1][1].kind = "bonus";
    bad[2][0][0].city = "canal";
    EXPECT_EQ(RouteBuilder::validate(c, bad),
              (std::vector<std::string>{"neon: expected 5 slots", "dome_R1: wrong city canal",
                                        "dome slot 1: [shift,bonus], expected [shift,event_shift]"}));
}

TEST(RouteBuilder, CursesFollowTheSeedNodeByNode)
{
    GameContent c = fixture();
    RouteBuilder::Map a = RouteBuilder::build(c);
    RouteBuilder::pick_curses(c, a, "SEED-0001");
    RouteBuilder::Map again = RouteBuilder::build(c);
    RouteBuilder::pick_curses(c, again, "SEED-0001");
    EXPECT_EQ(a, again);
    // Comparing the two conditions works both ways: a hard shift without a curse fails, and so
    // does another kind of node with one.
    for (size_t city = 0; city < 3; ++city)
        for (size_t s = 0; s < 5; ++s)
            for (const RouteNode& n : a[city][s])
                EXPECT_EQ(n.curse.empty(), n.kind != "hard_shift") << n.id;

    // A map whose other nodes differ still gives each hard shift the same curse.
    Json levels = {{"neon", {{"R3a", "neon_r3a"}}}};
    RouteBuilder::Map other = RouteBuilder::build(c, levels);
    RouteBuilder::pick_curses(c, other, "SEED-0001");
    for (size_t city = 0; city < 3; ++city)
        EXPECT_EQ(other[city][3][0].curse, a[city][3][0].curse);

    std::set<std::string> seen;
    // Forty fixed seeds must reach three different curses at one node. A draw that ignored the
    // seed would leave a single entry in the set.
    for (int i = 0; i < 40; ++i)
    {
        RouteBuilder::Map m = RouteBuilder::build(c);
        RouteBuilder::pick_curses(c, m, "SEED-" + std::to_string(i));
        seen.insert(m[0][3][0].curse);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(RouteNode, RoundTripAndRequiredKeys)
{
    RouteNode n{"canal_R3a", "canal", "R3", "hard_shift", "canal_r3a", 3, "prof", "rush"};
    EXPECT_EQ(RouteNode::from_dict(n.to_dict()), n);
    // The curse is the optional key: without it the node reads back with an empty one, while the
    // keys in the loop below are required.
    Json no_curse = n.to_dict();
    no_curse.erase("curse");
    auto read = RouteNode::from_dict(no_curse);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->curse, "");
    for (const char* key : {"id", "city", "slot", "kind", "level", "risk", "reward_profile"})
    {
        Json missing = n.to_dict();
        missing.erase(key);
        EXPECT_FALSE(RouteNode::from_dict(missing)) << key;
    }
    Json wrong = n.to_dict();
    wrong["risk"] = "high";
    EXPECT_FALSE(RouteNode::from_dict(wrong));
}
