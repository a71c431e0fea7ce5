/*
 * Moves Timers on by explicit steps and records what fires in a string or a counter.
 */
#include "engine/Timers.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(Timers, FireInDueOrderAndOnlyWhenAdvanced)
{
    Timers timers;
    std::string fired;
    timers.after(0.5, [&] { fired += "b"; });
    timers.after(0.2, [&] { fired += "a"; });
    auto cancelled = timers.after(0.3, [&] { fired += "x"; });
    timers.after(0.5, [&] { fired += "c"; });
    timers.cancel(cancelled);
    timers.advance(0.1);
    EXPECT_EQ(fired, "");
    // Not advancing is what a pause does: nothing fires however long it lasts.
    timers.advance(0.45);
    // 0.55 s in all. "b" and "c" are due together and fire in the order they were set.
    EXPECT_EQ(fired, "abc");
    EXPECT_EQ(timers.size(), 0u);
}

TEST(Timers, ACallbackMaySetAnotherTimer)
{
    Timers timers;
    int count = 0;
    timers.after(0.1,
                 [&]
                 {
                     ++count;
                     // Due at once, so it runs within the same advance; the timers must withstand
                     // being added to while they fire.
                     timers.after(0.0, [&] { ++count; });
                 });
    timers.advance(0.2);
    EXPECT_EQ(count, 2);
}
