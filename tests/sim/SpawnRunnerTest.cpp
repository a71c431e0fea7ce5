/*
 * Checks how a level's spawn plan turns into guests over time. entry() and level_with() build a
 * small hand-written plan, the fixture steps the simulation, and the assertions read the event
 * log, the lanes and the plan clock. Two clocks matter here: sim->tick advances with the steps,
 * while plan_time() drives arrivals, previews and telegraphs and can stand still, during a
 * crossing bell or while an entry waits for a clear counter. Limits in ticks are derived from
 * seconds through sim->dt.
 */
#include "sim/SpawnRunner.hpp"

#include "sim/HouseMove.hpp"
#include "sim/SimEvents.hpp"
#include "support/SimFixture.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using F = SimFixture;

SpawnEntry entry(double time, int lane, const std::string& type = "regular", const std::string& order = "ale")
{
    SpawnEntry e;
    e.time = time;
    e.lane = lane;
    e.type = type;
    e.order = order;
    return e;
}

// Takes the entries by value, so a test can pass a named vector and keep its own, while the copy
// is moved into the plan. total_guests is set far above the few entries listed, so it says nothing
// about how many guests arrive.
std::unique_ptr<LevelSim> level_with(std::vector<SpawnEntry> entries, LevelSetup setup = F::setup())
{
    SpawnPlan plan;
    plan.entries = std::move(entries);
    plan.total_guests = 1000;
    return F::with_plan(setup, std::move(plan));
}

// The tick of every event of `type` in the log.
std::vector<int> ticks_of(const LevelSim& sim, const std::string& type)
{
    std::vector<int> out;
    for (const SimEvent& e : F::of_type(sim, type))
        out.push_back(e.tick);
    return out;
}
} // namespace

TEST(SpawnRunner, DueEntriesSpawnInPlanOrderWithOneIntroduction)
{
    // The first two entries, at -1.0 and 0.0, are both due at the first step and spawn in that one
    // tick, in plan order.
    std::vector<SpawnEntry> entries = {entry(-1.0, 0), entry(0.0, 1), entry(0.5, 2, "quick"),
                                       entry(0.5, 3, "quick")};
    entries[2].intro = "quick";
    entries[3].intro = "quick";
    auto sim = level_with(entries);
    sim->step();
    EXPECT_DOUBLE_EQ(sim->plan_time(), sim->dt); // the clock reads one tick when the first entries are tested
    auto spawned = F::of_type(*sim, SimEvents::GUEST_SPAWNED);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].get_int("lane"), 0);
    EXPECT_EQ(spawned[1].get_int("lane"), 1);

    F::run(*sim, 29); // plan time 0.5
    // sim->events holds the latest step only: the two spawns of the first step are missing from
    // it, though of_type() found them in the log. The exact match shows that two entries sharing
    // an intro give one INTRODUCED event, ahead of both spawns.
    std::vector<std::string> types = F::types(sim->events);
    ASSERT_EQ(types, (std::vector<std::string>{SimEvents::INTRODUCED, SimEvents::GUEST_SPAWNED,
                                               SimEvents::GUEST_SPAWNED}));
    EXPECT_EQ(sim->events[0].get_text("kind"), "guest");
    EXPECT_EQ(sim->events[0].get_text("id"), "quick");
    EXPECT_EQ(sim->events[1].get_int("lane"), 2);
    EXPECT_TRUE(sim->spawner->done());
    // After the last arrival the plan clock keeps running for level events.
    sim->step();
    EXPECT_DOUBLE_EQ(sim->plan_time(), 31 * sim->dt);
}

TEST(SpawnRunner, CrossingBellStopsThePlanClockButNotTheLevel)
{
    LevelSetup setup = F::setup("fix_dome");
    setup.house_charge = 1000.0;
    setup.stats["order_preview_s"] = 0.5;
    auto sim = level_with({entry(3.0, 0, "giant")}, setup);
    F::place(*sim, 2, "regular", "ale", 500.0);
    ASSERT_EQ(sim->house->id, HouseMove::CROSSING_BELL);
    sim->use_house_move();
    sim->step();
    double duration = sim->house->def["duration_s"].get<double>();
    // Rounding up counts a partial last tick as a whole one. Subtracting 1e-9 first keeps
    // floating-point noise from turning an exact multiple, say 300.0000000001, into 301.
    int held = static_cast<int>(std::ceil(duration / sim->dt - 1e-9));
    // One step has already run, so this makes held - 1 ticks, the last point at which the bell
    // must still hold arrivals.
    F::run(*sim, held - 2);
    EXPECT_TRUE(sim->house->freezes_arrivals());
    EXPECT_DOUBLE_EQ(sim->plan_time(), 0.0);
    EXPECT_LT(sim->lanes[2].guests[0].x, 500.0 - 30.0 * (duration - 0.5)); // guests walk on the level clock
    EXPECT_TRUE(F::of_type(*sim, SimEvents::GUEST_TELEGRAPH).empty());
    EXPECT_TRUE(F::of_type(*sim, SimEvents::ORDER_PREVIEW).empty());
    ASSERT_GE(F::run_until(*sim, SimEvents::HOUSE_ENDED, 10), 0);
    // Once the bell is over, the arrival comes three plan seconds later.
    int ended = sim->tick - 1;
    // The tick counter has moved past the step that just ran, so tick - 1 is the step that logged
    // the event. The plan clock starts again from 0, which puts the arrival 180 ticks after the
    // end at 60 ticks a second.
    ASSERT_GE(F::run_until(*sim, SimEvents::GUEST_SPAWNED, 200), 0);
    EXPECT_EQ(sim->tick - 1 - ended, static_cast<int>(std::lround(3.0 / sim->dt)));
}

TEST(SpawnRunner, IntroPackWaitsForAClearCounter)
{
    std::vector<SpawnEntry> entries = {entry(0.0, 0), entry(0.2, 1), entry(0.3, 2)};
    // Only the second entry asks for a clear counter, but the third is held behind it too, because
    // the plan clock stops for both.
    entries[1].wait_clear = true;
    auto sim = level_with(entries);
    sim->step();
    ASSERT_EQ(sim->lanes[0].guests.size(), 1u);
    EXPECT_TRUE(sim->spawner->waiting_for_clear()); // from the moment it is next, not from its time
    // Two seconds pass, far beyond 0.2 and 0.3, yet the plan clock keeps the single tick it had
    // when the first guest came.
    F::run(*sim, 120);
    EXPECT_DOUBLE_EQ(sim->plan_time(), sim->dt);
    EXPECT_TRUE(sim->lanes[1].guests.empty());
    EXPECT_TRUE(sim->lanes[2].guests.empty());

    sim->lanes[0].guests[0].satisfied = true; // served: the counter is clear of waiting guests
    int cleared = sim->tick;
    ASSERT_GE(F::run_until(*sim, SimEvents::GUEST_SPAWNED, 200), 0);
    EXPECT_EQ(F::of_type(*sim, SimEvents::GUEST_SPAWNED).back().get_int("lane"), 1);
    EXPECT_NEAR(sim->plan_time(), 0.2, 1e-9);
    EXPECT_GT(sim->tick, cleared);
}

TEST(SpawnRunner, PreviewsAndTelegraphsComeAheadOnThePlanClock)
{
    struct Case
    {
        double preview_s;
        double telegraph_bonus_s;
        size_t previews;
        double telegraph_lead_s;
    };
    // The giant's own telegraph lead is 1.5 s and the bonus is added to it, so the second case
    // warns 2.5 s ahead, at plan time 3.5 for the spawn at 6.0. A preview time of 0 gives no
    // previews.
    const std::vector<Case> cases = {{0.0, 0.0, 0, 1.5}, {2.0, 1.0, 2, 2.5}};
    for (const Case& c : cases)
    {
        LevelSetup setup = F::setup();
        setup.stats["order_preview_s"] = c.preview_s;
        setup.stats["telegraph_bonus_s"] = c.telegraph_bonus_s;
        auto sim = level_with({entry(4.0, 1, "regular", "fizz"), entry(6.0, 2, "giant", "tonic")}, setup);
        F::run(*sim, static_cast<int>(6.5 / sim->dt));
        auto previews = F::of_type(*sim, SimEvents::ORDER_PREVIEW);
        ASSERT_EQ(previews.size(), c.previews);
        for (const SimEvent& p : previews)
        {
            // The preview comes on the first tick with 2.0 s or less to go, so the remaining time
            // lies within one tick below 2.0.
            EXPECT_LE(p.get_num("in"), 2.0 + 1e-9);
            EXPECT_GT(p.get_num("in"), 2.0 - sim->dt);
        }
        if (c.previews)
        {
            EXPECT_EQ(previews[0].get_text("order"), "fizz");
            EXPECT_EQ(previews[1].get_int("lane"), 2);
        }
        // Only the giant telegraphs (the regular's telegraph_s is 0, whatever the bonus).
        auto telegraphs = F::of_type(*sim, SimEvents::GUEST_TELEGRAPH);
        ASSERT_EQ(telegraphs.size(), 1u);
        EXPECT_EQ(telegraphs[0].get_text("guest_type"), "giant");
        EXPECT_DOUBLE_EQ(telegraphs[0].get_num("spawn_time"), 6.0);
        // The giant arrives last, so back() is its spawn. One tick of tolerance covers both events
        // being rounded to whole ticks.
        int spawn_tick = ticks_of(*sim, SimEvents::GUEST_SPAWNED).back();
        EXPECT_NEAR((spawn_tick - telegraphs[0].tick) * sim->dt, c.telegraph_lead_s, sim->dt + 1e-9);
    }
}
