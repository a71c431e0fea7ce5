/*
 * Checks how uneven frame times become whole ticks. FixedStep takes durations, banks what is less
 * than a tick and drops the excess after a stall; FrameLoop takes clock times and calls the update
 * hooks. Time spent paused is dropped as well.
 */
#include "engine/FixedStep.hpp"
#include "engine/FrameLoop.hpp"

#include <gtest/gtest.h>

#include <vector>

TEST(FixedStep, StepsPerFrameFollowTheRateAndDropAStall)
{
    struct Case
    {
        const char* name;
        std::vector<double> frames_s;
        int expected_steps;
    };
    const double tick = 1.0 / 60.0;
    const Case cases[] = {
        {"one frame per tick", {tick, tick, tick}, 3},
        {"fast frames bank time", {tick / 4, tick / 4, tick / 4, tick / 4}, 1},
        {"slow frames run several ticks", {tick * 3.5}, 3},
        {"a stall is capped, never replayed", {5.0, tick}, FixedStep::MAX_STEPS_PER_FRAME + 1},
        {"backwards or NaN time gives nothing", {-1.0, 0.0 / 0.0 * 0.0}, 0},
    };
    // Each case gets a fresh stepper, so no banked time carries over. In the stall case 5 seconds
    // are worth 300 ticks, but only the cap is run and the rest forgotten, so the next frame adds
    // just one.
    for (const Case& c : cases)
    {
        FixedStep step(60.0);
        int total = 0;
        for (double f : c.frames_s)
            total += step.advance(f);
        EXPECT_EQ(total, c.expected_steps) << c.name;
        EXPECT_GE(step.fraction(), 0.0) << c.name;
        EXPECT_LT(step.fraction(), 1.0) << c.name;
    }
}

TEST(FixedStep, FractionIsTheShareOfTheNextTick)
{
    // A tick lasts 0.02 s, so 0.03 s is one tick and half of the next.
    FixedStep step(50.0);
    EXPECT_EQ(step.advance(0.03), 1);
    EXPECT_NEAR(step.fraction(), 0.5, 1e-9);
    step.reset();
    EXPECT_EQ(step.fraction(), 0.0);
}

TEST(FrameLoop, PauseStopsFixedUpdatesWithoutCatchUp)
{
    int ticks = 0;
    std::vector<double> fractions;
    FrameLoop::Hooks hooks;
    hooks.fixed_update = [&](double) { ++ticks; };
    hooks.frame_update = [&](double, double fraction) { fractions.push_back(fraction); };
    FrameLoop loop(60.0, hooks);
    double t = 10.0;
    loop.frame_at(t); // first frame banks nothing
    for (int i = 0; i < 60; ++i)
        loop.frame_at(t += 1.0 / 60.0);
    EXPECT_EQ(ticks, 60);

    loop.set_paused(true);
    for (int i = 0; i < 120; ++i)
        loop.frame_at(t += 1.0 / 60.0);
    EXPECT_EQ(ticks, 60);
    loop.set_paused(false);
    loop.frame_at(t += 1.0 / 60.0);
    EXPECT_EQ(ticks, 61) << "two paused seconds must not be replayed";
    EXPECT_EQ(loop.fixed_updates(), 61);
}

TEST(FrameLoop, AFixedUpdateThatPausesEndsTheFramesTicks)
{
    int ticks = 0;
    // The hook needs the loop, which is built from the hooks, so the pointer is filled in
    // afterwards.
    FrameLoop* self = nullptr;
    FrameLoop::Hooks hooks;
    hooks.fixed_update = [&](double)
    {
        if (++ticks == 2)
            self->set_paused(true);
    };
    FrameLoop loop(60.0, hooks);
    self = &loop;
    loop.frame_at(0.0);
    // Time for four ticks, with a little extra against rounding; the pause during the second drops
    // the others.
    loop.frame_at(4.0 / 60.0 + 1e-6);
    EXPECT_EQ(ticks, 2);
}
