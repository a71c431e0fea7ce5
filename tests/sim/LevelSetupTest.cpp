#include "sim/LevelSetup.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

// Stats are doubles that may come from any stack of cards; used as counts they are truncated and
// held inside the int range, never cast out of it.
TEST(LevelSetup, StatsUsedAsCountsAreClampedWholeNumbers)
{
    constexpr int TOP = std::numeric_limits<int>::max();
    constexpr int BOTTOM = std::numeric_limits<int>::min();
    struct Case
    {
        double value;
        int expected;
    };
    const std::vector<Case> cases = {
        {2.9, 2},          {-2.9, -2},
        {0.0, 0},          {1e300, TOP},
        {-1e300, BOTTOM},  {2147483648.0, TOP},
        {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases)
    {
        LevelSetup s;
        s.stats["free_smashes"] = c.value;
        s.stats["house_serves.bell"] = c.value;
        EXPECT_EQ(s.stat_int("free_smashes"), c.expected) << c.value;
        EXPECT_EQ(s.house_extra_serves("bell"), c.expected) << c.value;
    }
    EXPECT_EQ(LevelSetup{}.stat_int("free_smashes"), 0);
}
