#include "content/GameContent.hpp"
#include "run/RunUpgrades.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSim.hpp"
#include "sim/ReplayRecord.hpp"
#include "sim/RngStreams.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The game must be the same on every build, compiler and machine: a seed or a replay shared between
// two players gives the same level. These hashes were taken from one build; a build that contracts
// multiply-adds, a compiler that orders a sum differently or a platform whose library rounds
// otherwise changes them and fails here. A deliberate change of the rules or the shipped data
// changes them too: then take the new values from the failure message, after checking the change
// was meant.
namespace
{
const GameContent& shipped()
{
    static const GameContent content = GameContent::standard();
    return content;
}

std::string play_hash(const std::string& level_id, const std::string& seed, const RunData::Cards& cards)
{
    const Defs::LevelDef* level = shipped().level(level_id);
    EXPECT_NE(level, nullptr) << level_id;
    if (!level)
        return "";
    LevelSetup setup = LevelSetup::make(*level, "standard", seed, shipped().tuning);
    setup.record_log = true;
    setup.stats = RunUpgrades::stats_for(shipped(), cards);
    setup.handlers = RunUpgrades::handlers_for(shipped(), cards, {});
    LevelSim sim(shipped(), setup);
    BotPlayer bot(sim, "reference", RngStreams::make(seed, "bot", setup.node_id));
    bot.play(600.0);
    return ReplayRecord::hash_text(sim.log_hash());
}
} // namespace

TEST(LogHashPin, ShippedLevelsPlayToTheirPinnedHashes)
{
    struct Case
    {
        const char* level;
        const char* seed;
        RunData::Cards cards;
        const char* hash;
    };
    const std::vector<Case> cases = {
        {"canal_1", "TEST-0000", {}, "7830d626dd0851bc"},
        {"canal_4", "7K3M-Q9XZ", {{"ale_rails", 2}, {"helper_bot", 1}}, "2b3eeee12b7e6ea7"},
        {"neon_2a", "0000-0001", {{"fizz_nozzle", 1}, {"joker_round", 1}}, "7f92aecbcf58c211"},
        {"neon_4", "K4RT-9M2Q", {{"chain_reaction", 1}, {"tonic_chiller", 1}}, "c20c37a2aafd0cc8"},
        {"dome_2a",
         "ZZZZ-ZZZZ",
         {{"heavy_mugs", 1}, {"wide_tray", 1}, {"double_pour", 1}},
         "36cd705756d7aee6"},
        {"dome_4", "TEST-0000", {}, "2ca89373488068e7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(play_hash(c.level, c.seed, c.cards), c.hash) << c.level << " " << c.seed;
}
