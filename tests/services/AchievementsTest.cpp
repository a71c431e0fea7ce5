/*
 * Exercises the path of an achievement from the unlock to the store. An unlock stamps the profile,
 * joins the list of the current run, is announced and goes to the installed backend, which stores
 * its changes on a flush. The fake store client writes down each call as text, so the tests can
 * count how often the store was really asked. Other cases cover catching up when a backend is
 * installed late, the developer reset, and a store that refuses.
 */
#include "services/Achievements.hpp"
#include "platform/SteamBackend.hpp"
#include "support/FakeStoreClient.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{
GameContent catalogue()
{
    GameContent c;
    // Each id goes both into the ordered id list and into the map of records, filled from the same
    // record so that the two agree. `FULL_TOUR` is the one tied to a difficulty.
    for (Json rec : {Json{{"id", "FIRST_SHIFT"}}, Json{{"id", "MOONSHOT"}}, Json{{"id", "CUP_FINAL"}},
                     Json{{"id", "FULL_TOUR"}, {"difficulties", {"standard"}}}})
    {
        c.achievement_ids.push_back(rec["id"]);
        c.achievements[rec["id"]] = rec;
    }
    return c;
}

// `dir` is declared before `save`, which needs its path when it is built and is destroyed before
// the folder goes.
struct Service
{
    TempDir dir;
    SaveSystem save{dir.path()};
    GameContent content = catalogue();
    FakeStoreClient client;
    std::vector<std::string> announced;

    // The clock is fixed, so stamps can be compared exactly. The handler captures this object, so
    // a test must declare its `Service` before the achievements made from it. The store is not
    // installed here; tests do that themselves when they need it.
    std::unique_ptr<Achievements> make(bool dev_build = true)
    {
        auto a = std::make_unique<Achievements>(
            save, content, [] { return std::int64_t{1700000000}; }, dev_build);
        a->on_unlocked([this](const std::string& id) { announced.push_back(id); });
        return a;
    }
    // Counts exact matches, so the argument has to include the id: `setAchievement(B)` does not
    // count calls for other ids.
    int calls(const std::string& call) const
    {
        return static_cast<int>(std::count(client.calls.begin(), client.calls.end(), call));
    }
};
} // namespace

TEST(Achievements, UnlockStampsRemembersAnnouncesOnce)
{
    Service s;
    auto a = s.make();
    a->set_backend(std::make_unique<SteamBackend>(s.client));
    a->begin_run();
    // The `false` holds back the flush, so both unlocks can go out with the single flush below.
    a->unlock("FIRST_SHIFT", false);
    a->unlock("MOONSHOT", false);
    a->backend().flush();
    // Repeats an id the profile already holds. The run's list, the announcements and the store
    // calls must all stay as they were.
    a->unlock("FIRST_SHIFT");

    EXPECT_EQ(s.save.profile().achievements, (Json{{"FIRST_SHIFT", 1700000000}, {"MOONSHOT", 1700000000}}));
    EXPECT_EQ(a->earned_this_run, (std::vector<std::string>{"FIRST_SHIFT", "MOONSHOT"}));
    EXPECT_EQ(s.announced, (std::vector<std::string>{"FIRST_SHIFT", "MOONSHOT"}));
    EXPECT_EQ(s.calls("setAchievement(FIRST_SHIFT)"), 1) << "earned again: no store call";
    EXPECT_EQ(s.calls("storeStats"), 1) << "two unlocks, one flush";
    EXPECT_TRUE(a->is_unlocked("MOONSHOT"));

    // Continued after a crash that kept the run's list but not the profile: listed once.
    s.save.profile().achievements.erase("MOONSHOT");
    // The profile has forgotten the id but the run's list has not, so the unlock stamps the
    // profile again without adding a second entry to the list.
    a->unlock("MOONSHOT");
    EXPECT_EQ(a->earned_this_run, (std::vector<std::string>{"FIRST_SHIFT", "MOONSHOT"}));

    a->begin_run();
    EXPECT_TRUE(a->earned_this_run.empty());
    EXPECT_TRUE(a->is_unlocked("MOONSHOT")) << "a new run keeps the profile's achievements";
}

TEST(Achievements, InstallingTheStoreCatchesUpOnLocalUnlocks)
{
    Service s;
    auto a = s.make();
    // Unlocked while no store is installed, so only the profile knows of them.
    for (const char* id : {"A", "B", "C", "D", "E"})
        a->unlock(id);
    // The store already has three of the five, which leaves B and D to be sent.
    s.client.achieved = {"A", "C", "E"};
    a->set_backend(std::make_unique<SteamBackend>(s.client));
    EXPECT_EQ(s.calls("setAchievement(B)") + s.calls("setAchievement(D)"), 2);
    EXPECT_EQ(s.client.calls.size(), 5u + 2u + 1u) << "five queries, two sets, one store";

    // Null is a valid argument and takes the store out again; later unlocks stay local.
    a->set_backend(nullptr);
    a->unlock("F");
    EXPECT_EQ(s.calls("setAchievement(F)"), 0) << "back to the plain backend";
}

// The same steps run for both kinds of build. In release the reset must change nothing.
TEST(Achievements, DeveloperResetOnlyInDevelopmentBuilds)
{
    for (bool dev : {false, true})
    {
        SCOPED_TRACE(dev ? "development" : "release");
        Service s;
        auto a = s.make(dev);
        a->unlock("SIX_BARS");
        // A reference into the live profile, so the sizes checked below are those after the reset.
        Json& counters = s.save.profile().counters;
        for (const char* key : {"bars", "starter_packs", "bonus", "bars_visited", "cards_found"})
            counters[key] = Json{{"x", true}};
        a->reset_all();
        EXPECT_EQ(a->is_unlocked("SIX_BARS"), !dev);
        // Of five counters a development reset removes `bars`, `starter_packs` and `bonus`, which
        // leaves 2.
        EXPECT_EQ(counters.size(), dev ? 2u : 5u);
        EXPECT_TRUE(counters.contains("bars_visited"));
        EXPECT_TRUE(counters.contains("cards_found"));
        // An unlock by itself writes no profile file, as the release pass shows, so the file's
        // presence comes from the reset.
        EXPECT_EQ(std::filesystem::exists(s.save.profile_path()), dev) << "the reset is saved";
    }
}

TEST(Achievements, ALevelWithTwoUnlocksStoresOnceAndRetriesARefusal)
{
    LogCapture log;
    Service s;
    auto a = s.make();
    a->set_backend(std::make_unique<SteamBackend>(s.client));
    // The client turns down this one id until the set is cleared.
    s.client.refuse_set = {"MOONSHOT"};
    Defs::LevelDef level;
    level.bar = "ferry_bar";
    RunData run;
    a->after_level(s.content, Json::array({Json{{"type", "drink_hit"}, {"pass_through", true}}}), level, true,
                   2, run);
    EXPECT_EQ(s.calls("setAchievement(FIRST_SHIFT)"), 1);
    EXPECT_EQ(s.calls("setAchievement(MOONSHOT)"), 2) << "refused, then tried again by the level's one flush";
    EXPECT_EQ(s.calls("storeStats"), 1);
    // The refusal concerns only the store: the player still gets the unlock announced.
    EXPECT_EQ(s.announced, (std::vector<std::string>{"MOONSHOT", "FIRST_SHIFT"}));

    s.client.refuse_set.clear();
    run.won = true;
    // `FULL_TOUR` lists `standard` as its difficulty, so the win has to be on it.
    run.difficulty = "standard";
    a->after_run(run);
    // The refused `MOONSHOT` was still waiting and goes out with the run's own unlocks, so four
    // are stored after only the second store call.
    EXPECT_EQ(s.client.stored, (std::set<std::string>{"FIRST_SHIFT", "MOONSHOT", "CUP_FINAL", "FULL_TOUR"}));
    EXPECT_EQ(s.calls("storeStats"), 2);
    EXPECT_EQ(log.lines.size(), 1u) << "the refusal is warned once";
    EXPECT_EQ(a->earned_this_run.size(), 4u);
}
