/*
 * Plans every level of the standard content with sixteen seeds, as a normal and as a first run,
 * and requires a plan without errors and with the right head count. That test feeds its setups
 * straight to SpawnDirector. The fault test instead damages a small fixture content in memory and
 * reads the messages that PlanSweep::run gives for it. The other tests pin which route nodes count
 * as tutorial and that the seed list is distinct, decodable and repeatable.
 */
#include "run/PlanSweep.hpp"

#include "run/SeedCodec.hpp"
#include "sim/SpawnDirector.hpp"
#include "support/LogCapture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace
{
// An unknown pack id gives false, so a plan entry naming a pack that the content lacks fails the
// caller's check just as an untagged pack does.
bool tagged(const GameContent& c, const std::string& pack_id, const std::string& tag)
{
    for (const Defs::PackDef& p : c.packs)
        if (p.id == pack_id)
            return std::find(p.tags.begin(), p.tags.end(), tag) != p.tags.end();
    return false;
}
} // namespace

TEST(PlanSweep, EveryShippedLevelPlansCleanlyForASpreadOfSeeds)
{
    GameContent c = GameContent::standard();
    // With no levels the loops below would check nothing and still pass.
    ASSERT_FALSE(c.levels.empty());
    for (const auto& [id, level] : c.levels)
        for (const std::string& seed : PlanSweep::seeds(16))
            for (bool first_run : {false, true})
            {
                LevelSetup setup = first_run ? PlanSweep::first_run_setup(c, level, "standard", seed)
                                             : LevelSetup::make(level, "standard", seed, c.tuning);
                SpawnPlan plan = SpawnDirector::build(c, setup);
                SCOPED_TRACE(id + " " + seed + (first_run ? " first run" : ""));
                // The message reads errors[0] only when the assertion has failed, which means
                // there is at least one error.
                ASSERT_TRUE(plan.errors.empty()) << plan.errors[0];
                // Intro packs add guests on a first run; otherwise the level's count is exact.
                int intro_guests = 0;
                for (const SpawnPlan::Entry& e : plan.entries)
                    if (!e.intro.empty())
                        intro_guests += e.guests(c);
                // A boss counts as one guest on top: 10 level guests, 2 intro guests and a boss
                // make 13.
                EXPECT_EQ(plan.total_guests, level.guest_count + intro_guests + (level.boss.empty() ? 0 : 1));
                if (!setup.tutorial_speed)
                    continue;
                for (const SpawnPlan::Entry& e : plan.entries)
                {
                    // At tutorial speed a pack gets into the plan in two ways only: as an intro,
                    // or by carrying the tutorial tag.
                    EXPECT_TRUE(!e.intro.empty() || tagged(c, e.pack_id, "tutorial")) << e.pack_id;
                }
            }
}

TEST(PlanSweep, TutorialRangeIsTheOpeningOfTheFirstCity)
{
    GameContent c = GameContent::standard();
    const Json& route = c.cities.at("canal")["route"];
    EXPECT_TRUE(PlanSweep::tutorial_range(c, route["R1"]));
    EXPECT_TRUE(PlanSweep::tutorial_range(c, route["R2b"]));
    // The range ends between R2b and R3a. The neon check shows that the city matters too, since
    // its R1 is outside while the canal's R1 is inside.
    EXPECT_FALSE(PlanSweep::tutorial_range(c, route["R3a"]));
    EXPECT_FALSE(PlanSweep::tutorial_range(c, c.cities.at("neon")["route"]["R1"]));
}

TEST(PlanSweep, FaultyLevelIsNamedWithFileRecordAndSeedCount)
{
    GameContent c = GameContent::load_dirs({std::string(VELA_TEST_FIXTURES) + "/planner"});
    // One pack that always crowds a lane, and a level no pack can fill.
    Defs::PackDef crush = c.packs.front();
    crush.id = "crush";
    // Changing index 1 requires the fixture's first pack to have at least two spawns.
    crush.spawns[1].lane = "L0";
    crush.spawns[1].t = 0.1;
    // With crush as the only pack, the planner has nothing else to choose on any attempt.
    c.packs = {crush};
    Defs::LevelDef canal = c.levels.at("canal_a");
    Defs::LevelDef lonely = canal;
    lonely.id = "lonely";
    lonely.mix = {{"fan", 1.0}};
    c.levels = {{"canal_a", canal}, {"lonely", lonely}};

    LogCapture log;
    std::vector<std::string> errors = PlanSweep::run(c, 5);
    auto has = [&](const std::string& text)
    {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(text) != e.npos; });
    };
    const std::string file = c.levels.at("canal_a").source;
    EXPECT_TRUE(has(
        file + ": level \"canal_a\": standard: canal_a: no fair plan in 6 attempts (5 of 5 seeds, first "))
        << errors.size();
    EXPECT_TRUE(has("level \"canal_a\": relaxed, first run: canal_a: no fair plan"));
    EXPECT_TRUE(has("lane 0: "));
    EXPECT_TRUE(has("level \"lonely\": standard: lonely: no eligible packs (5 of 5 seeds"));
    // Grouped: one line per level, variant and leading error, never one per seed.
    EXPECT_EQ(errors.size(), 8u);
}

TEST(PlanSweep, SeedsAreDistinctValidCodesAndStable)
{
    std::vector<std::string> a = PlanSweep::seeds(100);
    EXPECT_EQ(std::set<std::string>(a.begin(), a.end()).size(), 100u);
    for (const std::string& s : a)
        EXPECT_GE(SeedCodec::decode(s), 0) << s;
    // A shorter list is a prefix of a longer one, so raising the count adds seeds and keeps those
    // already swept.
    EXPECT_EQ(PlanSweep::seeds(3), std::vector<std::string>(a.begin(), a.begin() + 3));
}
