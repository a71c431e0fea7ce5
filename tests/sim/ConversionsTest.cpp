/*
 * Runs spawn entries through Conversions::apply, which may rewrite an entry in place, and checks
 * what comes out. A Conversions object is built from the content and one level and collects data
 * problems in errors, while apply takes its random draws from the Pcg32 passed in. The draw
 * counter therefore shows whether a rule rolled at all, and long loops over a fixed seed stream
 * show how often it fired. Content and level definitions are copies, so a test can break them
 * freely before it builds its Conversions.
 */
#include "sim/Conversions.hpp"

#include "sim/RngStreams.hpp"

#include <gtest/gtest.h>

namespace
{
GameContent fixture()
{
    return GameContent::load_dirs({std::string(VELA_TEST_FIXTURES) + "/planner"});
}

SpawnEntry entry(const std::string& type)
{
    SpawnEntry e;
    e.type = type;
    e.order = "ale";
    return e;
}
} // namespace

TEST(Conversions, FanRuleDrawsOnlyForFanTypes)
{
    GameContent c = fixture();
    ASSERT_TRUE(c.errors.empty()) << c.errors[0];
    Conversions conv(c, c.levels.at("dome_a"));
    EXPECT_TRUE(conv.errors.empty());

    Pcg32 rng = RngStreams::make("0000-0001", "spawns", "dome_a");
    SpawnEntry walker = entry("walker");
    conv.apply(walker, rng);
    EXPECT_EQ(rng.draws(), 0u) << "a type that is not a fan type makes no draw";
    // A negative gap marks an entry that is not a pair; a converted fan gets 14.0.
    EXPECT_LT(walker.pair_gap_px, 0.0);

    // The one rng runs on through all 200 entries, so each fan meets the next draws of the stream;
    // a fresh stream per entry would repeat the same outcome.
    int pairs = 0;
    for (int i = 0; i < 200; ++i)
    {
        SpawnEntry fan = entry("fan");
        conv.apply(fan, rng);
        if (fan.pair_gap_px >= 0.0)
        {
            ++pairs;
            EXPECT_EQ(fan.pair_gap_px, 14.0);
            EXPECT_TRUE(fan.marked);
            EXPECT_TRUE(fan.badge == "red" || fan.badge == "blue" || fan.badge == "gold") << fan.badge;
            EXPECT_EQ(fan.guests(c), 2);
        }
        else
        {
            EXPECT_FALSE(fan.marked);
            EXPECT_EQ(fan.guests(c), 1);
        }
    }
    EXPECT_GT(pairs, 60);
    EXPECT_LT(pairs, 140);
}

TEST(Conversions, TwinRuleFollowsTheRatioNotThePack)
{
    GameContent c = fixture();
    Defs::LevelDef level = c.levels.at("canal_a");
    level.bonus_rule = "twin_departure";
    // The heavy weight is there to mislead: if the mix decided how many walkers become twins, the
    // count would rise well above the ratio's share.
    level.mix["twins"] = 5.0;
    Conversions conv(c, level);
    ASSERT_TRUE(conv.errors.empty());

    Pcg32 rng = RngStreams::make("0000-0001", "spawns", "canal_a");
    int twins_from_singles = 0, singles_from_twins = 0;
    for (int i = 0; i < 300; ++i)
    {
        SpawnEntry single = entry("walker");
        conv.apply(single, rng);
        twins_from_singles += single.type == "twins";
        EXPECT_TRUE(single.type == "walker" || single.type == "twins");

        SpawnEntry planned = entry("twins");
        conv.apply(planned, rng);
        if (planned.type != "twins")
        {
            ++singles_from_twins;
            // The replacement comes from the mix without twins.
            EXPECT_TRUE(planned.type == "walker" || planned.type == "runner") << planned.type;
        }
    }
    // twin_ratio 0.3 either way.
    EXPECT_GT(twins_from_singles, 60);
    // 300 walkers at 0.3 give about 90 twins, the middle of the band.
    EXPECT_LT(twins_from_singles, 120);
    // A planned twin stays one with the same 0.3, so about 210 of 300 turn into singles.
    EXPECT_GT(singles_from_twins, 180);
}

TEST(Conversions, NoTwinDrawWithoutTheBonusRuleOrAtRatioZero)
{
    GameContent c = fixture();
    Defs::LevelDef level = c.levels.at("canal_a");
    // The -1.0 pass doubles as the marker for a level without twin_departure; the 0.0 pass keeps
    // the rule and tests the ratio itself.
    for (double ratio : {-1.0, 0.0})
    {
        c.bonus_rules["twin_departure"]["twin_ratio"] = ratio;
        level.bonus_rule = ratio < 0.0 ? "" : "twin_departure";
        Conversions conv(c, level);
        Pcg32 rng = RngStreams::make("0000-0001", "spawns", "canal_a");
        SpawnEntry e = entry("twins");
        conv.apply(e, rng);
        EXPECT_EQ(rng.draws(), 0u);
        EXPECT_EQ(e.type, "twins");
    }
}

TEST(Conversions, BrokenRuleDataIsReportedAndNeverPlantsUnknownTypes)
{
    GameContent c = fixture();
    Defs::LevelDef level = c.levels.at("canal_a");
    level.bonus_rule = "twin_departure";
    c.guests.erase("twins");
    Conversions no_twins(c, level);
    ASSERT_EQ(no_twins.errors.size(), 1u);
    EXPECT_EQ(no_twins.errors[0], "canal_a: twin_departure needs the guest type twins");
    Pcg32 rng = RngStreams::make("0000-0001", "spawns", "x");
    for (int i = 0; i < 50; ++i)
    {
        SpawnEntry e = entry("walker");
        no_twins.apply(e, rng);
        EXPECT_EQ(e.type, "walker");
    }

    c = fixture();
    c.bars["stadium"]["badges"] = Json::array();
    // With a ratio of 1.0 the single apply below is sure to make a pair, which then keeps its gap
    // but gets no badge.
    c.bars["stadium"]["fan_ratio"] = 1.0;
    Conversions no_badges(c, c.levels.at("dome_a"));
    ASSERT_EQ(no_badges.errors.size(), 1u);
    EXPECT_EQ(no_badges.errors[0], "dome_a: bar stadium makes fan pairs but has no badges");
    SpawnEntry fan = entry("fan");
    no_badges.apply(fan, rng);
    EXPECT_EQ(fan.pair_gap_px, 14.0);
    EXPECT_EQ(fan.badge, "");

    c = fixture();
    level = c.levels.at("canal_a");
    level.bonus_rule = "twin_departure";
    level.mix = {{"twins", 1.0}, {"walker", 0.0}};
    Conversions only_twins(c, level);
    ASSERT_EQ(only_twins.errors.size(), 1u);
    SpawnEntry planned = entry("twins");
    // The same entry goes through again and again. With a usable single in the mix, a ratio of 0.3
    // would turn it within a few passes.
    for (int i = 0; i < 50; ++i)
    {
        only_twins.apply(planned, rng);
        EXPECT_EQ(planned.type, "twins") << "a zero-weight mix leaves no single to turn into";
    }
}
