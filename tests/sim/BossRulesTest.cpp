/*
 * Runs small scripted levels with a boss guest and checks, from the logged events and the live sim
 * state, what each boss rule does and when. The helpers build the JSON for a boss type; a test
 * registers it and adjusts setup or tuning before start(), then places guests and runs a fixed
 * number of ticks. At 60 ticks a second, pauses turn into exact tick numbers, which many of the
 * checks rely on. The last test leaves the fixture for the shipped content and runs its boss
 * levels.
 */
#include "sim/BossRules.hpp"

#include "content/JsonRead.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "support/ScriptedLevel.hpp"
#include "support/SimFixture.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace
{
using F = SimFixture;

Json thrower(double every_s)
{
    return {{"rule", BossRules::THROW_GLASSES}, {"every_s", every_s}, {"from_x", 420}};
}

Json hopper(double every_s, double rush = 1.5)
{
    return {{"rule", BossRules::SWITCH_COUNTERS}, {"every_s", every_s}, {"rush", rush}};
}

// Reduces events to their ticks, in log order, so that a whole rhythm can be compared with one
// expected list.
std::vector<int> ticks_of(const std::vector<SimEvent>& events)
{
    std::vector<int> out;
    for (const SimEvent& e : events)
        out.push_back(e.tick);
    return out;
}
} // namespace

TEST(BossRules, ALevelWithoutABossIsLeftAlone)
{
    ScriptedLevel L;
    LevelSim& sim = L.start();
    std::vector<int> ids;
    for (int lane = 0; lane < 4; ++lane)
        ids.push_back(L.place(lane, lane == 2 ? "giant" : "regular", "ale", 400.0));
    L.run(300);
    for (const char* type : {SimEvents::BOSS_ARRIVED, SimEvents::BOSS_ACTED, SimEvents::ORDER_CHANGED,
                             SimEvents::GUEST_LANE_CHANGED})
        EXPECT_TRUE(L.of_type(type).empty()) << type;
    // -1 is the value for no boss being tracked.
    EXPECT_EQ(sim.bosses->boss, -1);
    for (int id : ids)
    {
        ASSERT_NE(L.guest(id), nullptr);
        EXPECT_DOUBLE_EQ(sim.bosses->speed_factor(*L.guest(id)), 1.0);
        // The exact distance is checked as well as the factor, since a boss rule that touched the
        // pace in passing would show up here.
        EXPECT_NEAR(L.guest(id)->x, 400.0 - L.guest(id)->base_speed * 300 * sim.dt, 1e-6);
    }
}

TEST(BossRules, ThrowerThrowsOnItsBeatUntilSatisfied)
{
    ScriptedLevel L;
    // Plenty of lives, so that losses during the long run do not end the level before the later
    // beats.
    L.setup.lives = 99;
    L.boss_type("thrower", thrower(4.0), 1);
    LevelSim& sim = L.start();
    int boss = L.place(2, "thrower", "ale", 600.0);
    L.run(500);
    auto arrived = L.of_type(SimEvents::BOSS_ARRIVED);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].tick, 0);
    EXPECT_EQ(arrived[0].get_int("id"), boss);
    EXPECT_EQ(arrived[0].get_text("guest_type"), "thrower");
    EXPECT_EQ(arrived[0].get_int("lane"), 2);
    auto acted = L.of_type(SimEvents::BOSS_ACTED);
    // The pause of 4 s is 240 ticks, counted from the arrival at tick 0. The 500 ticks run so far
    // hold two beats; the third would fall at 720.
    EXPECT_EQ(ticks_of(acted), (std::vector<int>{240, 480}));
    for (const SimEvent& e : acted)
    {
        EXPECT_EQ(e.get_int("id"), boss);
        bool launched = false;
        // A throw is reported by two events, so each BOSS_ACTED needs a GLASS_LAUNCHED with the
        // same tick and lane. The x compares exactly because 420 is the from_x given in thrower().
        for (const SimEvent& g : L.of_type(SimEvents::GLASS_LAUNCHED))
            launched |= g.tick == e.tick && g.get_int("lane") == e.get_int("lane") && g.get_num("x") == 420.0;
        EXPECT_TRUE(launched) << "a glass from x 420 on the lane named";
    }

    L.park(2);
    L.shoot("ale");
    ASSERT_EQ(L.of_type(SimEvents::GUEST_SATISFIED).size(), 1u);
    int satisfied_at = L.of_type(SimEvents::GUEST_SATISFIED)[0].tick;
    // 600 ticks span at least two more beats of 240, so a timer still running after the boss was
    // served would be caught.
    L.run(600);
    acted = L.of_type(SimEvents::BOSS_ACTED);
    EXPECT_LT(acted.back().tick, satisfied_at);
    EXPECT_EQ(sim.bosses->boss, -1);
}

TEST(BossRules, AThrowAtAFullLaneIsASpentTurn)
{
    ScriptedLevel L;
    // With a single lane each throw has to go to lane 0, which makes the moment it fills up
    // predictable.
    L.content.tuning["geometry"]["lanes"] = 1;
    L.content.tuning["glass"]["speed"] = 0; // thrown glasses stay where they land
    L.content.tuning["glass"]["max_per_lane"] = 2;
    L.boss_type("thrower", thrower(4.0));
    LevelSim& sim = L.start();
    L.place(0, "thrower", "ale", 600.0);
    L.run(800);
    // The throws at 240 and 480 fill the lane to its limit of 2. The turn at 720 finds no room and
    // leaves no event.
    EXPECT_EQ(ticks_of(L.of_type(SimEvents::BOSS_ACTED)), (std::vector<int>{240, 480}));
    EXPECT_EQ(sim.lanes[0].glass_count(), 2);
    sim.lanes[0].glasses.clear(); // room again after the turn at 720 was spent
    // This covers ticks 800 to 999. A turn that was held back instead of spent would throw soon
    // after 800; the expected next throw is at 960, on the old beat.
    L.run(200);
    EXPECT_EQ(ticks_of(L.of_type(SimEvents::BOSS_ACTED)), (std::vector<int>{240, 480, 960}));
}

TEST(BossRules, ATimedBossWithoutAPauseOnlyWalks)
{
    // The third case leaves every_s out altogether, which must behave like a pause of zero: the
    // boss arrives but takes no turns, rather than one in each tick.
    for (Json boss : {thrower(0.0), hopper(0.0), Json{{"rule", BossRules::THROW_GLASSES}}})
    {
        ScriptedLevel L;
        L.boss_type("restless", boss);
        L.start();
        L.place(1, "restless", "ale", 600.0);
        L.run(120);
        EXPECT_EQ(L.of_type(SimEvents::BOSS_ARRIVED).size(), 1u) << boss.dump();
        EXPECT_TRUE(L.of_type(SimEvents::BOSS_ACTED).empty()) << boss.dump();
        EXPECT_TRUE(L.of_type(SimEvents::GUEST_LANE_CHANGED).empty()) << boss.dump();
    }
}

TEST(BossRules, ThrowLanesComeFromTheLevelsBossStream)
{
    auto lanes_for = [](const std::string& seed)
    {
        ScriptedLevel L;
        L.setup.lives = 99;
        L.setup.run_seed = seed;
        L.content.tuning["glass"]["max_per_lane"] = 99; // no spent turns
        L.boss_type("thrower", thrower(0.5));
        L.start();
        L.place(1, "thrower", "ale", 600.0);
        // A pause of 0.5 s is 30 ticks, so the twelfth throw falls at tick 360. Ticks count from
        // 0, hence the one extra step to reach it.
        L.run(12 * 30 + 1);
        std::vector<int> lanes;
        for (const SimEvent& e : L.of_type(SimEvents::BOSS_ACTED))
            lanes.push_back(e.get_int("lane"));
        return lanes;
    };
    auto a = lanes_for("AAAA-1111");
    // Fixes the length first, so that the comparisons below cannot pass on empty lists.
    ASSERT_EQ(a.size(), 12u);
    EXPECT_EQ(lanes_for("AAAA-1111"), a);
    EXPECT_NE(lanes_for("BBBB-2222"), a);
}

TEST(BossRules, HopperMovesToEveryOtherLaneWithEqualChance)
{
    std::map<int, int> to;
    const int runs = 300;
    // Each run has its own seed and yields one hop, due after 0.25 s or 15 ticks, well inside the
    // limit of 40. The seeds are fixed, so the tally is the same each time the test runs.
    for (int s = 0; s < runs; ++s)
    {
        ScriptedLevel L;
        L.setup.run_seed = "HOP-" + std::to_string(s);
        L.boss_type("hopper", hopper(0.25));
        LevelSim& sim = L.start();
        L.place(1, "hopper", "ale", 600.0);
        ASSERT_GE(F::run_until(sim, SimEvents::GUEST_LANE_CHANGED, 40), 0);
        // Read straight after run_until stops; the test takes the lane change to be the last event
        // of that tick.
        const SimEvent& e = sim.events.back();
        ASSERT_EQ(e.get_int("from"), 1);
        ++to[e.get_int("lane")];
    }
    // Checked before the loop below, because indexing the map with [] would create missing
    // entries.
    EXPECT_EQ(to.count(1), 0u) << "never stays";
    for (int lane : {0, 2, 3})
    {
        // An even split gives 100 hops per lane. The standard deviation is about 8, so the margin
        // of 30 leaves room for chance but not for a clear bias.
        EXPECT_GT(to[lane], runs / 3 - 30) << "lane " << lane;
        EXPECT_LT(to[lane], runs / 3 + 30) << "lane " << lane;
    }
}

TEST(BossRules, HopperKeepsItsPlaceAndLeavesItsDrinksHarmless)
{
    ScriptedLevel L;
    // Makes a spill cost a life, so that the lives_lost check at the end means something.
    L.content.tuning["lives"]["per_spill"] = 1;
    L.boss_type("hopper", hopper(3.0));
    LevelSim& sim = L.start();
    for (int lane : {0, 2, 3})
        L.place(lane, "regular", "tonic", 610.0);
    int boss = L.place(1, "hopper", "ale", 600.0);
    // The hop is due at 3 s, tick 180. Serving at 170 puts a drink on the lane shortly before the
    // boss leaves it, and 11 more steps take in tick 180 itself.
    L.run(170);
    sim.serve("ale"); // the bartender starts on the boss's lane
    L.run(11);
    ASSERT_EQ(L.of_type(SimEvents::GUEST_LANE_CHANGED).size(), 1u);
    const SimEvent moved = L.of_type(SimEvents::GUEST_LANE_CHANGED)[0];
    EXPECT_EQ(moved.tick, 180);
    EXPECT_EQ(moved.get_int("id"), boss);
    int lane = moved.get_int("lane");
    const LaneState& target = sim.lanes[static_cast<size_t>(lane)];
    ASSERT_EQ(target.guests.size(), 2u);
    EXPECT_EQ(target.guests.back().id, boss) << "joins the end of its new lane";
    EXPECT_EQ(target.guests.back().lane, lane);
    // The boss walks 5 units a second through all 181 steps, about 15 in total, so the hop itself
    // must neither move it nor cost it a step.
    EXPECT_NEAR(target.guests.back().x, 600.0 - 5.0 * 181 * sim.dt, 1e-6);
    EXPECT_TRUE(sim.lanes[1].guests.empty());
    L.run(150);
    EXPECT_TRUE(L.of_type(SimEvents::SPILL).empty());
    // The drink meant for the departed boss has nobody to reach; it must end as popped and not as
    // a spill.
    EXPECT_EQ(L.of_type(SimEvents::DRINK_POPPED).size(), 1u);
    EXPECT_EQ(sim.lives_lost, 0);
}

TEST(BossRules, OthersOnTheHoppersLaneHurryUntilItIsServed)
{
    ScriptedLevel L;
    // The 60 s pause keeps the boss from hopping during the test, which leaves the rush factor of
    // 2 as the only thing measured.
    L.boss_type("hopper", hopper(60.0, 2.0), 1);
    LevelSim& sim = L.start();
    int boss = L.place(2, "hopper", "ale", 600.0);
    int same = L.place(2, "regular", "ale", 500.0);
    int other = L.place(3, "regular", "ale", 500.0);
    L.run(31);
    // The boss is tracked at the end of its first tick; from then on the lane hurries.
    EXPECT_NEAR(500.0 - L.guest(same)->x, 30.0 * (1 + 2.0 * 30) * sim.dt, 1e-6);
    EXPECT_NEAR(500.0 - L.guest(other)->x, 30.0 * 31 * sim.dt, 1e-6);
    EXPECT_DOUBLE_EQ(sim.bosses->speed_factor(*L.guest(boss)), 1.0) << "the boss itself keeps its pace";
    // Serve the boss past the guest in front of it: a pass-through drink reaches it second.
    L.guest(same)->order = "fizz";
    L.guest(boss)->order = "fizz";
    L.park(2);
    L.shoot("fizz");
    L.run(120);
    ASSERT_EQ(L.of_type(SimEvents::GUEST_SATISFIED).size(), 1u);
    ASSERT_NE(L.guest(same), nullptr);
    double x = L.guest(same)->x;
    L.run(10);
    // The distance is only comparable if the guest is walking and not held up by the drink it
    // took.
    ASSERT_TRUE(L.guest(same)->is_walking());
    EXPECT_NEAR(x - L.guest(same)->x, 30.0 * 10 * sim.dt, 1e-6);
    EXPECT_DOUBLE_EQ(sim.bosses->speed_factor(*L.guest(same)), 1.0);
}

TEST(BossRules, CriticChangesItsOrderOnEveryRightDrink)
{
    ScriptedLevel L;
    L.boss_type("critic", {{"rule", BossRules::CHANGE_ORDER}}, 3);
    L.start();
    int boss = L.place(1, "critic", "ale", 400.0);
    L.run(1);
    std::vector<std::string> orders = {"ale"};
    for (int i = 0; i < 3; ++i)
    {
        // Shoots whatever the guest asks for at that moment, so each of the three drinks is a
        // right one and must add exactly one change.
        L.shoot(L.guest(boss)->order);
        auto changed = L.of_type(SimEvents::ORDER_CHANGED);
        ASSERT_EQ(changed.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(changed.back().get_int("id"), boss);
        // The new order is read from the event because the third hit satisfies the boss; its live
        // state is compared only after the first two.
        EXPECT_NE(changed.back().get_text("order"), orders.back()) << "never the same drink twice in a row";
        orders.emplace_back(changed.back().get_text("order"));
        if (i < 2)
        {
            EXPECT_EQ(L.guest(boss)->order, orders.back());
        }
    }
    // The third hit filled the last segment and still changed the order.
    EXPECT_EQ(L.of_type(SimEvents::GUEST_SATISFIED).size(), 1u);
    // A hit must be judged against the order held before the change; judged afterwards, a right
    // drink would count as wrong.
    for (const SimEvent& e : L.of_type(SimEvents::DRINK_HIT))
        EXPECT_TRUE(e.get_bool("match"));
    // A wrong drink changes nothing.
    ScriptedLevel W;
    W.boss_type("critic", {{"rule", BossRules::CHANGE_ORDER}}, 3);
    W.start();
    W.place(1, "critic", "ale", 400.0);
    W.run(1);
    W.shoot("tonic");
    EXPECT_TRUE(W.of_type(SimEvents::ORDER_CHANGED).empty());

    // A right drink that meets the critic in the very tick it walks in, before the boss rules
    // have taken it up, changes its order too.
    ScriptedLevel A;
    A.boss_type("critic", {{"rule", BossRules::CHANGE_ORDER}}, 3);
    LevelSim& sim = A.start();
    int critic = A.place(2, "critic", "ale", 400.0);
    // Launched at 399 beside the critic at 400, so that the two meet in the first step.
    sim.launch_bonus_drink("ale", 2, "test", 399.0);
    sim.step();
    auto hits = A.of_type(SimEvents::DRINK_HIT);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].tick, 0);
    auto changed = A.of_type(SimEvents::ORDER_CHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].tick, 0);
    EXPECT_NE(A.guest(critic)->order, "ale");
}

TEST(BossRules, ASecondBossIsTrackedOnlyOnceTheFirstIsDone)
{
    ScriptedLevel L;
    L.setup.lives = 99;
    L.boss_type("thrower", thrower(2.0), 1);
    L.start();
    // Placed before the other boss, so the result shows that lane order decides and not the order
    // of placing.
    int second = L.place(2, "thrower", "ale", 600.0);
    int first = L.place(0, "thrower", "ale", 300.0); // lane 0 is looked at first
    L.run(200);
    auto arrived = L.of_type(SimEvents::BOSS_ARRIVED);
    // Both bosses are on the lanes by now, yet only the tracked one is announced.
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].get_int("id"), first);
    L.park(0);
    L.shoot("ale");
    ASSERT_EQ(L.of_type(SimEvents::GUEST_SATISFIED).size(), 1u);
    L.run(400);
    arrived = L.of_type(SimEvents::BOSS_ARRIVED);
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[1].get_int("id"), second);
    EXPECT_EQ(arrived[1].tick, L.of_type(SimEvents::GUEST_SATISFIED)[0].tick) << "taken up in the same tick";
    std::vector<int> second_throws;
    for (const SimEvent& e : L.of_type(SimEvents::BOSS_ACTED))
    {
        if (e.get_int("id") == first)
        {
            EXPECT_LT(e.tick, arrived[1].tick);
        }
        else
            second_throws.push_back(e.tick);
    }
    ASSERT_FALSE(second_throws.empty());
    // 2 s are 120 ticks, counted from the moment this boss is taken up. A timer carried over from
    // the first boss would generally throw at another tick.
    EXPECT_EQ(second_throws[0], arrived[1].tick + 120) << "its own timer, started afresh";
}

TEST(BossRules, EveryShippedBossComesToItsLevelAndActsByItsRule)
{
    const GameContent content = GameContent::standard();
    std::set<std::string> rules;
    for (const auto& [id, level] : content.levels)
    {
        if (level.boss.empty())
            continue;
        SCOPED_TRACE(id);
        const Defs::GuestDef* type = content.guest(level.boss);
        ASSERT_NE(type, nullptr);
        ASSERT_TRUE(type->is_boss());
        std::string rule = JsonRead::opt_string(type->boss, "rule");
        rules.insert(rule);
        LevelSetup setup = LevelSetup::make(level, "standard", "TEST-0000", content.tuning);
        setup.record_log = true;
        // The seed is fixed, so whether the boss arrives within the limit of 36000 ticks, ten
        // minutes, does not vary between runs.
        setup.lives = 1000; // nobody serves: the level must last until the boss has shown itself
        LevelSim sim(content, setup);
        ASSERT_GE(F::run_until(sim, SimEvents::BOSS_ARRIVED, 60 * 600), 0);
        EXPECT_EQ(F::of_type(sim, SimEvents::BOSS_ARRIVED)[0].get_text("guest_type"), level.boss);
        if (rule == BossRules::CHANGE_ORDER)
            continue; // acts only when served
        const char* acted =
            rule == BossRules::THROW_GLASSES ? SimEvents::BOSS_ACTED : SimEvents::GUEST_LANE_CHANGED;
        // Rounded because the division may land just below a whole tick count, and a plain cast
        // would then lose a tick. The wait below allows one tick more than the pause.
        int every = static_cast<int>(std::lround(JsonRead::opt_number(type->boss, "every_s") / sim.dt));
        EXPECT_GE(F::run_until(sim, acted, every + 1), 0) << rule;
    }
    // Makes sure the loop met all three rules; without this, content with no bosses would pass
    // without checking anything.
    EXPECT_EQ(rules, (std::set<std::string>{BossRules::THROW_GLASSES, BossRules::SWITCH_COUNTERS,
                                            BossRules::CHANGE_ORDER}));
}
