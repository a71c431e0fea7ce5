/*
 * Plays single drinks against hand-placed guests in a real LevelSim and checks the results through
 * events and lane state. The usual path is to put the bartender in a lane, place guests at chosen
 * x positions, serve or launch a drink, then step until an event appears. Drinks slide toward
 * larger x while guests walk toward smaller x, so the guest with the lowest x is met first.
 * Scoring, chain, house charge and slow timers are read straight from the sim after the tick of
 * interest.
 */
#include "sim/DrinkRules.hpp"

#include "sim/HouseMove.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "support/SimFixture.hpp"

#include <gtest/gtest.h>

namespace
{
using F = SimFixture;

// Starts a level and lets the move finish before returning; a serve issued while the bartender is
// still on the way would not test the wanted lane.
std::unique_ptr<LevelSim> level_in_lane(int lane, const std::string& level = "fix_canal")
{
    auto sim = F::level(level);
    sim->move_to(lane);
    F::run(*sim, 40);
    return sim;
}
} // namespace

TEST(DrinkRules, DrinkHitsTheGuestNearestTheBartender)
{
    auto sim = level_in_lane(0);
    // The far guest is placed first, so a rule that took the first guest in the list instead of
    // the lowest x would hit the wrong one.
    int far = F::place(*sim, 0, "regular", "ale", 300.0).id;
    int near = F::place(*sim, 0, "regular", "ale", 200.0).id;
    sim->serve("ale");
    // A result below zero means the event did not come within the given ticks.
    ASSERT_GE(F::run_until(*sim, SimEvents::DRINK_HIT, 200), 0);
    auto hits = F::of_type(*sim, SimEvents::DRINK_HIT);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].get_int("guest"), near);
    EXPECT_NE(hits[0].get_int("guest"), far);
    EXPECT_TRUE(hits[0].get_bool("match"));
    EXPECT_EQ(hits[0].get_int("gain"), 1);
    // An ordinary drink is used up by its hit without a pop.
    EXPECT_TRUE(sim->lanes[0].drinks.empty());
    EXPECT_TRUE(F::of_type(*sim, SimEvents::DRINK_POPPED).empty());
}

TEST(DrinkRules, CorrectHitScoresChainsChargesAndSips)
{
    auto sim = level_in_lane(0);
    F::place(*sim, 0, "regular", "ale", 200.0);
    sim->serve("ale");
    F::run_until(*sim, SimEvents::DRINK_HIT, 200);
    const GuestState& g = sim->lanes[0].guests[0];
    // One hit fills one segment; a regular guest needs two, as the tests below show, so this one
    // is still waiting.
    EXPECT_EQ(g.segments, 1);
    EXPECT_GT(g.sip_timer_s, 0.0);
    EXPECT_GT(g.x, 200.0); // knocked back
    EXPECT_EQ(sim->scoring->chain, 1);
    // The points are added before the chain rises to 1, so the first hit is scored at chain 0.
    EXPECT_EQ(sim->scoring->score, 25);
    // chain_up (1) and correct_hit (0.5) both charge the double tap.
    EXPECT_DOUBLE_EQ(sim->house->charge, 1.5);
}

TEST(DrinkRules, HitOutcomes)
{
    struct Case
    {
        std::string name;
        std::string type;
        std::string order;
        std::string drink;
        bool bonus;
        bool popped;
        bool chain_broken;
    };
    const std::vector<Case> cases = {
        {"wrong drink", "regular", "ale", "tonic", false, false, true},
        {"giant pops a drink", "giant", "ale", "ale", false, true, false},
        {"giant stops pass-through", "giant", "fizz", "fizz", false, true, false},
    };
    for (const Case& c : cases)
    {
        auto sim = level_in_lane(0);
        // Starting at 2 makes a broken chain visible as 0; from a chain of 0 a wrong drink would
        // look the same as no break.
        sim->scoring->chain = 2;
        F::place(*sim, 0, c.type, c.order, 200.0);
        sim->serve(c.drink);
        ASSERT_GE(F::run_until(*sim, SimEvents::DRINK_HIT, 200), 0) << c.name;
        // A pop is an event of its own: the wrong drink also disappears from the lane, but without
        // one.
        EXPECT_EQ(F::of_type(*sim, SimEvents::DRINK_POPPED).size(), c.popped ? 1u : 0u) << c.name;
        EXPECT_EQ(sim->scoring->chain == 0, c.chain_broken) << c.name;
        EXPECT_TRUE(sim->lanes[0].drinks.empty()) << c.name;
    }
}

TEST(DrinkRules, WrongDrinksCanStillCompleteAGuestWithoutPerfectService)
{
    auto sim = level_in_lane(0);
    F::place(*sim, 0, "regular", "ale", 150.0);
    sim->serve("tonic");
    // The gap lets the first tonic get away before the second is served. Both hits fill a segment
    // although neither matches the order.
    F::run(*sim, 20);
    sim->serve("tonic");
    F::run(*sim, 60);
    auto sat = F::of_type(*sim, SimEvents::GUEST_SATISFIED);
    ASSERT_EQ(sat.size(), 1u);
    EXPECT_FALSE(sat[0].get_bool("perfect"));
    // Tips depend on perfect service, which the wrong drinks spoiled, yet the guest still counts
    // as resolved.
    EXPECT_TRUE(F::of_type(*sim, SimEvents::TIPS_CHANGED).empty());
    EXPECT_EQ(sim->resolved_guests, 1);
}

TEST(DrinkRules, CompletingHitRaisesTheChainTwiceBeforeTheSatisfactionPoints)
{
    auto sim = level_in_lane(0);
    GuestState& g = F::place(*sim, 0, "regular", "ale", 150.0);
    // With one segment already filled, the next hit both scores as a hit and satisfies the guest,
    // so both sets of events fall in one tick.
    g.segments = 1;
    sim->serve("ale");
    F::run_until(*sim, SimEvents::GUEST_SATISFIED, 200);
    std::vector<std::string> order = F::types(sim->events);
    // The satisfaction points sit between the two chain rises: the hit scores and lifts the chain
    // to 1, the guest's points are then counted at that chain, and only afterwards does the chain
    // rise again. The first rise is followed by two charges, for the chain and for the correct
    // hit, the second by one.
    std::vector<std::string> expected = {
        SimEvents::DRINK_HIT,    SimEvents::SCORE_CHANGED,  SimEvents::CHAIN_CHANGED, SimEvents::HOUSE_CHARGE,
        SimEvents::HOUSE_CHARGE, SimEvents::SCORE_CHANGED,  SimEvents::CHAIN_CHANGED, SimEvents::HOUSE_CHARGE,
        SimEvents::TIPS_CHANGED, SimEvents::GUEST_SATISFIED};
    EXPECT_EQ(order, expected);
    // 50 satisfaction points at chain 1 (multiplier 1.1).
    EXPECT_EQ(F::of_type(*sim, SimEvents::SCORE_CHANGED).back().get_int("gained"), 55);
}

TEST(DrinkRules, PassThroughDrinkHitsSeveralGuestsThenPops)
{
    auto sim = level_in_lane(0);
    // Guests stand at 150, 230, 310 and 390. Only the first orders fizz, so the next two can be
    // hit only by the drink passing on, and the fourth shows where it stops.
    int ids[4];
    for (int i = 0; i < 4; ++i)
        ids[i] = F::place(*sim, 0, "regular", i == 0 ? "fizz" : "ale", 150.0 + 80.0 * i).id;
    sim->serve("fizz");
    // Long enough for the drink to reach the far guests, short of the first glass falling.
    F::run(*sim, 140);
    EXPECT_TRUE(F::of_type(*sim, SimEvents::GLASS_MISSED).empty());
    auto hits = F::of_type(*sim, SimEvents::DRINK_HIT);
    ASSERT_EQ(hits.size(), 3u); // one hit plus two extra hits
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(hits[i].get_int("guest"), ids[i]);
    EXPECT_FALSE(hits[0].get_bool("pass_through"));
    EXPECT_TRUE(hits[1].get_bool("pass_through"));
    // A passing hit fills a segment even when the guest ordered something else.
    EXPECT_FALSE(hits[1].get_bool("match"));
    EXPECT_EQ(hits[1].get_int("gain"), 1);
    EXPECT_EQ(F::of_type(*sim, SimEvents::DRINK_POPPED).size(), 1u);
    // Wrong passing hits neither break the chain nor spoil perfect service.
    EXPECT_EQ(sim->scoring->chain, 1);
    EXPECT_TRUE(sim->lanes[0].guests[1].perfect);
}

TEST(DrinkRules, FarEndSpillsOrPops)
{
    struct Case
    {
        std::string name;
        bool bonus;
        bool passing;
        const char* event;
    };
    const std::vector<Case> cases = {
        {"ordinary", false, false, SimEvents::SPILL},
        {"bonus", true, false, SimEvents::DRINK_POPPED},
        {"passing", false, true, SimEvents::DRINK_POPPED},
    };
    for (const Case& c : cases)
    {
        auto sim = level_in_lane(1);
        DrinkState* d = sim->launch_bonus_drink("ale", 1, "test", 600.0);
        // The launch just puts a drink at 600, close to the far end; the flags are then
        // overwritten so that each case tests one combination.
        ASSERT_NE(d, nullptr);
        d->bonus = c.bonus;
        d->passing = c.passing;
        ASSERT_GE(F::run_until(*sim, c.event, 100), 0) << c.name;
        EXPECT_TRUE(sim->lanes[1].drinks.empty()) << c.name;
        // A spilled drink costs no life.
        EXPECT_EQ(sim->lives, 3) << c.name;
    }
}

TEST(DrinkRules, KnockbackNeverPassesTheEntry)
{
    auto sim = level_in_lane(0);
    double entry = sim->rules->geo.guest_entry_x;
    F::place(*sim, 0, "regular", "ale", entry);
    // The drink starts one pixel short of a guest standing right at the entry, so any unclamped
    // knockback would push the guest past it.
    DrinkState* d = sim->launch_bonus_drink("ale", 0, "test", entry - 1.0);
    ASSERT_NE(d, nullptr);
    F::run_until(*sim, SimEvents::DRINK_HIT, 20);
    EXPECT_LE(sim->lanes[0].guests[0].x, entry);
    // The guest may also walk a little toward the bar around the hit, so the check allows up to
    // one pixel inside the entry.
    EXPECT_GE(sim->lanes[0].guests[0].x, entry - 1.0);
}

TEST(DrinkRules, SlowingDrinkSlowsTheWholeLaneWithItsOwnDuration)
{
    auto sim = level_in_lane(0);
    F::place(*sim, 0, "regular", "tonic", 150.0);
    GuestState& other = F::place(*sim, 0, "regular", "ale", 400.0);
    // A longer but weaker slow is already running. The new one must replace both values, giving
    // 2.0 and 0.5, rather than keep the longer time or combine the factors.
    other.slow_timer_s = 10.0;
    other.slow_factor = 0.9;
    GuestState& done = F::place(*sim, 0, "regular", "ale", 500.0);
    // A satisfied guest is no longer slowed, so its timer must stay at zero.
    done.satisfied = true;
    sim->serve("tonic");
    F::run_until(*sim, SimEvents::DRINK_HIT, 200);
    // The guests are read again by index, because a reference taken before a later place call may
    // no longer point at its guest.
    const auto& guests = sim->lanes[0].guests;
    EXPECT_DOUBLE_EQ(guests[0].slow_timer_s, 2.0);
    EXPECT_DOUBLE_EQ(guests[1].slow_timer_s, 2.0);
    EXPECT_DOUBLE_EQ(guests[1].slow_factor, 0.5);
    EXPECT_DOUBLE_EQ(guests[2].slow_timer_s, 0.0);
    EXPECT_DOUBLE_EQ(sim->rules->guest_speed(guests[1]), 15.0);
}

TEST(DrinkRules, BarAndStatsScaleDrinkSpeed)
{
    LevelSetup setup = F::setup("fix_neon");
    setup.stats["drink_speed_scale.ale"] = 2.0;
    auto sim = F::level(setup);
    sim->serve("ale");
    sim->step();
    ASSERT_EQ(sim->lanes[1].drinks.size(), 1u);
    // The bar's 1.5 and the stat's 2.0 multiply the base speed: 240 × 1.5 × 2.0 = 720.
    EXPECT_DOUBLE_EQ(sim->lanes[1].drinks[0].base_speed, 240.0 * 1.5 * 2.0);
}
