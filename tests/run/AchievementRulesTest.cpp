/*
 * Checks the rules that turn a level's event log and a run's outcome into achievement ids, and the
 * data check that guards their parameters. A small hand-made catalogue gives the rules low
 * targets, so a few events are enough to reach them. after_level reads the log and updates two
 * stores that the caller passes back in: run.stats for counts within a run, and a counters object
 * for sets that grow across cleared levels. after_run looks only at the finished run. The check is
 * tried on broken copies of both the small catalogue and the shipped content.
 */
#include "run/AchievementRules.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// Holds achievements and two bars but no house moves, cities, starter packs or difficulty
// profiles. The level and run rules work without those, while the data check reports references to
// them, so its test has to add the ones it wants valid.
GameContent catalogue()
{
    GameContent c;
    auto add = [&](Json rec)
    {
        std::string id = rec["id"];
        // Each record goes in twice: the map finds it by id, and the id list keeps the order of
        // the add calls, which a map alone need not do.
        c.achievements[id] = rec;
        c.achievement_ids.push_back(id);
    };
    add({{"id", "FIRST_SHIFT"}});
    add({{"id", "SERVICE_CHAIN"}, {"target", 10}});
    add({{"id", "MOONSHOT"}});
    add({{"id", "RUSH_HOUR_CLEAR"}});
    add({{"id", "SOUND_CHECK"}});
    add({{"id", "HARBOR_GUST_CATCH"}, {"min_glasses", 2}});
    add({{"id", "ANCHOR_USE"}, {"move", "anchor_tray"}, {"target", 3}});
    add({{"id", "BELL_USE"}, {"move", "crossing_bell"}, {"target", 3}});
    add({{"id", "DOUBLE_TAP"}, {"target", 1}});
    add({{"id", "GLASS_ARTIST"}, {"target", 2}});
    add({{"id", "SIX_BARS"}, {"target", 2}});
    add({{"id", "START_PACKS"}, {"packs", {"house_basics", "scout"}}});
    add({{"id", "BONUS_ONE"}});
    add({{"id", "BONUS_ALL"}, {"target", 2}});
    add({{"id", "BLACKOUT_ACE"}, {"level_rule", "blackout_night"}});
    add({{"id", "CANAL_CLEAR"}, {"city", "canal"}});
    add({{"id", "NEON_CLEAR"}, {"city", "neon"}});
    add({{"id", "LAST_CALL"}});
    add({{"id", "CUP_SERVICE"}});
    add({{"id", "PERFECT_SOUNDCHECK"}});
    add({{"id", "CUP_FINAL"}});
    add({{"id", "FULL_TOUR"}, {"difficulties", {"standard", "arcade"}}});
    add({{"id", "NO_SPILLS"}, {"difficulties", {"arcade"}}});
    add({{"id", "FRESH_SHIFT"}, {"difficulties", {"standard"}}});
    // Only this bar carries the soundcheck rule. The same log in arena_bar earns SOUND_CHECK but
    // not PERFECT_SOUNDCHECK.
    c.bars["ferry_bar"] = {{"id", "ferry_bar"}, {"rule", "soundcheck"}};
    c.bars["arena_bar"] = {{"id", "arena_bar"}};
    return c;
}

// The defaults describe an ordinary canal level with no bonus rule, so a case spells out only what
// matters to it. A finale is the same definition with another node type.
Defs::LevelDef level(const char* bar, const char* city = "canal", const char* node = "level",
                     const char* bonus = "")
{
    Defs::LevelDef l;
    l.bar = bar;
    l.city = city;
    l.node_type = node;
    l.bonus_rule = bonus;
    return l;
}

// Takes the fields by value and adds the type to that copy, so a call with no fields still gives a
// valid event object.
Json ev(const char* type, Json fields = Json::object())
{
    fields["type"] = type;
    return fields;
}

bool has(const std::vector<std::string>& ids, const char* id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

TEST(AchievementRules, FailedLevelOnlyFeedsTheRunCounters)
{
    GameContent c = catalogue();
    RunData run;
    Json counters = Json::object();
    // Two uses of anchor_tray stay below the target of 3, while a chain of 12 passes the
    // SERVICE_CHAIN target of 10. The two catches would meet GLASS_ARTIST on a cleared level, so
    // its absence from the result shows that a failed one does not grant it.
    Json log = Json::array({ev("house_used", {{"move", "anchor_tray"}}),
                            ev("house_used", {{"move", "anchor_tray"}}), ev("chain_changed", {{"chain", 12}}),
                            ev("glass_caught", {{"id", 1}}), ev("glass_caught", {{"id", 2}})});
    auto ids = AchievementRules::after_level(c, log, level("ferry_bar"), false, 0, run, counters);
    EXPECT_EQ(ids, std::vector<std::string>{"SERVICE_CHAIN"})
        << "chain counts on a failed level, clears do not";
    EXPECT_EQ(run.stats["anchor_tray_uses"], 2);
    EXPECT_EQ(run.stats["crossing_bell_uses"], 0);
    EXPECT_TRUE(counters.empty()) << "profile sets grow only on cleared levels";

    // The same run goes in again, so the stored 2 uses and this one make 3. SERVICE_CHAIN does not
    // come back, as this log holds no chain event.
    ids = AchievementRules::after_level(c, Json::array({ev("house_used", {{"move", "anchor_tray"}})}),
                                        level("ferry_bar"), false, 0, run, counters);
    EXPECT_EQ(ids, std::vector<std::string>{"ANCHOR_USE"}) << "the third use over two levels";
}

TEST(AchievementRules, ClearedLevelTable)
{
    struct Case
    {
        const char* name;
        Defs::LevelDef level;
        Json log;
        // Lives left at the end of the level, not lives lost. A finale with 1 earns LAST_CALL and
        // one with 3 does not; a loss during the level shows only as a life_lost event in the log.
        int lives;
        std::vector<std::string> expected; // besides FIRST_SHIFT
    };
    // Two catches meet the GLASS_ARTIST target of 2 exactly. The same two followed by a
    // glass_missed earn nothing, so a single miss spoils the level.
    const Json clean_catch = Json::array({ev("glass_caught", {{"id", 1}}), ev("glass_caught", {{"id", 2}})});
    const Json soundcheck =
        Json::array({ev("event_start", {{"event", "soundcheck"}}), ev("soundcheck", {{"result", "done"}})});
    Json soundcheck_with_house = soundcheck;
    // The house move comes after the sound check has reported done, and still costs
    // PERFECT_SOUNDCHECK. One use of crossing_bell is also below the BELL_USE target of 3, so it
    // adds no id of its own.
    soundcheck_with_house.push_back(ev("house_used", {{"move", "crossing_bell"}}));
    // Rush hours and gusts are followed by id past the end of their event. Guest 4 spawns between
    // event_start and event_end and is satisfied only afterwards, yet the rush hour counts as
    // cleared. Glasses 5 and 6 are launched in the gust's lane 1 and caught after it ends, which
    // meets min_glasses of 2; glass 5 alone does not, although it was caught. A dome finale earns
    // nothing extra because the catalogue has no achievement for that city.
    const Case cases[] = {
        {"plain level", level("arena_bar"), Json::array(), 2, {}},
        {"glasses all caught", level("arena_bar"), clean_catch, 2, {"GLASS_ARTIST"}},
        {"one glass missed",
         level("arena_bar"),
         Json::array({ev("glass_caught", {{"id", 1}}), ev("glass_caught", {{"id", 2}}),
                      ev("glass_missed", {{"id", 3}})}),
         2,
         {}},
        {"bonus rule", level("arena_bar", "canal", "level", "glass_gala"), Json::array(), 2, {"BONUS_ONE"}},
        {"blackout without a life lost",
         level("arena_bar", "canal", "level", "blackout_night"),
         Json::array(),
         2,
         {"BONUS_ONE", "BLACKOUT_ACE"}},
        {"blackout with a life lost",
         level("arena_bar", "canal", "level", "blackout_night"),
         Json::array({ev("life_lost")}),
         2,
         {"BONUS_ONE"}},
        {"canal finale on the last life",
         level("arena_bar", "canal", "finale"),
         Json::array(),
         1,
         {"CANAL_CLEAR", "LAST_CALL"}},
        {"neon finale", level("arena_bar", "neon", "finale"), Json::array(), 3, {"NEON_CLEAR"}},
        {"dome finale", level("arena_bar", "dome", "finale"), Json::array(), 3, {}},
        {"every team wave served",
         level("arena_bar"),
         Json::array({ev("team_wave_warning"), ev("team_wave_warning"), ev("team_wave_served"),
                      ev("team_wave_served")}),
         2,
         {"CUP_SERVICE"}},
        {"a team wave lost",
         level("arena_bar"),
         Json::array({ev("team_wave_warning"), ev("team_wave_warning"), ev("team_wave_served")}),
         2,
         {}},
        {"every sound check of a sound-check bar",
         level("ferry_bar"),
         soundcheck,
         2,
         {"SOUND_CHECK", "PERFECT_SOUNDCHECK"}},
        {"house move used during sound checks",
         level("ferry_bar"),
         soundcheck_with_house,
         2,
         {"SOUND_CHECK"}},
        {"sound checks elsewhere", level("arena_bar"), soundcheck, 2, {"SOUND_CHECK"}},
        {"a rush hour served without a life lost",
         level("arena_bar"),
         Json::array({ev("event_start", {{"event", "rush_hour"}}), ev("guest_spawned", {{"id", 4}}),
                      ev("event_end", {{"event", "rush_hour"}}), ev("guest_satisfied", {{"id", 4}})}),
         2,
         {"RUSH_HOUR_CLEAR"}},
        {"a rush hour that cost a life",
         level("arena_bar"),
         Json::array({ev("event_start", {{"event", "rush_hour"}}), ev("guest_spawned", {{"id", 4}}),
                      ev("life_lost"), ev("event_end", {{"event", "rush_hour"}}),
                      ev("guest_stormed_out", {{"id", 4}})}),
         2,
         {}},
        {"every glass of a harbor gust caught",
         level("arena_bar"),
         Json::array({ev("event_start", {{"event", "harbor_gust"}, {"lanes", {1}}}),
                      ev("glass_launched", {{"id", 5}, {"lane", 1}}),
                      ev("glass_launched", {{"id", 6}, {"lane", 1}}),
                      ev("event_end", {{"event", "harbor_gust"}}), ev("glass_caught", {{"id", 5}}),
                      ev("glass_caught", {{"id", 6}})}),
         2,
         {"HARBOR_GUST_CATCH", "GLASS_ARTIST"}},
        {"a harbor gust with too few glasses",
         level("arena_bar"),
         Json::array({ev("event_start", {{"event", "harbor_gust"}, {"lanes", {1}}}),
                      ev("glass_launched", {{"id", 5}, {"lane", 1}}),
                      ev("event_end", {{"event", "harbor_gust"}}), ev("glass_caught", {{"id", 5}})}),
         2,
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Run and counters start empty for each case. If they were shared, the second bar or bonus
        // rule in the table would complete SIX_BARS or BONUS_ALL and turn up in unrelated cases.
        GameContent content = catalogue();
        RunData run;
        Json counters = Json::object();
        auto ids = AchievementRules::after_level(content, c.log, c.level, true, c.lives, run, counters);
        std::vector<std::string> expected = c.expected;
        // Every case is a cleared level, which earns FIRST_SHIFT whatever the log holds.
        expected.insert(expected.begin(), "FIRST_SHIFT");
        // SIX_BARS needs two bars, so one level never earns it.
        std::vector<std::string> got = ids;
        // Both sides are sorted, so this table checks which ids come back but not their order.
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    }
}

TEST(AchievementRules, ProfileSetsGrowAcrossLevels)
{
    // The same counters and run pass through all three calls, and each call builds on what the one
    // before it left there.
    GameContent c = catalogue();
    Json counters = Json::object();
    RunData run;
    run.starter_pack = "tap_crew"; // not named by START_PACKS: nothing is counted
    // Leaves one bar, arena_bar, and one bonus rule, glass_gala, in the sets. Both targets are 2,
    // so nothing is complete yet.
    AchievementRules::after_level(c, Json::array(), level("arena_bar", "canal", "level", "glass_gala"), true,
                                  2, run, counters);
    EXPECT_FALSE(counters.contains("starter_packs"));
    run.starter_pack = "scout";
    // ferry_bar and quick_sips are each the second distinct entry of their set, so both
    // achievements arrive on this level. The pack set holds only scout, one of the two that
    // START_PACKS lists.
    auto ids = AchievementRules::after_level(
        c, Json::array(), level("ferry_bar", "canal", "level", "quick_sips"), true, 2, run, counters);
    EXPECT_TRUE(has(ids, "SIX_BARS"));
    EXPECT_TRUE(has(ids, "BONUS_ALL"));
    EXPECT_FALSE(has(ids, "START_PACKS")) << "house_basics still missing";
    run.starter_pack = "house_basics";
    // ferry_bar is cleared a second time. The set is keyed by bar id, so it still holds two bars
    // afterwards.
    ids = AchievementRules::after_level(c, Json::array(), level("ferry_bar"), true, 2, run, counters);
    EXPECT_TRUE(has(ids, "START_PACKS"));
    EXPECT_EQ(counters["bars"], (Json{{"arena_bar", true}, {"ferry_bar", true}}));
    EXPECT_EQ(counters["starter_packs"], (Json{{"scout", true}, {"house_basics", true}}));

    // A catalogue without an achievement never returns it, and a damaged counter map is rebuilt.
    GameContent bare;
    // Both stores have the wrong JSON type here: an array for the counters and a string for the
    // run's stats. The call has to get through with both and leave an object in the counters.
    Json junk = Json::array();
    RunData r2;
    r2.stats = Json("junk");
    EXPECT_TRUE(
        AchievementRules::after_level(bare, Json::array(), level("ferry_bar"), true, 1, r2, junk).empty());
    EXPECT_TRUE(junk.is_object());
}

TEST(AchievementRules, RunOutcomeTable)
{
    struct Case
    {
        const char* name;
        bool won;
        const char* difficulty;
        int lives_lost;
        bool fresh;
        std::vector<std::string> expected;
    };
    // FULL_TOUR, NO_SPILLS and FRESH_SHIFT count only on the difficulties their records list, so
    // relaxed earns just CUP_FINAL even with no life lost and a fresh shift. NO_SPILLS needs
    // arcade and zero lives lost; FRESH_SHIFT needs standard and the fresh flag, and 2 lost lives
    // do not stop it.
    const Case cases[] = {
        {"lost run", false, "arcade", 0, true, {}},
        {"won on relaxed", true, "relaxed", 0, true, {"CUP_FINAL"}},
        {"won on standard, fresh", true, "standard", 2, true, {"CUP_FINAL", "FULL_TOUR", "FRESH_SHIFT"}},
        {"won on arcade, no life lost", true, "arcade", 0, false, {"CUP_FINAL", "FULL_TOUR", "NO_SPILLS"}},
        {"won on arcade, a life lost", true, "arcade", 1, false, {"CUP_FINAL", "FULL_TOUR"}},
    };
    GameContent content = catalogue();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RunData run;
        run.won = c.won;
        run.difficulty = c.difficulty;
        run.lives_lost = c.lives_lost;
        run.fresh_shift = c.fresh;
        // Nothing is sorted here, so the ids must also come in this order, which matches the order
        // of the catalogue.
        EXPECT_EQ(AchievementRules::after_run(content, run), c.expected);
    }
}

TEST(AchievementRules, DataCheckNamesMissingAndBadParameters)
{
    GameContent c = catalogue();
    // This entry and the next two make one reference of each kind valid. anchor_tray, canal and
    // scout now resolve, while neon and house_basics stay unknown and must be reported.
    c.house_moves["anchor_tray"] = Json::object();
    c.cities["canal"] = Json::object();
    c.starter_packs["scout"] = Json::object();
    c.achievements["BELL_USE"]["move"] = "no_move";
    // A string where a number belongs, to reach the message about the type and not the one about
    // an unknown name.
    c.achievements["SIX_BARS"]["target"] = "six";
    c.achievements.erase("MOONSHOT");
    c.achievements.erase("RUSH_HOUR_CLEAR");
    // Leaves standard as the only known difficulty. NO_SPILLS names arcade and is reported, while
    // FRESH_SHIFT names only standard and must not be.
    c.tuning["profiles"] = {{"standard", Json::object()}};
    std::vector<std::string> errors = AchievementRules::check(c);
    // Searches for a part of a message, so further errors from this sparse catalogue do not fail
    // the test.
    auto mentions = [&](const std::string& part)
    {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("\"MOONSHOT\" is missing"));
    EXPECT_TRUE(mentions("\"BELL_USE\": \"move\" names \"no_move\", which is no house move"));
    EXPECT_TRUE(mentions("\"SIX_BARS\": \"target\" must be a whole number above 0"));
    EXPECT_TRUE(mentions("\"START_PACKS\": \"packs\" names \"house_basics\", which is no starter pack"));
    EXPECT_TRUE(mentions("\"NEON_CLEAR\": \"city\" names \"neon\", which is no city"));
    EXPECT_TRUE(mentions("\"RUSH_HOUR_CLEAR\" is missing"));
    EXPECT_TRUE(mentions("\"NO_SPILLS\": \"difficulties\" names \"arcade\", which is no difficulty"));
    EXPECT_FALSE(mentions("FRESH_SHIFT")) << "its one difficulty exists";
}

// A target the shipped route can never reach is an achievement no player can earn: the route has
// three bonus levels, so a set of four bonus rules is out of reach however often it is played.
TEST(AchievementRules, DataCheckNamesTargetsTheRouteCannotReach)
{
    const GameContent shipped = GameContent::standard();
    // The shipped data has to give no errors first, since each case below expects its own change
    // to cause exactly one.
    EXPECT_EQ(AchievementRules::check(shipped), std::vector<std::string>{});
    struct Case
    {
        const char* id;
        const char* key;
        // Json lets one table hold both numeric targets and the text of a level rule.
        Json value;
        const char* message;
    };
    for (const Case& k : std::vector<Case>{
             {"BONUS_ALL", "target", 4,
              "\"BONUS_ALL\": \"target\" 4 is out of reach: the route has 3 bonus rules"},
             {"SIX_BARS", "target", 7, "\"SIX_BARS\": \"target\" 7 is out of reach: the route has 6 bars"},
             {"BLACKOUT_ACE", "level_rule", "glass_gala",
              "\"BLACKOUT_ACE\": \"level_rule\" \"glass_gala\" is out of reach: no level of the route has "
              "it"},
         })
    {
        // A new copy per case keeps one broken value from adding its error to the next.
        GameContent c = shipped;
        c.achievements[k.id][k.key] = k.value;
        EXPECT_EQ(AchievementRules::check(c),
                  std::vector<std::string>{std::string("achievements.json: ") + k.message})
            << k.id;
    }
    GameContent no_bell = shipped;
    // The error expected below shows that dome is the route's only source of crossing_bell.
    // anchor_tray is itself a valid move, so replacing the bell with it leaves a single error.
    no_bell.cities["dome"]["house_move"] = "anchor_tray";
    EXPECT_EQ(AchievementRules::check(no_bell),
              std::vector<std::string>{
                  "achievements.json: \"BELL_USE\": \"move\" \"crossing_bell\" is out of reach: "
                  "no city of the route has it"});
}
