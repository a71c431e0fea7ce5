#include "engine/FramePacer.hpp"

#include <gtest/gtest.h>

namespace
{
// Runs `frames` frames that each take `work_s` before the pacer is asked, sleeping as told; returns
// the time the last one ended and the total time slept.
struct Paced
{
    double end_s = 0.0;
    double slept_s = 0.0;
};

Paced play(FramePacer& pacer, int frames, double work_s, double start_s = 0.0)
{
    Paced run;
    double now = start_s;
    for (int i = 0; i < frames; ++i)
    {
        now += work_s;
        double wait = pacer.wait_s(now);
        EXPECT_GE(wait, 0.0);
        run.slept_s += wait;
        now += wait;
    }
    run.end_s = now;
    return run;
}
} // namespace

TEST(FramePacer, WithoutVsyncFastFramesWaitForTheDisplayRate)
{
    FramePacer pacer(60.0, false);
    EXPECT_TRUE(pacer.pacing());
    // A software frame of 2 ms: 600 frames take ten seconds, not 1.2, and most of it is sleep.
    Paced run = play(pacer, 601, 0.002);
    EXPECT_NEAR(run.end_s, 10.0 + 0.002, 0.02);
    EXPECT_GT(run.slept_s, 8.0);
}

TEST(FramePacer, SlowFramesNeverWaitAndNeverRushToCatchUp)
{
    FramePacer pacer(60.0, false);
    Paced run = play(pacer, 100, 0.030);
    EXPECT_DOUBLE_EQ(run.slept_s, 0.0);

    // After a stall the next frames are paced from the stall, not squeezed in to make it up.
    FramePacer stalled(60.0, false);
    play(stalled, 10, 0.001);
    double now = 5.0;
    double wait = stalled.wait_s(now);
    EXPECT_DOUBLE_EQ(wait, 0.0);
    now += 0.001;
    EXPECT_NEAR(stalled.wait_s(now), 1.0 / 60.0 - 0.001, 1e-9);
}

TEST(FramePacer, ALateWakeIsMadeUpOnTheNextFrame)
{
    FramePacer pacer(50.0, false);
    double now = 0.0;
    pacer.wait_s(now);
    now += 0.001;
    double wait = pacer.wait_s(now);
    EXPECT_NEAR(wait, 0.019, 1e-9);
    now += wait + 0.004; // the sleep overran by 4 ms
    now += 0.001;
    EXPECT_NEAR(pacer.wait_s(now), 0.040 - now, 1e-9);
}

TEST(FramePacer, WorkingVsyncIsNeverSleptOn)
{
    FramePacer pacer(60.0, true);
    // Presents that wait for the display: frames a period apart.
    Paced run = play(pacer, 300, 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(run.slept_s, 0.0);
    EXPECT_FALSE(pacer.pacing());
    // A few quick frames (a skipped vblank, a resize) do not turn pacing on.
    play(pacer, FramePacer::FAST_FRAMES_TO_DISTRUST - 1, 0.001, run.end_s);
    EXPECT_FALSE(pacer.pacing());
}

TEST(FramePacer, VsyncThatDoesNotWaitIsPacedAfterARunOfFastFrames)
{
    FramePacer pacer(60.0, true);
    Paced run = play(pacer, FramePacer::FAST_FRAMES_TO_DISTRUST + 1, 0.001);
    EXPECT_TRUE(pacer.pacing());
    Paced paced = play(pacer, 120, 0.001, run.end_s);
    EXPECT_NEAR(paced.end_s - run.end_s, 2.0, 0.02);
}

TEST(FramePacer, AnUnknownRateOrClockIsSafe)
{
    for (double rate : {0.0, -5.0, 1.0 / 0.0})
        EXPECT_DOUBLE_EQ(FramePacer(rate, false).period_s(), 1.0 / 60.0) << rate;
    FramePacer pacer(60.0, false);
    EXPECT_DOUBLE_EQ(pacer.wait_s(0.0 / 0.0 * 0.0), 0.0);
}

TEST(FramePacer, VsyncThatRunsSomewhatFastIsPacedToo)
{
    // A software present that claims vertical sync on a busy machine: 12 ms frames, never waiting.
    FramePacer pacer(60.0, true);
    Paced run = play(pacer, FramePacer::FAST_FRAMES_TO_DISTRUST + 1, 0.012);
    EXPECT_TRUE(pacer.pacing());
    Paced paced = play(pacer, 60, 0.012, run.end_s);
    EXPECT_NEAR(paced.end_s - run.end_s, 1.0, 0.02);
    // Jitter around a real vsync never does.
    FramePacer real(60.0, true);
    double now = 0.0;
    for (int i = 0; i < 300; ++i)
    {
        now += (i % 2 ? 1.1 : 0.9) / 60.0;
        EXPECT_DOUBLE_EQ(real.wait_s(now), 0.0);
    }
    EXPECT_FALSE(real.pacing());
}
