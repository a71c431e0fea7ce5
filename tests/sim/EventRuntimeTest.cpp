/*
 * Drives EventRuntime inside a LevelSim built on a hand-written plan, so each test picks the
 * events, their times, lanes and data. Stepping the sim warns, starts and ends the events, and the
 * tests read the effects from the runtime and the story from event_log. Event rules that react to
 * play are reached in two ways: by a simple server that really plays the level, or by calling
 * on_drink_first_hit and on_guest_resolved directly after the event has started. Warnings and
 * starts follow plan time, which can be held, while an event's length runs on level time. The last
 * test plays shipped levels and compares log hashes between runs.
 */
#include "sim/EventRuntime.hpp"

#include "content/JsonRead.hpp"

#include "sim/GlassRules.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "support/SimFixture.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <map>

namespace
{
// The content is loaded once and kept for the whole run, so the sims built by different tests can
// share it.
const GameContent& content()
{
    static const GameContent c = SimFixture::load(
        {std::string(VELA_TEST_FIXTURES) + "/sim", std::string(VELA_TEST_FIXTURES) + "/events"});
    return c;
}

// Builds an instance as a schedule would hand it over: the definition and its strength come from
// the content, the times and lanes from the test. The data object carries what one occurrence
// needs, such as a drink sequence, a guest group or a list of waves.
EventSchedule::Instance instance(const std::string& id, double warn_at, double start_at, double end_at,
                                 std::vector<int> lanes = {}, Json data = Json::object())
{
    EventSchedule::Instance i;
    i.id = id;
    i.def = EventSchedule::definition(content(), id);
    i.warn_at = warn_at;
    i.start_at = start_at;
    i.end_at = end_at;
    i.lanes = std::move(lanes);
    i.strength = JsonRead::opt_number(i.def, "strength", 1.0);
    i.data = std::move(data);
    return i;
}

// A quick guest is done after one matching drink, which keeps the served tests short and their
// chain counts easy to work out.
SpawnEntry guest(double time, int lane, const std::string& order)
{
    SpawnEntry e;
    e.time = time;
    e.lane = lane;
    e.type = "quick";
    e.order = order;
    return e;
}

LevelSetup base_setup()
{
    LevelSetup s = LevelSetup::make(*content().level("fix_canal"), "standard", "TEST-0000", content().tuning);
    // The helpers below search event_log, so the sim has to record one.
    s.record_log = true;
    // The simple server has no code for empty glasses, so catching them is left to the sim.
    s.auto_catch = true;
    return s;
}

// Bypasses the scheduler by passing a finished plan to the sim. The default of 1000 guests keeps a
// level with few or no entries from being cleared while a test steps through it; tests that want a
// cleared level pass the exact number.
std::unique_ptr<LevelSim> level(std::vector<EventSchedule::Instance> instances,
                                std::vector<SpawnEntry> entries = {}, int total_guests = 1000,
                                LevelSetup setup = base_setup())
{
    SpawnPlan plan;
    plan.schedule.instances = std::move(instances);
    plan.entries = std::move(entries);
    plan.total_guests = total_guests;
    return std::make_unique<LevelSim>(content(), std::move(setup), std::move(plan));
}

std::vector<SimEvent> of_type(const LevelSim& sim, const char* type)
{
    std::vector<SimEvent> out;
    for (const SimEvent& e : sim.event_log)
        if (e.is(type))
            out.push_back(e);
    return out;
}

// Returns -1 when nothing matches, since 0 is a real tick. An empty event name accepts any event
// of the type.
int first_tick(const LevelSim& sim, const char* type, const std::string& event = "")
{
    for (const SimEvent& e : sim.event_log)
        if (e.is(type) && (event.empty() || e.get_text("event") == event))
            return e.tick;
    return -1;
}

bool tipped_for(const LevelSim& sim, const std::string& reason)
{
    for (const SimEvent& e : of_type(sim, SimEvents::TIPS_CHANGED))
        if (e.get_text("reason") == reason)
            return true;
    return false;
}

// A plain server: walks to the nearest waiting guest whose lane has no drink on it and serves its order.
void serve_step(LevelSim& sim)
{
    const GuestState* best = nullptr;
    for (const LaneState& lane : sim.lanes)
    {
        // A drink already sliding there may serve the guest, so a second one could be wasted.
        if (!lane.drinks.empty())
            continue;
        for (const GuestState& g : lane.guests)
            if (g.targetable() && (!best || g.x < best->x))
                best = &g;
    }
    // While the bartender is on the way, heading already names the lane but vela_lane does not, so
    // neither branch acts and the move is not ordered again each tick.
    if (best)
    {
        if (sim.heading() != best->lane)
            sim.move_to(best->lane);
        else if (sim.vela_lane == best->lane && sim.can_serve_now())
            sim.serve(best->order);
    }
    // The sim advances one tick whether or not a command was given, so a loop over this function
    // also counts ticks.
    sim.step();
}

// The limit keeps a level that never ends from hanging the test: 6000 ticks are 100 seconds at 60
// ticks a second.
void serve_until_over(LevelSim& sim, int max_ticks = 6000)
{
    for (int i = 0; i < max_ticks && sim.is_running(); ++i)
        serve_step(sim);
}

void run(LevelSim& sim, int ticks)
{
    for (int i = 0; i < ticks; ++i)
        sim.step();
}

// Makes a guest that was never in a lane, just to report it to the runtime. A wave or group of -1
// means the guest belongs to none.
GuestState resolved(int wave, int group, bool perfect = true)
{
    GuestState g;
    g.wave = wave;
    g.double_order = group;
    g.perfect = perfect;
    return g;
}
} // namespace

TEST(EventRuntime, WarnStartAndEndOnTheirClocks)
{
    struct Case
    {
        const char* id;
        // gust_1 is expected in lanes 1 and 3, which the instance names, and gust_0 in lane 0,
        // which it does not. The other events get the same lanes but must leave the gust factor at
        // 1.0.
        double guest, drink, gust_1, gust_0;
        bool blackout;
    };
    for (const Case& k :
         {Case{"harbor_gust", 1.0, 1.0, 1.6, 1.0, false}, Case{"gravity_shift", 0.5, 1.5, 1.0, 1.0, false},
          Case{"blackout", 1.0, 1.0, 1.0, 1.0, true}, Case{"power_saver", 1.0, 1.0, 1.0, 1.0, false}})
    {
        auto sim = level({instance(k.id, 1.0, 2.0, 5.0, {1, 3})});
        // 150 ticks are 2.5 seconds, between the start at 2.0 and the end at 5.0.
        run(*sim, 150);
        EventRuntime& rt = *sim->events_rt;
        EXPECT_DOUBLE_EQ(rt.guest_speed_factor(), k.guest) << k.id;
        EXPECT_DOUBLE_EQ(rt.drink_speed_factor(), k.drink) << k.id;
        EXPECT_DOUBLE_EQ(rt.gust_factor(1), k.gust_1) << k.id;
        EXPECT_DOUBLE_EQ(rt.gust_factor(3), k.gust_1) << k.id;
        EXPECT_DOUBLE_EQ(rt.gust_factor(0), k.gust_0) << k.id;
        EXPECT_EQ(rt.blackout(), k.blackout) << k.id;
        EXPECT_TRUE(rt.is_active(k.id));
        ASSERT_NE(rt.active(k.id), nullptr);
        EXPECT_FALSE(rt.is_warned(k.id));
        // Now at 350 ticks, about 5.8 seconds, past the end.
        run(*sim, 200);
        EXPECT_FALSE(rt.is_active(k.id));
        // One product checks that all three factors are back to neutral; a gravity shift left
        // running would give 0.5 × 1.5 = 0.75.
        EXPECT_DOUBLE_EQ(rt.guest_speed_factor() * rt.drink_speed_factor() * rt.gust_factor(1), 1.0) << k.id;
        EXPECT_FALSE(rt.blackout());

        // Plan time reaches 1.0 in tick 59 and 2.0 in tick 119; three seconds of level time later it ends.
        std::vector<SimEvent> warn = of_type(*sim, SimEvents::EVENT_WARNING);
        std::vector<SimEvent> start = of_type(*sim, SimEvents::EVENT_START);
        std::vector<SimEvent> end = of_type(*sim, SimEvents::EVENT_END);
        ASSERT_EQ(warn.size(), 1u);
        ASSERT_EQ(start.size(), 1u);
        ASSERT_EQ(end.size(), 1u);
        // Ticks count from 0, so after tick 59 sixty steps have run and plan time is 60 / 60 =
        // 1.0.
        EXPECT_EQ(warn[0].tick, 59) << k.id;
        EXPECT_NEAR(warn[0].get_num("starts_in"), 1.0, 1e-5);
        EXPECT_EQ(warn[0].get_ints("lanes"), (std::vector<int>{1, 3}));
        EXPECT_EQ(start[0].tick, 119) << k.id;
        // The start is stored as 119 / 60, the level time before that tick is added. Three seconds
        // more is 299 / 60, which gives tick 299.
        EXPECT_EQ(end[0].tick, 299) << k.id;
        EXPECT_EQ(end[0].get_text("event"), k.id);
        EXPECT_NEAR(start[0].get_data("data").value("started_s", -1.0), 119.0 / 60.0, 1e-9)
            << "the instance's own data";
    }
}

TEST(EventRuntime, IsWarnedBetweenWarningAndStart)
{
    // The stops below fall at 0.5, 1.5 and 2.5 seconds: before the warning, between warning and
    // start, and after the start.
    auto sim = level({instance("rush_hour", 1.0, 2.0, 3.0)});
    run(*sim, 30);
    EXPECT_FALSE(sim->events_rt->is_warned("rush_hour"));
    run(*sim, 60);
    EXPECT_TRUE(sim->events_rt->is_warned("rush_hour"));
    EXPECT_FALSE(sim->events_rt->is_active("rush_hour"));
    run(*sim, 60);
    EXPECT_FALSE(sim->events_rt->is_warned("rush_hour"));
    EXPECT_TRUE(sim->events_rt->is_active("rush_hour"));
}

TEST(EventRuntime, EffectsChangeGuestsDrinksAndGlasses)
{
    // Returns how far a guest, a drink and two glasses travel in 30 ticks, each in a lane of its
    // own so that they cannot meet. Dividing by a calm run leaves just the event's factor,
    // whatever the base speeds are.
    auto moved = [](std::vector<EventSchedule::Instance> instances)
    {
        auto sim = level(std::move(instances));
        // The first step starts an event set for time 0, so its effect is already on when the
        // objects appear.
        sim->step();
        sim->rules->spawn_entry(guest(0.0, 0, "ale"));
        sim->lanes[0].guests[0].x = 500.0;
        sim->serve("ale");
        sim->rules->glasses->launch(2, 500.0, false, "");
        sim->rules->glasses->launch(3, 500.0, false, "");
        // One more step before the first reading, so the served drink is on its lane and all four
        // distances cover the same 30 ticks.
        sim->step();
        const double guest_x = sim->lanes[0].guests[0].x;
        const double drink_x = sim->lanes[1].drinks.at(0).x;
        const double glass2 = sim->lanes[2].glasses.at(0).x;
        const double glass3 = sim->lanes[3].glasses.at(0).x;
        run(*sim, 30);
        // Guests and glasses move toward smaller x and the drink toward larger x, so the
        // differences are ordered to come out positive.
        return std::vector<double>{
            guest_x - sim->lanes[0].guests[0].x, sim->lanes[1].drinks.at(0).x - drink_x,
            glass2 - sim->lanes[2].glasses.at(0).x, glass3 - sim->lanes[3].glasses.at(0).x};
    };
    const std::vector<double> calm = moved({});
    const std::vector<double> gravity = moved({instance("gravity_shift", 0.0, 0.0, 10.0)});
    const std::vector<double> gust = moved({instance("harbor_gust", 0.0, 0.0, 10.0, {2})});
    ASSERT_GT(calm[0], 0.0);
    EXPECT_NEAR(gravity[0] / calm[0], 0.5, 1e-9) << "guests walk at half speed";
    EXPECT_NEAR(gravity[1] / calm[1], 1.5, 1e-9) << "drinks slide faster";
    EXPECT_NEAR(gust[2] / calm[2], 1.6, 1e-9) << "glasses on the gust lane";
    EXPECT_NEAR(gust[3] / calm[3], 1.0, 1e-9) << "other lanes keep their glass speed";
}

TEST(EventRuntime, CrossingBellHoldsWarningsButNotLengths)
{
    LevelSetup setup = base_setup();
    setup.house_move = "crossing_bell";
    // The move needs charge, so the level starts with enough to use it at once.
    setup.house_charge = 10.0;
    // The gust starts before the bell is rung and ends while it holds; the power saver has its
    // warning still to come when plan time stops.
    auto sim = level({instance("harbor_gust", 0.0, 0.5, 2.5, {0}), instance("power_saver", 1.0, 1.2, 2.0)},
                     {}, 1000, setup);
    run(*sim, 30);
    sim->use_house_move();
    run(*sim, 10);
    ASSERT_TRUE(sim->house->freezes_arrivals());
    // Plan time has stood still for the ten ticks since the bell, so it still reads the 0.5
    // reached after 30 ticks.
    const double held = sim->plan_time();
    run(*sim, 600);
    EXPECT_EQ(first_tick(*sim, SimEvents::EVENT_START, "harbor_gust"), 29);
    // The start at tick 29 plus 2.0 seconds, or 120 ticks, gives 149, as if no bell had been rung.
    EXPECT_EQ(first_tick(*sim, SimEvents::EVENT_END, "harbor_gust"), 149) << "two seconds of level time";
    const int thawed = first_tick(*sim, SimEvents::HOUSE_ENDED);
    // The hold must outlast the gust; otherwise the end at 149 would prove nothing about the
    // frozen clock.
    ASSERT_GT(thawed, 149);
    EXPECT_NEAR(held, 0.5, 1e-9);
    // Without the hold this warning would come at tick 59. It waits for plan time to run from 0.5
    // to 1.0 after the thaw.
    EXPECT_GT(first_tick(*sim, SimEvents::EVENT_WARNING, "power_saver"), thawed);
}

TEST(EventRuntime, ZeroLengthWarnsStartsAndEndsInOneTick)
{
    // All three times are equal, so one tick has to pass through every stage in order instead of
    // leaving the end for the next tick.
    auto sim = level({instance("power_saver", 1.0, 1.0, 1.0)});
    run(*sim, 80);
    std::vector<std::string> seen;
    int tick = -1;
    for (const SimEvent& e : sim->event_log)
        if (e.is(SimEvents::EVENT_WARNING) || e.is(SimEvents::EVENT_START) || e.is(SimEvents::EVENT_END))
        {
            seen.emplace_back(e.type);
            // The first event only sets the tick; the later ones must share it.
            EXPECT_TRUE(tick < 0 || tick == e.tick);
            tick = e.tick;
        }
    EXPECT_EQ(seen, (std::vector<std::string>{"event_warning", "event_start", "event_end"}));
    EXPECT_EQ(tick, 59);
}

TEST(EventRuntime, FirstMeetingsAreIntroducedButLevelRulesAreNot)
{
    std::vector<EventSchedule::Instance> list = {instance("harbor_gust", 0.5, 1.0, 2.0, {1}),
                                                 instance("soundcheck", 3.0, 3.5, 4.0),
                                                 instance("blackout", 5.0, 5.5, 6.0)};
    // All three carry the flag, so the flag alone does not bring an introduction: only the harbor
    // gust gets one, in the tick of its warning.
    for (EventSchedule::Instance& i : list)
        i.intro = true;
    auto sim = level(list);
    run(*sim, 420);
    std::vector<SimEvent> intro = of_type(*sim, SimEvents::INTRODUCED);
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro[0].get_text("kind"), "event");
    EXPECT_EQ(intro[0].get_text("id"), "harbor_gust");
    EXPECT_EQ(intro[0].tick, first_tick(*sim, SimEvents::EVENT_WARNING, "harbor_gust"));
    // The events that were not introduced still start as usual.
    EXPECT_EQ(of_type(*sim, SimEvents::EVENT_START).size(), 3u);
}

TEST(EventRuntime, NoEventsNoEffects)
{
    auto sim = level({});
    run(*sim, 120);
    const EventRuntime& rt = *sim->events_rt;
    EXPECT_EQ(rt.guest_speed_factor(), 1.0);
    EXPECT_EQ(rt.drink_speed_factor(), 1.0);
    // The loop goes one past lanes 0 to 3 on both sides, so a lane number outside the level must
    // give the neutral factor and not read out of bounds.
    for (int lane = -1; lane <= 4; ++lane)
        EXPECT_EQ(rt.gust_factor(lane), 1.0);
    EXPECT_FALSE(rt.blackout());
    EXPECT_FALSE(rt.crowd_favorite());
    EXPECT_EQ(first_tick(*sim, SimEvents::EVENT_WARNING), -1);
}

TEST(EventRuntime, SoundCheckFollowsTheSequence)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> hits;
        std::vector<std::string> results;
    };
    // The sequence is ale, fizz, ale. A wrong drink resets the count, but if it is the sequence's
    // first drink it counts at once: after ale, another ale gives reset 1, while tonic or fizz
    // gives reset 0. In the complete case the fourth drink comes after the check is done and
    // leaves no result.
    const std::vector<Case> cases = {
        {"a wrong second drink resets", {"ale", "fizz", "fizz"}, {"step 1", "step 2", "reset 0", "timeout"}},
        {"a reset on the first drink counts it",
         {"ale", "tonic", "ale"},
         {"step 1", "reset 0", "step 1", "timeout"}},
        {"the first drink again", {"ale", "ale"}, {"step 1", "reset 1", "timeout"}},
        {"complete", {"ale", "fizz", "ale", "fizz"}, {"step 1", "step 2", "step 3", "done"}},
        {"out of time", {"ale"}, {"step 1", "timeout"}},
    };
    for (const Case& k : cases)
    {
        auto sim = level({instance("soundcheck", 0.0, 0.0, 6.0, {}, {{"sequence", {"ale", "fizz", "ale"}}})});
        // The check has to be running before drinks are reported to it, and a start at time 0
        // happens in the first step.
        sim->step();
        for (const std::string& drink : k.hits)
            sim->events_rt->on_drink_first_hit(drink);
        // The check lasts 6 seconds, or 360 ticks, so 400 are enough for an unfinished one to run
        // out.
        run(*sim, 400);
        std::vector<std::string> results;
        // Steps and resets carry a count, while done and timeout do not, so these are compared by
        // name alone.
        for (const SimEvent& e : of_type(*sim, SimEvents::SOUNDCHECK))
            results.push_back(e.has("step") ? fmt::format("{} {}", e.get_text("result"), e.get_int("step"))
                                            : std::string(e.get_text("result")));
        EXPECT_EQ(results, k.results) << k.name;
        const bool done = k.results.back() == "done";
        EXPECT_EQ(tipped_for(*sim, "soundcheck"), done) << k.name;
        EXPECT_EQ(sim->scoring->tips, done ? 20 : 0) << k.name;
        // The hits were reported without any real drink, so the whole chain of 3 and the 20 tips
        // come from the finished check.
        EXPECT_EQ(sim->scoring->chain, done ? 3 : 0) << k.name;
        // A finished check has no end event; one that ran out of time ends right after its timeout.
        std::vector<SimEvent> end = of_type(*sim, SimEvents::EVENT_END);
        EXPECT_EQ(end.size(), done ? 0u : 1u) << k.name;
        if (!done)
        {
            ASSERT_EQ(end.size(), 1u);
            EXPECT_EQ(end[0].tick, of_type(*sim, SimEvents::SOUNDCHECK).back().tick);
        }
    }
}

TEST(EventRuntime, SoundCheckCountsTheFirstHitOfARealDrink)
{
    auto sim = level({instance("soundcheck", 0.0, 0.0, 6.0, {}, {{"sequence", {"ale", "fizz", "ale"}}})});
    sim->step();
    // The guest wants tonic and gets ale. The check follows what is served, not what was ordered.
    sim->rules->spawn_entry(guest(0.0, sim->vela_lane, "tonic"));
    sim->lanes[static_cast<size_t>(sim->vela_lane)].guests[0].x = 200.0;
    sim->serve("ale");
    run(*sim, 120);
    // The log's size stands for "not found", since no index can reach it; the assertions below
    // rule it out before the indexes are used.
    size_t hit = sim->event_log.size(), step = sim->event_log.size();
    for (size_t i = 0; i < sim->event_log.size(); ++i)
    {
        if (sim->event_log[i].is(SimEvents::DRINK_HIT) && hit == sim->event_log.size())
            hit = i;
        if (sim->event_log[i].is(SimEvents::SOUNDCHECK) && step == sim->event_log.size())
            step = i;
    }
    ASSERT_LT(hit, sim->event_log.size());
    ASSERT_LT(step, sim->event_log.size()) << "a wrong drink for the guest still plays the sequence";
    // The result directly follows its hit in the log, so the runtime is told before the hit has
    // logged anything further.
    EXPECT_EQ(step, hit + 1);
    EXPECT_EQ(sim->event_log[step].get_int("step"), 1);
}

TEST(EventRuntime, CupWavesPayWhenEveryGuestIsServed)
{
    // The first wave's warning lies before time 0, and the second is due at 4.0 for a start at
    // 6.0.
    Json data = {{"team_drink", {{"comets", "ale"}, {"tides", "fizz"}}},
                 {"waves",
                  {{{"team", "comets"}, {"warn_at", -1.0}, {"start_at", 1.0}},
                   {{"team", "tides"}, {"warn_at", 4.0}, {"start_at", 6.0}}}}};
    std::vector<SpawnEntry> entries = {guest(1.0, 0, "ale"), guest(1.0, 2, "ale"), guest(6.0, 1, "fizz"),
                                       guest(6.0, 3, "fizz")};
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // The wave number ties a guest to its wave: i / 2 puts the first two in wave 0 and the
        // last two in wave 1, matching the order of the waves in the data.
        entries[i].wave = static_cast<int>(i / 2);
        entries[i].marked = true;
        entries[i].injected = true;
        entries[i].badge = i < 2 ? "comets" : "tides";
    }
    // The total of 4 equals the entries, so the level is cleared once the last wave is served.
    auto sim = level({instance("nebula_cup", 0.0, 0.0, EventSchedule::FOREVER, {}, data)}, entries, 4);
    serve_until_over(*sim);
    ASSERT_EQ(sim->state, LevelSim::State::CLEARED);

    std::vector<SimEvent> warned = of_type(*sim, SimEvents::TEAM_WAVE_WARNING);
    ASSERT_EQ(warned.size(), 2u);
    EXPECT_EQ(warned[0].tick, 0) << "a warning before the level starts comes on the first tick";
    EXPECT_EQ(warned[0].get_text("team"), "comets");
    EXPECT_EQ(warned[0].get_text("drink"), "ale");
    // After tick 239 the sim has run 240 steps, 240 / 60 = 4.0 seconds.
    EXPECT_EQ(warned[1].tick, 239);
    EXPECT_EQ(warned[1].get_text("drink"), "fizz");
    std::vector<SimEvent> served = of_type(*sim, SimEvents::TEAM_WAVE_SERVED);
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[1].get_int("wave"), 1);
    EXPECT_EQ(served[1].get_int("served"), 2);
    EXPECT_TRUE(tipped_for(*sim, "team_wave"));
    EXPECT_EQ(of_type(*sim, SimEvents::EVENT_END).size(), 0u) << "the cup never ends";
    EXPECT_EQ(first_tick(*sim, SimEvents::EVENT_START, "nebula_cup"), 0);
    EXPECT_EQ(of_type(*sim, SimEvents::EVENT_WARNING).at(0).get_num("starts_in"), 0.0);
    // The title is given here with both waves served; the storm-out test below shows the opposite.
    EXPECT_TRUE(of_type(*sim, SimEvents::LEVEL_CLEARED).at(0).get_bool("crowd_favorite"));
}

TEST(EventRuntime, ACupWaveWithAStormOutPaysNothing)
{
    // The guests are due at 50 seconds and never arrive here. They are in the plan so that wave 0
    // has two guests to wait for.
    std::vector<SpawnEntry> entries = {guest(50.0, 0, "ale"), guest(50.0, 2, "ale")};
    for (SpawnEntry& e : entries)
        e.wave = 0;
    // The storm-out is reported first in one pass and last in the other: a later good guest must
    // not repair the wave, and an earlier one must not pay it too soon.
    for (bool storm_first : {true, false})
    {
        auto sim = level({instance("nebula_cup", 0.0, 0.0, EventSchedule::FOREVER)}, entries);
        sim->step();
        sim->events_rt->on_guest_resolved(resolved(0, -1), !storm_first);
        sim->events_rt->on_guest_resolved(resolved(0, -1), storm_first);
        EXPECT_EQ(sim->events_rt->waves_served, 0);
        EXPECT_TRUE(of_type(*sim, SimEvents::TEAM_WAVE_SERVED).empty());
        EXPECT_FALSE(tipped_for(*sim, "team_wave"));
        EXPECT_FALSE(sim->events_rt->crowd_favorite());
    }
}

// Two cup nights in one level keep their own waves: each wave is warned, counted and paid on its
// own, and a storm-out in one cup's first wave leaves the other cup's first wave alone.
TEST(EventRuntime, TwoCupsInOneLevelKeepTheirWavesApart)
{
    LevelSetup setup = base_setup();
    // The two cups are built by the real scheduler, because the numbering of their waves is part
    // of what is tested.
    setup.level.events = {{{"id", "nebula_cup"}, {"at", 0}}, {{"id", "nebula_cup"}, {"at", 5}}};
    EventSchedule schedule = EventSchedule::build(content(), setup);
    ASSERT_EQ(schedule.instances.size(), 2u);
    std::map<int, int> guests_per_wave;
    for (SpawnEntry& e : schedule.injected)
    {
        ++guests_per_wave[e.wave];
        e.time += 1000.0; // the waves' guests stay away; the test resolves them by hand
    }
    // Numbers run on across the cups: the first has waves 0 and 1, the second 2 and 3. If both
    // began at 0, their guests would be counted together.
    EXPECT_EQ(guests_per_wave, (std::map<int, int>{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));

    std::vector<SpawnEntry> entries = schedule.injected;
    auto sim = level(schedule.instances, entries);
    run(*sim, 10 * 60);
    std::vector<int> warned;
    for (const SimEvent& e : of_type(*sim, SimEvents::TEAM_WAVE_WARNING))
        warned.push_back(e.get_int("wave"));
    // The two cups' warnings may interleave, so only the set of waves is compared.
    std::sort(warned.begin(), warned.end());
    EXPECT_EQ(warned, (std::vector<int>{0, 1, 2, 3})) << "both cups warn both of their waves";

    EventRuntime& rt = *sim->events_rt;
    rt.on_guest_resolved(resolved(0, -1), false); // the first cup's first wave fails
    rt.on_guest_resolved(resolved(0, -1), true);
    rt.on_guest_resolved(resolved(2, -1), true); // the second cup's first wave is served
    rt.on_guest_resolved(resolved(2, -1), true);
    std::vector<SimEvent> served = of_type(*sim, SimEvents::TEAM_WAVE_SERVED);
    // Wave 0 stays unpaid although its second guest was served, and wave 2 is paid in full.
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(served[0].get_int("wave"), 2);
    EXPECT_EQ(rt.waves_served, 1);
}

TEST(EventRuntime, DoubleOrderServedTogether)
{
    std::vector<SpawnEntry> entries = {guest(0.5, 1, "ale"), guest(0.5, 2, "ale")};
    for (SpawnEntry& e : entries)
    {
        // The shared group number makes the two guests one order and must match the group in the
        // instance's data.
        e.double_order = 0;
        e.marked = true;
    }
    auto sim = level({instance("double_order", 0.0, 0.0, 10.0, {}, {{"group", 0}})}, entries, 2);
    serve_until_over(*sim);
    ASSERT_EQ(sim->state, LevelSim::State::CLEARED);
    std::vector<SimEvent> done = of_type(*sim, SimEvents::DOUBLE_ORDER);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].get_bool("done"));
    EXPECT_EQ(done[0].get_int("group"), 0);
    EXPECT_TRUE(tipped_for(*sim, "double_order"));
    // The event was set to last until 10.0, but the second guest settles it, so the result and the
    // end share a tick.
    EXPECT_EQ(first_tick(*sim, SimEvents::EVENT_END, "double_order"), done[0].tick)
        << "it ends with its second guest";
    EXPECT_GE(sim->scoring->best_chain, 2 + 2 * 2) << "two hits, two guests and the bonus of two";
}

TEST(EventRuntime, DoubleOrderJudgesTimeAndManners)
{
    struct Case
    {
        const char* name;
        double first_s, second_s;
        bool perfect, satisfied, done;
    };
    // Gaps of 1.0 and 1.5 seconds are close enough and 2.5 is not. The window case keeps a gap of
    // 1.5 but resolves its second guest at 10.5, after the event's end at 10.0, so only the window
    // can fail it.
    const std::vector<Case> cases = {
        {"close and clean", 1.0, 2.5, true, true, true},
        {"too far apart", 1.0, 3.5, true, true, false},
        {"after the window", 9.0, 10.5, true, true, false},
        {"a wrong drink on the way", 1.0, 2.0, false, true, false},
        {"one stormed out", 1.0, 2.0, true, false, false},
    };
    for (const Case& k : cases)
    {
        auto sim = level({instance("double_order", 0.0, 0.0, 10.0, {}, {{"group", 0}})});
        // The times are whole or half seconds, so the tick counts come out whole and the cast
        // drops nothing: 1.0 gives 60 ticks, and from 1.0 to 2.5 is 90.
        run(*sim, static_cast<int>(k.first_s * 60));
        sim->events_rt->on_guest_resolved(resolved(-1, 0), true);
        run(*sim, static_cast<int>((k.second_s - k.first_s) * 60));
        sim->events_rt->on_guest_resolved(resolved(-1, 0, k.perfect), k.satisfied);
        std::vector<SimEvent> result = of_type(*sim, SimEvents::DOUBLE_ORDER);
        // A failed order is reported once too, so the result alone does not mean success; done
        // tells the two apart.
        ASSERT_EQ(result.size(), 1u) << k.name;
        EXPECT_EQ(result[0].get_bool("done"), k.done) << k.name;
        EXPECT_EQ(tipped_for(*sim, "double_order"), k.done) << k.name;
        EXPECT_FALSE(sim->events_rt->is_active("double_order")) << k.name;
        EXPECT_EQ(of_type(*sim, SimEvents::EVENT_END).size(), 1u) << k.name;
    }
}

TEST(EventRuntime, EventLevelsReplayToTheSameHash)
{
    const GameContent c = GameContent::standard();
    ASSERT_TRUE(c.errors.empty()) << c.errors[0];
    for (const char* id : {"dome_4", "neon_3a", "dome_3b", "canal_4", "neon_3b"})
    {
        LevelSetup setup = LevelSetup::make(*c.level(id), "standard", "7QX2-M4KD", c.tuning);
        setup.record_log = true;
        setup.auto_catch = true;
        setup.lives = 99; // the plain server is no match for a finale; it only has to meet every event
        LevelSim first(c, setup);
        // A level without events would pass the hash checks without testing anything here.
        ASSERT_FALSE(first.plan.schedule.instances.empty()) << id;
        serve_until_over(first, 150 * 60);
        EXPECT_GT(of_type(first, SimEvents::EVENT_START).size(), 0u) << id;

        LevelSim again(c, setup);
        // The server picks its commands from the sim's state, so any difference between the runs
        // would also change what it does and reach the hash.
        serve_until_over(again, 150 * 60);
        EXPECT_EQ(again.log_hash(), first.log_hash()) << id;

        LevelSim replay(c, setup);
        // The replay gets the recorded commands up front and no server, so it relies on each
        // command being applied at the tick it was recorded for.
        for (const SimCommand& cmd : first.command_log)
            replay.command(cmd);
        // The first run may have stopped at its tick limit instead of finishing, so the replay
        // goes no further than it did; otherwise the longer log would give another hash.
        for (int t = 0; t < first.tick && replay.is_running(); ++t)
            replay.step();
        EXPECT_EQ(replay.log_hash(), first.log_hash()) << id;
        EXPECT_EQ(replay.tick, first.tick) << id;
    }
}
