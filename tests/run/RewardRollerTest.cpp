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

std::vector<std::string> roll(const RunData& run, int count, bool rare,
                              const std::vector<std::string>& only = {}, const std::string& key = "n",
                              const Json& unlocked = Json::object())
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
    // Only nine cards are left to offer.
    EXPECT_EQ(roll(run, 20, false).size(), 9u);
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
        for (const std::string& id : roll(run, 3, true, {"very_rare"}, std::to_string(i)))
            EXPECT_EQ(rarity(id), "very_rare") << id;
    }
    run.set_upgrade_level("v_two", 1);
    run.set_upgrade_level("v_three", 1);
    // With two of the three very rare cards held, the last one leads a very-rare-only offer; the rest is
    // filled from outside the limit, rarest first when the offer promised a rare card, commons first when it
    // did not.
    for (int i = 0; i < 30; ++i)
    {
        std::vector<std::string> rare_offer = roll(run, 3, true, {"very_rare"}, std::to_string(i));
        ASSERT_EQ(rare_offer.size(), 3u) << i;
        EXPECT_EQ(rare_offer[0], "v_one") << i;
        EXPECT_EQ(rarity(rare_offer[1]), "rare") << i;
        EXPECT_EQ(rarity(rare_offer[2]), "rare") << i;
        std::vector<std::string> plain = roll(run, 3, false, {"very_rare"}, std::to_string(i));
        ASSERT_EQ(plain.size(), 3u) << i;
        EXPECT_EQ(plain[0], "v_one") << i;
        EXPECT_EQ(rarity(plain[1]), "common") << i;
    }

    // No very rare card left: the limited offer is still full, never empty.
    run.set_upgrade_level("v_one", 1);
    std::vector<std::string> no_very_rare = roll(run, 3, true, {"very_rare"});
    ASSERT_EQ(no_very_rare.size(), 3u);
    EXPECT_EQ(rarity(no_very_rare[0]), "rare");

    // No rare card left either: the guaranteed first card falls back to a common one.
    run.set_upgrade_level("r_reroll", 2);
    run.set_upgrade_level("r_life", 1);
    std::vector<std::string> offer = roll(run, 2, true);
    ASSERT_EQ(offer.size(), 2u);
    EXPECT_EQ(rarity(offer[0]), "common");
}

// A guaranteed card whose drawn rarity has nothing left looks for the rarest card there is before a
// common one: with the rare cards all taken, the very rare card comes first, every time. An offer
// without the guarantee falls back the other way, to the commons first.
TEST(RewardRoller, GuaranteedCardFallsBackToTheRarestLeft)
{
    RunData run;
    run.set_upgrade_level("r_reroll", 2);
    run.set_upgrade_level("r_life", 1);
    int common_first = 0;
    for (int i = 0; i < 30; ++i)
    {
        std::vector<std::string> offer = roll(run, 2, true, {}, std::to_string(i));
        ASSERT_FALSE(offer.empty());
        EXPECT_EQ(rarity(offer[0]), "very_rare") << i;
        std::vector<std::string> plain = roll(run, 1, false, {"rare", "common"}, std::to_string(i));
        ASSERT_EQ(plain.size(), 1u);
        common_first += rarity(plain[0]) == "common" ? 1 : 0;
    }
    EXPECT_EQ(common_first, 30) << "with no rare card left, an unguaranteed rare draw takes a common";
}
