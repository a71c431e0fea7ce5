/*
 * Pins how a chain turns into a multiplier, how points round, what a break does to the chain and
 * how tips add up. A Scoring takes its chain rules from tuning and reports changes through a
 * callback; Recorder supplies both and keeps the events in order, so a test can compare the fields
 * with what was announced. Some tests write the chain straight into the field, which reaches a
 * state without the events of chain_up.
 */
#include "sim/Scoring.hpp"

#include "sim/SimEvents.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// The callback holds a pointer to this object, so a Recorder must stay in place and outlive the
// Scorings it made; the tests declare it first. Scorings from one Recorder append to the same
// list.
struct Recorder
{
    std::vector<SimEvent> events;
    Scoring make(double per_chain = 0.1, double cap = 3.0)
    {
        Json tuning = {{"chain", {{"mult_per_chain", per_chain}, {"mult_cap", cap}}}};
        return Scoring(tuning, [this](SimEvent e) { events.push_back(std::move(e)); });
    }
};
} // namespace

TEST(Scoring, MultiplierFollowsTheChainUpToTheCap)
{
    struct Case
    {
        int chain;
        double cap_override;
        double cap_bonus;
        double expected;
    };
    // An override of 0 leaves the tuned cap of 3, and the bonus is added to whichever cap applies:
    // chain 50 would give 6 but stops at 4 + 0.5 = 4.5, while chain 20 stays at its own 3.
    const std::vector<Case> cases = {
        {0, 0.0, 0.0, 1.0},  {10, 0.0, 0.0, 2.0}, {20, 0.0, 0.0, 3.0}, {35, 0.0, 0.0, 3.0},
        {50, 4.0, 0.5, 4.5}, {20, 4.0, 0.5, 3.0}, {30, 0.0, 0.5, 3.5},
    };
    Recorder r;
    for (const Case& c : cases)
    {
        Scoring s = r.make();
        s.chain = c.chain;
        s.cap_override = c.cap_override;
        s.cap_bonus = c.cap_bonus;
        EXPECT_DOUBLE_EQ(s.multiplier(), c.expected) << "chain " << c.chain << " override " << c.cap_override;
    }
}

TEST(Scoring, PointsRoundHalvesAwayFromZeroAndCountPerSource)
{
    Recorder r;
    Scoring s = r.make();
    s.chain = 5; // multiplier 1.5
    s.add_points(15);
    EXPECT_EQ(s.score, 23);
    s.add_points(-15);
    EXPECT_EQ(s.score, 0); // -22.5 rounds to -23
    // With false the multiplier is left out: 100 stays 100 instead of becoming 150 at chain 5.
    s.add_points(100, false, "clear");
    EXPECT_EQ(s.score, 100);
    EXPECT_EQ(s.parts["drinks"], 0);
    EXPECT_EQ(s.parts["clear"], 100);
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_TRUE(r.events[0].is(SimEvents::SCORE_CHANGED));
    EXPECT_EQ(r.events[0].get_int("gained"), 23);
    EXPECT_EQ(r.events[1].get_int("gained"), -23);
    EXPECT_EQ(r.events[2].get_int("score"), 100);
}

// The multiplier is counted in whole chain steps: every chain and base lands where the rule puts
// it, never a hair under a half because 1 + 0.1 x n was summed in floating point.
TEST(Scoring, ChainPointsFollowTheRuleInWholeNumbers)
{
    struct Case
    {
        int chain;
        int base;
        int expected;
    };
    const std::vector<Case> cases = {
        {13, 25, 58}, // 2.3 x 25 = 57.5; a floating-point 1 + 0.1 x 13 gives 57
        {13, -25, -58}, {3, 25, 33}, {7, 15, 26}, {1, 5, 6}, {17, 5, 14}, {25, 25, 75}, {0, 7, 7},
    };
    Recorder r;
    for (const Case& c : cases)
    {
        Scoring s = r.make();
        s.chain = c.chain;
        s.add_points(c.base);
        EXPECT_EQ(s.score, c.expected) << "chain " << c.chain << " base " << c.base;
    }
    // Every chain step from 0 to the cap, against the same sum done with integers by hand.
    for (int chain = 0; chain <= 30; ++chain)
    {
        Scoring s = r.make();
        s.chain = chain;
        s.add_points(25);
        // Adding 5 before the division rounds a half up: chain 13 gives 25 x 23 = 575, then 580 /
        // 10 = 58. From chain 20 on the cap holds the result at 75.
        const int tenths = std::min(10 + chain, 30);
        EXPECT_EQ(s.score, (25 * tenths + 5) / 10) << "chain " << chain;
    }
}

TEST(Scoring, BreaksResetOrHalveAndAreSilentAtZero)
{
    Recorder r;
    Scoring s = r.make();
    s.halve_breaks = 1;
    // Breaking an empty chain must not use up the halving: the next break still takes 7 to 7 / 2 =
    // 3 in whole numbers.
    s.chain_break("spill");
    EXPECT_TRUE(r.events.empty());
    int ups = 0;
    s.on_chain_up = [&ups](int n) { ups += n; };
    s.chain_up(7);
    EXPECT_EQ(ups, 7);
    s.chain_break("wrong_drink");
    EXPECT_EQ(s.chain, 3);
    s.chain_break("life_lost");
    EXPECT_EQ(s.chain, 0);
    EXPECT_EQ(s.best_chain, 7);
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[0].get_text("reason"), "up");
    EXPECT_EQ(r.events[1].get_int("chain"), 3);
    EXPECT_EQ(r.events[1].get_text("reason"), "wrong_drink");
    EXPECT_EQ(r.events[2].get_text("reason"), "life_lost");
}

TEST(Scoring, TipsAddUpWithTheirReason)
{
    Recorder r;
    Scoring s = r.make();
    s.add_tips(5, "perfect_service");
    s.add_tips(10, "level_clear");
    EXPECT_EQ(s.tips, 15);
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_TRUE(r.events[1].is(SimEvents::TIPS_CHANGED));
    EXPECT_EQ(r.events[1].get_int("tips"), 15);
    EXPECT_EQ(r.events[1].get_int("gained"), 10);
    EXPECT_EQ(r.events[1].get_text("reason"), "level_clear");
}
