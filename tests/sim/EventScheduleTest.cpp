/*
 * Checks how a level's event list becomes a timetable of warnings, starts and ends, together with
 * the guests that events bring along. A test loads the fixture content, puts its own events on the
 * canal_a level through with_events, and hands both to EventSchedule::build. The expected numbers
 * follow from the fixture's tuning, so a change there moves them. Lanes, teams and drinks can be
 * drawn at random, so the tests check relations between draws or compare whole dumps instead of
 * pinning drawn values. Edits to content or setup must come before build, which reads both.
 */
#include "sim/EventSchedule.hpp"

#include "content/GameContent.hpp"
#include "sim/LevelSetup.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace
{
// Loads the content anew on each call and returns it by value, so a test can edit tuning or events
// without touching its neighbours.
GameContent fixture()
{
    GameContent c = GameContent::load_dirs({std::string(VELA_TEST_FIXTURES) + "/planner"});
    // The streamed message is evaluated only when the check fails, so errors[0] is read just when
    // there is an entry to read.
    EXPECT_TRUE(c.errors.empty()) << c.errors[0];
    return c;
}

// The arguments to make are constant, so the same content and events give the same draws. With
// seen = false the player counts as a newcomer, and the first event of its kind in the level can
// become a gentler intro.
LevelSetup with_events(const GameContent& c, std::vector<Json> events, bool seen = true)
{
    LevelSetup setup = LevelSetup::make(c.levels.at("canal_a"), "standard", "0000-0001", c.tuning);
    // Replaces the level's own list, so the schedule holds nothing but what the test passed in.
    setup.level.events = std::move(events);
    setup.seen_all = seen;
    return setup;
}

// Writes the schedule as text, one line per entry, both for failure messages and for comparing two
// schedules. Times are rounded to three decimals, so a difference well below a millisecond does
// not show up in a comparison.
std::string dump(const EventSchedule& s)
{
    std::string out;
    for (const EventSchedule::Instance& i : s.instances)
        out += fmt::format("{} w{:.3f} s{:.3f} e{:.3f} lanes{} x{} intro{} {}\n", i.id, i.warn_at, i.start_at,
                           i.end_at, fmt::join(i.lanes, ","), i.strength, i.intro, i.data.dump());
    for (const SpawnEntry& e : s.injected)
        out += fmt::format("+{:.3f} L{} {} {} {} w{} m{}\n", e.time, e.lane, e.type, e.order, e.badge, e.wave,
                           e.marked);
    for (const auto& [a, b] : s.pause_windows)
        out += fmt::format("pause {:.3f}-{:.3f}\n", a, b);
    for (const std::string& e : s.errors)
        out += "error " + e + "\n";
    return out;
}
} // namespace

// An event that asks for a time when another is still running is put off until that one has ended
// and the gap has passed. The cup is exempt both ways: it does not wait, and it makes nothing else
// wait.
TEST(EventSchedule, EventsNeverOverlapButTheCupStandsAside)
{
    GameContent c = fixture();
    // A warning of 3 s makes the saver's start differ from its "at": 10 + 3 = 13, and its 20 s
    // then end at 33.
    c.events["power_saver"]["warning_s"] = 3.0;
    // Listed out of order on purpose: the schedule sorts by "at".
    EventSchedule s =
        EventSchedule::build(c, with_events(c, {{{"id", "gravity_shift"}, {"at", 12}},
                                                {{"id", "power_saver"}, {"at", 10}, {"duration", 20}},
                                                {{"id", "nebula_cup"}, {"at", 11}}}));
    // An ASSERT stops the test here on a wrong count, so the indexing below cannot run past the
    // end.
    ASSERT_EQ(s.instances.size(), 3u) << dump(s);
    EXPECT_TRUE(s.errors.empty()) << dump(s);
    const EventSchedule::Instance& saver = s.instances[0];
    EXPECT_EQ(saver.id, "power_saver");
    EXPECT_DOUBLE_EQ(saver.warn_at, 10.0);
    EXPECT_DOUBLE_EQ(saver.start_at, 13.0);
    EXPECT_DOUBLE_EQ(saver.end_at, 33.0);
    const EventSchedule::Instance& cup = s.instances[1];
    // The cup's "at" of 11 decides its place in the sorted list, between 10 and 12, but not its
    // times: it spans the level from 0 to FOREVER.
    EXPECT_EQ(cup.id, "nebula_cup");
    EXPECT_DOUBLE_EQ(cup.warn_at, 0.0);
    EXPECT_DOUBLE_EQ(cup.start_at, 0.0);
    EXPECT_EQ(cup.end_at, EventSchedule::FOREVER);
    // 10 + 3 + 20 + the gap of 5; the cup in between pushes nothing.
    const EventSchedule::Instance& gravity = s.instances[2];
    // Gravity asked for 12 and gets 38; its own warning of 2 s and length of 10 s then follow from
    // there, giving 40 and 50.
    EXPECT_DOUBLE_EQ(gravity.warn_at, 38.0);
    EXPECT_DOUBLE_EQ(gravity.start_at, 40.0);
    EXPECT_DOUBLE_EQ(gravity.end_at, 50.0);

    // The list is written out again because with_events takes it by value and moves it into the
    // level; a second build from equal input must repeat every line.
    EXPECT_EQ(dump(s), dump(EventSchedule::build(
                           c, with_events(c, {{{"id", "gravity_shift"}, {"at", 12}},
                                              {{"id", "power_saver"}, {"at", 10}, {"duration", 20}},
                                              {{"id", "nebula_cup"}, {"at", 11}}}))));
}

// The cup's three waves start at 20, 50 and 80 s times pack_time_scale, whatever "at" the level
// gives; here it says 40 and the first wave still starts at 20. The scale stretches the wave
// starts alone: the warning, the 2 s between guests and the pause margins stay in plain seconds.
TEST(EventSchedule, CupWavesRunOnTheirOwnClock)
{
    for (double k : {1.0, 2.0})
    {
        GameContent c = fixture();
        c.tuning["timing"]["pack_time_scale"] = k;
        LevelSetup setup = with_events(c, {{{"id", "nebula_cup"}, {"at", 40}}});
        // One extra second of warning, so that the wave warnings below come 2 + 1 = 3 s ahead.
        setup.stats["event_warning_bonus_s"] = 1.0;
        EventSchedule s = EventSchedule::build(c, setup);
        ASSERT_EQ(s.instances.size(), 1u) << dump(s);
        const Json& data = s.instances[0].data;
        const std::string comets = data["team_drink"].value("comets", "");
        const std::string tides = data["team_drink"].value("tides", "");
        EXPECT_TRUE(c.drink(comets) && c.drink(tides)) << dump(s);
        EXPECT_NE(comets, tides);

        ASSERT_EQ(data["waves"].size(), 3u);
        // Three waves of three guests, stored wave by wave, which is why guest i of wave w sits at
        // w * 3 + i.
        ASSERT_EQ(s.injected.size(), 9u);
        ASSERT_EQ(s.pause_windows.size(), 3u);
        for (int w = 0; w < 3; ++w)
        {
            const Json& wave = data["waves"][static_cast<size_t>(w)];
            // With k = 2 the starts are 40, 100 and 160.
            const double start = (20.0 + 30.0 * w) * k;
            EXPECT_DOUBLE_EQ(wave["start_at"].get<double>(), start) << "k " << k << " wave " << w;
            EXPECT_DOUBLE_EQ(wave["warn_at"].get<double>(), start - 2.0 - 1.0);
            // Which team opens is left to the draw; the test asks just that neighbouring waves
            // differ.
            if (w > 0)
            {
                EXPECT_NE(wave["team"], data["waves"][static_cast<size_t>(w - 1)]["team"])
                    << "teams alternate";
            }
            // The pause opens 2 s before the wave and closes with its last guest, at start + 2 *
            // 2. The bonus second lengthens the warning but not this window: wave 0 at k = 1 warns
            // at 17 and pauses from 18 to 24.
            EXPECT_EQ(s.pause_windows[static_cast<size_t>(w)], std::make_pair(start - 2.0, start + 4.0));
            for (int i = 0; i < 3; ++i)
            {
                const SpawnEntry& e = s.injected[static_cast<size_t>(w * 3 + i)];
                EXPECT_DOUBLE_EQ(e.time, start + 2.0 * i);
                // The first lane of a wave is drawn and the others follow it round the four lanes,
                // so a wave that opens in lane 3 goes on to 0 and 1.
                EXPECT_EQ(e.lane, (s.injected[static_cast<size_t>(w * 3)].lane + i) % 4);
                EXPECT_EQ(e.badge, wave["team"].get<std::string>());
                // A guest orders the drink of the team on the badge, so the drink in team_drink
                // and the order must agree.
                EXPECT_EQ(e.order, e.badge == "comets" ? comets : tides);
                EXPECT_EQ(e.wave, w);
                EXPECT_TRUE(e.marked && e.injected);
                EXPECT_TRUE(e.type == "walker" || e.type == "runner") << e.type;
            }
        }
    }
}

// Checks which strength wins and how a warning bonus moves the times. The bonus brings the warning
// forward and leaves the start alone: a gust at 30 starts at 32 in any case, but warns at 28 with
// a bonus of 2.
TEST(EventSchedule, WarningsStrengthAndFirstMeetings)
{
    GameContent c = fixture();
    struct Case
    {
        const char* name;
        std::vector<Json> events;
        bool seen;
        double bonus_s;
        // These lists and intro run parallel, one entry per expected instance. The test compares
        // the count with warn_at alone, so the others must be just as long or the loop reads past
        // their end.
        std::vector<double> warn_at, start_at, strength;
        std::vector<bool> intro;
    };
    const Json gust = {{"id", "harbor_gust"}, {"at", 1}};
    const Json late_gust = {{"id", "harbor_gust"}, {"at", 30}};
    const Json strong = {{"id", "harbor_gust"}, {"at", 1}, {"strength", 2.0}};
    // A gust has strength 1.6 by default, the level may set its own, and a first meeting uses 1.3
    // over both. In the last case the early gust starts at 3 and would warn at 3 - 2 - 2 = -1,
    // which is held at 0.
    const std::vector<Case> cases = {
        {"met before", {gust, late_gust}, true, 0.0, {1, 30}, {3, 32}, {1.6, 1.6}, {false, false}},
        {"first meeting is gentler",
         {gust, late_gust},
         false,
         0.0,
         {1, 30},
         {3, 32},
         {1.3, 1.6},
         {true, false}},
        {"level strength", {strong}, true, 0.0, {1}, {3}, {2.0}, {false}},
        {"first meeting beats level strength", {strong}, false, 0.0, {1}, {3}, {1.3}, {true}},
        {"warning bonus stops at zero",
         {gust, late_gust},
         true,
         2.0,
         {0, 28},
         {3, 32},
         {1.6, 1.6},
         {false, false}},
    };
    for (const Case& k : cases)
    {
        LevelSetup setup = with_events(c, k.events, k.seen);
        setup.stats["event_warning_bonus_s"] = k.bonus_s;
        EventSchedule s = EventSchedule::build(c, setup);
        ASSERT_EQ(s.instances.size(), k.warn_at.size()) << k.name;
        for (size_t i = 0; i < s.instances.size(); ++i)
        {
            EXPECT_DOUBLE_EQ(s.instances[i].warn_at, k.warn_at[i]) << k.name << " #" << i;
            EXPECT_DOUBLE_EQ(s.instances[i].start_at, k.start_at[i]) << k.name << " #" << i;
            // The gust lasts 8 s from its start, so neither strength nor bonus changes the length.
            EXPECT_DOUBLE_EQ(s.instances[i].end_at, k.start_at[i] + 8.0) << k.name << " #" << i;
            EXPECT_DOUBLE_EQ(s.instances[i].strength, k.strength[i]) << k.name << " #" << i;
            EXPECT_EQ(s.instances[i].intro, k.intro[i]) << k.name << " #" << i;
            EXPECT_EQ(s.instances[i].lanes.size(), 2u) << k.name;
        }
    }
}

// A rush spreads its guests over its duration, 6 s by default: the step is duration / (guests -
// 1), but no less than the 0.6 s lane gap. Six guests give 6 / 5 = 1.2, while twenty would give
// about 0.32 and get 0.6, so that rush runs longer than asked.
TEST(EventSchedule, RushHourSweepsTheLanes)
{
    GameContent c = fixture();
    struct Case
    {
        const char* name;
        Json event;
        bool seen;
        size_t guests;
        // length runs from the start to the end: the last guest's offset, (guests - 1) * step,
        // plus 3 s. With a single guest the offset is 0, so the step has no effect on any time.
        double step, length;
    };
    const std::vector<Case> cases = {
        {"first meeting uses the intro pool", {{"id", "rush_hour"}, {"at", 10}}, false, 4, 2.0, 3 * 2.0 + 3},
        {"default pool", {{"id", "rush_hour"}, {"at", 10}}, true, 6, 1.2, 5 * 1.2 + 3},
        {"a pool of one", {{"id", "rush_hour"}, {"at", 10}, {"pool", 1}}, true, 1, 6.0, 3},
        {"lane gap bounds the step",
         {{"id", "rush_hour"}, {"at", 10}, {"pool", 20}},
         true,
         20,
         0.6,
         19 * 0.6 + 3},
        {"longer rush", {{"id", "rush_hour"}, {"at", 10}, {"duration", 12}}, true, 6, 2.4, 5 * 2.4 + 3},
    };
    for (const Case& k : cases)
    {
        EventSchedule s = EventSchedule::build(c, with_events(c, {k.event}, k.seen));
        ASSERT_EQ(s.instances.size(), 1u) << k.name;
        const EventSchedule::Instance& rush = s.instances[0];
        EXPECT_DOUBLE_EQ(rush.start_at, 12.0) << k.name;
        // The step comes from a division, so times built on it are compared within a tolerance
        // instead of exactly.
        EXPECT_NEAR(rush.end_at, 12.0 + k.length, 1e-9) << k.name;
        ASSERT_EQ(s.injected.size(), k.guests) << k.name;
        for (size_t i = 0; i < s.injected.size(); ++i)
        {
            EXPECT_NEAR(s.injected[i].time, 12.0 + static_cast<double>(i) * k.step, 1e-9) << k.name;
            EXPECT_EQ(s.injected[i].lane, (s.injected[0].lane + static_cast<int>(i)) % 4) << k.name;
            EXPECT_TRUE(c.drink(s.injected[i].order)) << k.name;
            EXPECT_TRUE(s.injected[i].injected);
        }
        ASSERT_EQ(s.pause_windows.size(), 1u);
        // The pause covers the 2 s warning as well as the rush itself, from 10 to the event's end.
        EXPECT_DOUBLE_EQ(s.pause_windows[0].first, 10.0) << k.name;
        EXPECT_NEAR(s.pause_windows[0].second, rush.end_at, 1e-9) << k.name;
    }

    // The second rush of a level is no first meeting, even for a newcomer.
    EventSchedule two = EventSchedule::build(
        c, with_events(c, {{{"id", "rush_hour"}, {"at", 10}}, {{"id", "rush_hour"}, {"at", 60}}}, false));
    ASSERT_EQ(two.instances.size(), 2u);
    EXPECT_TRUE(two.instances[0].intro);
    EXPECT_FALSE(two.instances[1].intro);
    // The intro brings 4 guests and the repeat the default 6, so the intro applies per instance
    // and not to the whole level.
    EXPECT_EQ(two.injected.size(), 4u + 6u);
}

// A departure call draws two different lanes, in rising order, and sends the same number of guests
// down both: three normally, two on a first meeting.
TEST(EventSchedule, DepartureCallBringsGuestsOnItsLanes)
{
    GameContent c = fixture();
    for (bool seen : {true, false})
    {
        EventSchedule s =
            EventSchedule::build(c, with_events(c, {{{"id", "departure_call"}, {"at", 20}}}, seen));
        ASSERT_EQ(s.instances.size(), 1u);
        const EventSchedule::Instance& call = s.instances[0];
        const int n = seen ? 3 : 2;
        ASSERT_EQ(call.lanes.size(), 2u);
        EXPECT_LT(call.lanes[0], call.lanes[1]);
        EXPECT_DOUBLE_EQ(call.start_at, 23.0);
        // The end leaves 4 s after the last guest: 23 + 2 * 1.5 + 4 = 30 with three guests a lane,
        // 28.5 with two.
        EXPECT_DOUBLE_EQ(call.end_at, 23.0 + (n - 1) * 1.5 + 4.0);
        ASSERT_EQ(s.injected.size(), static_cast<size_t>(2 * n));
        for (size_t i = 0; i < s.injected.size(); ++i)
        {
            const SpawnEntry& e = s.injected[i];
            // Guests are stored lane by lane, not by time. With n = 3, entry 4 is the second guest
            // of the second lane, at 24.5, and it comes after entry 2, which is at 26.
            EXPECT_EQ(e.lane, call.lanes[i / static_cast<size_t>(n)]);
            EXPECT_DOUBLE_EQ(e.time, 23.0 + static_cast<double>(i % static_cast<size_t>(n)) * 1.5);
            // A wave below 0 marks a guest who belongs to no cup wave.
            EXPECT_TRUE(e.injected && !e.marked && e.wave < 0);
        }
        EXPECT_EQ(s.pause_windows, (std::vector<std::pair<double, double>>{{20.0, call.end_at}}));
    }
}

// Covers how an event's lanes are chosen, how out-of-range values are held to the level's four
// lanes, and what an unknown id does to the events after it.
TEST(EventSchedule, LanesRulesAndUnknownIds)
{
    GameContent c = fixture();
    const Json sound = {{"id", "soundcheck"}, {"at", 40}};
    auto build = [&](std::vector<Json> events)
    { return EventSchedule::build(c, with_events(c, std::move(events))); };

    // A fixed lane makes no draw: what follows draws exactly as after a gust of no lanes.
    EventSchedule fixed = build({{{"id", "harbor_gust"}, {"at", 5}, {"lane", "2"}}, sound});
    EventSchedule none = build({{{"id", "harbor_gust"}, {"at", 5}, {"lanes", 0}}, sound});
    EXPECT_EQ(fixed.instances[0].lanes, (std::vector<int>{2}));
    EXPECT_TRUE(none.instances[0].lanes.empty());
    // The sound sequence is drawn after the gust, so equal sequences show that the gust used up
    // the same number of draws both times.
    EXPECT_EQ(fixed.instances[1].data["sequence"], none.instances[1].data["sequence"]);
    EXPECT_EQ(build({{{"id", "harbor_gust"}, {"at", 5}, {"lane", 2}}}).instances[0].lanes.size(), 2u)
        << "a number is not a fixed lane";
    // Nine lanes are cut down to the four there are, listed in rising order.
    EXPECT_EQ(build({{{"id", "harbor_gust"}, {"at", 5}, {"lanes", 9}}}).instances[0].lanes,
              (std::vector<int>{0, 1, 2, 3}));

    EventSchedule off = build({{{"id", "harbor_gust"}, {"at", 5}, {"lane", "7"}}});
    EXPECT_EQ(off.errors,
              (std::vector<std::string>{"canal_a: harbor_gust lane 7 is not one of the 4 lanes"}));
    // The bad lane is reported, yet the event stays in the schedule on the nearest real lane, 3.
    EXPECT_EQ(off.instances[0].lanes, (std::vector<int>{3}));

    // The two level rules take their timing from the rule sections.
    EventSchedule rules = build({{{"id", "blackout"}, {"at", 5}}, sound});
    ASSERT_EQ(rules.instances.size(), 2u) << dump(rules);
    // Blackout warns for 2 s and lasts 8; soundcheck warns for 3 s and lasts 20. Blackout plus the
    // gap is over at 20, so soundcheck keeps its 40.
    EXPECT_DOUBLE_EQ(rules.instances[0].start_at, 7.0);
    EXPECT_DOUBLE_EQ(rules.instances[0].end_at, 15.0);
    EXPECT_DOUBLE_EQ(rules.instances[1].warn_at, 40.0);
    EXPECT_DOUBLE_EQ(rules.instances[1].start_at, 43.0);
    EXPECT_DOUBLE_EQ(rules.instances[1].end_at, 63.0);
    EXPECT_TRUE(rules.instances[1].lanes.empty());
    ASSERT_EQ(rules.instances[1].data["sequence"].size(), 3u);
    for (const Json& drink : rules.instances[1].data["sequence"])
        EXPECT_TRUE(c.drink(drink.get<std::string>()));

    // An unknown id is skipped and moves nothing.
    EventSchedule unknown = build({{{"id", "fireworks"}, {"at", 5}}, {{"id", "power_saver"}, {"at", 6}}});
    EXPECT_EQ(unknown.errors, (std::vector<std::string>{"canal_a: unknown event fireworks"}));
    ASSERT_EQ(unknown.instances.size(), 1u);
    // Had the skipped event taken up any time, the saver asking for 6 would have been pushed back.
    EXPECT_DOUBLE_EQ(unknown.instances[0].warn_at, 6.0);
}

// Broken data must give one clear error, not a crash or one line per guest. The event itself
// mostly stays in the schedule; just the cup without two teams is dropped.
TEST(EventSchedule, DataThatCannotBePlayedIsReported)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and must work
        // through the two references.
        void (*change)(GameContent&, LevelSetup&);
        std::string event;
        std::string error;
        size_t instances;
    };
    const std::vector<Case> cases = {
        {"only pairs to inject",
         [](GameContent&, LevelSetup& s) {
             // Twins count as a pair and walker has weight 0, so no single guest type is left to
             // pick.
             s.level.mix = {{"twins", 1.0}, {"walker", 0.0}};
         },
         "departure_call", "canal_a: the mix has no single guest type for event guests", 1},
        {"no drink to order",
         [](GameContent&, LevelSetup& s) {
             s.level.order_weights = {{"ale", 0.0}};
         },
         "rush_hour", "canal_a: no drink for event guests to order", 1},
        {"a cup of one team",
         [](GameContent& c, LevelSetup&) { c.events["nebula_cup"]["teams"] = Json::array({"solo"}); },
         "nebula_cup", "canal_a: nebula_cup needs two teams and a drink", 0},
        {"a pool past all reason", [](GameContent&, LevelSetup& s) { s.level.events[0]["pool"] = 100000; },
         "rush_hour", "canal_a: rush_hour asks for 100000 guests; 0 to 200 can come", 1},
        {"fewer than no guests",
         [](GameContent& c, LevelSetup&) { c.events["departure_call"]["guests"] = -3; }, "departure_call",
         "canal_a: departure_call asks for -3 guests; 0 to 200 can come", 1},
        {"a cup of one drink", [](GameContent& c, LevelSetup&) { c.drink_ids = {"ale"}; }, "nebula_cup",
         "canal_a: nebula_cup needs two drinks; both teams order ale", 1},
    };
    for (const Case& k : cases)
    {
        GameContent c = fixture();
        LevelSetup setup = with_events(c, {{{"id", k.event}, {"at", 10}}});
        // Runs after with_events, because a change may edit the event already placed in the level,
        // and before build, which has to see it.
        k.change(c, setup);
        EventSchedule s = EventSchedule::build(c, setup);
        EXPECT_EQ(s.errors, (std::vector<std::string>{k.error})) << k.name << "\n" << dump(s);
        EXPECT_EQ(s.instances.size(), k.instances) << k.name;
        for (const SpawnEntry& e : s.injected)
            EXPECT_TRUE(c.guest(e.type) && !c.guest(e.type)->is_pair()) << k.name;
    }
}

// shift_from delays what is still to come or still running. An event moves while its end lies
// after the given time, a cup wave as long as its warning is not yet past.
TEST(EventSchedule, ShiftMovesWhatHasNotEndedAndCupWavesNotYetWarned)
{
    GameContent c = fixture();
    // Gust 5 -> 7 .. 15; power saver 30 -> 31 .. 43; cup waves warn at 18, 48, 78.
    const EventSchedule base = EventSchedule::build(c, with_events(c, {{{"id", "harbor_gust"}, {"at", 5}},
                                                                       {{"id", "power_saver"}, {"at", 30}},
                                                                       {{"id", "nebula_cup"}, {"at", 60}}}));
    ASSERT_EQ(base.instances.size(), 3u) << dump(base);
    struct Case
    {
        double at;
        bool gust_moves, saver_moves;
        std::vector<bool> waves_move;
    };
    // The times sit on the edges. At 15 the gust has just ended and stays put; at 10 it is still
    // running and moves. At 48 the second wave is warning at that very moment and still moves,
    // while at 50 it does not.
    for (const Case& k :
         {Case{15.0, false, true, {true, true, true}}, Case{10.0, true, true, {true, true, true}},
          Case{43.0, false, false, {false, true, true}}, Case{48.0, false, false, {false, true, true}},
          Case{50.0, false, false, {false, false, true}}})
    {
        EventSchedule s = base;
        s.shift_from(k.at, 6.0);
        auto moved = [&](size_t i) { return s.instances[i].start_at != base.instances[i].start_at; };
        EXPECT_EQ(moved(0), k.gust_moves) << "at " << k.at;
        EXPECT_EQ(moved(1), k.saver_moves) << "at " << k.at;
        EXPECT_FALSE(moved(2)) << "the cup itself never moves";
        // An event moves as a whole: its warning and end go along with its start by the same 6 s,
        // even when the warning is already past.
        for (size_t i : {0u, 1u})
            if (moved(i))
            {
                EXPECT_DOUBLE_EQ(s.instances[i].warn_at, base.instances[i].warn_at + 6.0);
                EXPECT_DOUBLE_EQ(s.instances[i].end_at, base.instances[i].end_at + 6.0);
            }
        for (size_t w = 0; w < 3; ++w)
        {
            const double before = base.instances[2].data["waves"][w]["start_at"].get<double>();
            const double after = s.instances[2].data["waves"][w]["start_at"].get<double>();
            EXPECT_DOUBLE_EQ(after, before + (k.waves_move[w] ? 6.0 : 0.0)) << "at " << k.at << " wave " << w;
        }
        // Pause windows and injected guests stay as built; shift_from changes neither.
        EXPECT_EQ(s.pause_windows, base.pause_windows);
        ASSERT_EQ(s.injected.size(), base.injected.size());
        for (size_t i = 0; i < s.injected.size(); ++i)
            EXPECT_EQ(s.injected[i].time, base.injected[i].time);
    }
}

// The same setup must give the same schedule, and another node id must give other draws.
TEST(EventSchedule, SameSetupSameScheduleOtherNodeOtherDraws)
{
    GameContent c = fixture();
    // Several kinds of event that draw lanes, guests or drinks, so that two nodes are unlikely to
    // match by chance.
    const std::vector<Json> busy = {
        {{"id", "departure_call"}, {"at", 8}}, {{"id", "harbor_gust"}, {"at", 30}},
        {{"id", "soundcheck"}, {"at", 50}},    {{"id", "rush_hour"}, {"at", 80}},
        {{"id", "nebula_cup"}, {"at", 0}},     {{"id", "double_order"}, {"at", 100}}};
    LevelSetup setup = with_events(c, busy);
    const std::string a = dump(EventSchedule::build(c, setup));
    EXPECT_EQ(a, dump(EventSchedule::build(c, setup)));
    setup.node_id = "R3b";
    EXPECT_NE(a, dump(EventSchedule::build(c, setup)));
    EXPECT_TRUE(EventSchedule::build(c, setup).errors.empty()) << a;
}
