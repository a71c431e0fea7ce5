/*
 * Pins the rules of the stored player profile: buying from the reputation balance, the bounded
 * archive, the record keys, the snapshot given to a run, and the JSON form. Loading is tested both
 * as a lossless round trip and against malformed fields, where one bad field must not cost the
 * player the others. The last test pushes balances and totals to the ends of the int range, where
 * they have to stop instead of wrapping.
 */
#include "run/ProfileData.hpp"
#include "content/JsonRead.hpp"

#include <gtest/gtest.h>
#include <limits>

TEST(ProfileData, BuyTakesExactlyTheCost)
{
    ProfileData p;
    p.reputation = 40;
    // One short of the price: the refusal must leave both the balance and the unlocked map as they
    // were.
    EXPECT_FALSE(p.buy("tall_glass", 41));
    EXPECT_EQ(p.reputation, 40);
    EXPECT_TRUE(p.unlocked.empty());
    // A cost equal to the balance is accepted and takes it to exactly 0.
    EXPECT_TRUE(p.buy("tall_glass", 40));
    EXPECT_EQ(p.reputation, 0);
    EXPECT_TRUE(p.is_unlocked("tall_glass", 40));
    p.reputation = 100;
    EXPECT_FALSE(p.buy("tall_glass", 10)) << "an owned id is never bought twice";
    EXPECT_EQ(p.reputation, 100);
    // A cost of zero or less counts as unlocked for any id, with no entry in the map. From 1
    // upwards an entry is needed.
    EXPECT_TRUE(p.is_unlocked("anything", 0));
    EXPECT_TRUE(p.is_unlocked("anything", -3));
    EXPECT_FALSE(p.is_unlocked("anything", 1));
}

TEST(ProfileData, ArchiveKeepsTheNewestFifty)
{
    ProfileData p;
    // Adds one entry too many, with scores 0 to ARCHIVE_SIZE. New entries go to the front, so
    // score 0 drops off the end and 1 becomes the last.
    for (int i = 0; i < ProfileData::ARCHIVE_SIZE + 1; ++i)
        p.add_archive(Json{{"score", i}});
    ASSERT_EQ(p.archive.size(), static_cast<size_t>(ProfileData::ARCHIVE_SIZE));
    EXPECT_EQ(p.archive.front()["score"], ProfileData::ARCHIVE_SIZE);
    EXPECT_EQ(p.archive.back()["score"], 1) << "the oldest entry went";
}

TEST(ProfileData, RecordKeysSplitFreshFromNormal)
{
    EXPECT_EQ(ProfileData::record_key("arcade", true), "arcade:fresh");
    EXPECT_EQ(ProfileData::record_key("arcade", false), "arcade:normal");
}

TEST(ProfileData, SnapshotOfAFreshShiftHasNoTalents)
{
    ProfileData p;
    p.talents_on["steady_hands"] = true;
    p.unlocked["steady_hands"] = true;
    p.seen["brute"] = true;
    Json s = p.snapshot(true);
    EXPECT_TRUE(s["talents"].empty());
    // The fresh snapshot empties the talents in its own copy only. The profile keeps them, and the
    // normal snapshot below still shows them.
    EXPECT_EQ(p.talents_on.size(), 1u);
    EXPECT_EQ(s["seen"]["brute"], true);
    EXPECT_EQ(s["first_run"], true);
    EXPECT_EQ(s["seen_all"], false);
    EXPECT_EQ(s["unlocked"], p.unlocked);
    EXPECT_EQ(p.snapshot(false)["talents"]["steady_hands"], true);
}

TEST(ProfileData, RoundTripAndFileOrder)
{
    ProfileData p;
    p.reputation = 12;
    p.unlocked["a"] = true;
    p.cosmetics["bar_trim"] = "brass_trim";
    p.achievements["FIRST_SHIFT"] = 1767225600;
    p.counters["bars"]["harbor_tavern"] = true;
    p.records["standard:normal"] = 5400;
    p.longest_run_levels = 7;
    p.add_archive(Json{{"seed", "ABCD2345"}});
    p.add_lifetime("runs", 3);
    p.tutorial_done = true;
    Json d = p.to_dict();
    std::vector<std::string> keys;
    for (auto it = d.begin(); it != d.end(); ++it)
        keys.push_back(it.key());
    // The keys are compared as a list, so moving a field in to_dict fails here even if no value
    // changes. The order isn't alphabetical, so Json has to keep insertion order.
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "reputation", "unlocked", "talents_on", "cosmetics",
                                              "seen", "tutorial_done", "achievements", "counters", "records",
                                              "longest_run_levels", "archive", "lifetime"}));
    EXPECT_EQ(ProfileData::from_dict(d), p);
}

// Each field of a file is read only in its own shape; anything else gives the default and the
// other fields still load.
TEST(ProfileData, HostileFieldsFallBackOneByOne)
{
    // One malformed or unusual text with the balance and container sizes expected after loading
    // it.
    struct Case
    {
        const char* name;
        const char* text;
        int reputation;
        size_t unlocked;
        size_t counters;
        size_t archive;
    };
    // Numbers are cut to int and clamped: 12.9 loads as 12 and 1e40 as the largest int. Containers
    // are filtered by entry: of the two counters only "bars" is an object, so 1 remains, and of
    // four archive entries the two objects remain.
    const Case cases[] = {
        {"real reputation", R"({"reputation": 12.0, "unlocked": {"x": true}})", 12, 1, 0, 0},
        {"fraction truncates", R"({"reputation": 12.9})", 12, 0, 0, 0},
        {"string reputation", R"({"reputation": "lots", "unlocked": {"x": true}})", 0, 1, 0, 0},
        {"huge reputation", R"({"reputation": 1e40})", std::numeric_limits<int>::max(), 0, 0, 0},
        {"negative balance kept", R"({"reputation": -5})", -5, 0, 0, 0},
        {"maps of the wrong kind", R"({"unlocked": [1], "seen": 3, "counters": "x", "archive": {}})", 0, 0, 0,
         0},
        {"counter sets that are not sets", R"({"counters": {"bars": {"a": true}, "bonus": 7}})", 0, 0, 1, 0},
        {"archive with junk entries", R"({"archive": [{"seed": "A"}, 4, null, {"seed": "B"}]})", 0, 0, 0, 2},
        {"missing keys", R"({})", 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProfileData p = ProfileData::from_dict(JsonRead::parse(c.text));
        EXPECT_EQ(p.reputation, c.reputation);
        EXPECT_EQ(p.unlocked.size(), c.unlocked);
        EXPECT_EQ(p.counters.size(), c.counters);
        EXPECT_EQ(p.archive.size(), c.archive);
        // No text above has a lifetime field, so this checks that the default is an empty-capable
        // object and not null.
        EXPECT_TRUE(p.lifetime.is_object());
    }
}

TEST(ProfileData, TotalsStopAtTheIntRange)
{
    ProfileData p;
    p.lifetime["runs"] = std::numeric_limits<int>::max();
    // The maximum plus 5 stays at the maximum.
    p.add_lifetime("runs", 5);
    EXPECT_EQ(p.lifetime["runs"], std::numeric_limits<int>::max());
    // Adding 0 still creates the key, so a total can be read before it first grows.
    p.add_lifetime("wins", 0);
    EXPECT_EQ(p.lifetime["wins"], 0);
    p.reputation = std::numeric_limits<int>::min();
    // The balance is already the lowest int, so subtracting the cost of 1 before comparing would
    // overflow.
    EXPECT_FALSE(p.buy("x", 1));
    p.reputation = 5;
    // Taking away the lowest int means adding more than an int can hold, so 5 ends at the maximum
    // instead of wrapping to a negative balance.
    EXPECT_TRUE(p.buy("gift", std::numeric_limits<int>::min()));
    EXPECT_EQ(p.reputation, std::numeric_limits<int>::max());
}
