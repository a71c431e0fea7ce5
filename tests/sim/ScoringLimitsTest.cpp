#include "sim/Scoring.hpp"

#include <gtest/gtest.h>
#include <limits>

// Cards and stats from a file can push every sum of a level past the int range; each one stops at
// the edge instead of wrapping into a negative score or chain.
TEST(ScoringLimits, SumsSaturateAtTheIntRange)
{
    constexpr int TOP = std::numeric_limits<int>::max();
    Json tuning = {{"chain", {{"mult_per_chain", 0.1}, {"mult_cap", 3.0}}}};
    Scoring s(tuning, [](SimEvent) {});
    s.cap_override = 1e6;
    s.chain_up(TOP);
    s.chain_up(TOP);
    EXPECT_EQ(s.chain, TOP);
    EXPECT_EQ(s.best_chain, TOP);

    s.add_points(TOP, true, "glasses"); // TOP times a multiplier of a million
    EXPECT_EQ(s.score, TOP);
    s.add_points(TOP, false, "glasses");
    EXPECT_EQ(s.score, TOP);
    EXPECT_EQ(s.parts["glasses"], TOP);
    s.add_points(-TOP, false, "penalty");
    EXPECT_EQ(s.score, 0);

    s.add_tips(TOP, "a");
    s.add_tips(TOP, "b");
    EXPECT_EQ(s.tips, TOP);
}
