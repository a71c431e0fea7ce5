/*
 * Drives small levels built by SimFixture through the rules for guests and glasses: entering,
 * walking, freezing, storming out, warning, handing glasses back and being removed by the
 * watchdog. A test shapes the setup before the level is made, places guests or glasses, sets
 * timers directly, then steps the simulation and reads lanes, counters and events. Several start
 * values are chosen in fractions of a tick, so that the expected change falls in one known step.
 */
#include "sim/SimRules.hpp"

#include "sim/SimEvents.hpp"
#include "support/LogCapture.hpp"
#include "support/SimFixture.hpp"

#include <gtest/gtest.h>

namespace
{
using F = SimFixture;
}

TEST(SimRules, PairEntryGivesTwoGuestsBehindOnePairId)
{
    // A gap of -1 means the entry brings none, so twins take the 28 of their type.
    struct Case
    {
        std::string type;
        double entry_gap;
        double expected_gap;
    };
    // A pair type uses its own gap; a fan pair of a single type brings the gap in the entry.
    const std::vector<Case> cases = {{"twins", -1.0, 28.0}, {"regular", 40.0, 40.0}};
    for (const Case& c : cases)
    {
        auto sim = F::level();
        SpawnEntry e;
        e.lane = 2;
        e.type = c.type;
        e.order = "fizz";
        e.pair_gap_px = c.entry_gap;
        sim->rules->spawn_entry(e);
        const auto& guests = sim->lanes[2].guests;
        ASSERT_EQ(guests.size(), 2u) << c.type;
        // The pair takes 2 from the same running ids as its guests, which get 3 and 4. The second
        // guest stands at the larger x, farther from the danger line, since guests arrive walking
        // towards smaller x.
        EXPECT_EQ(guests[0].pair_id, 2);
        EXPECT_EQ(guests[0].id, 3);
        EXPECT_EQ(guests[1].id, 4);
        EXPECT_EQ(guests[1].pair_id, 2);
        EXPECT_DOUBLE_EQ(guests[1].x - guests[0].x, c.expected_gap);
        EXPECT_EQ(guests[1].order, "fizz");
        auto spawned = sim->events;
        ASSERT_EQ(spawned.size(), 2u);
        for (const SimEvent& ev : spawned)
        {
            EXPECT_TRUE(ev.is(SimEvents::GUEST_SPAWNED));
            EXPECT_EQ(ev.get_int("pair"), 2);
        }
    }
}

TEST(SimRules, EntriesOutsideTheCatalogueOrTheLanesNeverCrash)
{
    LogCapture log;
    auto sim = F::level();
    SpawnEntry unknown;
    unknown.type = "ghost";
    sim->rules->spawn_entry(unknown);
    EXPECT_EQ(sim->resolved_guests, 1); // counted so the level can still clear
    EXPECT_TRUE(log.contains("unknown guest type \"ghost\""));
    SpawnEntry far;
    far.type = "regular";
    far.lane = 9;
    sim->rules->spawn_entry(far);
    // Lane 9 lands on the last lane, 3, so the guest still takes part.
    EXPECT_EQ(sim->lanes[3].guests.size(), 1u);
}

TEST(SimRules, GuestSpeedFollowsLevelDifficultyTutorialAndCurse)
{
    struct Case
    {
        std::string difficulty;
        bool tutorial;
        std::string curse;
        double factor;
    };
    // The factors multiply onto the regular guest's 30: relaxed gives 25.5, the tutorial 21,
    // last_call with rush 41.4. They are already in base_speed once the guest is placed, so the
    // setup has to be changed before the level is made.
    const std::vector<Case> cases = {
        {"standard", false, "", 1.0},
        {"relaxed", false, "", 0.85},
        {"standard", true, "", 0.7},
        {"last_call", false, "rush", 1.15 * 1.2},
    };
    for (const Case& c : cases)
    {
        LevelSetup setup = F::setup();
        setup.difficulty = c.difficulty;
        setup.tutorial_speed = c.tutorial;
        setup.curse = c.curse;
        auto sim = F::level(setup);
        GuestState& g = F::place(*sim, 0, "regular", "ale");
        EXPECT_NEAR(g.base_speed, 30.0 * c.factor, 1e-9) << c.difficulty;
        EXPECT_NEAR(sim->rules->guest_speed(g), g.base_speed, 1e-9);
    }
}

TEST(SimRules, FreezeHoldsWalkersButNotSips)
{
    auto sim = F::level();
    GuestState& walker = F::place(*sim, 0, "regular", "ale", 300.0);
    GuestState& sipper = F::place(*sim, 1, "regular", "ale", 300.0);
    sipper.sip_timer_s = 0.1;
    sipper.sipped = 1;
    sim->freeze_timer_s = 1.0;
    // The 20 ticks have to outlast the 0.1 s sip and end within the 1 s freeze, or one of the two
    // halves proves nothing.
    F::run(*sim, 20);
    EXPECT_DOUBLE_EQ(sim->lanes[0].guests[0].x, 300.0);
    EXPECT_DOUBLE_EQ(sim->lanes[1].guests[0].sip_timer_s, 0.0);
    EXPECT_EQ(sim->lanes[1].glass_count(), 1);
    (void)walker;
}

TEST(SimRules, StormOutWhileInvulnerableCostsNothing)
{
    auto sim = F::level();
    // Only 0.1 from the line, so a single step carries the guest across.
    F::place(*sim, 0, "regular", "ale", sim->rules->geo.danger_x + 0.1);
    sim->invuln_timer_s = 1.0;
    sim->step();
    auto storms = F::of_type(*sim, SimEvents::GUEST_STORMED_OUT);
    ASSERT_EQ(storms.size(), 1u);
    // The guest still storms out and leaves the lane; only the life is spared.
    EXPECT_FALSE(storms[0].get_bool("cost_life"));
    EXPECT_TRUE(F::of_type(*sim, SimEvents::LIFE_LOST).empty());
    EXPECT_EQ(sim->lives, 3);
    EXPECT_TRUE(sim->lanes[0].guests.empty());
}

TEST(SimRules, WarningComesWhenTheLineIsWithinWarningTime)
{
    auto sim = F::level();
    const auto& geo = sim->rules->geo;
    double speed = 30.0;
    double lead = sim->rules->warning_s * speed;
    // One tick's walk short of the warning distance: the warning comes in the second tick.
    F::place(*sim, 0, "regular", "ale", geo.danger_x + lead + speed * sim->dt * 1.5);
    // Starting 1.5 steps outside the distance, the guest is half a step short after the first tick
    // and half a step inside after the second.
    sim->step();
    EXPECT_TRUE(F::of_type(*sim, SimEvents::GUEST_WARNING).empty());
    sim->step();
    auto warn = F::of_type(*sim, SimEvents::GUEST_WARNING);
    ASSERT_EQ(warn.size(), 1u);
    // Ticks count from 0, so the second step carries 1.
    EXPECT_EQ(warn[0].tick, 1);
    // Ten more ticks inside the distance must not bring a second warning.
    F::run(*sim, 10);
    EXPECT_EQ(F::of_type(*sim, SimEvents::GUEST_WARNING).size(), 1u);
}

TEST(SimRules, SatisfiedGuestHoldsGlassesThatFindNoRoom)
{
    auto sim = F::level();
    // One place is left free on the lane, so of the guest's three glasses one is launched and two
    // are held.
    int max = sim->rules->glass_max;
    // Glasses far up the lane so none is caught or lost during the test.
    for (int i = 0; i < max - 1; ++i)
        sim->rules->glasses->launch(0, 5000.0);
    GuestState& g = F::place(*sim, 0, "regular", "ale", 400.0);
    g.satisfied = true;
    g.sipped = 3;
    // Half a tick makes the sip end within the first step.
    g.sip_timer_s = sim->dt / 2;
    g.last_drink = "ale";
    sim->step();
    GuestState& held = sim->lanes[0].guests[0];
    EXPECT_EQ(sim->lanes[0].glass_count(), max);
    EXPECT_EQ(held.held_glasses, 2);
    EXPECT_TRUE(held.exiting);
    // Walking out, the guest waits at the door while it still holds glasses.
    F::run(*sim, 120);
    ASSERT_EQ(sim->lanes[0].guests.size(), 1u);
    EXPECT_LE(sim->lanes[0].guests[0].x, sim->rules->geo.guest_entry_x);
    // Room again: one held glass leaves per tick.
    sim->lanes[0].glasses.clear();
    sim->step();
    EXPECT_EQ(sim->lanes[0].guests[0].held_glasses, 1);
    EXPECT_EQ(sim->lanes[0].glass_count(), 1);
    sim->step();
    EXPECT_EQ(sim->lanes[0].guests[0].held_glasses, 0);
    EXPECT_EQ(sim->lanes[0].glass_count(), 2);
    EXPECT_EQ(sim->lanes[0].glasses.back().drink, "ale");
    // A result below 0 would mean that no guest left within 200 ticks.
    ASSERT_GE(F::run_until(*sim, SimEvents::GUEST_EXITED, 200), 0);
    EXPECT_TRUE(sim->lanes[0].guests.empty());
}

TEST(SimRules, WatchdogRemovesOldObjectsAndCountsUnsatisfiedGuests)
{
    LogCapture log;
    auto sim = F::level();
    // With the age already at the limit, a single step is enough to trip the watchdog.
    F::place(*sim, 0, "regular", "ale", 400.0).age = sim->rules->watchdog_s;
    GuestState& done = F::place(*sim, 1, "regular", "ale", 400.0);
    done.age = sim->rules->watchdog_s;
    done.satisfied = true;
    sim->rules->glasses->launch(2, 5000.0);
    sim->lanes[2].glasses.back().age = sim->rules->watchdog_s;
    sim->step();
    auto dogs = F::of_type(*sim, SimEvents::WATCHDOG);
    ASSERT_EQ(dogs.size(), 3u);
    EXPECT_EQ(dogs[0].get_text("kind"), "guest");
    EXPECT_EQ(dogs[2].get_text("kind"), "glass");
    EXPECT_EQ(sim->watchdog_hits, 3);
    // Three removals but one resolved guest: neither the satisfied guest nor the glass adds to the
    // count here.
    EXPECT_EQ(sim->resolved_guests, 1);
    EXPECT_TRUE(log.contains("LevelSim watchdog removed guest 2 in fix_canal"));
    EXPECT_EQ(log.errors().size(), 3u);
}

TEST(SimRules, WatchdogStaysQuietWhenErrorsAreNotReported)
{
    LogCapture log;
    LevelSetup setup = F::setup();
    setup.report_errors = false;
    auto sim = F::level(setup);
    F::place(*sim, 0, "regular", "ale", 400.0).age = 1000.0;
    sim->step();
    // The removal is still counted; only the log stays quiet.
    EXPECT_EQ(sim->watchdog_hits, 1);
    EXPECT_TRUE(log.errors().empty());
}
