/*
 * Exercises the house move of a running level: how charge is gathered, when the move may be fired,
 * what it does while active and when it ends. The tests load charge through the setup, fire
 * through use_house_move and step the level, or call the HouseMove methods directly between steps.
 * Results are read from the events the level emits and from the move's own charge, uses and active
 * state. The double tap cases run on fix_canal and the anchor case on fix_neon, whose cities
 * supply those moves.
 */
#include "sim/HouseMove.hpp"

#include "sim/GlassRules.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "support/SimFixture.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using F = SimFixture;

// Builds a fixture level with a starting charge and, if move is not empty, a named move instead of
// the city's own.
std::unique_ptr<LevelSim> level(const std::string& level_id, double charge = 0.0,
                                const std::string& move = "")
{
    LevelSetup setup = F::setup(level_id);
    setup.house_charge = charge;
    setup.house_move = move;
    return F::level(setup);
}
} // namespace

TEST(HouseMove, LevelWithoutAMoveChargesNothingAndAnswersFalse)
{
    for (const char* level_id : {"fix_nowhere", "fix_canal"})
    {
        // Two ways to end up without a move: fix_nowhere has none to offer, and fix_canal is given
        // a name that no move has.
        auto sim = level(level_id, 100.0, level_id == std::string("fix_canal") ? "no_such_move" : "");
        HouseMove& h = *sim->house;
        EXPECT_EQ(h.id, "") << level_id;
        h.add("chain_up");
        h.add_raw(5.0);
        EXPECT_FALSE(h.is_ready());
        EXPECT_FALSE(h.try_use());
        EXPECT_FALSE(h.anchors_lane(sim->vela_lane) || h.freezes_arrivals() || h.consume_double_serve());
        auto events = sim->events;
        // The single event is the refusal from try_use. Even with a setup charge of 100, add and
        // add_raw report nothing when there is no move.
        ASSERT_EQ(events.size(), 1u) << level_id;
        EXPECT_TRUE(events[0].is(SimEvents::HOUSE_NOT_READY));
        EXPECT_EQ(events[0].get_text("move"), "");
    }
}

TEST(HouseMove, ChargeFromSourcesScalesAndCountsAsReadyWithinATolerance)
{
    LevelSetup setup = F::setup("fix_canal");
    setup.house_charge_scale = 0.5; // double tap needs 10 × 0.5
    setup.stats["house_gain_scale"] = 2.0;
    auto sim = F::level(setup);
    HouseMove& h = *sim->house;
    EXPECT_DOUBLE_EQ(h.required, 5.0);
    h.add("no_such_source");
    EXPECT_TRUE(sim->events.empty());
    sim->scoring->chain_up(2); // "chain_up" 1 × 2 steps × gain scale 2
    ASSERT_EQ(sim->events.size(), 2u);
    EXPECT_TRUE(sim->events[1].is(SimEvents::HOUSE_CHARGE));
    EXPECT_DOUBLE_EQ(sim->events[1].get_num("charge"), 4.0);
    EXPECT_FALSE(h.is_ready());
    // 4.0 + 0.99995 is 4.99995, just short of the required 5.0, and must still count as ready.
    h.add_raw(1.0 - 0.00005);
    EXPECT_TRUE(h.is_ready());
    EXPECT_TRUE(sim->events.back().is(SimEvents::HOUSE_READY));
    // Full already: the charge is reported again, "house_ready" is not.
    h.add("glass_caught");
    EXPECT_TRUE(sim->events.back().is(SimEvents::HOUSE_CHARGE));
    EXPECT_DOUBLE_EQ(h.charge, 5.0);
}

TEST(HouseMove, DoubleTapDoublesItsArmedServesThenEnds)
{
    struct Case
    {
        double extra_serves;
        int doubled;
    };
    // The move arms two serves by default, so 0 extra doubles two and -2 extra leaves none to
    // double.
    for (const Case& c : {Case{0.0, 2}, Case{-2.0, 0}})
    {
        LevelSetup setup = F::setup("fix_canal");
        setup.house_charge = 100.0;
        setup.stats["house_serves.double_tap"] = c.extra_serves;
        auto sim = F::level(setup);
        F::run(*sim, 30);
        sim->use_house_move();
        sim->step();
        ASSERT_EQ(F::of_type(*sim, SimEvents::HOUSE_USED).size(), 1u);
        // Three rounds are allowed although two suffice, so a move that failed to end would show
        // up as a third doubled serve. The 30 ticks after each serve let its second drink leave
        // first.
        for (int n = 0; n < 3 && sim->house->is_active(); ++n)
        {
            sim->serve("ale");
            F::run(*sim, 30);
        }
        auto serves = F::of_type(*sim, SimEvents::SERVE);
        int doubled = 0;
        for (const SimEvent& s : serves)
            doubled += s.get_bool("double") ? 1 : 0;
        EXPECT_EQ(doubled, c.doubled) << c.extra_serves;
        EXPECT_FALSE(sim->house->is_active());
        auto ended = F::of_type(*sim, SimEvents::HOUSE_ENDED);
        ASSERT_EQ(ended.size(), 1u);
        // The move ends in the tick its last armed serve was used (or, with none, the tick it fired).
        int last_use = c.doubled ? serves[2].tick : F::of_type(*sim, SimEvents::HOUSE_USED)[0].tick;
        EXPECT_EQ(ended[0].tick, last_use);
        EXPECT_EQ(sim->house->charge, 0.0);
        EXPECT_EQ(sim->house->uses, 1);
    }
}

TEST(HouseMove, SecondDrinkLeavesInTheServedLaneAfterItsDelay)
{
    LevelSetup setup = F::setup("fix_canal");
    setup.house_charge = 100.0;
    auto sim = F::level(setup);
    F::run(*sim, 30);
    sim->use_house_move();
    // Both commands are queued for the same tick; the move fires first, so this serve is already
    // armed.
    sim->serve("fizz");
    sim->step();
    // A step raises the tick after its work, so the events of the step just run carry tick - 1.
    int first = sim->tick - 1;
    // Walking away at once shows that the second drink keeps lane 1 and does not follow the
    // bartender.
    sim->move_to(3);
    ASSERT_GE(F::run_until(*sim, SimEvents::SERVE, 60), 0);
    const SimEvent& second = sim->events.back();
    EXPECT_TRUE(second.get_bool("double"));
    EXPECT_TRUE(second.get_bool("double_tap"));
    EXPECT_EQ(second.get_int("lane"), 1);
    double delay = sim->house->def["second_drink_delay_s"].get<double>();
    // The delay already runs in the tick of the serve, so its last tick is the launch's.
    EXPECT_EQ(second.tick - first + 1, static_cast<int>(std::lround(delay / sim->dt)));
    EXPECT_TRUE(sim->lanes[1].drinks.back().bonus);
    EXPECT_TRUE(F::of_type(*sim, SimEvents::SERVE)[0].get_bool("double_tap"));
}

TEST(HouseMove, AnchorHoldsTheLaneItWasFiredOn)
{
    auto sim = level("fix_neon", 100.0);
    F::run(*sim, 30);
    sim->use_house_move();
    // The move was fired in lane 1; the walk to lane 3 separates the anchored lane from the
    // current one.
    sim->move_to(3);
    F::run(*sim, 60);
    ASSERT_EQ(sim->vela_lane, 3);
    EXPECT_TRUE(sim->house->anchors_lane(1));
    EXPECT_FALSE(sim->house->anchors_lane(3));
    EXPECT_EQ(F::of_type(*sim, SimEvents::HOUSE_USED)[0].get_int("lane"), 1);
    // While active it gains nothing; a second use is refused.
    double before = sim->house->charge;
    sim->house->add("glass_caught");
    EXPECT_EQ(sim->house->charge, before);
    EXPECT_FALSE(sim->house->try_use());
    EXPECT_TRUE(sim->events.back().is(SimEvents::HOUSE_NOT_READY));
}
