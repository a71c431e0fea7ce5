/*
 * Puts the bot in front of small hand-made situations and checks the command it picks. Some tests
 * call decide() and look at its answer while the sim stands still; the timing test drives act()
 * and step() and reads the command log instead. Guests, glasses and drinks are placed directly,
 * and the bot profile sets reaction, input pause and slips so that each test varies just what it
 * is about. Many tests first run 30 ticks so that the bartender has settled in lane 1.
 */
#include "sim/BotPlayer.hpp"

#include "sim/EventRuntime.hpp"
#include "sim/GlassRules.hpp"
#include "sim/HouseMove.hpp"
#include "sim/SimRules.hpp"
#include "support/SimFixture.hpp"

#include <gtest/gtest.h>

namespace
{
using F = SimFixture;

// The fixture catalogue with a bot profile "test" of the given numbers.
GameContent with_profile(double reaction_s, double input_s, double wrong_chance)
{
    // Works on its own copy of the catalogue, so a profile set by one test does not reach the
    // next.
    GameContent content = F::content();
    content.tuning["bots"]["test"] = {
        {"reaction_s", reaction_s}, {"input_s", input_s}, {"wrong_drink_chance", wrong_chance}};
    return content;
}

std::unique_ptr<LevelSim> level(const GameContent& content, const std::string& level_id = "fix_canal")
{
    // Only the total is set and no arrivals are listed, so the tests decide which guests stand on
    // the lanes.
    SpawnPlan plan;
    plan.total_guests = 1000;
    return std::make_unique<LevelSim>(content, F::setup(level_id), std::move(plan));
}

// A lane position half the bot's urgent time from the line for a guest of the fixture's "regular" pace.
double close_to_line(const LevelSim& sim, const BotPlayer& bot)
{
    // Distance is pace times time. Taking half the urgent time keeps the guest clearly inside the
    // pressing range, however urgent_s is tuned.
    return sim.rules->geo.danger_x + 0.5 * bot.urgent_s * sim.content.guest("regular")->speed;
}

// Ticks at which the bot queued a command, over `ticks` steps.
std::vector<int> command_ticks(LevelSim& sim, BotPlayer& bot, int ticks)
{
    std::vector<int> out;
    for (int i = 0; i < ticks; ++i)
    {
        // act() queues and step() processes, so the log is compared across both. At most one tick
        // is noted per step, even if several commands were logged in it.
        size_t before = sim.command_log.size();
        bot.act();
        sim.step();
        if (sim.command_log.size() > before)
            out.push_back(sim.command_log.back().tick);
    }
    return out;
}
} // namespace

TEST(BotPlayer, ActsNoFasterThanItsInputRateAndRechecksWhenIdle)
{
    GameContent content = with_profile(0.0, 0.25, 0.0);
    auto sim = level(content);
    BotPlayer bot(*sim, "test", Pcg32(1));
    // 0.25 s at 60 ticks a second are 15 ticks. The idle recheck is shorter, so a bot with nothing
    // to do notices a new guest sooner than its input pause would allow.
    EXPECT_EQ(bot.input_ticks, 15);
    EXPECT_EQ(bot.idle_ticks, 6);
    // Nothing to do at tick 0; a guest arrives at tick 3 and is seen at the recheck, tick 6.
    bot.act();
    F::run(*sim, 3);
    F::place(*sim, 3, "regular", "ale", 500.0);
    std::vector<int> ticks = command_ticks(*sim, bot, 80);
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(ticks[0], 6);
    // The gap is a lower bound: the bot may wait longer when nothing needs doing, but never less
    // than its input pause.
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_GE(ticks[i] - ticks[i - 1], 15) << "command " << i;
}

TEST(BotPlayer, IgnoresGuestsYoungerThanItsReactionTime)
{
    GameContent content = with_profile(0.35, 0.0, 0.0);
    auto sim = level(content);
    sim->step();
    F::place(*sim, 1, "regular", "ale", 300.0);
    BotPlayer bot(*sim, "test", Pcg32(1));
    int first = -1;
    for (int i = 0; i < 60 && first < 0; ++i)
    {
        // Asks decide() directly in each tick, so the result depends on the reaction time alone
        // and not on the pacing in act().
        if (bot.decide())
            first = sim->tick;
        sim->step();
    }
    ASSERT_GE(first, 0);
    EXPECT_GE(sim->lanes[1].guests[0].age, 0.35 - 1e-9);
    // The loop steps once more after the first command, so the guest is one tick older here than
    // when the bot chose. The second tick of slack covers the reaction time falling between two
    // ticks.
    EXPECT_LT(sim->lanes[1].guests[0].age, 0.35 + 2 * sim->dt);
}

TEST(BotPlayer, DrinksInFlightCoverAGuestSoItTurnsToTheNext)
{
    GameContent content = with_profile(0.0, 0.0, 0.0);
    auto sim = level(content);
    F::run(*sim, 30);                           // settled in lane 1
    F::place(*sim, 1, "regular", "ale", 300.0); // needs two
    F::place(*sim, 2, "regular", "ale", 400.0); // further from the line
    BotPlayer bot(*sim, "test", Pcg32(1));

    std::optional<SimCommand> cmd = bot.decide();
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->type, SimCommand::SERVE); // the nearer guest first

    // Two drinks for a guest who needs two leave nothing more to do for it. The sim is not stepped
    // in between, so these drinks are the only difference between the two decisions.
    sim->launch_bonus_drink("ale", 1, "test");
    sim->launch_bonus_drink("ale", 1, "test");
    cmd = bot.decide();
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->type, SimCommand::MOVE);
    EXPECT_EQ(cmd->lane, 2);
}

TEST(BotPlayer, ServesTheNotedOrderUnlessItSlips)
{
    struct Case
    {
        double wrong_chance;
        bool right;
    };
    // Chances of 0 and 1 take the luck out of whether it slips; only the choice of the wrong drink
    // is still drawn.
    for (const Case& c : {Case{0.0, true}, Case{1.0, false}})
    {
        GameContent content = with_profile(0.0, 0.0, c.wrong_chance);
        auto sim = level(content);
        F::run(*sim, 30);
        F::place(*sim, 1, "regular", "fizz", 200.0);
        BotPlayer bot(*sim, "test", Pcg32(7));
        // Asked twenty times, because a slip that drew from all drinks would now and then hit the
        // right one. A wrong drink must still be one the catalogue knows.
        for (int n = 0; n < 20; ++n)
        {
            std::optional<SimCommand> cmd = bot.decide();
            ASSERT_TRUE(cmd);
            ASSERT_EQ(cmd->type, SimCommand::SERVE);
            EXPECT_EQ(cmd->drink == "fizz", c.right) << cmd->drink;
            EXPECT_TRUE(sim->content.drink(cmd->drink)) << cmd->drink;
        }
    }
}

TEST(BotPlayer, HoldsBackASecondDrinkWhileTheGuestIsFarFromTheLine)
{
    GameContent content = with_profile(0.0, 0.0, 0.0);
    auto sim = level(content);
    F::run(*sim, 30);
    GuestState& g = F::place(*sim, 1, "regular", "ale", 600.0);
    // With five segments one drink in flight cannot cover the guest, so a pause here comes from
    // its distance and not from its needs being met.
    g.max_segments = 5;
    sim->launch_bonus_drink("ale", 1, "test");
    BotPlayer bot(*sim, "test", Pcg32(1));
    EXPECT_FALSE(bot.decide());        // 18 s from the line, one drink on its way: wait
    sim->lanes[1].guests[0].x = 100.0; // about a second from the line: serve again
    std::optional<SimCommand> cmd = bot.decide();
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->type, SimCommand::SERVE);
}

TEST(BotPlayer, CatchesGlassesWhenNoGuestIsPressingAndGoesToMeetThem)
{
    GameContent content = with_profile(0.0, 0.0, 0.0);
    auto sim = level(content);
    F::run(*sim, 30);
    BotPlayer bot(*sim, "test", Pcg32(1));

    // The glass is within reach and the guest at 600 is far off, so catching is the better use of
    // the moment.
    sim->rules->glasses->launch(1, 60.0);
    F::place(*sim, 1, "regular", "ale", 600.0);
    std::optional<SimCommand> cmd = bot.decide();
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->type, SimCommand::CATCH);

    // A guest close to the line comes before the glass.
    sim->lanes[1].guests[0].x = close_to_line(*sim, bot);
    cmd = bot.decide();
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->type, SimCommand::SERVE);

    // A glass about to reach the window of another lane draws her there; one far off does not.
    sim->lanes[1].guests.clear();
    sim->lanes[1].glasses.clear();
    sim->rules->glasses->launch(3, 800.0);
    EXPECT_FALSE(bot.decide());
    sim->rules->glasses->launch(3, 150.0);
    cmd = bot.decide();
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->type, SimCommand::MOVE);
    // The glass is on lane 3 but the command names lane 2: she moves one lane at a time from lane
    // 1.
    EXPECT_EQ(cmd->lane, 2);
}

TEST(BotPlayer, FiresTheHouseMoveWhenItPays)
{
    struct Case
    {
        const char* level;
        int guests_here;
        int glasses_here;
        bool fires;
    };
    const std::vector<Case> cases = {
        {"fix_canal", 3, 0, true},  // double tap: three guests in her lane
        {"fix_canal", 2, 0, false}, //
        {"fix_neon", 0, 3, true},   // anchor tray: three glasses in her lane
        {"fix_neon", 0, 2, false},  //
        {"fix_dome", 1, 0, false},  // crossing bell: nobody close to the line
    };
    for (const Case& c : cases)
    {
        GameContent content = with_profile(0.0, 0.0, 0.0);
        LevelSetup setup = F::setup(c.level);
        // Charges the move in full, so that the bot's judgement decides whether it fires; the
        // assertion below confirms it is ready.
        setup.house_charge = 1000.0;
        SpawnPlan plan;
        plan.total_guests = 1000;
        LevelSim sim(content, setup, plan);
        F::run(sim, 30);
        ASSERT_TRUE(sim.house->is_ready()) << c.level;
        for (int i = 0; i < c.guests_here; ++i)
            F::place(sim, 1, "regular", "ale", 400.0 + 50 * i);
        for (int i = 0; i < c.glasses_here; ++i)
            sim.rules->glasses->launch(1, 5000.0);
        BotPlayer bot(sim, "test", Pcg32(1));
        std::optional<SimCommand> cmd = bot.decide();
        // No command at all also counts as not firing, which covers the cases where the bot has
        // nothing worth doing.
        EXPECT_EQ(cmd && cmd->type == SimCommand::HOUSE, c.fires) << c.level << " " << c.guests_here;
    }
}

TEST(BotPlayer, CrossingBellRingsWhenManyWaitAndOneIsClose)
{
    GameContent content = with_profile(0.0, 0.0, 0.0);
    LevelSetup setup = F::setup("fix_dome");
    setup.house_charge = 1000.0;
    SpawnPlan plan;
    plan.total_guests = 1000;
    LevelSim sim(content, setup, plan);
    F::run(sim, 30);
    BotPlayer bot(sim, "test", Pcg32(1));
    // One guest on each lane, three of them at 500 and the one on lane 3 close to the line. The
    // crossing bell case in the table above lacks both the crowd and the close guest.
    for (int lane = 0; lane < 4; ++lane)
        F::place(sim, lane, "regular", "ale", lane == 3 ? close_to_line(sim, bot) : 500.0);
    std::optional<SimCommand> cmd = bot.decide();
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->type, SimCommand::HOUSE);
}

TEST(BotPlayer, InABlackoutOnlyOrdersSeenBeforeAreServedRight)
{
    GameContent content = with_profile(0.0, 0.0, 0.0);
    for (bool seen_before : {true, false})
    {
        SpawnPlan plan;
        plan.total_guests = 1000;
        EventSchedule::Instance dark;
        dark.id = "blackout";
        dark.warn_at = 0.5;
        // 0.5 s is tick 30. The guest comes in at tick 10 while the bar is lit, and the 40 ticks
        // run later lead well into the dark.
        dark.start_at = 0.5;
        dark.end_at = 100.0;
        plan.schedule.instances.push_back(dark);
        LevelSim sim(content, F::setup(), plan);
        F::run(sim, 10);
        F::place(sim, 1, "regular", "fizz", 300.0);
        BotPlayer bot(sim, "test", Pcg32(3));
        // One decision is enough for the bot to note the order. Its answer is not used; what
        // matters is that it looked before the lights went out.
        if (seen_before)
            bot.decide();
        F::run(sim, 40);
        ASSERT_TRUE(sim.events_rt->blackout());
        // Clears any time the order would still be showing, so the bot has to rely on memory. The
        // position is set back because the guest has walked on meanwhile.
        sim.lanes[1].guests[0].reveal_timer_s = 0.0;
        sim.lanes[1].guests[0].x = 300.0;
        int right = 0;
        for (int n = 0; n < 30; ++n)
        {
            std::optional<SimCommand> cmd = bot.decide();
            ASSERT_TRUE(cmd);
            ASSERT_EQ(cmd->type, SimCommand::SERVE);
            right += cmd->drink == "fizz" ? 1 : 0;
        }
        if (seen_before)
        {
            EXPECT_EQ(right, 30);
        }
        else
        {
            // A third of 30 picks is about 10 right ones. None or all would point to a fixed
            // answer instead of a guess.
            EXPECT_GT(right, 0); // a uniform pick over three drinks
            EXPECT_LT(right, 30);
        }
    }
}
