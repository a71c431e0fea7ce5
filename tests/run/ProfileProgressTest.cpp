/*
 * Checks what a finished level and a finished run write into the profile. after_level turns the
 * event log, the bar and the bonus rule into seen marks and visit counters; after_run credits
 * reputation and totals, updates records, archives the run and returns what the result screen
 * needs, such as a new best and newly affordable items. The helpers build a small catalogue, a
 * level and an ended run with fixed numbers that the expectations repeat. The last test goes
 * through RunFlow::start to show that a daily date survives from the start options to the archive.
 */
#include "run/ProfileProgress.hpp"
#include "content/JsonRead.hpp"
#include "run/DailySeed.hpp"
#include "run/RunFlow.hpp"
#include "support/RunFixture.hpp"

#include <gtest/gtest.h>

namespace
{
// Costs of 90, 100 and 121 surround the step from 90 to 120 reputation used below: one at the old
// balance, one inside the step and one just above it. Only ferry_bar has a rule.
GameContent catalogue()
{
    GameContent c;
    c.bars["ferry_bar"] = {{"id", "ferry_bar"}, {"rule", "soundcheck"}};
    c.bars["plain_bar"] = {{"id", "plain_bar"}};
    // The first element spells out std::pair so that the list's element type can be deduced; the
    // braced elements after it convert to that type.
    for (auto [id, cost] : {std::pair{"cheap", 90}, {"mid", 100}, {"dear", 121}})
    {
        c.cosmetics[id] = {{"id", id}, {"cost", cost}, {"kind", "bar_trim"}};
        c.cosmetic_ids.push_back(id);
    }
    return c;
}

Defs::LevelDef level(const char* bar, const char* bonus = "")
{
    Defs::LevelDef l;
    l.id = "canal_1";
    l.bar = bar;
    l.bonus_rule = bonus;
    return l;
}

// The 4 levels and 37 guests return as lifetime totals and archive values, so changing them here
// means changing those expectations.
RunData ended_run(int score, bool seeded = false, bool fresh = false)
{
    RunData r;
    r.seed_text = "ABCD2345";
    r.seeded = seeded;
    r.fresh_shift = fresh;
    r.difficulty = "standard";
    r.score = score;
    r.levels_cleared = 4;
    r.guests_satisfied = 37;
    r.last_level_id = "canal_4";
    r.ended = true;
    return r;
}
} // namespace

TEST(ProfileProgress, LevelMarksWhatItShowedEvenWhenFailed)
{
    GameContent c = catalogue();
    ProfileData p;
    // The last two entries, a guest type that is a number and a bare string, must be skipped
    // without losing the marks from the valid ones.
    Json log = Json::array({Json{{"type", "guest_spawned"}, {"guest_type", "sailor"}},
                            Json{{"type", "event_start"}, {"event", "harbor_gust"}},
                            Json{{"type", "guest_spawned"}, {"guest_type", 5}}, Json("junk")});
    ProfileProgress::after_level(p, c, log, level("ferry_bar", "quick_sips"));
    // Two marks come from the log, one from the bar's rule and one from the level's bonus rule.
    EXPECT_EQ(p.seen,
              (Json{{"sailor", true}, {"harbor_gust", true}, {"soundcheck", true}, {"quick_sips", true}}));
    ProfileProgress::after_level(p, c, Json::array(), level("plain_bar"));
    EXPECT_EQ(p.seen.size(), 4u) << "a bar without a rule and no bonus rule adds nothing";
    EXPECT_EQ(p.lifetime["levels_played"], 2);
    // The visited bars form a set: the id is the key and the value is just true, so a repeat visit
    // can't add a second entry.
    EXPECT_EQ(p.counters["bars_visited"], (Json{{"ferry_bar", true}, {"plain_bar", true}}));
}

TEST(ProfileProgress, RecordsOnlyForUnseededRunsStrictlyAbove)
{
    struct Case
    {
        const char* name;
        RunData run;
        bool new_best;
        int normal_record;
        int fresh_record;
    };
    // Each row starts from a normal record of 500. A score of 500 only equals it and sets nothing,
    // and a seeded 900 is ignored. The fresh run's 300 is below 500 but still a best, because it
    // is measured against the fresh record, which doesn't exist yet.
    const Case cases[] = {
        {"higher score", ended_run(600), true, 600, 0},
        {"equal score", ended_run(500), false, 500, 0},
        {"seeded run", ended_run(900, true), false, 500, 0},
        {"fresh shift against fresh records only", ended_run(300, false, true), true, 500, 300},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameContent content = catalogue();
        ProfileData p;
        p.records["standard:normal"] = 500;
        Json r = ProfileProgress::after_run(p, content, c.run, 0, "2026-01-02 03:04:05");
        EXPECT_EQ(r["new_best"], c.new_best);
        EXPECT_EQ(p.records["standard:normal"], c.normal_record);
        // The rows without a fresh run leave this key unset, so it is read with a default of 0.
        EXPECT_EQ(JsonRead::opt_int(p.records, "standard:fresh", 0), c.fresh_record);
    }
}

TEST(ProfileProgress, RunCreditsTotalsArchiveAndAffordableItems)
{
    GameContent c = catalogue();
    ProfileData p;
    p.reputation = 90;
    p.longest_run_levels = 9;
    RunData run = ended_run(420);
    run.upgrades = {{"tip_jar", 2}, {"steady_hands", 1}};
    run.starter_pack = "scout";

    // The run earns 30, taking the balance from 90 to 120. Only the item at 100 lies above the old
    // balance and within the new one.
    Json r = ProfileProgress::after_run(p, c, run, 30, "2026-01-02 03:04:05");
    EXPECT_EQ(r["affordable"], Json::array({"mid"})) << "90 was affordable before, 121 is still too dear";
    EXPECT_EQ(p.reputation, 120);
    EXPECT_TRUE(p.tutorial_done);
    EXPECT_EQ(p.lifetime, (Json{{"runs", 1},
                                {"wins", 0},
                                {"levels_cleared", 4},
                                {"guests_satisfied", 37},
                                {"reputation_earned", 30}}));
    // The counter keeps which cards were found and drops their levels; the archive entry below
    // keeps the levels.
    EXPECT_EQ(p.counters["cards_found"], (Json{{"tip_jar", true}, {"steady_hands", true}}));
    // The run cleared 4 levels, so the stored best of 9 stands.
    EXPECT_EQ(p.longest_run_levels, 9);
    ASSERT_EQ(p.archive.size(), 1u);
    EXPECT_EQ(p.archive[0], (Json{{"date", "2026-01-02 03:04:05"},
                                  {"seed", "ABCD2345"},
                                  {"score", 420},
                                  {"difficulty", "standard"},
                                  {"fresh", false},
                                  {"won", false},
                                  {"levels", 4},
                                  {"reached", "canal_4"},
                                  {"starter_pack", "scout"},
                                  {"upgrades", {{"tip_jar", 2}, {"steady_hands", 1}}}}));

    // An abandoned run with nothing in it still ends the tutorial and is archived.
    ProfileData q;
    RunData empty;
    empty.ended = true;
    Json r2 = ProfileProgress::after_run(q, c, empty, 0, "2026-01-02 03:04:05");
    EXPECT_TRUE(r2["affordable"].empty());
    EXPECT_TRUE(q.tutorial_done);
    // With no upgrades the set isn't created at all, not even as an empty object.
    EXPECT_FALSE(q.counters.contains("cards_found"));
    EXPECT_EQ(q.archive[0]["reached"], "");
    EXPECT_EQ(q.lifetime["wins"], 0) << "the key exists after the first run";
}

TEST(ProfileProgress, TodaysRunKeepsItsDayIntoTheArchive)
{
    const std::string code = DailySeed::for_date("2026-12-30");
    struct Case
    {
        const char* name;
        std::string seed;
        std::string daily;
        std::string marked;
    };
    // The date is kept only if it is a real date whose own code equals the run's seed. The second
    // row has a valid date, but the seed belongs to the day before, so the mark is dropped.
    const std::vector<Case> cases = {
        {"the day's code", code, "2026-12-30", "2026-12-30"},
        {"another day's date", code, "2026-12-31", ""},
        {"not a date", code, "30/12/2026", ""},
        {"no daily option", code, "", ""},
    };
    for (const Case& c : cases)
    {
        Json opts = {{"seed", c.seed}, {"seeded", true}};
        // For the last row the key is left out altogether instead of being passed as an empty
        // string.
        if (!c.daily.empty())
            opts[DailySeed::RUN_KEY] = c.daily;
        RunFlow flow = RunFlow::start(RunFixture::content(), Json::object(), opts);
        // No level is played; setting the flag by hand is enough to hand the run to after_run.
        flow.run.ended = true;
        ProfileData p;
        // Ended after midnight local time: the day comes from the run, not from the archive's date.
        ProfileProgress::after_run(p, RunFixture::content(), flow.run, 0, "2026-12-31 00:40:00");
        ASSERT_EQ(p.archive.size(), 1u) << c.name;
        // opt_string gives an empty string for a missing key, which is what the unmarked rows
        // expect.
        EXPECT_EQ(JsonRead::opt_string(p.archive[0], DailySeed::RUN_KEY), c.marked) << c.name;
        EXPECT_TRUE(p.records.empty()) << c.name << ": a chosen seed sets no record";
    }
}
