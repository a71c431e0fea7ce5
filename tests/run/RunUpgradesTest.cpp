/*
 * Checks how held cards, given as a map from card id to level, become stats, handlers, set counts
 * and run values. The calls take the shared fixture content plus a card map and return fresh
 * results, so the cases don't depend on one another. Card ids missing from the content, such as
 * "nope", are mixed in to show that they are passed over and don't fail the call.
 */
#include "run/RunUpgrades.hpp"

#include "support/RunFixture.hpp"

#include <gtest/gtest.h>

namespace
{
const GameContent& c()
{
    return RunFixture::content();
}
} // namespace

TEST(RunUpgrades, StatsApplyCardsThenExtrasThenSetBonusesInOrder)
{
    EXPECT_EQ(RunUpgrades::stats_for(c(), {}), c().stat_base);
    struct Case
    {
        const char* name;
        RunData::Cards cards;
        Json extra;
        const char* stat;
        double expected;
    };
    // An extra carries no level, so its per_level value counts once: knockback_px goes from 1.0 to
    // 1.5 with c_add, then to 3.0.
    Json relic_mul = Json::array({{{"stat", "knockback_px"}, {"op", "mul"}, {"per_level", 2}}});
    Json unknown_op = Json::array({{{"stat", "knockback_px"}, {"op", "pow"}, {"per_level", 2}}});
    for (const Case& k : {
             // add before mul: (1.0 + 0.5) x 2, not 1.0 x 2 + 0.5
             Case{"add then mul", {{"c_add", 1}}, relic_mul, "knockback_px", 3.0},
             Case{"mul per level", {{"c_mul", 3}}, Json::array(), "serve_cooldown_scale", 0.9 * 0.9 * 0.9},
             Case{"absent stat adds from 0", {{"c_cons", 1}}, Json::array(), "free_smashes", 1.0},
             Case{"unknown op", {}, unknown_op, "knockback_px", 1.0},
             Case{"unknown card", {{"nope", 2}, {"c_add", 2}}, Json::array(), "knockback_px", 2.0},
             Case{"one card of a set", {{"c_add", 3}}, Json::array(), "glass_bonus_points", -1.0},
             Case{"two of a set", {{"c_add", 1}, {"c_mul", 1}}, Json::array(), "glass_bonus_points", 1.0},
             Case{"three of a set",
                  {{"c_add", 1}, {"c_mul", 1}, {"c_hand", 1}},
                  Json::array(),
                  "glass_bonus_points",
                  11.0},
         })
    {
        auto stats = RunUpgrades::stats_for(c(), k.cards, k.extra);
        // A negative expected value means the stat must be missing from the result. Levels don't
        // count towards a set, so c_add at level 3 is still one card and gives no bonus.
        if (k.expected < 0)
        {
            // Looked up with count because operator[] would insert the missing key and hide its
            // absence.
            EXPECT_EQ(stats.count(k.stat), 0u) << k.name;
            continue;
        }
        EXPECT_DOUBLE_EQ(stats[k.stat], k.expected) << k.name;
    }
}

TEST(RunUpgrades, HandlersSkipConsumedCardsButStatsKeepThem)
{
    RunData::Cards cards = {{"c_hand", 1}, {"c_cons", 1}, {"nope", 1}};
    auto handlers = RunUpgrades::handlers_for(c(), cards, {});
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_EQ(handlers["extra_tap"], (Json{{"level", 1}, {"params", {{"every", 3}}}}));
    // The third argument marks c_cons as used up, which drops its handler, while stats_for takes
    // no such map and still yields its free smash.
    auto spent = RunUpgrades::handlers_for(c(), cards, {{"c_cons", true}});
    EXPECT_EQ(spent.count("bouncers_nod"), 0u);
    EXPECT_DOUBLE_EQ(RunUpgrades::stats_for(c(), cards)["free_smashes"], 1.0);
}

TEST(RunUpgrades, SetCountsRunValuesAndStacking)
{
    RunData::Cards cards = {{"r_reroll", 2}, {"c_mul", 3}, {"c_add", 2}, {"nope", 1}};
    // A set counts distinct cards: c_mul at 3 and c_add at 2 make 2, not 5.
    EXPECT_EQ(RunUpgrades::set_counts(c(), cards), (std::vector<std::pair<std::string, int>>{{"s1", 2}}));
    EXPECT_EQ(RunUpgrades::run_value(c(), cards, "rerolls_per_city"), 2);
    EXPECT_EQ(RunUpgrades::run_value(c(), cards, "tips_per_level"), 10);
    EXPECT_EQ(RunUpgrades::run_value(c(), cards, "heal"), 0);
    EXPECT_TRUE(RunUpgrades::is_stackable(c(), "c_add"));
    EXPECT_FALSE(RunUpgrades::is_stackable(c(), "c_hand"));
    EXPECT_FALSE(RunUpgrades::is_stackable(c(), "nope"));
}

TEST(RunUpgrades, KnownStatsIncludeTheFamiliesOverOtherCatalogues)
{
    for (const char* stat : {"mult_cap", "drink_speed_scale.ale", "knockback_px.ale", "house_serves.bell"})
        EXPECT_TRUE(RunUpgrades::is_known_stat(c(), stat)) << stat;
    // The part after the dot must come from the catalogue that belongs to its prefix, so "ale"
    // fits drink_speed_scale but not house_serves, and an empty suffix fails.
    for (const char* stat : {"", "speed", "drink_speed_scale.", "drink_speed_scale.bell", "house_serves.ale"})
        EXPECT_FALSE(RunUpgrades::is_known_stat(c(), stat)) << stat;
}
