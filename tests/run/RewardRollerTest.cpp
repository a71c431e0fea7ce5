#include "run/RewardRoller.hpp"

#include "sim/RngStreams.hpp"
#include "support/RunFixture.hpp"

#include <gtest/gtest.h>
#include <set>

namespace
{
const GameContent& c()
{
    return RunFixture::content();
}

const std::map<std::string, double> WEIGHTS = {{"common", 70}, {"rare", 25}, {"very_rare", 5}};

std::vector<std::string> roll(const RunData& run, int count, bool rare, const std::vector<std::string>& only = {},
                              const std::string& key = "n", const Json& unlocked = Json::object())
{
    Pcg32 rng = RngStreams::make("SEED", "rewards", key);
    return RewardRoller::roll(c(), run, unlocked, count, rare, WEIGHTS, rng, only);
}

std::string rarity(const std::string& id)
{
    return GameContent::record(c().upgrades, id)["rarity"];
}
} // namespace

TEST(RewardRoller, EligibilityLeavesOutCappedSpentLockedAndForeignCityCards)
{
    RunData run;
    run.set_upgrade_level("c_hand", 1); // at its cap of 1
    run.set_upgrade_level("c_add", 2);  // below its cap of 3
    run.set_upgrade_level("c_cons", 1);
    run.consumed["c_cons"] = true;
    EXPECT_EQ(RewardRoller::eligible(c(), run, Json::object(), "common", {}),
              (std::vector<std::string>{"c_add", "c_mul", "c_canal"}));
    EXPECT_EQ(RewardRoller::eligible(c(), run, Json::object(), "common", {"c_mul"}),
              (std::vector<std::string>{"c_add", "c_canal"}));
    EXPECT_EQ(RewardRoller::eligible(c(), run, Json::object(), "rare", {}),
              (std::vector<std::string>{"r_reroll", "r_life"}));
    EXPECT_EQ(RewardRoller::eligible(c(), run, Json{{"r_locked", true}}, "rare", {}),
              (std::vector<std::string>{"r_reroll", "r_life", "r_locked"}));

    // The canal card is gone in another city and once the canal finale is cleared.
    run.city_index = 1;
    std::vector<std::string> neon = RewardRoller::eligible(c(), run, Json::object(), "common", {});
    EXPECT_EQ(std::count(neon.begin(), neon.end(), "c_canal"), 0);
    run.city_index = 0;
    run.finales_cleared = 1;
    std::vector<std::string> after = RewardRoller::eligible(c(), run, Json::object(), "common", {});
    EXPECT_EQ(std::count(after.begin(), after.end(), "c_canal"), 0);
}

TEST(RewardRoller, OffersAreDistinctEligibleAndFixedByTheStream)
{
    RunData run;
    run.set_upgrade_level("c_hand", 1);
    for (int i = 0; i < 30; ++i)
    {
        std::vector<std::string> offer = roll(run, 4, false, {}, std::to_string(i));
        EXPECT_EQ(offer.size(), 4u);
        EXPECT_EQ(std::set<std::string>(offer.begin(), offer.end()).size(), offer.size());
        for (const std::string& id : offer)
        {
            EXPECT_NE(id, "c_hand");
            EXPECT_NE(id, "r_locked");
        }
        EXPECT_EQ(offer, roll(run, 4, false, {}, std::to_string(i)));
    }
    // Only seven cards are left to offer.
    EXPECT_EQ(roll(run, 20, false).size(), 7u);
}

TEST(RewardRoller, RarityGuaranteeAndLimit)
{
    RunData run;
    for (int i = 0; i < 30; ++i)
    {
        std::vector<std::string> offer = roll(run, 3, true, {}, std::to_string(i));
        ASSERT_FALSE(offer.empty());
        EXPECT_NE(rarity(offer[0]), "common") << i;
        for (const std::string& id : roll(run, 3, false, {"rare", "very_rare"}, std::to_string(i)))
            EXPECT_NE(rarity(id), "common") << id;
    }
    EXPECT_EQ(roll(run, 3, false, {"very_rare"}), std::vector<std::string>{"v_one"});

    // No very rare card left: the limited offer is empty.
    run.set_upgrade_level("v_one", 1);
    EXPECT_TRUE(roll(run, 3, false, {"very_rare"}).empty());

    // No rare card left either: the guaranteed first card falls back to a common one.
    run.set_upgrade_level("r_reroll", 2);
    run.set_upgrade_level("r_life", 1);
    std::vector<std::string> offer = roll(run, 2, true);
    ASSERT_EQ(offer.size(), 2u);
    EXPECT_EQ(rarity(offer[0]), "common");
}

TEST(RewardRoller, AWidenedOfferFallsBackOnTheOtherRaritiesInOrder)
{
    // A new profile's hard shift: its one very rare card is held already.
    RunData run;
    run.set_upgrade_level("v_one", 1);
    Pcg32 rng = RngStreams::make("SEED", "rewards", "w");
    std::vector<std::string> offer =
        RewardRoller::roll(c(), run, Json::object(), 3, true, WEIGHTS, rng, {"very_rare"}, true);
    ASSERT_EQ(offer.size(), 3u);
    // The guaranteed first card falls back rare first, the others common first.
    EXPECT_EQ(rarity(offer[0]), "rare");
    EXPECT_EQ(rarity(offer[1]), "common");
    EXPECT_EQ(std::set<std::string>(offer.begin(), offer.end()).size(), 3u);

    // While the allowed rarity has cards, widening changes nothing.
    RunData fresh;
    Pcg32 a = RngStreams::make("SEED", "rewards", "x");
    Pcg32 b = RngStreams::make("SEED", "rewards", "x");
    EXPECT_EQ(RewardRoller::roll(c(), fresh, Json::object(), 1, false, WEIGHTS, a, {"very_rare"}, true),
              RewardRoller::roll(c(), fresh, Json::object(), 1, false, WEIGHTS, b, {"very_rare"}));
}
