/*
 * Plays one guest to satisfaction in a small simulated level and checks that the outcome taken
 * from it agrees with the level's own score, tips, lives and house charge.
 */
#include "run/LevelOutcome.hpp"

#include "sim/HouseMove.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "support/SimFixture.hpp"

#include <gtest/gtest.h>

TEST(LevelOutcome, TakesScoreTipsLivesChargeAndSatisfiedGuestsFromTheLevel)
{
    LevelSetup setup = SimFixture::setup("fix_canal");
    setup.record_log = true;
    auto sim = SimFixture::level(setup, 2);
    // One segment, so that the single ale served below is enough to satisfy the guest.
    SimFixture::place(*sim, sim->vela_lane, "regular", "ale", 150.0).segments = 1;
    sim->serve("ale");
    ASSERT_GE(SimFixture::run_until(*sim, SimEvents::GUEST_SATISFIED, 400), 0);
    SimFixture::run(*sim, 5);

    LevelOutcome out = LevelOutcome::of(*sim);
    EXPECT_FALSE(out.cleared);
    EXPECT_EQ(out.guests_satisfied, 1);
    EXPECT_EQ(out.lives, sim->lives);
    EXPECT_GT(out.score, 0);
    EXPECT_EQ(out.score, sim->scoring->score);
    EXPECT_EQ(out.tips, sim->scoring->tips);
    EXPECT_EQ(out.best_chain, sim->scoring->best_chain);
    EXPECT_DOUBLE_EQ(out.house_charge, sim->house->charge);
    // The parts must add up to the whole score, so points booked without a source would show here.
    int parts = 0;
    for (const auto& [source, points] : out.parts.items())
        parts += points.get<int>();
    EXPECT_EQ(parts, out.score);

    // A level cleared at once.
    auto done = SimFixture::level("fix_neon", 0);
    done->step();
    EXPECT_TRUE(LevelOutcome::of(*done).cleared);
}
