/*
 * Checks the relic choice that follows the first city's finale. Clearing canal_R4 moves the flow
 * to the RELIC step with an offer, and Relics::pick takes one, empties the offer and moves on to
 * REWARD. Held relics then act through summed values and modifiers.
 */
#include "run/Relics.hpp"

#include "run/RunFlow.hpp"
#include "support/RunFixture.hpp"

#include <gtest/gtest.h>

namespace
{
// Stops before canal_R4 is cleared, so a test can still change the run before the offer is drawn.
RunFlow at_first_finale(const std::string& seed = "TEST-RNA1")
{
    RunFlow flow = RunFixture::start({{"seed", seed}});
    RunFixture::walk_to(flow, 0, 4);
    return flow;
}
} // namespace

TEST(Relics, OfferDrawsFromTheRelicsNotHeld)
{
    RunFlow flow = at_first_finale();
    // Has to be set before the clear, because the offer is drawn then and leaves out what is held.
    flow.run.relics = {"rel_tips"};
    RunFixture::clear(flow, "canal_R4");
    ASSERT_EQ(flow.step, RunFlow::Step::RELIC);
    std::vector<std::string> offer = flow.relic_offer;
    std::sort(offer.begin(), offer.end());
    EXPECT_EQ(offer, (std::vector<std::string>{"rel_cards", "rel_life"}));

    // The same seed and finale give the same offer, in the same order.
    for (const char* seed : {"SEED-A", "SEED-B", "SEED-C"})
    {
        RunFlow a = at_first_finale(seed);
        RunFlow b = at_first_finale(seed);
        RunFixture::clear(a, "canal_R4");
        RunFixture::clear(b, "canal_R4");
        EXPECT_EQ(a.relic_offer, b.relic_offer) << seed;
        EXPECT_EQ(a.relic_offer.size(), 2u);
    }
}

TEST(Relics, TakingOneAppliesItsLivesAndItsValuesAddUp)
{
    RunFlow flow = at_first_finale();
    flow.run.relics = {"rel_tips"};
    RunFixture::clear(flow, "canal_R4");
    // Starting from full lives shows that the relic raises the maximum and the current lives
    // together.
    flow.run.lives = flow.run.max_lives;
    int max = flow.run.max_lives;
    ASSERT_TRUE(Relics::pick(flow, "rel_life"));
    EXPECT_EQ(flow.run.max_lives, max + 1);
    EXPECT_EQ(flow.run.lives, max + 1);
    EXPECT_EQ(flow.run.relics, (std::vector<std::string>{"rel_tips", "rel_life"}));
    EXPECT_TRUE(flow.relic_offer.empty());
    EXPECT_EQ(flow.step, RunFlow::Step::REWARD);

    const GameContent& c = RunFixture::content();
    EXPECT_EQ(Relics::value(c, flow.run, "tips_pct"), 20);
    EXPECT_EQ(Relics::value(c, flow.run, "house_start_pct"), 50);
    // A key that no held relic provides sums to 0.
    EXPECT_EQ(Relics::value(c, flow.run, "reward_cards"), 0);
    // Two relics are held but only one modifier results, so a relic need not bring one.
    EXPECT_EQ(Relics::modifiers(c, flow.run).size(), 1u);
}
