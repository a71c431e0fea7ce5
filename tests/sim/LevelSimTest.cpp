/*
 * Checks the level simulation as a whole: walking, serving, timers, lives, the end of a level and
 * its logs. Commands are queued by calls such as move_to and serve, and take effect in a later
 * step, which replaces the list in events and then raises the tick. With recording on, events also
 * gather in event_log, which is why many tests run a number of ticks first and then pick out
 * events by type. Expected times come from the fixture's timing table and the tick length dt, so
 * they follow the data when it changes.
 */
#include "sim/LevelSim.hpp"

#include "content/JsonRead.hpp"
#include "sim/HouseMove.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "sim/SpawnRunner.hpp"
#include "support/LogCapture.hpp"
#include "support/SimFixture.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using F = SimFixture;

// Number of ticks until a timer of this length has run out, rounded up: 0.21 s at 1/60 s per tick
// is 12.6, so 13. The small subtraction keeps a quotient such as 15.000000000000002 from being
// rounded up to 16.
int ticks_for(double seconds, double dt)
{
    return static_cast<int>(std::ceil(seconds / dt - 1e-9));
}

double timing(const std::string& key)
{
    return F::content().t_num("timing", key);
}

// Puts the bartender in `lane`, at rest, with nothing left of the walk.
void park(LevelSim& sim, int lane)
{
    sim.move_to(lane);
    // The 40 ticks have to cover the longest walk used here and the settle time after it; the two
    // checks below fail if they do not.
    F::run(sim, 40);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(sim.vela_lane, lane);
    ASSERT_TRUE(sim.can_serve_now());
}
} // namespace

TEST(LevelSim, WalkFromLaneZeroToThreeStepsOneLaneAtATime)
{
    auto sim = F::level();
    park(*sim, 0);
    // Taken after parking, since the log already holds the moves of the walk to lane 0.
    int start = sim->tick;
    sim->move_to(3);
    F::run(*sim, 40);
    std::vector<SimEvent> moves;
    for (const SimEvent& e : F::of_type(*sim, SimEvents::VELA_MOVED))
        if (e.tick >= start)
            moves.push_back(e);
    ASSERT_EQ(moves.size(), 3u);
    int step = ticks_for(timing("lane_step_s"), sim->dt);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(moves[i].get_int("lane"), i + 1);
        // The first lane change happens in the tick of the command itself, and each later one a
        // full lane step after the one before: start, start + step, start + 2 × step.
        EXPECT_EQ(moves[i].tick, start + i * step) << "step " << i;
    }
    EXPECT_FALSE(sim->walking);
}

TEST(LevelSim, MoveToTheCurrentLaneDuringAWalkStopsThere)
{
    auto sim = F::level();
    park(*sim, 0);
    sim->move_to(3);
    sim->step(); // now in lane 1, walking on
    ASSERT_TRUE(sim->walking);
    // heading gives the lane the walk is bound for, not the lane reached so far.
    EXPECT_EQ(sim->heading(), 3);
    // Lane 1 is the current lane, so this must replace the old target rather than be ignored as a
    // move to where she already is.
    sim->move_to(1);
    F::run(*sim, 40);
    EXPECT_EQ(sim->vela_lane, 1);
    EXPECT_FALSE(sim->walking);
    EXPECT_EQ(F::of_type(*sim, SimEvents::VELA_MOVED).back().get_int("lane"), 1);
}

TEST(LevelSim, MovesOutsideTheLanesAreClamped)
{
    auto sim = F::level();
    sim->move_to(99);
    F::run(*sim, 60);
    // The fixture has lanes 0 to 3, so 99 becomes 3, and -5 below becomes 0.
    EXPECT_EQ(sim->vela_lane, 3);
    sim->move_to(-5);
    F::run(*sim, 60);
    EXPECT_EQ(sim->vela_lane, 0);
}

TEST(LevelSim, ServeDuringAWalkLeavesInTheLaneReachedAfterTheSettle)
{
    auto sim = F::level();
    park(*sim, 1);
    sim->move_to(3);
    // Queued in the same tick as the move, so the walk is already under way when the serve is
    // handled and the drink has to be buffered.
    sim->serve("ale");
    F::run(*sim, 60);
    auto buffered = F::of_type(*sim, SimEvents::SERVE_BUFFERED);
    auto serves = F::of_type(*sim, SimEvents::SERVE);
    auto moves = F::of_type(*sim, SimEvents::VELA_MOVED);
    ASSERT_EQ(buffered.size(), 1u);
    ASSERT_EQ(serves.size(), 1u);
    EXPECT_EQ(serves[0].get_int("lane"), 3);
    EXPECT_EQ(serves[0].get_text("drink"), "ale");
    // The buffer does not age during the walk: the drink leaves once the settle time has passed.
    int arrived = moves.back().tick;
    EXPECT_EQ(serves[0].tick, arrived + ticks_for(timing("lane_settle_s"), sim->dt));
    EXPECT_TRUE(F::of_type(*sim, SimEvents::SERVE_DROPPED).empty());
}

TEST(LevelSim, SecondServeReplacesTheBufferedDrinkAndAStaleBufferIsDropped)
{
    LevelSetup setup = F::setup();
    setup.stats["serve_cooldown_scale"] = 10.0; // a cooldown far longer than the buffer
    auto sim = F::level(setup);
    sim->serve("ale");
    sim->step();
    // The first ale leaves at once and starts the cooldown; this second one can only be buffered.
    // The tonic then takes its place, as the buffer holds one drink.
    sim->serve("ale");
    sim->step();
    sim->serve("tonic");
    int dropped_at = F::run_until(*sim, SimEvents::SERVE_DROPPED, 100);
    auto buffered = F::of_type(*sim, SimEvents::SERVE_BUFFERED);
    ASSERT_EQ(buffered.size(), 2u);
    EXPECT_EQ(buffered[1].get_text("drink"), "tonic");
    auto dropped = F::of_type(*sim, SimEvents::SERVE_DROPPED);
    // Only the tonic is reported as dropped: being replaced in the buffer emits no event for the
    // ale.
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].get_text("drink"), "tonic");
    // The age counts from the tick the tonic was buffered, so a replacement starts with the full
    // buffer time and does not inherit the age of the ale.
    EXPECT_EQ(dropped_at - buffered[1].tick, ticks_for(timing("serve_buffer_s"), sim->dt));
    EXPECT_EQ(F::of_type(*sim, SimEvents::SERVE).size(), 1u);
}

// A timer whose length is a whole number of ticks runs out after exactly that many ticks: summed
// in steps of 1/60 the shipped 0.25 s buffer, 1.5 s invulnerability and 1.6 s sip used to leave a
// crumb above zero and last one tick long. Each case counts the ticks from the one that set the
// timer to the one in which it ran out.
TEST(LevelSim, WholeTickTimersLastExactlyTheirLength)
{
    struct Case
    {
        const char* name;
        double length_s;
        std::function<int(LevelSim&)> ticks; // measured, or -1 when the timer never ran out
    };
    const std::vector<Case> cases = {
        {"serve buffer", timing("serve_buffer_s"),
         [](LevelSim& sim)
         {
             sim.serve("ale");
             sim.step();
             sim.serve("tonic"); // the cooldown of the first serve buffers it
             sim.step();
             // The step has already raised the tick, so the tonic was buffered in tick - 1.
             const int set = sim.tick - 1;
             const int dropped = F::run_until(sim, SimEvents::SERVE_DROPPED, 200);
             return dropped < 0 ? -1 : dropped - set;
         }},
        {"invulnerability", timing("invuln_s"),
         [](LevelSim& sim)
         {
             // Guests advance towards smaller x, so one placed 0.1 beyond the danger line crosses
             // it almost at once and costs the life that starts the invulnerability.
             F::place(sim, 2, "regular", "ale", sim.rules->geo.danger_x + 0.1);
             const int set = F::run_until(sim, SimEvents::LIFE_LOST, 10);
             for (int n = 1; n < 400; ++n)
             {
                 sim.step();
                 // Checked after each step, so the first tick that leaves the timer at zero is
                 // tick - 1, and the result equals the number of steps since the life was lost.
                 if (sim.invuln_timer_s <= 0.0)
                     return sim.tick - 1 - set;
             }
             return -1;
         }},
        {"sip", timing("sip_s"),
         [](LevelSim& sim)
         {
             F::place(sim, 0, "regular", "ale", 200.0);
             sim.serve("ale");
             // The sip starts when the drink reaches the guest and ends when the empty glass is
             // sent back, so the two events mark its length.
             const int hit = F::run_until(sim, SimEvents::DRINK_HIT, 200);
             const int back = F::run_until(sim, SimEvents::GLASS_LAUNCHED, 400);
             return hit < 0 || back < 0 ? -1 : back - hit;
         }},
    };
    for (const Case& c : cases)
    {
        LevelSetup setup = F::setup();
        // The stretched cooldown must outlast the serve buffer, or the tonic of the first case
        // would be served instead of dropped.
        setup.stats["serve_cooldown_scale"] = 10.0;
        auto sim = F::level(setup);
        park(*sim, 0);
        const int whole = static_cast<int>(std::lround(c.length_s / sim->dt));
        // Guards the premise. If the data gave 15.5 ticks, lround would still yield a whole number
        // and the comparison below would test the wrong thing.
        ASSERT_NEAR(c.length_s / sim->dt, whole, 1e-9) << c.name << " is not a whole number of ticks";
        EXPECT_EQ(c.ticks(*sim), whole) << c.name;
    }
}

TEST(LevelSim, UnknownDrinksAndCommandTypesChangeNothing)
{
    LogCapture log;
    auto sim = F::level();
    // An unknown drink is discarded without an event, and an unknown command type is logged, but
    // not as an error.
    sim->serve("no_such_drink");
    sim->command({0, "dance", 0, ""});
    sim->step();
    EXPECT_TRUE(sim->events.empty());
    EXPECT_TRUE(log.contains("unknown command type \"dance\""));
    EXPECT_TRUE(log.errors().empty());
}

TEST(LevelSim, CommandStampedForALaterTickWaitsForIt)
{
    auto sim = F::level();
    // The first field is the tick from which the command may run. It is queued before the serve on
    // purpose, to show that order of issue does not decide order of execution.
    sim->command({10, SimCommand::MOVE, 3, ""});
    sim->command({0, SimCommand::SERVE, 0, "ale"});
    F::run(*sim, 20);
    auto moves = F::of_type(*sim, SimEvents::VELA_MOVED);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0].tick, 10);
    ASSERT_EQ(sim->command_log.size(), 2u);
    // The log lists commands in the order they were carried out: the serve of tick 0 comes before
    // the move of tick 10, although it was issued second.
    EXPECT_EQ(sim->command_log[0].type, SimCommand::SERVE);
    EXPECT_EQ(sim->command_log[0].tick, 0);
    EXPECT_EQ(sim->command_log[1].tick, 10);
}

// Automatic catching switched during a level is a command: it holds from its tick and a replay
// of the log switches it at the same tick.
TEST(LevelSim, AutoCatchSwitchedMidLevelIsLoggedAndReplayed)
{
    auto sim = F::level();
    ASSERT_FALSE(sim->setup.auto_catch);
    F::run(*sim, 5);
    sim->set_auto_catch(true);
    EXPECT_FALSE(sim->setup.auto_catch) << "not before the next tick";
    F::run(*sim, 1);
    EXPECT_TRUE(sim->setup.auto_catch);
    ASSERT_EQ(sim->command_log.size(), 1u);
    // The trip through JSON shows that the on flag and the tick survive being written to a replay.
    // After five ticks the next one to run is tick 5, which is the stamp expected here.
    SimCommand back = SimCommand::from_json(sim->command_log[0].to_json());
    EXPECT_EQ(back.type, SimCommand::AUTO_CATCH);
    EXPECT_TRUE(back.on);
    EXPECT_EQ(back.tick, 5);
}

TEST(LevelSim, FirstIdIsTwo)
{
    auto sim = F::level();
    EXPECT_EQ(F::place(*sim, 0, "regular", "ale").id, 2);
    // Guests take their ids from the same counter that next_id reads, so the next number follows
    // directly on the one just placed.
    EXPECT_EQ(sim->next_id(), 3);
}

TEST(LevelSim, TwoLivesInOneTickCostOnlyOne)
{
    auto sim = F::level();
    double danger = sim->rules->geo.danger_x;
    // Both guests cross the danger line in the same step, in different lanes.
    F::place(*sim, 0, "regular", "ale", danger + 0.1);
    F::place(*sim, 2, "regular", "ale", danger + 0.1);
    sim->step();
    auto storms = F::of_type(*sim, SimEvents::GUEST_STORMED_OUT);
    ASSERT_EQ(storms.size(), 2u);
    // The first guest takes the life, from 3 to 2, and the second falls under the protection this
    // starts. Both still count as resolved, which matters because a level has to account for all
    // its guests.
    EXPECT_TRUE(storms[0].get_bool("cost_life"));
    EXPECT_FALSE(storms[1].get_bool("cost_life"));
    auto lost = F::of_type(*sim, SimEvents::LIFE_LOST);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].get_int("lives"), 2);
    EXPECT_EQ(lost[0].get_text("reason"), "guest");
    EXPECT_EQ(sim->lives, 2);
    EXPECT_EQ(sim->resolved_guests, 2);
    EXPECT_GT(sim->freeze_timer_s, 0.0);
}

TEST(LevelSim, SpillWithoutALifeKeyCostsNoLifeButBreaksTheChain)
{
    auto sim = F::level();
    // The case depends on the fixture table having no cost for spills, or a cost of 0; t_opt falls
    // back to its last argument when the key is absent.
    ASSERT_EQ(F::content().t_opt("lives", "per_spill", 0.0), 0.0);
    // Set directly, so there is a chain to break without having to earn one. No guest is placed,
    // so the ale runs to the end of the lane.
    sim->scoring->chain = 4;
    sim->serve("ale");
    ASSERT_GE(F::run_until(*sim, SimEvents::SPILL, 400), 0);
    EXPECT_EQ(sim->lives, 3);
    auto chain = F::of_type(*sim, SimEvents::CHAIN_CHANGED);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].get_text("reason"), "spill");
    EXPECT_EQ(chain[0].get_int("chain"), 0);
}

TEST(LevelSim, ArcadeTargetMissedAtTheClear)
{
    struct Case
    {
        int lives;
        std::vector<std::string> types;
        LevelSim::State state;
        int score;
    };
    const int clear = F::content().t_int("score", "level_clear");
    const int per_life = F::content().t_int("score", "per_life");
    // The level ends with 0 points against a target of 400. Two lives become one: the level is
    // cleared and pays the clear bonus plus one life's bonus. One life becomes none: the level
    // fails and the score stays 0. The order of the types is part of the check, since the penalty
    // has to come before the bonus that counts the lives left.
    const std::vector<Case> cases = {
        {2,
         {SimEvents::TARGET_MISSED, SimEvents::LIFE_LOST, SimEvents::SCORE_CHANGED, SimEvents::TIPS_CHANGED,
          SimEvents::LEVEL_CLEARED},
         LevelSim::State::CLEARED,
         clear + per_life},
        {1,
         {SimEvents::TARGET_MISSED, SimEvents::LIFE_LOST, SimEvents::LEVEL_FAILED},
         LevelSim::State::FAILED,
         0},
    };
    for (const Case& c : cases)
    {
        LevelSetup setup = F::setup("fix_target");
        setup.lives = c.lives;
        // The 0 asks for a level without guests, so the first step already reaches the end.
        auto sim = F::level(setup, 0);
        sim->invuln_timer_s = 1.0; // the target penalty ignores invulnerability
        sim->step();
        EXPECT_EQ(F::types(sim->event_log), c.types) << c.lives << " lives";
        EXPECT_EQ(sim->state, c.state);
        EXPECT_EQ(sim->lives, c.lives - 1);
        EXPECT_EQ(sim->scoring->score, c.score);
        const SimEvent& missed = sim->event_log[0];
        EXPECT_EQ(missed.get_int("target"), 400);
        EXPECT_EQ(missed.get_int("lives"), c.lives - 1);
        const SimEvent& lost = sim->event_log[1];
        EXPECT_EQ(lost.get_text("reason"), "target");
        // No lane or guest is to blame for this loss, and -1 stands for that in both fields.
        EXPECT_EQ(lost.get_int("lane"), -1);
        EXPECT_EQ(lost.get_int("guest"), -1);
    }
}

TEST(LevelSim, ClearPaysBonusTipsAndCollectsGlasses)
{
    auto sim = F::level("fix_neon", 0);
    sim->rules->glasses->launch(0, 300.0);
    sim->rules->glasses->launch(2, 300.0);
    // The last argument makes this glass a coin. It is cleared from the counter with the others
    // but not counted, so three launches give glasses_collected 2.
    sim->rules->glasses->launch(2, 400.0, true);
    sim->step();
    ASSERT_EQ(sim->state, LevelSim::State::CLEARED);
    auto cleared = F::of_type(*sim, SimEvents::LEVEL_CLEARED);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].get_int("glasses_collected"), 2);
    EXPECT_FALSE(cleared[0].get_bool("crowd_favorite"));
    auto tips = F::of_type(*sim, SimEvents::TIPS_CHANGED);
    // Two separate payments are expected, the one for the clear first and then the bonus of 20.
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0].get_text("reason"), "level_clear");
    EXPECT_EQ(tips[1].get_text("reason"), "bonus_clear");
    EXPECT_EQ(tips[1].get_int("gained"), 20);
    // Nothing was served, so the score before the bonus is 0 whatever the clear itself adds.
    EXPECT_EQ(sim->score_before_clear_bonus, 0);
    for (const LaneState& lane : sim->lanes)
        EXPECT_TRUE(lane.glasses.empty());
}

TEST(LevelSim, StepAfterTheEndEmitsNothingAndKeepsTheTick)
{
    auto sim = F::level("fix_canal", 0);
    sim->step();
    ASSERT_FALSE(sim->is_running());
    int tick = sim->tick;
    size_t logged = sim->event_log.size();
    // Queued after the end on purpose: a finished level must neither act on the command nor log
    // it.
    sim->serve("ale");
    sim->step();
    EXPECT_TRUE(sim->events.empty());
    EXPECT_EQ(sim->tick, tick);
    EXPECT_EQ(sim->event_log.size(), logged);
}

TEST(LevelSim, RulesAreIntroducedOnTheFirstTickToNewPlayers)
{
    struct Case
    {
        bool seen_all;
        std::vector<std::string> seen;
        std::vector<std::string> introduced;
    };
    // seen_all silences the introductions whatever the seen map holds; otherwise only ids missing
    // from that map are introduced, in the order of the level's rules.
    const std::vector<Case> cases = {
        {true, {}, {}},
        {false, {}, {"slick_counter", "long_sips"}},
        {false, {"slick_counter"}, {"long_sips"}},
    };
    for (const Case& c : cases)
    {
        LevelSetup setup = F::setup("fix_neon");
        setup.seen_all = c.seen_all;
        for (const std::string& id : c.seen)
            setup.seen[id] = true;
        auto sim = F::level(setup);
        // Running past the first tick would also reveal an introduction that was repeated later.
        F::run(*sim, 3);
        std::vector<std::string> ids;
        for (const SimEvent& e : F::of_type(*sim, SimEvents::INTRODUCED))
        {
            EXPECT_EQ(e.tick, 0);
            EXPECT_EQ(e.get_text("kind"), "rule");
            ids.emplace_back(e.get_text("id"));
        }
        EXPECT_EQ(ids, c.introduced);
    }
}

TEST(LevelSim, HouseMoveComesFromTheCityWhenTheSetupNamesNone)
{
    struct Case
    {
        std::string level;
        std::string setup_move;
        std::string expected;
    };
    // A name in the setup wins over the city's move, and fix_nowhere shows that a city may have
    // none, which leaves the id empty.
    const std::vector<Case> cases = {
        {"fix_canal", "", "double_tap"},
        {"fix_neon", "", "anchor_tray"},
        {"fix_canal", "crossing_bell", "crossing_bell"},
        {"fix_nowhere", "", ""},
    };
    for (const Case& c : cases)
    {
        LevelSetup setup = F::setup(c.level);
        setup.house_move = c.setup_move;
        auto sim = F::level(setup);
        EXPECT_EQ(sim->house->id, c.expected) << c.level;
    }
}

TEST(LevelSim, SameCommandsGiveTheSameLog)
{
    // Plays one fixed script and returns the log with its hash. Only serve_lane varies, so a
    // difference between two results can come from nowhere else.
    auto play = [](int serve_lane)
    {
        SpawnPlan plan;
        for (int i = 0; i < 8; ++i)
        {
            SpawnEntry e;
            e.time = 0.5 + i * 0.7;
            e.lane = i % 4;
            e.type = i % 3 == 0 ? "twins" : "regular";
            e.order = i % 2 ? "ale" : "fizz";
            plan.entries.push_back(e);
        }
        // Entries 0, 3 and 6 are twins and count as two guests each: 3 × 2 + 5 = 11.
        plan.total_guests = 11;
        auto sim = F::with_plan(F::setup(), plan);
        for (int t = 0; t < 1500 && sim->is_running(); ++t)
        {
            // Every 30 ticks the script heads for the next lane, with the fourth stop replaced by
            // serve_lane. play(3) visits 0, 1, 2, 3 and play(1) visits 0, 1, 2, 1, so they first
            // part at tick 90.
            if (t % 30 == 0)
                sim->move_to((t / 30) % 4 == 3 ? serve_lane : (t / 30) % 4);
            // Serves come at ticks 20, 50, 80 and so on, alternating ale and fizz, because t % 60
            // is 20 and then 50.
            if (t % 30 == 20)
                sim->serve(t % 60 == 20 ? "ale" : "fizz");
            if (t % 10 == 5)
                sim->catch_glass();
            sim->step();
        }
        return std::make_pair(sim->log_text(), sim->log_hash());
    };
    auto a = play(3);
    auto b = play(3);
    auto c = play(1);
    EXPECT_FALSE(a.first.empty());
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    // Without this check a hash that ignored its input would pass the two comparisons above.
    EXPECT_NE(a.second, c.second);
}

TEST(LevelSim, EventLogLinesAreOrderedJsonWithTicks)
{
    auto sim = F::level();
    F::place(*sim, 0, "regular", "ale", 120.0);
    F::place(*sim, 1, "twins", "ale", 300.0);
    sim->move_to(0);
    sim->serve("ale");
    F::run(*sim, 30);
    sim->move_to(1);
    F::run(*sim, 20);
    std::vector<int> coins;
    sim->rules->glasses->launch(1, 90.0, true);
    // The id is read right after the launch, while the glass is still the last one in its lane;
    // once caught or missed it is gone from the list.
    coins.push_back(sim->lanes[1].glasses.back().id);
    sim->rules->glasses->launch(2, 40.0, true);
    coins.push_back(sim->lanes[2].glasses.back().id);
    sim->rules->glasses->launch(2, 70.0);
    sim->catch_glass();
    F::run(*sim, 300);

    std::string text = sim->log_text();
    size_t start = 0;
    int last_tick = 0;
    size_t lines = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        // The last line must end in a newline as well, otherwise the search fails here.
        ASSERT_NE(end, std::string::npos);
        Json rec = JsonRead::parse(std::string_view(text).substr(start, end - start));
        ASSERT_TRUE(rec.is_object());
        ASSERT_TRUE(rec["type"].is_string());
        ASSERT_TRUE(rec["tick"].is_number_integer());
        // Several events may share a tick, so the numbers may repeat but never go back.
        EXPECT_GE(rec["tick"].get<int>(), last_tick);
        last_tick = rec["tick"].get<int>();
        std::string type = rec["type"];
        if (type == SimEvents::GLASS_CAUGHT || type == SimEvents::GLASS_MISSED)
        {
            int id = rec["id"];
            bool coin = std::find(coins.begin(), coins.end(), id) != coins.end();
            // The key is present only for coins. An ordinary glass has no coin field at all,
            // rather than one set to false.
            EXPECT_EQ(rec.contains("coin"), coin) << rec.dump();
            if (coin)
            {
                EXPECT_TRUE(rec["coin"].get<bool>());
            }
        }
        start = end + 1;
        ++lines;
    }
    EXPECT_EQ(lines, sim->event_log.size());
    // Both kinds of event must have occurred, or the coin checks in the loop would have passed
    // without being run.
    EXPECT_GT(F::of_type(*sim, SimEvents::GLASS_CAUGHT).size(), 0u);
    EXPECT_GT(F::of_type(*sim, SimEvents::GLASS_MISSED).size(), 0u);
}

TEST(LevelSim, WithoutRecordingNothingIsKept)
{
    LevelSetup setup = F::setup();
    setup.record_log = false;
    auto sim = F::level(setup);
    sim->serve("ale");
    sim->step();
    // Recording affects only the two logs: the events of the current step are still there for
    // whoever reads them after it.
    EXPECT_EQ(sim->events.size(), 1u);
    EXPECT_TRUE(sim->event_log.empty());
    EXPECT_TRUE(sim->command_log.empty());
    EXPECT_TRUE(sim->log_text().empty());
}

TEST(LevelSim, DisposedLevelIsInert)
{
    auto sim = F::level();
    sim->serve("ale");
    // Disposed with a serve still queued, so the step has work it must refuse, and the tick must
    // not move.
    sim->dispose();
    sim->step();
    EXPECT_TRUE(sim->events.empty());
    EXPECT_EQ(sim->tick, 0);
}

TEST(LevelSim, LogTextKeepsASharedRecordAsItWasWhenEmitted)
{
    auto sim = F::level();
    Json data = {{"steps", 1}};
    // set_data is given an address, so the event refers to this record instead of copying it. The
    // log text must therefore be fixed when the event is emitted, or the change below would turn
    // its steps from 1 into 2.
    sim->emit(SimEvent(SimEvents::EVENT_START).set("event", "soundcheck").set_data("data", &data));
    data["steps"] = 2;
    sim->emit(SimEvent(SimEvents::EVENT_END).set("event", "soundcheck"));
    EXPECT_EQ(sim->log_text(),
              "{\"type\":\"event_start\",\"tick\":0,\"event\":\"soundcheck\",\"data\":{\"steps\":1}}\n"
              "{\"type\":\"event_end\",\"tick\":0,\"event\":\"soundcheck\"}\n");
    // Readers of the record itself see the map as it is now.
    EXPECT_EQ(sim->event_log[0].get_data("data")["steps"], 2);
}
