/*
 * Plays one level with two bot profiles and checks the reported lives against the outcome, then
 * plays the same setup again to show that the result repeats.
 */
#include "tools/BotLevelPlayer.hpp"

#include "sim/SimEvents.hpp"

#include <gtest/gtest.h>

namespace
{
const GameContent& shipped()
{
    static const GameContent c = GameContent::standard();
    return c;
}
} // namespace

TEST(BotLevelPlayer, PlaysALevelToItsEndAndReportsEachLostLife)
{
    const Defs::LevelDef* level = shipped().level("canal_1");
    ASSERT_TRUE(level);
    for (const char* profile : {"reference", "slow"})
    {
        // The seed is fixed, so both profiles and the replay start from the same setup.
        LevelSetup setup = LevelSetup::make(*level, "last_call", "0000-0007", shipped().tuning);
        setup.node_id = "canal_R1";
        setup.lives = 2;
        setup.record_log = true;
        std::vector<int> reported;
        BotLevelPlayer player(shipped(), profile);
        LevelOutcome out = player.play(setup, [&reported](int lives) { reported.push_back(lives); });
        // Lives are reported as they fall, one by one, down to what the level ends with.
        ASSERT_EQ(static_cast<int>(reported.size()), setup.lives - out.lives) << profile;
        // Starting with 2 lives and ending with 0, the reports must be 1, then 0; ending with 2,
        // there must be none.
        for (size_t i = 0; i < reported.size(); ++i)
            EXPECT_EQ(reported[i], setup.lives - 1 - static_cast<int>(i)) << profile;
        EXPECT_EQ(out.cleared, out.lives > 0) << profile;
        EXPECT_GT(out.guests_satisfied, 0) << profile;

        // The same setup plays the same level again.
        LevelOutcome again = BotLevelPlayer(shipped(), profile).play(setup, [](int) {});
        EXPECT_EQ(again.score, out.score) << profile;
        EXPECT_EQ(again.lives, out.lives) << profile;
    }
}
