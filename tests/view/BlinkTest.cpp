/*
 * Checks that blinking depends only on the time given, on for 200 ms and off for 200 ms, and that
 * the static `reduced` switch holds it on.
 */
#include "view/Blink.hpp"

#include <gtest/gtest.h>

TEST(Blink, SharedPhaseOfTwoHundredMilliseconds)
{
    Blink::reduced = false;
    struct Case
    {
        int64_t ms;
        bool on;
    } cases[] = {{0, true},   {199, true},   {200, false}, {399, false},
                 {400, true}, {1000, false}, {1200, true}};
    for (const Case& c : cases)
        EXPECT_EQ(Blink::on_at(c.ms), c.on) << c.ms;
}

TEST(Blink, ReducedFlashingKeepsEverythingShown)
{
    Blink::reduced = true;
    for (int64_t ms = 0; ms < 2000; ms += 50)
        EXPECT_TRUE(Blink::on_at(ms)) << ms;
    EXPECT_TRUE(Blink::on());
    // The switch is static and shared by the whole process, so it is put back for later tests.
    Blink::reduced = false;
}
