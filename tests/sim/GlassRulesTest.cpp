/*
 * Plays single glass situations on a running level: catching by hand or automatically, letting a
 * glass fall, and anchoring a lane. A test starts a level without arrivals, launches glasses at
 * chosen distances, then calls the rules or steps one tick and reads events, score, chain and
 * lives. Events pile up over ticks, so later checks count on from earlier ones.
 */
#include "sim/GlassRules.hpp"

#include "sim/HouseMove.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "support/SimFixture.hpp"

#include <gtest/gtest.h>

namespace
{
using F = SimFixture;

// The fixture level with the bartender parked in lane 1 (her start lane) and the tick count at 1.
std::unique_ptr<LevelSim> started(const LevelSetup& setup, const GameContent& content = F::content())
{
    // No entries means no guests arrive, so the glasses on the lanes are the ones a test launches.
    SpawnPlan plan;
    plan.total_guests = 1000;
    auto sim = std::make_unique<LevelSim>(content, setup, std::move(plan));
    sim->step();
    return sim;
}

GlassRules& glasses(LevelSim& sim)
{
    return *sim.rules->glasses;
}
} // namespace

TEST(GlassRules, ManualCatchTakesTheGlassNearestTheBartender)
{
    auto sim = started(F::setup());
    glasses(*sim).launch(1, 90.0);
    glasses(*sim).launch(1, 40.0);
    glasses(*sim).launch(1, 300.0);
    // The id is read before the catch, because the catch takes the glass off the lane and shifts
    // the indexes. The second launch, at 40, is nearer than the one at 90.
    int near = sim->lanes[1].glasses[1].id;
    EXPECT_TRUE(sim->rules->catch_glass(false));
    auto caught = F::of_type(*sim, SimEvents::GLASS_CAUGHT);
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0].get_int("id"), near);
    EXPECT_FALSE(caught[0].get_bool("auto"));
    EXPECT_EQ(sim->scoring->score, 15);
    EXPECT_EQ(sim->scoring->chain, 1);
    EXPECT_EQ(sim->lanes[1].glasses.size(), 2u);
}

TEST(GlassRules, EmptyWindowAndOtherLanes)
{
    auto sim = started(F::setup());
    glasses(*sim).launch(0, 50.0);  // inside the window, but not in her lane
    glasses(*sim).launch(1, 200.0); // her lane, outside the window
    EXPECT_FALSE(sim->rules->catch_glass(false));
    EXPECT_FALSE(sim->rules->catch_glass(true));
    auto empty = F::of_type(*sim, SimEvents::CATCH_EMPTY);
    ASSERT_EQ(empty.size(), 1u); // only the manual attempt reports
    EXPECT_EQ(empty[0].get_int("lane"), 1);
    EXPECT_EQ(sim->lanes[0].glasses.size(), 1u);
    EXPECT_EQ(sim->lanes[1].glasses.size(), 1u);
}

// With the player setting, a manual catch still works and pays 15 against 10 for an automatic one.
// With the content rule, manual catches are refused without an empty-catch event, and automatic
// ones pay the full 15.
TEST(GlassRules, AutomaticCatchBySettingOrByContent)
{
    struct Case
    {
        const char* name;
        bool setting;
        bool always;
        int auto_points;
        bool manual_works;
    };
    const std::vector<Case> cases = {
        {"player setting", true, false, 10, true},
        {"content rule", false, true, 15, false},
    };
    for (const Case& c : cases)
    {
        GameContent content = F::content();
        content.tuning["glass"]["auto_catch"] = c.always;
        LevelSetup setup = F::setup();
        setup.auto_catch = c.setting;
        auto sim = started(setup, content);
        EXPECT_EQ(GlassRules::auto_catch_always(content), c.always) << c.name;

        glasses(*sim).launch(1, 60.0);
        // No tick passes between launch and this call, as a tick would catch the glass
        // automatically.
        EXPECT_EQ(sim->rules->catch_glass(false), c.manual_works) << c.name;
        EXPECT_TRUE(F::of_type(*sim, SimEvents::CATCH_EMPTY).empty()) << c.name;

        // Two glasses entering the window are both caught in the tick they arrive.
        glasses(*sim).launch(1, 97.5);
        glasses(*sim).launch(1, 98.0);
        int before = sim->scoring->score;
        int caught_before = static_cast<int>(F::of_type(*sim, SimEvents::GLASS_CAUGHT).size());
        sim->step();
        auto caught = F::of_type(*sim, SimEvents::GLASS_CAUGHT);
        // Both cases end at 3: one by hand and two automatic, or three automatic, since the
        // refused glass at 60 is still there for the tick to take.
        EXPECT_EQ(static_cast<int>(caught.size()), caught_before + (c.manual_works ? 2 : 3)) << c.name;
        EXPECT_TRUE(caught.back().get_bool("auto")) << c.name;
        EXPECT_TRUE(sim->lanes[1].glasses.empty()) << c.name;
        // A lower bound, because the chain raises what a catch pays.
        EXPECT_GE(sim->scoring->score - before, 2 * c.auto_points) << c.name;
        if (c.manual_works)
        {
            EXPECT_EQ(sim->scoring->parts["glasses"], 15 + 11 + 12) << c.name; // 10 at chains 1 and 2
        }
    }
}

TEST(GlassRules, FallenGlassBreaksTheChainAndCostsALifeButACoinCostsNothing)
{
    auto sim = started(F::setup());
    // A chain of 4 makes the difference visible between a chain that is kept and one that is
    // reset.
    sim->scoring->chain_up(4);
    glasses(*sim).launch(2, 22.0, true);
    sim->step();
    auto missed = F::of_type(*sim, SimEvents::GLASS_MISSED);
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_TRUE(missed[0].get_bool("coin"));
    EXPECT_EQ(sim->scoring->chain, 4);
    EXPECT_EQ(sim->lives, 3);

    glasses(*sim).launch(2, 22.0, false, "ale");
    sim->step();
    missed = F::of_type(*sim, SimEvents::GLASS_MISSED);
    ASSERT_EQ(missed.size(), 2u);
    // An ordinary glass leaves the "coin" key out of its event instead of setting it to false.
    EXPECT_FALSE(missed[1].has("coin"));
    EXPECT_EQ(sim->scoring->chain, 0);
    EXPECT_EQ(sim->lives, 2);
    auto lost = F::of_type(*sim, SimEvents::LIFE_LOST);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].get_text("reason"), "glass_missed");
    EXPECT_EQ(lost[0].get_int("lane"), 2);
}

// Using the move halves the speed in her lane and extends its reach from 96 to 160, leaving the
// other lanes as they were.
TEST(GlassRules, AnchoredLaneIsSlowerAndCatchesFurtherOut)
{
    LevelSetup setup = F::setup("fix_neon");
    setup.house_charge = 100.0;
    setup.stats["catch_window_scale"] = 0.5;
    auto sim = started(setup);
    ASSERT_EQ(sim->house->id, HouseMove::ANCHOR_TRAY);
    // Read before the move is used, as the lane's speed changes with it.
    double free_speed = glasses(*sim).speed(1);
    // The scale applies to the stretch beyond 24, not to the whole distance: 24 + 72 * 0.5 = 60,
    // and 24 + 136 * 0.5 = 92 once anchored.
    EXPECT_DOUBLE_EQ(glasses(*sim).window(1).second, 24.0 + (96.0 - 24.0) * 0.5);
    ASSERT_TRUE(sim->house->try_use());
    EXPECT_DOUBLE_EQ(glasses(*sim).speed(1), free_speed * 0.5);
    EXPECT_DOUBLE_EQ(glasses(*sim).speed(0), free_speed);
    EXPECT_DOUBLE_EQ(glasses(*sim).window(1).second, 24.0 + (160.0 - 24.0) * 0.5);
    EXPECT_DOUBLE_EQ(glasses(*sim).window(2).second, 24.0 + (96.0 - 24.0) * 0.5);
}
