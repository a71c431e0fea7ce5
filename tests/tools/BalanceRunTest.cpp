#include "tools/BalanceRun.hpp"

#include "content/JsonRead.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

TEST(BalanceRun, RouteOrderFollowsTheRunThenLevelsOffTheRoute)
{
    GameContent c = GameContent::standard();
    Defs::LevelDef extra = c.levels.begin()->second;
    extra.id = "aaa_loose";
    c.levels[extra.id] = extra;

    std::vector<std::string> order = BalanceRun::route_order(c);
    ASSERT_EQ(order.size(), c.levels.size());
    const char* slots[] = {"R1", "R2a", "R2b", "R3a", "R3b", "R4"};
    size_t i = 0;
    for (const char* city : {"canal", "neon", "dome"})
        for (const char* slot : slots)
        {
            std::string id = JsonRead::opt_string(c.cities.at(city)["route"], slot);
            EXPECT_EQ(order[i++], id) << city << " " << slot;
            EXPECT_EQ(BalanceRun::place(c, id), std::make_pair(std::string(city), std::string(slot)));
        }
    EXPECT_EQ(order.back(), "aaa_loose");
    EXPECT_EQ(BalanceRun::place(c, "aaa_loose"), std::make_pair(std::string(), std::string()));
}

TEST(BalanceRun, EveryShippedLevelEndsForEveryBotWithoutWatchdogRemovals)
{
    GameContent c = GameContent::standard();
    for (const auto& [name, profile] : c.tuning["bots"].items())
    {
        if (name == "policy")
            continue;
        BalanceRun::Options options;
        options.bot = name;
        options.seeds = 2;
        for (const BalanceRow& row : BalanceRun::levels(c, BalanceRun::route_order(c), options))
        {
            SCOPED_TRACE(name + " " + row.level);
            EXPECT_EQ(row.runs, 2);
            EXPECT_EQ(row.watchdog_hits, 0);
            // A level that runs into the time limit would be a level nobody can finish.
            EXPECT_LT(row.mean_length_s, options.max_s);
            EXPECT_GE(row.clear_rate, 0.0);
            EXPECT_LE(row.clear_rate, 1.0);
        }
    }
}

TEST(BalanceRun, FirstRunPlaysTheOpeningAtTutorialPace)
{
    GameContent c = GameContent::standard();
    const Defs::LevelDef& opening = c.levels.at(JsonRead::opt_string(c.cities.at("canal")["route"], "R1"));
    BalanceRun::Options options;
    options.seeds = 1;
    LevelSetup plain = BalanceRun::setup(c, opening, options, "KRVQ-KEBZ");
    options.first_run = true;
    LevelSetup first = BalanceRun::setup(c, opening, options, "KRVQ-KEBZ");
    EXPECT_FALSE(plain.tutorial_speed);
    EXPECT_TRUE(plain.seen_all);
    EXPECT_TRUE(first.tutorial_speed);
    EXPECT_FALSE(first.seen_all);
    BalanceRun::Options once;
    once.seeds = 1;
    EXPECT_GT(BalanceRun::level(c, opening, options).mean_length_s,
              BalanceRun::level(c, opening, once).mean_length_s);
}

// The bot aims every drink at the guest it will reach, so its wrong hits are the ones its profile's
// wrong-drink chance makes: over a small sweep the share of its own first hits that were wrong
// lies within sampling error of that chance (three standard errors, and half a percent for the
// rare drink a guest walking in unannounced takes). Levels without blackouts and bosses, whose
// hidden orders and lane hops no player can aim around.
TEST(BalanceRun, TheBotsWrongHitsAreItsProfilesChance)
{
    const GameContent content = GameContent::standard();
    for (const char* profile : {"sharp", "reference", "slow"})
    {
        BalanceRun::Options options;
        options.bot = profile;
        options.seeds = 8;
        int hits = 0, wrong = 0;
        for (const BalanceRow& row : BalanceRun::levels(content, {"canal_2a", "neon_2a", "dome_1"}, options))
        {
            hits += row.own_hits;
            wrong += row.own_wrong_hits;
        }
        ASSERT_GT(hits, 500) << profile;
        const double chance = JsonRead::opt_number(content.tuning["bots"][profile], "wrong_drink_chance");
        const double share = static_cast<double>(wrong) / hits;
        const double error = std::sqrt(chance * (1.0 - chance) / hits);
        EXPECT_NEAR(share, chance, 3.0 * error + 0.005) << profile << ": " << wrong << " of " << hits;
    }
}

// Both threats of the counter cost lives where the route is hardest: glasses falling, and guests
// walking up to the bar while the bartender is busy elsewhere. The opening loses none to guests.
TEST(BalanceRun, GuestsReachTheBarInTheLastCityButNotInTheFirst)
{
    const GameContent content = GameContent::standard();
    BalanceRun::Options options;
    options.seeds = 12;
    std::map<std::string, int> dome, opening;
    for (const BalanceRow& row : BalanceRun::levels(content, {"dome_2b", "dome_3b"}, options))
        for (const auto& [reason, n] : row.lives_lost)
            dome[reason] += n;
    for (const BalanceRow& row : BalanceRun::levels(content, {"canal_1", "canal_2a"}, options))
        for (const auto& [reason, n] : row.lives_lost)
            opening[reason] += n;
    EXPECT_GT(dome["guest"], 0);
    EXPECT_GT(dome["glass_missed"], dome["guest"]) << "falling glasses stay the commoner loss";
    EXPECT_EQ(opening["guest"], 0);
}

// The card sweep holds each card with a rule alone and counts its rule's announcements: a rule that
// fires shows up, and a card whose trigger never comes in these levels is counted as never fired.
TEST(BalanceRun, CardSweepCountsEachRuleAlone)
{
    GameContent content = GameContent::standard();
    BalanceRun::Options options;
    options.seeds = 2;
    std::vector<BalanceRun::CardSweep> sweeps = BalanceRun::cards(content, {"neon_1"}, options);
    auto find = [&](const char* card)
    {
        auto it = std::find_if(sweeps.begin(), sweeps.end(),
                               [&](const BalanceRun::CardSweep& s) { return s.card == card; });
        return it == sweeps.end() ? BalanceRun::CardSweep{} : *it;
    };
    EXPECT_EQ(find("tip_coin").runs, 2);
    EXPECT_GT(find("tip_coin").fired, 0);
    EXPECT_TRUE(find("quick_hands").card.empty()) << "a card of modifiers only has no rule to fire";
    // A card is heard only by its own rule: a strong tray held alone is no tip coin.
    options.cards = {{"strong_tray", 1}};
    BalanceRow row = BalanceRun::level(content, content.levels.at("neon_1"), options);
    EXPECT_EQ(row.triggered.count("tip_coin"), 0u);
}

// Double orders are counted as the level judges them: every one that ends, and those made.
TEST(BalanceRun, CountsDoubleOrdersJudgedAndMade)
{
    const GameContent content = GameContent::standard();
    BalanceRun::Options options;
    options.bot = "sharp";
    options.seeds = 4;
    BalanceRow row = BalanceRun::level(content, content.levels.at("dome_2b"), options);
    EXPECT_GT(row.double_orders, 0);
    EXPECT_GT(row.double_orders_done, 0) << "a good player makes some of them";
    EXPECT_LE(row.double_orders_done, row.double_orders);
    EXPECT_EQ(BalanceRun::level(content, content.levels.at("canal_1"), options).double_orders, 0);
}
