#include "view/InputRouter.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "support/SimFixture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// Binary-exact timings, so counting polls never depends on rounding.
const Json TIMING = {{"hold_repeat_delay_s", 0.25}, {"hold_repeat_s", 0.125}};
constexpr double DT = 0.0625;

// Keys the test holds and presses by hand, as a headless driver would.
struct FakeKeys
{
    std::set<std::string> held;
    std::set<std::string> pressed;

    void attach(InputRouter& router)
    {
        router.is_pressed = [this](const std::string& a) { return held.count(a) > 0; };
        router.is_just_pressed = [this](const std::string& a) { return pressed.count(a) > 0; };
    }
    void press(const std::string& action)
    {
        held.insert(action);
        pressed.insert(action);
    }
};

// Polls and steps once, as the game view's fixed update does; the presses last one update.
bool update(InputRouter& router, FakeKeys& keys, LevelSim& sim)
{
    bool pause = router.poll(sim, DT);
    keys.pressed.clear();
    sim.step();
    return pause;
}

std::vector<SimCommand> applied(const LevelSim& sim, const std::string& type)
{
    std::vector<SimCommand> out;
    for (const SimCommand& c : sim.command_log)
        if (c.type == type)
            out.push_back(c);
    return out;
}
} // namespace

TEST(InputRouter, AKeyPressReachesTheSimStampedForTheNextTick)
{
    auto sim = SimFixture::level();
    SimFixture::run(*sim, 10);
    InputRouter router(TIMING);
    FakeKeys keys;
    keys.attach(router);
    keys.press("serve_1");

    router.poll(*sim, DT);
    // Nothing has happened yet: the command waits in the queue for the step of tick 10.
    EXPECT_TRUE(sim->command_log.empty());
    EXPECT_EQ(sim->tick, 10);
    sim->step();
    ASSERT_EQ(applied(*sim, "serve").size(), 1u);
    EXPECT_EQ(applied(*sim, "serve")[0].tick, 10);
    ASSERT_EQ(SimFixture::of_type(*sim, SimEvents::SERVE).size(), 1u);
    EXPECT_EQ(SimFixture::of_type(*sim, SimEvents::SERVE)[0].tick, 10);
}

TEST(InputRouter, AHeldDirectionStepsAtOnceThenAfterTheDelayThenEveryInterval)
{
    auto sim = SimFixture::level();
    sim->vela_lane = 0;
    InputRouter router(TIMING);
    FakeKeys keys;
    keys.attach(router);
    keys.press("move_down");

    std::vector<int> lane_before;
    for (int i = 0; i < 12; ++i)
    {
        lane_before.push_back(sim->vela_lane);
        update(router, keys, *sim);
    }
    std::vector<SimCommand> moves = applied(*sim, "move");
    // At once, after 0.25 s (4 polls), then every 0.125 s (2 polls).
    std::vector<int> ticks;
    for (const SimCommand& m : moves)
        ticks.push_back(m.tick);
    EXPECT_EQ(ticks, (std::vector<int>{0, 4, 6, 8, 10}));
    EXPECT_EQ(moves[0].lane, 1);
    // Every repeat aims one lane beyond the lane she is in, never further ahead.
    for (size_t i = 1; i < moves.size(); ++i)
        EXPECT_EQ(moves[i].lane, std::min(3, lane_before[static_cast<size_t>(moves[i].tick)] + 1)) << i;

    // Letting go and pressing again is a fresh press at once.
    keys.held.clear();
    update(router, keys, *sim);
    keys.press("move_up");
    update(router, keys, *sim);
    EXPECT_EQ(applied(*sim, "move").back().tick, 13);
}

TEST(InputRouter, QuickPressesCountFromWhereSheIsHeading)
{
    auto sim = SimFixture::level();
    sim->vela_lane = 0;
    InputRouter router(TIMING);
    FakeKeys keys;
    keys.attach(router);
    for (int press = 0; press < 3; ++press)
    {
        keys.press("move_down");
        update(router, keys, *sim);
        keys.held.clear();
        update(router, keys, *sim);
    }
    // Three taps inside one walk: lane 3, although she has not left lane 1 yet.
    EXPECT_EQ(applied(*sim, "move").back().lane, 3);
    EXPECT_EQ(sim->vela_target, 3);
    EXPECT_LT(sim->vela_lane, 3);
}

// A tap shorter than a tick is over before the router looks: the key is no longer held, yet the
// press still moves her a lane. Three of them take her three lanes down.
TEST(InputRouter, TapsShorterThanATickEachMoveALane)
{
    struct Case
    {
        const char* name;
        std::vector<int> taps_per_update; // presses of "move_down" let go before each poll
        int lane;
    };
    const std::vector<Case> cases = {
        {"three taps, one per update", {1, 1, 1}, 3},
        {"three taps with updates between", {1, 0, 1, 0, 0, 1}, 3},
        {"three taps inside one update", {3}, 3},
        {"past the last lane", {2, 2}, 3},
    };
    for (const Case& c : cases)
    {
        auto sim = SimFixture::level();
        sim->vela_lane = 0;
        InputRouter router(TIMING);
        FakeKeys keys;
        keys.attach(router);
        std::map<std::string, int> counts;
        router.press_count = [&counts](const std::string& a) { return counts.count(a) ? counts.at(a) : 0; };
        for (int taps : c.taps_per_update)
        {
            counts["move_down"] = taps;
            if (taps > 0)
                keys.pressed.insert("move_down"); // pressed and let go: never in `held`
            update(router, keys, *sim);
            counts.clear();
        }
        SimFixture::run(*sim, 60);
        EXPECT_EQ(sim->vela_lane, c.lane) << c.name;
        EXPECT_TRUE(keys.held.empty());
    }

    // Without a press counter (a headless driver), a just-pressed tap still counts as one press.
    auto sim = SimFixture::level();
    sim->vela_lane = 0;
    InputRouter router(TIMING);
    FakeKeys keys;
    keys.attach(router);
    for (int tap = 0; tap < 3; ++tap)
    {
        keys.pressed.insert("move_down");
        update(router, keys, *sim);
    }
    SimFixture::run(*sim, 60);
    EXPECT_EQ(sim->vela_lane, 3);
}

// Down pressed while Up is held moves down once; letting go of Up then is no second step.
TEST(InputRouter, ThePressedLastKeyLeadsWhileBothAreHeld)
{
    auto sim = SimFixture::level();
    sim->vela_lane = 1;
    InputRouter router(TIMING);
    FakeKeys keys;
    keys.attach(router);
    keys.press("move_up");
    update(router, keys, *sim);
    keys.press("move_down");
    update(router, keys, *sim);
    keys.held.erase("move_up");
    update(router, keys, *sim);
    std::vector<SimCommand> moves = applied(*sim, "move");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].lane, 0);
    EXPECT_EQ(moves[1].lane, 1);
}

TEST(InputRouter, OneServePerUpdateAndTheLowerDrinkWins)
{
    auto sim = SimFixture::level();
    InputRouter router(TIMING);
    FakeKeys keys;
    keys.attach(router);
    keys.press("serve_3");
    keys.press("serve_2");
    keys.press("catch_glass");
    keys.press("house_move");
    EXPECT_FALSE(update(router, keys, *sim));
    ASSERT_EQ(applied(*sim, "serve").size(), 1u);
    EXPECT_EQ(applied(*sim, "serve")[0].drink, sim->content.drink_ids[1]);
    EXPECT_EQ(applied(*sim, "catch").size(), 1u);
    EXPECT_EQ(applied(*sim, "house").size(), 1u);
    keys.press("pause");
    EXPECT_TRUE(update(router, keys, *sim));
}

TEST(InputRouter, TouchQueueDrainsInOrderAndAPauseDropsTheRest)
{
    auto sim = SimFixture::level();
    InputRouter router(TIMING);
    router.touch_queue = {{{"serve", 0}}, {{"pause", true}}, {{"serve", 1}}};
    EXPECT_TRUE(router.poll(*sim, DT));
    EXPECT_TRUE(router.touch_queue.empty());
    sim->step();
    ASSERT_EQ(applied(*sim, "serve").size(), 1u);
    EXPECT_EQ(applied(*sim, "serve")[0].drink, sim->content.drink_ids[0]);

    // A tap on a lane moves one lane toward it; a tap on her lane and a bad drink index do nothing.
    int start = sim->heading();
    router.touch_queue = {{{"move", 3}}, {{"serve", 9}}, {{"catch", true}}, {{"house", true}}};
    EXPECT_FALSE(router.poll(*sim, DT));
    sim->step();
    EXPECT_EQ(applied(*sim, "move").back().lane, start + 1);
    EXPECT_EQ(applied(*sim, "serve").size(), 1u);
    EXPECT_EQ(applied(*sim, "catch").size(), 1u);
    EXPECT_EQ(applied(*sim, "house").size(), 1u);
    size_t moves = applied(*sim, "move").size();
    router.touch_queue = {{{"move", sim->heading()}}};
    router.poll(*sim, DT);
    sim->step();
    EXPECT_EQ(applied(*sim, "move").size(), moves);
}

TEST(InputRouter, KeysHeldThroughAPauseAreNotNewPresses)
{
    auto sim = SimFixture::level();
    sim->vela_lane = 0;
    InputRouter router(TIMING);
    FakeKeys keys;
    keys.attach(router);
    keys.press("move_down");
    keys.press("serve_1");
    router.touch_queue = {{{"serve", 0}}};
    router.reset();
    EXPECT_FALSE(update(router, keys, *sim));
    EXPECT_TRUE(sim->command_log.empty());
    EXPECT_TRUE(router.touch_queue.empty());
    // Still held: it repeats once the delay has run, as if it had been held all along.
    for (int i = 0; i < 4; ++i)
        update(router, keys, *sim);
    ASSERT_EQ(applied(*sim, "move").size(), 1u);
    EXPECT_EQ(applied(*sim, "move")[0].tick, 4);
}
