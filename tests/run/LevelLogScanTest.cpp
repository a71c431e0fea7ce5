/*
 * Feeds hand-written level logs to AchievementRules::scan and checks the one summary object it
 * returns. The record helpers build single log entries, and each test strings them together in the
 * order in which things happened. That order decides the verdicts: a rush, a gust, a sound check
 * or a fan pair is opened by one record and judged by later ones. Ids of guests, drinks, glasses
 * and pairs tie the records to each other.
 */
#include "run/AchievementRules.hpp"

#include <gtest/gtest.h>

namespace
{
// The default serves the tests that don't care about the limit; the overlap test also passes 3 to
// see it turn a gust down.
Json scan(const Json& log, int gust_min_glasses = 2)
{
    return AchievementRules::scan(log, gust_min_glasses);
}

// The braces passed as fields become a JSON object because each inner pair begins with a string.
// The type is then added to this function's own copy.
Json ev(const char* type, Json fields = Json::object())
{
    fields["type"] = type;
    return fields;
}

// The defaults describe a plain single guest: -1 for no pair and for no team wave, "" for no
// badge. Wave 0 is a real wave and can't stand for none.
Json spawned(int id, int pair = -1, const char* badge = "", int wave = -1)
{
    return ev("guest_spawned", {{"id", id}, {"pair", pair}, {"badge", badge}, {"wave", wave}});
}
Json satisfied(int id)
{
    return ev("guest_satisfied", {{"id", id}});
}
Json start(const char* event, Json lanes = Json::array())
{
    return ev("event_start", {{"event", event}, {"lanes", lanes}});
}
Json end(const char* event)
{
    return ev("event_end", {{"event", event}});
}
// The lane matters on the launch. Catch and miss records in these tests leave it at 0 even for
// glasses launched in other lanes, so the scan has to find the glass by its id.
Json glass(const char* type, int id, int lane = 0)
{
    return ev(type, {{"id", id}, {"lane", lane}});
}
Json soundcheck(const char* result)
{
    return ev("soundcheck", {{"result", result}});
}
// This marks the drink and names no guest. Only a later hit record joins the two, so the scan has
// to carry the drink's id from one record to the other.
Json tap_serve(int drink)
{
    return ev("serve", {{"id", drink}, {"double_tap", true}});
}
Json hit(int drink, int guest)
{
    return ev("drink_hit", {{"id", drink}, {"guest", guest}});
}
} // namespace

TEST(LevelLogScan, RushHourIsJudgedAtTheFirstResolutionAfterItEnds)
{
    struct Case
    {
        const char* name;
        Json log;
        bool clean;
    };
    // In the third row the verdict falls at satisfied(1), and the storm-out logged after it no
    // longer changes the result. The second row has no resolution after the end, so its rush stays
    // unjudged and does not count as clean.
    const Case cases[] = {
        {"served inside the rush, judged by a later guest",
         Json::array(
             {start("rush_hour"), spawned(1), satisfied(1), end("rush_hour"), spawned(2), satisfied(2)}),
         true},
        {"nobody resolved after the end: not judged",
         Json::array({start("rush_hour"), spawned(1), satisfied(1), end("rush_hour")}), false},
        {"last rush guest served after the end",
         Json::array({start("rush_hour"), spawned(1), spawned(2), end("rush_hour"), satisfied(1),
                      ev("guest_stormed_out", {{"id", 2}})}),
         true},
        {"a life lost by anything spoils it",
         Json::array({start("rush_hour"), spawned(1), ev("life_lost", {{"reason", "glass_missed"}}),
                      end("rush_hour"), satisfied(1)}),
         false},
        {"a spoilt rush does not spoil a later clean one",
         Json::array({start("rush_hour"), spawned(1), ev("life_lost"), end("rush_hour"), satisfied(1),
                      start("rush_hour"), spawned(2), end("rush_hour"), satisfied(2)}),
         true},
        {"guests spawned after the end are not the rush's",
         Json::array({start("rush_hour"), spawned(1), end("rush_hour"), spawned(2), satisfied(1)}), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One clean rush in the log is enough: in the fifth row the first rush loses a life, the
        // second does not, and the flag is true.
        EXPECT_EQ(scan(c.log)["rush_clean"], c.clean);
    }
}

TEST(LevelLogScan, HarborGustNeedsEveryGlassItHeldCaught)
{
    struct Case
    {
        const char* name;
        Json log;
        bool clean;
    };
    const Json lanes01 = Json::array({0, 1});
    // A glass joins a gust when it is launched in one of its lanes while the gust is open, and it
    // may be caught after the end. In the row with lane 3 only glass 10 belongs, one short of the
    // two needed. In the last row glass 12 is launched too late, so its miss does no harm. A glass
    // neither caught nor missed keeps the gust from being clean.
    const Case cases[] = {
        {"two glasses, both caught after the gust closed",
         Json::array({start("harbor_gust", lanes01), glass("glass_launched", 10, 0),
                      glass("glass_launched", 11, 1), end("harbor_gust"), glass("glass_caught", 10),
                      glass("glass_caught", 11)}),
         true},
        {"too few glasses",
         Json::array(
             {start("harbor_gust", lanes01), glass("glass_launched", 10, 0), glass("glass_caught", 10)}),
         false},
        {"one still sliding at the end",
         Json::array({start("harbor_gust", lanes01), glass("glass_launched", 10, 0),
                      glass("glass_launched", 11, 1), glass("glass_caught", 10)}),
         false},
        {"glass in another lane does not count",
         Json::array({start("harbor_gust", lanes01), glass("glass_launched", 10, 0),
                      glass("glass_launched", 11, 3), glass("glass_missed", 11), glass("glass_caught", 10)}),
         false},
        {"a miss spoils the gust",
         Json::array({start("harbor_gust", lanes01), glass("glass_launched", 10, 0),
                      glass("glass_launched", 11, 1), glass("glass_launched", 12, 1),
                      glass("glass_caught", 10), glass("glass_caught", 11), glass("glass_missed", 12)}),
         false},
        {"launched after the gust closed is not the gust's",
         Json::array({start("harbor_gust", lanes01), glass("glass_launched", 10, 0),
                      glass("glass_launched", 11, 1), end("harbor_gust"), glass("glass_launched", 12, 1),
                      glass("glass_missed", 12), glass("glass_caught", 10), glass("glass_caught", 11)}),
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scan(c.log)["gust_clean"], c.clean);
    }
}

TEST(LevelLogScan, OverlappingGustsShareGlassesAndCloseTogether)
{
    // Gust A on lanes 0-1, gust B on 1-2. Glass 11 in lane 1 belongs to both; B also gets 12 and 13,
    // and the miss of 13 spoils B only. A holds 10 and 11, both caught.
    Json log =
        Json::array({start("harbor_gust", Json::array({0, 1})), start("harbor_gust", Json::array({1, 2})),
                     glass("glass_launched", 10, 0), glass("glass_launched", 11, 1),
                     glass("glass_launched", 12, 2), glass("glass_launched", 13, 2), end("harbor_gust"),
                     glass("glass_launched", 14, 0), glass("glass_caught", 10), glass("glass_caught", 11),
                     glass("glass_caught", 12), glass("glass_missed", 13), glass("glass_missed", 14)});
    // The single event_end closes both gusts. Glass 14, launched afterwards in lane 0, thus
    // belongs to neither, and its miss leaves A clean with glasses 10 and 11.
    Json r = scan(log, 2);
    EXPECT_TRUE(r["gust_clean"]) << "gust A counts";
    EXPECT_FALSE(scan(log, 3)["gust_clean"]) << "A holds only 2, B missed one";
    // The totals take in every glass, inside a gust or not: 10, 11 and 12 were caught, 13 and 14
    // missed.
    EXPECT_EQ(r["caught"], 3);
    EXPECT_EQ(r["missed"], 2);
}

TEST(LevelLogScan, SoundCheckCleanOnlyWithoutAResetSinceItsStart)
{
    Json reset_then_done =
        Json::array({start("soundcheck"), soundcheck("step"), soundcheck("reset"), soundcheck("done")});
    Json r = scan(reset_then_done);
    // The reset costs the clean flag, yet the check still counts as done.
    EXPECT_FALSE(r["soundcheck_clean"]);
    EXPECT_EQ(r["soundchecks_done"], 1);

    // The second check starts afresh, so the earlier reset does not reach it, and a timeout is no
    // reset. Its clean finish is enough to set the flag for the whole log.
    Json later_clean = reset_then_done;
    for (const Json& e : {start("soundcheck"), soundcheck("timeout"), soundcheck("done")})
        later_clean.push_back(e);
    r = scan(later_clean);
    EXPECT_TRUE(r["soundcheck_clean"]);
    EXPECT_EQ(r["soundchecks_done"], 2);
    EXPECT_EQ(r["soundchecks_planned"], 2);
}

TEST(LevelLogScan, FanPairCountsWhenBothWereTappedBeforeTheSecondIsSatisfied)
{
    struct Case
    {
        const char* name;
        Json log;
        int pairs;
    };
    // The common start of all rows: two guests of pair 7 with the same badge, and two
    // double-tapped drinks not yet tied to anyone. The rows differ only in who gets which drink
    // and when.
    const Json pair =
        Json::array({spawned(1, 7, "star"), spawned(2, 7, "star"), tap_serve(20), tap_serve(21)});
    auto with = [&](std::initializer_list<Json> tail)
    {
        // A copy for each row, so that no row sees the records of another.
        Json log = pair;
        for (const Json& e : tail)
            log.push_back(e);
        return log;
    };
    // The pair is judged when its second guest is satisfied. In the fourth row drink 21 reaches
    // guest 2 only after that, which gives 0. Drink 30 in the third row has no double-tap serve in
    // the log and so counts as plain.
    const Case cases[] = {
        {"both tapped, then both satisfied", with({hit(20, 1), hit(21, 2), satisfied(1), satisfied(2)}), 1},
        {"first satisfied before the second was tapped still counts",
         with({hit(20, 1), satisfied(1), hit(21, 2), satisfied(2)}), 1},
        {"second guest hit by a plain drink", with({hit(20, 1), hit(30, 2), satisfied(1), satisfied(2)}), 0},
        {"tapped after the second was satisfied", with({hit(20, 1), satisfied(1), satisfied(2), hit(21, 2)}),
         0},
        {"one guest tapped twice is not both", with({hit(20, 1), hit(21, 1), satisfied(1), satisfied(2)}), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scan(c.log)["fan_pairs_double_tap"], c.pairs);
    }

    // The same records as in the first row above except for wave 0, so the wave alone turns the 1
    // into a 0.
    Json team = Json::array({spawned(1, 7, "star", 0), spawned(2, 7, "star", 0), tap_serve(20), tap_serve(21),
                             hit(20, 1), hit(21, 2), satisfied(1), satisfied(2)});
    EXPECT_EQ(scan(team)["fan_pairs_double_tap"], 0) << "team wave guests are never fans";
    Json plain_pair = Json::array({spawned(1, 7), spawned(2, 7), tap_serve(20), tap_serve(21), hit(20, 1),
                                   hit(21, 2), satisfied(1), satisfied(2)});
    EXPECT_EQ(scan(plain_pair)["fan_pairs_double_tap"], 0) << "a pair without badges is not a fan pair";
}

TEST(LevelLogScan, CountsAndJunkRecords)
{
    Json log =
        Json::array({ev("chain_changed", {{"chain", 4}}), ev("chain_changed", {{"chain", 9}}),
                     ev("chain_changed", {{"chain", 0}}), ev("drink_hit", {{"pass_through", true}}),
                     ev("house_used", {{"move", "anchor_tray"}}), ev("house_used", {{"move", "anchor_tray"}}),
                     ev("house_used", {{"move", "crossing_bell"}}), ev("team_wave_warning"),
                     ev("team_wave_warning"), ev("team_wave_served"), ev("life_lost"),
                     // What a damaged log may hold: none of it may count or crash.
                     Json(4), Json::array(), ev("chain_changed", {{"chain", "lots"}}),
                     ev("event_start", {{"event", "harbor_gust"}, {"lanes", "all"}}), ev("no_such_type")});
    Json r = scan(log);
    // The highest chain counts, not the last: the log runs 4, 9, 0, and the chain given as text is
    // skipped.
    EXPECT_EQ(r["max_chain"], 9);
    // Set by the drink_hit record that carries pass_through.
    EXPECT_TRUE(r["moonshot"]);
    // The outer parentheses are needed, since the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(r["house_uses"], (Json{{"anchor_tray", 2}, {"crossing_bell", 1}}));
    EXPECT_EQ(r["house_uses_total"], 3);
    EXPECT_EQ(r["waves_total"], 2);
    EXPECT_EQ(r["waves_served"], 1);
    EXPECT_EQ(r["lives_lost"], 1);
    // The damaged gust start gives its lanes as text instead of a list and must not turn into a
    // gust.
    EXPECT_FALSE(r["gust_clean"]);

    Json empty = scan(Json::array());
    // The keys are present with zero values even when nothing was logged.
    EXPECT_EQ(empty["max_chain"], 0);
    EXPECT_FALSE(empty["rush_clean"]);
    EXPECT_TRUE(empty["house_uses"].empty());
}
