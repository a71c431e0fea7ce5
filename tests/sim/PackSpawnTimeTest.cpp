#include "sim/PlanCheck.hpp"

#include <gtest/gtest.h>

// A spawn's time counts from the start of its pack, so a negative one is a data error, reported
// with the file, the pack and the spawn.
TEST(PackSpawnTime, NegativeTimeIsADataError)
{
    GameContent c = GameContent::load_dirs({std::string(VELA_TEST_FIXTURES) + "/planner"});
    ASSERT_TRUE(c.errors.empty()) << c.errors[0];
    ASSERT_GE(c.packs[0].spawns.size(), 2u);
    c.packs[0].spawns[1].t = -4.0;
    const std::string want =
        c.packs[0].source + ": pack \"" + c.packs[0].id + "\": spawns[1]: time -4 is before";
    std::string all;
    int found = 0;
    for (const std::string& line : PlanCheck::run(c))
    {
        all += line + "\n";
        found += line.find(want) != std::string::npos;
    }
    EXPECT_EQ(found, 1) << all;
}
