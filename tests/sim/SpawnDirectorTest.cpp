/*
 * Checks how SpawnDirector turns content and a level setup into a timed list of arrivals: packs
 * are drawn to fill an exact guest count, the plan is retried until Fairness accepts it, and intro
 * packs, event guests and a boss are worked in around them. Most tests load the planner fixture,
 * bend its packs, tuning or level for one rule, call build and compare entries, times and errors.
 * Plans depend on seed and node, so many expected numbers hold only for the fixture data, and
 * rules that depend on chance are tried over several seeds.
 */
#include "sim/SpawnDirector.hpp"

#include "sim/Fairness.hpp"
#include "support/LogCapture.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace
{
// Loads a fresh copy for the caller, so a test may rewrite packs, tuning or events without
// touching another test. The errors[0] in the message is evaluated only when the check fails, so
// an empty list is not indexed.
GameContent fixture()
{
    GameContent c = GameContent::load_dirs({std::string(VELA_TEST_FIXTURES) + "/planner"});
    EXPECT_TRUE(c.errors.empty()) << c.errors[0];
    return c;
}

// An unknown level id throws from at(). The result is meant to be edited further: tests change its
// level, seed, node and seen types before they call build.
LevelSetup setup_for(const GameContent& c, const std::string& level, const std::string& seed = "0000-0001")
{
    return LevelSetup::make(c.levels.at(level), "standard", seed, c.tuning);
}

// Writes a plan as text so that two plans can be compared whole and a failed check shows all
// entries. Times are cut to four decimals, and the number of attempts is part of the text, so
// equal entries reached in a different number of tries still differ. The event schedule is not
// included.
std::string dump(const SpawnPlan& plan)
{
    std::string out = fmt::format("total {} attempts {}\n", plan.total_guests, plan.attempts);
    for (const SpawnPlan::Entry& e : plan.entries)
        out += fmt::format("{:.4f} L{} {} {} inj{} {} gap{} {} m{} w{} d{} wc{} {}\n", e.time, e.lane, e.type,
                           e.order, e.injected, e.pack_id, e.pair_gap_px, e.badge, e.marked, e.wave,
                           e.double_order, e.wait_clear, e.intro);
    for (const std::string& err : plan.errors)
        out += "error " + err + "\n";
    return out;
}

// Keeps the order of the packs, so the comparisons also pin the order in which they are returned.
std::vector<std::string> ids(const std::vector<const Defs::PackDef*>& packs)
{
    std::vector<std::string> out;
    for (const Defs::PackDef* p : packs)
        out.push_back(p->id);
    return out;
}

// Looks for a part of the text, since a message may carry a prefix such as the pack id and may
// stand among others.
bool has_error(const SpawnPlan& plan, const std::string& part)
{
    for (const std::string& e : plan.errors)
        if (e.find(part) != std::string::npos)
            return true;
    return false;
}

// The default tags make the pack eligible for canal_a; a pack for dome_a needs its own. The types
// are given apart from the spawns and are not compared with them here, which lets a test build a
// pack whose spawns name a type it does not declare.
Defs::PackDef pack(const std::string& id, std::vector<std::string> types, double duration,
                   std::vector<Defs::SpawnDef> spawns, std::vector<std::string> tags = {"canal", "t1"})
{
    Defs::PackDef p;
    p.id = id;
    p.tags = std::move(tags);
    p.types = std::move(types);
    p.duration = duration;
    p.spawns = std::move(spawns);
    return p;
}
} // namespace

TEST(SpawnDirector, SameSetupSamePlanOtherNodeOtherPlan)
{
    GameContent c = fixture();
    LevelSetup setup = setup_for(c, "canal_a");
    SpawnPlan a = SpawnDirector::build(c, setup);
    // A second call with the same input must not see anything left over from the first, such as an
    // advanced random stream.
    SpawnPlan b = SpawnDirector::build(c, setup);
    EXPECT_EQ(dump(a), dump(b));
    ASSERT_TRUE(a.errors.empty()) << dump(a);
    EXPECT_GE(a.attempts, 1);
    EXPECT_EQ(a.total_guests, 14);
    // Runs the fairness check again from outside, so the result does not rest on build's own word.
    EXPECT_TRUE(Fairness::check(a, c.tuning["fairness"]).empty());
    for (size_t i = 0; i < a.entries.size(); ++i)
    {
        const SpawnPlan::Entry& e = a.entries[i];
        EXPECT_TRUE(e.pack_id == "duo" || e.pack_id == "trio") << e.pack_id;
        EXPECT_GE(e.lane, 0);
        EXPECT_LT(e.lane, 4);
        EXPECT_FALSE(e.order.empty());
        if (i > 0)
        {
            EXPECT_LE(a.entries[i - 1].time, e.time);
        }
    }
    EXPECT_DOUBLE_EQ(a.entries.front().time, 2.0) << "the first pack starts at first_spawn_s";

    // The node is part of what seeds the plan, so the same level at another node must differ; the
    // seed is tried on its own below.
    setup.node_id = "R2a";
    EXPECT_NE(dump(SpawnDirector::build(c, setup)), dump(a));
    LevelSetup other_seed = setup_for(c, "canal_a", "0000-0002");
    EXPECT_NE(dump(SpawnDirector::build(c, other_seed)), dump(a));
}

TEST(SpawnDirector, PackEligibilityTutorialAndIntroPacks)
{
    GameContent c = fixture();
    Defs::LevelDef level = c.levels.at("canal_a");
    EXPECT_EQ(ids(SpawnDirector::eligible_packs(c, level)), (std::vector<std::string>{"duo", "trio"}));
    // A weight of 0 counts as absent: trio drops out because it needs the runner, and duo stays.
    level.mix["runner"] = 0.0;
    EXPECT_EQ(ids(SpawnDirector::eligible_packs(c, level)), (std::vector<std::string>{"duo"}));
    level.pack_tags = {"canal"};
    EXPECT_TRUE(SpawnDirector::eligible_packs(c, level).empty()) << "the city tag alone is no tier";
    // Tutorial packs are still found with the tier tag gone, unlike the ordinary ones above.
    EXPECT_EQ(ids(SpawnDirector::tutorial_packs(c, level)), (std::vector<std::string>{"first_night"}));
    // Stops the test before the next line would read through a null pointer; a type without an
    // intro pack gives null, as fan shows.
    ASSERT_NE(SpawnDirector::intro_pack(c, "runner"), nullptr);
    EXPECT_EQ(SpawnDirector::intro_pack(c, "runner")->id, "meet_runner");
    EXPECT_EQ(SpawnDirector::intro_pack(c, "fan"), nullptr);

    LevelSetup tutorial = setup_for(c, "canal_a");
    tutorial.tutorial_speed = true;
    // Four guests are few enough for the tutorial pack to fill the level alone.
    tutorial.level.guest_count = 4;
    SpawnPlan plan = SpawnDirector::build(c, tutorial);
    ASSERT_EQ(plan.entries.size(), 4u) << dump(plan);
    for (const SpawnPlan::Entry& e : plan.entries)
        EXPECT_EQ(e.pack_id, "first_night");

    LevelSetup dome_tutorial = setup_for(c, "dome_a");
    dome_tutorial.tutorial_speed = true;
    for (const SpawnPlan::Entry& e : SpawnDirector::build(c, dome_tutorial).entries)
        EXPECT_NE(e.pack_id, "first_night") << "without tutorial packs for the city the ordinary ones fill";
}

TEST(SpawnDirector, NoEligiblePackIsAnEmptyPlanAndALoggedError)
{
    GameContent c = fixture();
    struct Case
    {
        const char* name;
        std::map<std::string, double> mix;
    };
    // An empty mix and one with only zero weights must end the same way, since neither leaves a
    // type that a pack could use.
    for (const Case& k : {Case{"empty mix", {}}, Case{"all-zero mix", {{"walker", 0.0}, {"runner", 0.0}}}})
    {
        LogCapture log;
        LevelSetup setup = setup_for(c, "canal_a");
        setup.level.mix = k.mix;
        SpawnPlan plan = SpawnDirector::build(c, setup);
        EXPECT_TRUE(plan.entries.empty()) << k.name;
        EXPECT_EQ(plan.total_guests, 0);
        // No try is counted, because the plan ends before the first draw.
        EXPECT_EQ(plan.attempts, 0);
        EXPECT_EQ(plan.errors, (std::vector<std::string>{"canal_a: no eligible packs"})) << k.name;
        // The log carries the text of the plan's error behind the class name, and exactly once.
        EXPECT_EQ(log.errors(), (std::vector<std::string>{"SpawnDirector: canal_a: no eligible packs"}))
            << k.name;
    }
}

TEST(SpawnDirector, RerollsUntilFairAndGivesUpWithTheLastTry)
{
    GameContent c = fixture();
    // Strict enough that some seeds need a second try.
    c.tuning["fairness"]["lane_window_s"] = 6.0;
    c.tuning["fairness"]["lane_window_max"] = 1;
    int rerolled = 0;
    for (int seed = 0; seed < 40; ++seed)
    {
        SpawnPlan plan = SpawnDirector::build(c, setup_for(c, "canal_a", fmt::format("0000-{:04}", seed)));
        // Seeds that used up their tries are passed over here; only accepted plans have to be
        // fair.
        if (!plan.errors.empty())
            continue;
        EXPECT_TRUE(Fairness::check(plan, c.tuning["fairness"]).empty());
        rerolled += plan.attempts > 1;
    }
    // Without this the loop could pass with first tries alone and say nothing about rerolling.
    EXPECT_GT(rerolled, 5);

    // The second try draws from the stream keyed "node#1": the same entries as a first try at that node.
    LevelSetup setup = setup_for(c, "canal_a", "0000-0001");
    SpawnPlan second = SpawnDirector::build(c, setup);
    ASSERT_EQ(second.attempts, 2);
    setup.node_id = "canal_a#1";
    SpawnPlan direct = SpawnDirector::build(c, setup);
    ASSERT_EQ(direct.attempts, 1);
    // The attempts are printed by dump and differ, 2 against 1, so they are made equal to leave
    // only the entries to compare.
    second.attempts = direct.attempts;
    EXPECT_EQ(dump(second), dump(direct));

    c.tuning["fairness"]["cross_window_max_lanes"] = 0; // nothing can pass
    LevelSetup boss_level = setup_for(c, "dome_a");
    SpawnPlan failed = SpawnDirector::build(c, boss_level);
    EXPECT_EQ(failed.attempts, 6);
    ASSERT_FALSE(failed.errors.empty());
    EXPECT_EQ(failed.errors[0], "dome_a: no fair plan in 6 attempts");
    // The 16 are pack guests alone; an accepted plan for this level has 17 with the boss.
    EXPECT_EQ(failed.total_guests, 16) << "the last try is played as it is";
    for (const SpawnPlan::Entry& e : failed.entries)
        EXPECT_NE(e.type, "thrower") << "a plan that failed every try carries no boss";

    // The setting limits all tries, the first included: with 0 nothing is drawn, and the plan is
    // empty instead of holding a last try.
    c.tuning["fairness"]["max_rerolls"] = 0;
    SpawnPlan none = SpawnDirector::build(c, boss_level);
    EXPECT_EQ(none.attempts, 0);
    EXPECT_TRUE(none.entries.empty());
    EXPECT_EQ(none.errors, (std::vector<std::string>{"dome_a: no fair plan in 0 attempts"}));
}

TEST(SpawnDirector, ExactFillAndTheCursorOfACutPack)
{
    GameContent c = fixture();
    // One run of this pack brings 1 + 2 + 1 = 4 guests, so a level of 2 has to cut it at the
    // twins.
    c.packs = {
        pack("cut", {"walker", "twins"}, 6.0,
             {{0.0, "L0", "walker", "ale"}, {1.0, "L0+1", "twins", "ale"}, {2.0, "L0+2", "walker", "ale"}})};
    c.packs[0].quiet_after_s = 1.0;
    LevelSetup setup = setup_for(c, "canal_a");
    setup.level.mix = {{"walker", 1.0}, {"twins", 1.0}};
    setup.level.guest_count = 2;
    SpawnPlan plan = SpawnDirector::build(c, setup);
    ASSERT_TRUE(plan.errors.empty()) << dump(plan);
    ASSERT_EQ(plan.entries.size(), 2u) << dump(plan);
    // The twins would overshoot, so the first pack stops there but still moves the cursor by all of it.
    EXPECT_DOUBLE_EQ(plan.entries[0].time, 2.0);
    // The first pack starts at 2, lasts 6 and asks for 1 s of quiet, and 1.5 s more lie between
    // packs, which makes 10.5. Were the twins skipped instead of ending the pack, its last walker
    // would fill the place at 4.
    EXPECT_DOUBLE_EQ(plan.entries[1].time, 2.0 + 6.0 + 1.0 + 1.5);
    EXPECT_EQ(plan.entries[1].type, "walker");

    // One place left and nothing but pairs: every try fails after the pack limit.
    c.packs = {pack("only_pairs", {"twins"}, 4.0, {{0.0, "L0", "twins", "ale"}})};
    // Pairs alone can reach 2 or 4 guests but not 3.
    setup.level.mix = {{"twins", 1.0}};
    setup.level.guest_count = 3;
    SpawnPlan odd = SpawnDirector::build(c, setup);
    EXPECT_EQ(odd.attempts, 6);
    // The general failure comes first, followed by the reason the last try failed.
    EXPECT_EQ(odd.errors, (std::vector<std::string>{"canal_a: no fair plan in 6 attempts",
                                                    "canal_a: could not fill exactly 3 pack guests"}));
    // The last try is kept with its one pair, so the total tells what will arrive, not what was
    // asked for.
    EXPECT_EQ(odd.total_guests, 2);
}

TEST(SpawnDirector, IntroPacksGoInFrontOfTheFirstUnseenType)
{
    GameContent c = fixture();
    LevelSetup seen = setup_for(c, "canal_a");
    SpawnPlan base = SpawnDirector::build(c, seen);
    ASSERT_TRUE(base.errors.empty());
    for (const SpawnPlan::Entry& e : base.entries)
        EXPECT_TRUE(e.intro.empty()) << "seen_all never inserts an intro";

    // Finds the first ordinary entry of a type and passes over intro entries. It returns the
    // number of entries when there is none, so the caller has to check the index before using it.
    auto first_of = [](const SpawnPlan& plan, const std::string& type)
    {
        for (size_t i = 0; i < plan.entries.size(); ++i)
            if (plan.entries[i].type == type && plan.entries[i].intro.empty())
                return i;
        return plan.entries.size();
    };

    LevelSetup fresh = seen;
    fresh.seen_all = false;
    // With the walker marked as seen, the runner is the one type left to introduce.
    fresh.seen = {{"walker", true}};
    SpawnPlan plan = SpawnDirector::build(c, fresh);
    ASSERT_TRUE(plan.errors.empty()) << dump(plan);
    size_t runner = first_of(base, "runner");
    ASSERT_LT(runner, base.entries.size()) << "fixture plan has a runner";
    const double at = base.entries[runner].time;
    // The intro pack adds its two guests on top of the level's count; it does not take places from
    // the packs.
    ASSERT_EQ(plan.entries.size(), base.entries.size() + 2);
    // Entries ahead of the first runner stay, the intro pack comes next, everything after moves by 5 + 1 s.
    for (size_t i = 0; i < runner; ++i)
        EXPECT_EQ(plan.entries[i].time, base.entries[i].time);
    const SpawnPlan::Entry& i0 = plan.entries[runner];
    const SpawnPlan::Entry& i1 = plan.entries[runner + 1];
    // Only the first entry of the pack waits for a clear counter; the second follows at its own
    // offset of 2 s.
    EXPECT_TRUE(i0.wait_clear);
    EXPECT_FALSE(i1.wait_clear);
    EXPECT_EQ(i0.intro, "runner");
    EXPECT_EQ(i0.pack_id, "meet_runner");
    EXPECT_DOUBLE_EQ(i0.time, at);
    EXPECT_DOUBLE_EQ(i1.time, at + 2.0);
    EXPECT_EQ(i0.lane, 1) << "intro lanes are the offsets alone";
    EXPECT_EQ(i1.lane, 2);
    EXPECT_EQ(i0.order, "ale");
    // The two intro entries sit in front, so entry i of the base plan is now entry i + 2. The
    // runner that caused the intro moves as well.
    for (size_t i = runner; i < base.entries.size(); ++i)
        EXPECT_DOUBLE_EQ(plan.entries[i + 2].time, base.entries[i].time + 6.0);
    EXPECT_EQ(plan.total_guests, base.total_guests + 2);

    // Two unseen types: each gets its pack, later entries move by both lengths.
    LevelSetup newcomer = seen;
    newcomer.seen_all = false;
    SpawnPlan both = SpawnDirector::build(c, newcomer);
    ASSERT_TRUE(both.errors.empty()) << dump(both);
    // One guest introduces the walker and two introduce the runner.
    ASSERT_EQ(both.entries.size(), base.entries.size() + 3);
    EXPECT_EQ(both.entries[0].intro, "walker");
    EXPECT_TRUE(both.entries[0].wait_clear);
    // The last entry comes after both intros, so it moves by 3 + 6 = 9 s in all.
    EXPECT_DOUBLE_EQ(both.entries.back().time, base.entries.back().time + 3.0 + 6.0);
}

TEST(SpawnDirector, BossEntryAfterTheFairPlan)
{
    GameContent c = fixture();
    LevelSetup setup = setup_for(c, "dome_a");
    SpawnPlan plan = SpawnDirector::build(c, setup);
    ASSERT_TRUE(plan.errors.empty()) << dump(plan);
    // One past the end stands for no boss found, which the check after the loop rules out before
    // the index is used.
    size_t boss = plan.entries.size();
    double last = 0.0;
    for (size_t i = 0; i < plan.entries.size(); ++i)
        if (plan.entries[i].type == "thrower")
            boss = i;
        else
            last = std::max(last, plan.entries[i].time);
    ASSERT_LT(boss, plan.entries.size());
    const SpawnPlan::Entry& b = plan.entries[boss];
    EXPECT_TRUE(b.injected);
    // The boss comes at 30 % of the last arrival but not before 8 s: a last arrival at 60 gives
    // 18, one at 20 gives 6 and so 8.
    EXPECT_DOUBLE_EQ(b.time, std::max(8.0, last * 0.3));
    EXPECT_FALSE(b.order.empty());
    if (boss + 1 < plan.entries.size())
    {
        // The next entry must be strictly later while the one before may share the time, so the
        // boss goes behind arrivals of the same moment.
        EXPECT_GT(plan.entries[boss + 1].time, b.time);
    }
    EXPECT_LE(plan.entries[boss - 1].time, b.time);

    int guests = 0;
    bool fan_pair = false;
    for (const SpawnPlan::Entry& e : plan.entries)
    {
        guests += e.guests(c);
        // A gap of 0 or more marks a fan that brings a partner; such a pair must also be marked
        // and wear a badge.
        fan_pair = fan_pair || (e.pair_gap_px >= 0.0 && e.type == "fan" && e.marked && !e.badge.empty());
    }
    EXPECT_TRUE(fan_pair) << "the stadium bar turns some fans into pairs";
    // guests() counts a pair as two, so the 16 still hold after fans became pairs; the boss is the
    // one on top.
    EXPECT_EQ(guests, 16 + 1);
    EXPECT_EQ(plan.total_guests, 17);

    // A short level: the boss comes at 8 s at the earliest.
    setup.level.guest_count = 2;
    // The pack carries the dome tag, as the default canal tag would leave this level without an
    // eligible pack.
    c.packs = {pack("one", {"walker"}, 2.0, {{0.0, "L0", "walker", "ale"}}, {"dome", "t1"})};
    SpawnPlan short_plan = SpawnDirector::build(c, setup);
    ASSERT_EQ(short_plan.entries.size(), 3u) << dump(short_plan);
    EXPECT_EQ(short_plan.entries.back().type, "thrower");
    EXPECT_DOUBLE_EQ(short_plan.entries.back().time, 8.0);
}

TEST(SpawnDirector, TwinLevelsMeetTheGuestCountExactly)
{
    GameContent c = fixture();
    LevelSetup setup = setup_for(c, "canal_a");
    setup.level.bonus_rule = "twin_departure";
    int twins = 0;
    for (int seed = 0; seed < 10; ++seed)
    {
        // Only the seed changes between rounds, so the exact count is tried on ten different
        // draws.
        setup.run_seed = fmt::format("0000-{:04}", seed);
        SpawnPlan plan = SpawnDirector::build(c, setup);
        int guests = 0;
        for (const SpawnPlan::Entry& e : plan.entries)
        {
            // Entries cannot simply be counted, since one twins entry brings two guests.
            guests += e.guests(c);
            twins += e.type == "twins";
        }
        EXPECT_EQ(guests, 14) << dump(plan);
        EXPECT_EQ(plan.total_guests, 14);
    }
    // Makes sure that twins did turn up in some round; otherwise the exact count would have been
    // met with single guests only.
    EXPECT_GT(twins, 0);
}

TEST(SpawnDirector, OutOfRangeDataIsReportedAndNeverCrashes)
{
    struct Case
    {
        const char* name;
        std::vector<Defs::SpawnDef> spawns;
        std::string error;
    };
    // Lane offsets are valid while they stay within the 4 lanes, and an order may refer only to a
    // spawn earlier in the same pack, counted from 0. That is why not:0 on the first spawn fails:
    // it names itself.
    const std::vector<Case> cases = {
        {"offset past the lanes", {{0, "L0+7", "walker", "ale"}}, "lane \"L0+7\" leaves the 4 lanes"},
        {"negative offset", {{0, "L0+-2", "walker", "ale"}}, "lane \"L0+-2\" leaves the 4 lanes"},
        {"same_as past the pack",
         {{0, "L0", "walker", "ale"}, {2, "L0+1", "walker", "same_as:5"}},
         "order \"same_as:5\" names no earlier spawn"},
        {"not of itself", {{0, "L0", "walker", "not:0"}}, "order \"not:0\" names no earlier spawn"},
        {"same_as of no number",
         {{0, "L0", "walker", "same_as:x"}},
         "order \"same_as:x\" names no earlier spawn"},
        {"unknown guest type",
         {{0, "L0", "ghost", "ale"}, {2, "L0+1", "walker", "ale"}},
         "unknown guest type ghost"},
    };
    for (const Case& k : cases)
    {
        GameContent c = fixture();
        // Only walker is declared, so the pack stays eligible even when a spawn names ghost, and
        // the bad spawn is really reached.
        c.packs = {pack("bad", {"walker"}, 4.0, k.spawns)};
        LevelSetup setup = setup_for(c, "canal_a");
        setup.level.guest_count = 6;
        SpawnPlan plan = SpawnDirector::build(c, setup);
        EXPECT_TRUE(has_error(plan, k.error)) << k.name << "\n" << dump(plan);
        // A fault is reported, yet the level still gets guests, and the checks below make sure
        // that what remains has a real lane, drink and type.
        EXPECT_FALSE(plan.entries.empty()) << k.name;
        for (const SpawnPlan::Entry& e : plan.entries)
        {
            EXPECT_GE(e.lane, 0) << k.name;
            EXPECT_LT(e.lane, 4) << k.name;
            EXPECT_TRUE(c.drink(e.order)) << k.name << " ordered \"" << e.order << "\"";
            EXPECT_TRUE(c.guest(e.type)) << k.name;
        }
        // The same faults have to be found in the pack alone, without building a plan.
        EXPECT_FALSE(SpawnDirector::pack_faults(c, c.packs[0]).empty()) << k.name;
    }
}

TEST(SpawnDirector, ThinDrinkListsAndBrokenIntroPacks)
{
    GameContent c = fixture();
    LevelSetup setup = setup_for(c, "canal_a");

    // "not:0" with a single drink falls back to the whole list: no error, same drink.
    setup.level.order_weights = {{"ale", 1.0}};
    SpawnPlan one_drink = SpawnDirector::build(c, setup);
    EXPECT_TRUE(one_drink.errors.empty()) << dump(one_drink);
    // Only ale can be drawn, but a spawn may name its drink outright, so fizz is accepted too.
    for (const SpawnPlan::Entry& e : one_drink.entries)
        EXPECT_TRUE(e.order == "ale" || e.order == "fizz") << e.order;

    // A weight of 0 leaves nothing to draw, which is an error, unlike the list with a single
    // drink.
    setup.level.order_weights = {{"ale", 0.0}};
    SpawnPlan no_drink = SpawnDirector::build(c, setup);
    EXPECT_TRUE(has_error(no_drink, "no drink to order")) << dump(no_drink);

    // An intro pack whose lane leaves the counter is wrapped back onto it and reported.
    c.packs[5].spawns[1].lane = "L0+9";
    LevelSetup fresh = setup_for(c, "canal_a");
    fresh.seen_all = false;
    fresh.seen = {{"walker", true}};
    SpawnPlan intro = SpawnDirector::build(c, fresh);
    EXPECT_TRUE(has_error(intro, "meet_runner: spawns[1]: lane \"L0+9\" leaves the 4 lanes")) << dump(intro);
    for (const SpawnPlan::Entry& e : intro.entries)
        EXPECT_LT(e.lane, 4);

    // Index 5 is the place of meet_runner in the fixture, as the error texts show; a new order of
    // the fixture's packs would break these checks.
    c.packs[5].spawns.clear();
    SpawnPlan empty_intro = SpawnDirector::build(c, fresh);
    EXPECT_TRUE(has_error(empty_intro, "intro pack meet_runner has no spawns")) << dump(empty_intro);
    EXPECT_EQ(SpawnDirector::pack_faults(c, c.packs[5]),
              (std::vector<std::string>{"an intro pack needs at least one spawn"}));

    GameContent flat = fixture();
    flat.tuning["geometry"]["lanes"] = 0;
    SpawnPlan no_lanes = SpawnDirector::build(flat, setup_for(flat, "canal_a"));
    EXPECT_TRUE(has_error(no_lanes, "geometry.lanes is 0")) << dump(no_lanes);
    // Even with no lanes the entries get lane 0, so a later index into the lanes does not start
    // from a negative number.
    for (const SpawnPlan::Entry& e : no_lanes.entries)
        EXPECT_EQ(e.lane, 0);
}

TEST(SpawnDirector, PauseWindowsKeepPackGuestsOut)
{
    GameContent c = fixture();
    // A departure call at 30 s holds the counter until 45 s, a second one from 60 s to 75 s.
    c.events["departure_call"]["calm_s"] = 9.0;
    // The pack starts at 2 s, so its guests fall at 29.9, 30 and 60: just before the first window,
    // on its start and on the start of the second.
    c.packs = {pack(
        "clock", {"walker"}, 70.0,
        {{27.9, "L0", "walker", "ale"}, {28.0, "L0+1", "walker", "ale"}, {58.0, "L0+2", "walker", "ale"}})};
    LevelSetup setup = setup_for(c, "canal_a");
    setup.level.events = {{{"id", "departure_call"}, {"at", 30}}, {{"id", "departure_call"}, {"at", 60}}};
    // Three places are for the pack and twelve for the guests that the two calls bring themselves.
    setup.level.guest_count = 3 + 12;
    SpawnPlan plan = SpawnDirector::build(c, setup);
    ASSERT_TRUE(plan.errors.empty()) << dump(plan);
    EXPECT_EQ(plan.schedule.pause_windows,
              (std::vector<std::pair<double, double>>{{30.0, 45.0}, {60.0, 75.0}}));
    std::vector<double> pack_times;
    int injected = 0;
    // Event guests may arrive while the counter is held, so they are counted apart and only the
    // times of pack guests are compared.
    for (const SpawnPlan::Entry& e : plan.entries)
        if (e.injected)
            ++injected;
        else
            pack_times.push_back(e.time);
    EXPECT_EQ(injected, 12);
    ASSERT_EQ(pack_times.size(), 3u);
    EXPECT_DOUBLE_EQ(pack_times[0], 29.9);
    // A window holds from its start, so 30 moves by the full 15 s to 45, and an arrival on the end
    // of a window is allowed.
    EXPECT_DOUBLE_EQ(pack_times[1], 45.0);
    // The windows add up: 60 moves by 15 to 75 for the first, and by another 15 to 90 for the
    // second.
    EXPECT_DOUBLE_EQ(pack_times[2], 90.0) << "moved past both windows";
    EXPECT_EQ(plan.total_guests, 15);
}

TEST(SpawnDirector, DoubleOrdersPassOverEveryKindOfPair)
{
    GameContent c = fixture();
    // Puts the kinds of pairs side by side with single walkers: couple and twins are pairs by
    // type, and a fan may become one through the stadium bar.
    c.packs = {pack("mixed", {"walker", "couple", "fan"}, 8.0,
                    {{0.0, "L0", "couple", "any"},
                     {1.0, "L0", "walker", "any"},
                     {2.0, "L0+1", "twins", "any"},
                     {3.0, "L0", "walker", "any"},
                     {4.0, "L0+2", "walker", "any"},
                     {6.0, "L0+3", "fan", "any"}},
                    {"dome", "t1"})};
    LevelSetup setup = setup_for(c, "dome_a");
    // Without the boss no extra guest is added, so the plan holds pack guests alone.
    setup.level.boss = "";
    setup.level.mix = {{"walker", 1.0}, {"couple", 1.0}, {"fan", 3.0}, {"twins", 1.0}};
    setup.level.guest_count = 48;
    // Two double orders start while guests still arrive; the one at 900 lies behind the last
    // arrival and so finds nobody to mark.
    setup.level.events = {{{"id", "double_order"}, {"at", 5}},
                          {{"id", "double_order"}, {"at", 6}},
                          {{"id", "double_order"}, {"at", 900}}};
    for (int seed = 0; seed < 8; ++seed)
    {
        setup.run_seed = fmt::format("0000-{:04}", seed);
        SpawnPlan plan = SpawnDirector::build(c, setup);
        ASSERT_TRUE(plan.errors.empty()) << dump(plan);
        const std::vector<EventSchedule::Instance>& inst = plan.schedule.instances;
        // The count has to hold before the list is indexed below.
        ASSERT_EQ(inst.size(), 3u);
        EXPECT_FALSE(inst[2].data.contains("group")) << "nothing arrives after the last double order starts";
        for (int group : {0, 1})
        {
            // A group that was not assigned reads as -1 and fails here, before its members are
            // searched. The group number equals the position of the event in the schedule.
            ASSERT_EQ(inst[static_cast<size_t>(group)].data.value("group", -1), group) << dump(plan);
            std::vector<const SpawnPlan::Entry*> members;
            for (const SpawnPlan::Entry& e : plan.entries)
                if (e.double_order == group)
                    members.push_back(&e);
            ASSERT_EQ(members.size(), 2u) << dump(plan);
            // The two guests must stand in different lanes and want the same drink.
            EXPECT_NE(members[0]->lane, members[1]->lane);
            EXPECT_EQ(members[0]->order, members[1]->order);
            for (const SpawnPlan::Entry* m : members)
            {
                EXPECT_TRUE(m->marked);
                EXPECT_EQ(m->guests(c), 1) << m->type << " is a pair of some kind";
                // Guests who arrive before the event starts cannot be part of it.
                EXPECT_GE(m->time, inst[static_cast<size_t>(group)].start_at);
            }
        }
        // The same rule from the other side: whatever counts as two guests, by type or by gap,
        // stays out of the groups.
        for (const SpawnPlan::Entry& e : plan.entries)
            if (e.guests(c) == 2)
            {
                EXPECT_EQ(e.double_order, -1) << e.type;
            }
    }
}

TEST(SpawnDirector, EventGuestsCountTowardTheLevel)
{
    GameContent c = fixture();
    LevelSetup setup = setup_for(c, "canal_a");
    setup.level.events = {{{"id", "rush_hour"}, {"at", 10}}};
    // Event guests use up the whole count, so no places are left and a pack drawn now would
    // overshoot.
    setup.level.guest_count = 6; // the rush brings all six
    SpawnPlan plan = SpawnDirector::build(c, setup);
    ASSERT_TRUE(plan.errors.empty()) << dump(plan);
    ASSERT_EQ(plan.entries.size(), 6u);
    for (const SpawnPlan::Entry& e : plan.entries)
        EXPECT_TRUE(e.injected && e.pack_id.empty()) << "no pack is drawn";
    EXPECT_EQ(plan.total_guests, 6);

    // An intro pack moves the events after it as it moves the arrivals.
    LevelSetup fresh = setup_for(c, "canal_a");
    fresh.level.events = {{{"id", "harbor_gust"}, {"at", 300}}};
    SpawnPlan seen = SpawnDirector::build(c, fresh);
    fresh.seen_all = false;
    // The gust is listed as seen next to the walker, which leaves the runner as the only newcomer
    // and its 6 s as the only shift.
    fresh.seen = {{"walker", true}, {"harbor_gust", true}};
    SpawnPlan newcomer = SpawnDirector::build(c, fresh);
    ASSERT_TRUE(newcomer.errors.empty()) << dump(newcomer);
    ASSERT_EQ(seen.schedule.instances.size(), 1u);
    EXPECT_DOUBLE_EQ(newcomer.schedule.instances[0].start_at, seen.schedule.instances[0].start_at + 6.0);
    // The warning stood at 300, the time given in the level, and moves by the same 6 s as the
    // start, so the span between them is unchanged.
    EXPECT_DOUBLE_EQ(newcomer.schedule.instances[0].warn_at, 306.0);
}
