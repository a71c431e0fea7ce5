#include "sim/BotPlayer.hpp"

#include "content/JsonRead.hpp"
#include "sim/EventRuntime.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimRules.hpp"
#include "support/SimFixture.hpp"

#include <gtest/gtest.h>
#include <set>

// How the bot plays through events: what it can read in a blackout, and when an event makes it
// ring the house move. Each case is a small scripted level and the command the bot picks.
namespace
{
constexpr int VELA_LANE = 1; // the fixture's start lane

const GameContent& content()
{
    static const GameContent c = SimFixture::load(
        {std::string(VELA_TEST_FIXTURES) + "/sim", std::string(VELA_TEST_FIXTURES) + "/events"});
    return c;
}

EventSchedule::Instance event(const std::string& id, double start_at, std::vector<int> lanes = {})
{
    EventSchedule::Instance i;
    i.id = id;
    i.def = EventSchedule::definition(content(), id);
    i.start_at = start_at;
    i.end_at = start_at + 1000.0;
    i.lanes = std::move(lanes);
    i.strength = JsonRead::opt_number(i.def, "strength", 1.0);
    return i;
}

// A level with these events, warned at once, and `move` as the house move, charged when given.
std::unique_ptr<LevelSim> level(std::vector<EventSchedule::Instance> events, const std::string& move = "")
{
    LevelSetup s = LevelSetup::make(*content().level("fix_canal"), "standard", "TEST-0000", content().tuning);
    s.record_log = true;
    if (!move.empty())
    {
        s.house_move = move;
        s.house_charge = 1000.0;
    }
    SpawnPlan plan;
    plan.schedule.instances = std::move(events);
    plan.total_guests = 1000;
    auto sim = std::make_unique<LevelSim>(content(), std::move(s), std::move(plan));
    for (int i = 0; i < 3; ++i)
        sim->step();
    return sim;
}

GuestState& guest(LevelSim& sim, const std::string& order)
{
    return SimFixture::place(sim, VELA_LANE, "regular", order);
}

// The drink of the first serve the bot queues, stepping the level; "" when it queues none.
std::string first_serve(LevelSim& sim, BotPlayer& bot)
{
    for (int i = 0; i < 120; ++i)
    {
        size_t before = sim.command_log.size();
        bot.act();
        sim.step();
        for (size_t c = before; c < sim.command_log.size(); ++c)
            if (sim.command_log[c].type == SimCommand::SERVE)
                return sim.command_log[c].drink;
    }
    return "";
}
} // namespace

TEST(BotEventRules, ReadsOrdersOnlyWhileItCanSeeThem)
{
    // The bot sees an ale order, then the guest changes it to fizz (as a boss does).
    struct Case
    {
        const char* name;
        bool dark;
        double reveal_s_at_change;
        const char* served;
    };
    const std::vector<Case> cases = {
        {"lit bar: the new order is read", false, 0.0, "fizz"},
        {"blackout, guest still lit up: the new order is read", true, 1.0, "fizz"},
        {"blackout, guest dark again: the order it saw", true, 0.0, "ale"},
    };
    for (const Case& c : cases)
    {
        auto sim =
            level(c.dark ? std::vector{event("blackout", 0.0)} : std::vector<EventSchedule::Instance>{});
        ASSERT_EQ(sim->events_rt->blackout(), c.dark) << c.name;
        BotPlayer bot(*sim, "none", Pcg32(1));
        GuestState& g = guest(*sim, "ale");
        ASSERT_GT(g.reveal_timer_s, 0.0) << "a guest shows its order when it walks in";
        bot.decide();
        g.order = "fizz";
        g.reveal_timer_s = c.reveal_s_at_change;
        EXPECT_EQ(first_serve(*sim, bot), c.served) << c.name;
    }
}

TEST(BotEventRules, GuessesTheOrderOfAGuestNeverSeen)
{
    // A guest who came in unseen in the dark gets a drawn drink: over a few bots, not always the same.
    std::set<std::string> served;
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
    {
        auto sim = level({event("blackout", 0.0)});
        BotPlayer bot(*sim, "none", Pcg32(seed));
        guest(*sim, "ale").reveal_timer_s = 0.0;
        std::string drink = first_serve(*sim, bot);
        ASSERT_FALSE(drink.empty());
        served.insert(drink);
    }
    EXPECT_GT(served.size(), 1u);
}

TEST(BotEventRules, EventsThatCallForTheHouseMove)
{
    struct Case
    {
        const char* name;
        const char* move;
        std::vector<EventSchedule::Instance> events;
        bool rings;
    };
    const std::vector<Case> cases = {
        {"gust on Vela's lane: anchor",
         HouseMove::ANCHOR_TRAY,
         {event("harbor_gust", 0.0, {VELA_LANE})},
         true},
        {"gust on another lane", HouseMove::ANCHOR_TRAY, {event("harbor_gust", 0.0, {3})}, false},
        {"gust only warned", HouseMove::ANCHOR_TRAY, {event("harbor_gust", 500.0, {VELA_LANE})}, false},
        {"rush hour warned: bell", HouseMove::CROSSING_BELL, {event("rush_hour", 500.0)}, true},
        {"departure call warned: bell", HouseMove::CROSSING_BELL, {event("departure_call", 500.0)}, true},
        {"rush hour already on, nobody waiting", HouseMove::CROSSING_BELL, {event("rush_hour", 0.0)}, false},
        {"calm bar", HouseMove::CROSSING_BELL, {}, false},
        {"a warning is not the anchor's cue", HouseMove::ANCHOR_TRAY, {event("rush_hour", 500.0)}, false},
    };
    for (const Case& c : cases)
    {
        auto sim = level(c.events, c.move);
        ASSERT_TRUE(sim->house->is_ready()) << c.name;
        BotPlayer bot(*sim, "none", Pcg32(1));
        std::optional<SimCommand> cmd = bot.decide();
        EXPECT_EQ(cmd && cmd->type == SimCommand::HOUSE, c.rings) << c.name;
    }
}
