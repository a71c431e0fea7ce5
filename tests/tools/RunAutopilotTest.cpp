/*
 * Drives whole runs through RunAutopilot with a scripted player, so that no level is really
 * simulated and the outcomes are known beforehand. The play helper gathers the journal, the final
 * run record and the number of saves, which the first tests compare with each other. The greedy
 * policy tests skip the autopilot and call decide directly on a run walked to the stop of
 * interest.
 */
#include "tools/RunAutopilot.hpp"

#include "content/JsonRead.hpp"
#include "run/Shop.hpp"
#include "support/LogCapture.hpp"
#include "support/RunFixture.hpp"
#include "support/ScriptedPlayer.hpp"

#include <gtest/gtest.h>

namespace
{
struct Played
{
    Json journal;
    Json record;
    int saves = 0;
    int last_lives = 0; // lives the last level started with
};

Played play(const char* policy, const char* seed, ScriptedPlayer::Script script = {})
{
    RunFlow flow = RunFixture::start({{"seed", seed}});
    RunPolicy pol(*RunPolicy::parse(policy));
    ScriptedPlayer player(std::move(script));
    Played p;
    // The callback stands in for saving and only counts how often the autopilot asks for it.
    p.journal = RunAutopilot::play(flow, pol, player, [&p](RunFlow&) { ++p.saves; });
    p.record = flow.run.to_dict();
    // The player keeps every setup it was given, so the last one tells how many lives the final
    // level began with.
    p.last_lives = player.played.empty() ? 0 : player.played.back().lives;
    return p;
}
} // namespace

TEST(RunAutopilot, EveryPolicyPlaysARunToItsEndTheSameWayTwice)
{
    for (const char* policy : {"first", "random", "greedy"})
        for (const char* seed : {"AAAA-0001", "BBBB-0002", "CCCC-0003"})
        {
            LogCapture log;
            Played a = play(policy, seed);
            EXPECT_TRUE(a.record["ended"]) << policy << seed;
            EXPECT_TRUE(a.record["won"]) << policy << seed;
            EXPECT_EQ(a.record["levels_cleared"], 12) << policy << seed;
            EXPECT_EQ(log.errors(), std::vector<std::string>{}) << policy << seed;
            // One save per decision and two per level (set up, finished); the journal has both.
            EXPECT_EQ(a.saves, static_cast<int>(a.journal.size()) + 12) << policy << seed;
            Played b = play(policy, seed);
            EXPECT_EQ(a.journal, b.journal) << policy << seed;
            EXPECT_EQ(a.record, b.record) << policy << seed;
        }
    // Different seeds must lead the random policy to different journals, or the repeat checks
    // above would prove little.
    EXPECT_NE(play("random", "AAAA-0001").journal, play("random", "BBBB-0002").journal);
}

TEST(RunAutopilot, AFailedLevelEndsTheRunAndLostLivesAreSaved)
{
    ScriptedPlayer::Script fail_third = [](const LevelSetup& s)
    {
        LevelOutcome out;
        // rfind from position 0 is a prefix test, so any node whose id starts with canal_R3 fails,
        // whichever branch the policy took.
        out.cleared = s.node_id.rfind("canal_R3", 0) != 0;
        // Zero lives makes the scripted player report each remaining life as lost, down to 0.
        out.lives = out.cleared ? s.lives : 0;
        return out;
    };
    Played p = play("greedy", "AAAA-0001", fail_third);
    EXPECT_TRUE(p.record["ended"]);
    EXPECT_FALSE(p.record["won"]);
    EXPECT_EQ(p.record["lives"], 0);
    EXPECT_EQ(p.record["lives_lost"], p.last_lives);
    EXPECT_EQ(p.journal.back()["cleared"], false);
    // Every loss but the last leaves lives and is saved at once.
    int levels = p.record["levels_cleared"].get<int>() + 1;
    // The journal less its level entries gives the decisions, one save each. Levels add two each,
    // and the losses one each except the last. With 3 levels and 3 lives at the final one, that is
    // the journal size - 3 + 6 + 2.
    EXPECT_EQ(p.saves, static_cast<int>(p.journal.size()) - levels + 2 * levels + p.last_lives - 1);
}

TEST(RunAutopilot, GreedyKeepsLivesWhenTheyRunLow)
{
    RunFlow flow = RunFixture::start();
    RunFixture::walk_to(flow, 0, 2);
    flow.run.lives = 1;
    flow.run.tips = 100;
    RunPolicy greedy(RunPolicy::Kind::GREEDY);
    // decide carries out its choice as well as naming it, so this call moves the run to the stop
    // where the next one patches up.
    ASSERT_EQ(greedy.decide(flow), "choose canal_Ia");
    EXPECT_EQ(greedy.decide(flow), "patch up");
    EXPECT_EQ(flow.run.lives, 2);
}

// The last city's supply stop is the run's last chance to spend: with tips to spare the greedy
// policy buys the stock out and rerolls it, and with too few for fresh stock and a card it leaves.
TEST(RunAutopilot, GreedySpendsTheLastSupplyStopDown)
{
    const int reroll = RunFixture::content().t_int("run", "shop_reroll_price");
    const int rare = JsonRead::opt_int(RunFixture::content().t("run", "prices"), "rare");
    struct Case
    {
        int tips;
        bool rerolls;
    };
    // The second case is one tip short of a reroll plus a rare card, the point where rerolling
    // stops being worthwhile to the policy.
    for (const Case& c : {Case{2000, true}, Case{reroll + rare - 1, false}})
    {
        RunFlow flow = RunFixture::start();
        RunFixture::walk_to(flow, 2, 2);
        flow.run.lives = flow.run.max_lives;
        flow.run.tips = c.tips;
        RunPolicy greedy(RunPolicy::Kind::GREEDY);
        ASSERT_EQ(greedy.decide(flow), "choose dome_Ia");
        int rerolls = 0;
        std::string decision;
        // The step is checked first, so decide is not called once the shop has closed; the
        // decision is kept for the check after the loop.
        while (flow.step == RunFlow::Step::SHOP && (decision = greedy.decide(flow)) != "leave")
        {
            // An empty decision would change nothing and could keep the loop going forever.
            ASSERT_FALSE(decision.empty());
            rerolls += decision == "reroll stock" ? 1 : 0;
        }
        EXPECT_EQ(decision, "leave") << c.tips;
        EXPECT_EQ(rerolls > 0, c.rerolls) << c.tips;
        if (c.rerolls)
        {
            // With 2000 tips the limit per visit ends the rerolling, not the money.
            EXPECT_EQ(rerolls, RunFixture::content().t_int("run", "shop_rerolls_per_visit"));
        }
    }
}

TEST(RunAutopilot, ALevelThatCannotBeSetUpEndsTheRunWithAnError)
{
    RunFlow flow = RunFixture::start();
    flow.choose("canal_R1");
    // The level is renamed after the node was chosen, so the choice itself succeeds and the
    // failure comes at setup.
    flow.run.map[0][0][0].level = "vanished";
    RunPolicy pol(RunPolicy::Kind::FIRST);
    ScriptedPlayer player;
    LogCapture log;
    RunAutopilot::play(flow, pol, player, [](RunFlow&) {});
    EXPECT_EQ(flow.step, RunFlow::Step::RESULTS);
    EXPECT_TRUE(log.contains("RunAutopilot: the chosen level cannot be set up"));
    // The run must end before the player is handed any level.
    EXPECT_TRUE(player.played.empty());
}
