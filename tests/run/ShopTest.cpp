/*
 * Drives the shop and the break room through a real run flow, from arrival at a stop to leaving
 * it. Each scenario walks to the third slot of the first city, sets the tips and picks a node,
 * which puts the flow into the matching step. The Shop functions then change that flow in place
 * and return whether the action was accepted. Refusals are checked by comparing whole state
 * snapshots, so a partial change would show up too.
 */
#include "run/Shop.hpp"

#include "run/RunFlow.hpp"
#include "support/RunFixture.hpp"

#include <gtest/gtest.h>

using Step = RunFlow::Step;

namespace
{
RunFlow at(const char* node, int tips)
{
    RunFlow flow = RunFixture::start();
    RunFixture::walk_to(flow, 0, 2);
    // Set after the walk, so the balance is exact whatever the walk did to it.
    flow.run.tips = tips;
    flow.choose(node);
    return flow;
}
} // namespace

TEST(Shop, BuyingNeedsThePriceAndTakesTheCardOutOfStock)
{
    RunFlow flow = at("canal_Ia", 0);
    ASSERT_EQ(flow.step, Step::SHOP);
    ASSERT_EQ(flow.shop_stock.size(), 3u);
    std::string card = flow.shop_stock[0];
    int price = Shop::price(flow, card);
    EXPECT_GT(price, 0);

    // One tip short is the closest refusal; the snapshot follows this line so that it holds the
    // lowered balance.
    flow.run.tips = price - 1;
    Json before = RunFixture::state(flow);
    EXPECT_FALSE(Shop::buy(flow, card));
    EXPECT_EQ(RunFixture::state(flow), before);

    flow.run.tips = price;
    EXPECT_TRUE(Shop::buy(flow, card));
    EXPECT_EQ(flow.run.tips, 0);
    EXPECT_EQ(flow.run.upgrade_level(card), 1);
    EXPECT_EQ(flow.shop_stock.size(), 2u);
    EXPECT_EQ(flow.step, Step::SHOP);
    // Refilled so that an empty purse can't be the reason for the two refusals below.
    flow.run.tips = 500;
    EXPECT_FALSE(Shop::buy(flow, card));
    EXPECT_FALSE(Shop::buy(flow, "v_one_not_in_stock"));
}

TEST(Shop, PatchUpOnlyBelowMaxLives)
{
    RunFlow flow = at("canal_Ia", 100);
    flow.run.lives = flow.run.max_lives - 1;
    EXPECT_TRUE(Shop::patch_up_available(flow));
    EXPECT_TRUE(Shop::buy_patch_up(flow));
    // The patch-up cost 40 of the 100 tips; the refused second one must not charge again.
    EXPECT_EQ(flow.run.tips, 60);
    EXPECT_EQ(flow.run.lives, flow.run.max_lives);
    EXPECT_FALSE(Shop::patch_up_available(flow));
    EXPECT_FALSE(Shop::buy_patch_up(flow));
    EXPECT_EQ(flow.run.tips, 60);
}

TEST(Shop, RerollsAreLimitedPerStopAndEachDrawsItsOwnStock)
{
    RunFlow flow = at("canal_Ia", 100);
    // Index 0 is the stock on arrival, and index n the stock after the nth reroll.
    std::vector<std::vector<std::string>> stocks = {flow.shop_stock};
    EXPECT_TRUE(Shop::reroll(flow));
    stocks.push_back(flow.shop_stock);
    EXPECT_TRUE(Shop::reroll(flow));
    stocks.push_back(flow.shop_stock);
    EXPECT_EQ(flow.run.tips, 80);
    Json before = RunFixture::state(flow);
    // 80 tips remain, so it is the limit of two rerolls that refuses this one.
    EXPECT_FALSE(Shop::reroll(flow));
    EXPECT_EQ(RunFixture::state(flow), before);
    // Each reroll has its own stream: the same stop and count give the same stock.
    RunFlow again = at("canal_Ia", 100);
    Shop::reroll(again);
    EXPECT_EQ(again.shop_stock, stocks[1]);

    // Too few tips for a reroll.
    RunFlow poor = at("canal_Ia", 9);
    EXPECT_FALSE(Shop::reroll(poor));

    // Leaving moves on; the next city's stop starts with no rerolls used.
    EXPECT_TRUE(Shop::leave(flow));
    EXPECT_EQ(flow.step, Step::CHOOSE);
    EXPECT_EQ(flow.run.slot_index, 3);
    RunFixture::walk_to(flow, 1, 2);
    flow.run.tips = 100;
    ASSERT_TRUE(flow.choose("neon_Ia"));
    EXPECT_EQ(flow.shop_rerolls, 0);
    EXPECT_TRUE(Shop::reroll(flow));
}

TEST(Shop, BreakRoomOffersLifeStackableUpgradesAndAlwaysTips)
{
    struct Case
    {
        const char* name;
        RunData::Cards cards;
        bool full_lives;
        std::vector<std::string> options;
    };
    for (const Case& k : {
             // The order of the options matters in the comparison: life first, then upgrades, then
             // tips.
             Case{"nothing held, full", {}, true, {"tips"}},
             Case{"hurt", {}, false, {"life", "tips"}},
             // c_hand has cap 1, c_mul is at its cap of 3.
             Case{"cards",
                  {{"c_add", 1}, {"c_hand", 1}, {"c_mul", 3}, {"r_reroll", 1}},
                  true,
                  {"upgrade:c_add", "upgrade:r_reroll", "tips"}},
         })
    {
        RunFlow flow = at("canal_Ib", 0);
        ASSERT_EQ(flow.step, Step::BREAK_ROOM);
        flow.run.upgrades = k.cards;
        if (!k.full_lives)
            flow.run.lives -= 1;
        else
            flow.run.lives = flow.run.max_lives;
        EXPECT_EQ(Shop::break_room_options(flow), k.options) << k.name;
    }

    RunFlow flow = at("canal_Ib", 0);
    // With full lives and no cards held, neither "life" nor "upgrade:c_add" is on offer, and
    // asking for them must change nothing.
    flow.run.lives = flow.run.max_lives;
    Json before = RunFixture::state(flow);
    EXPECT_FALSE(Shop::break_room(flow, "life"));
    EXPECT_FALSE(Shop::break_room(flow, "upgrade:c_add"));
    EXPECT_EQ(RunFixture::state(flow), before);
    EXPECT_TRUE(Shop::break_room(flow, "tips"));
    EXPECT_EQ(flow.run.tips, 25);
    EXPECT_EQ(flow.run.slot_index, 3);
    // Taking the tips already moved the run on to the next slot, so a second claim pays nothing.
    EXPECT_FALSE(Shop::break_room(flow, "tips"));
    EXPECT_EQ(flow.run.tips, 25);

    RunFlow up = at("canal_Ib", 0);
    up.run.set_upgrade_level("r_reroll", 1);
    // Cleared after the level is set, so the 1 checked at the end can come from the break room
    // upgrade alone.
    up.run.rerolls_left = 0;
    EXPECT_TRUE(Shop::break_room(up, "upgrade:r_reroll"));
    EXPECT_EQ(up.run.upgrade_level("r_reroll"), 2);
    // The card's gain effect comes with the level.
    EXPECT_EQ(up.run.rerolls_left, 1);
}
