// Save files are untrusted input: whatever a damaged disk, an editor or a bad tool left in them, a load
// never crashes, goes to the backup when the main file cannot be used, and keeps what was readable.
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "services/SaveSystem.hpp"
#include "support/LogCapture.hpp"
#include "support/RunFixture.hpp"
#include "support/TempDir.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

namespace
{
namespace fs = std::filesystem;

// Builds a JSON text whose only oddity in syntax is its depth: deep(2) gives {"version": 1,
// "unlocked": [[]]}. The brackets balance, so a refusal comes from the nesting and not from a
// cut-off file.
std::string deep(int levels)
{
    return "{\"version\": 1, \"unlocked\": " + std::string(levels, '[') + std::string(levels, ']') + "}";
}

// One user folder holding a given main file and, if wanted, its backup, with a SaveSystem opened
// on it. The toast callback keeps a pointer to this object, so an Opened has to stay where it was
// built. `saves` is declared last and is therefore destroyed first, while the folder and the toast
// list still exist.
struct Opened
{
    TempDir dir;
    std::vector<std::string> toasts;
    std::unique_ptr<SaveSystem> saves;

    Opened(const std::string& file, const std::string& main, const std::string& backup)
    {
        dir.write("u/" + file, main);
        // An empty backup text means that no .bak file exists at all. An empty main text is
        // different: it is written, as a file of zero bytes.
        if (!backup.empty())
            dir.write("u/" + file + ".bak", backup);
        // Both files must be on disk before the store is opened, and the callback is attached
        // before a test asks for any data, so that no toast of the load is missed.
        saves = std::make_unique<SaveSystem>(dir.path() + "/u");
        saves->on_toast([this](const std::string& key) { toasts.push_back(key); });
    }
    bool set_aside(const std::string& file) const
    {
        return fs::exists(dir.path() + "/u/" + file + ".corrupt");
    }
};

// Hostile texts that are not a usable file at all: each must go to the backup.
const std::vector<std::pair<const char*, std::string>>& unusable()
{
    // Built once and handed out by reference, since deep(100000) alone is a text of about 200,000
    // characters. The NUL case needs its explicit length: a std::string made from the bare literal
    // would stop at the first NUL, after 14 characters. 1e999 is valid JSON syntax but too large
    // for a double, unlike the 1e300 in the profile test below, which is a finite number and can
    // be clamped.
    static const std::vector<std::pair<const char*, std::string>> list = {
        {"empty file", ""},
        {"truncated", "{\"version\": 1, \"reputation\": 5, \"unlocked\": {\"a\""},
        {"top-level list", "[{\"version\": 1}]"},
        {"no version", "{\"reputation\": 5}"},
        {"invalid UTF-8", "{\"version\": 1, \"seen\": {\"\xff\xfe\": true}}"},
        {"NUL in the text", std::string("{\"version\": 1,\0 \"reputation\": 5}", 33)},
        {"nested past any file of ours", deep(100000)},
        {"number out of range", "{\"version\": 1, \"reputation\": 1e999}"},
    };
    return list;
}
} // namespace

TEST(SaveHostileFiles, UnusableProfileFallsBackOnTheBackup)
{
    LogCapture log;
    ProfileData good;
    // 77 appears in none of the damaged texts and is not the value of a fresh profile, so reading
    // it back can only mean that the backup was loaded.
    good.reputation = 77;
    good.unlocked["brass_trim"] = true;
    const std::string backup = JsonStore::to_text(good.to_dict());
    for (const auto& [name, text] : unusable())
    {
        SCOPED_TRACE(name);
        Opened o("profile.json", text, backup);
        // The profile is asked for first because the toast and the .corrupt file are results of
        // the load.
        EXPECT_EQ(o.saves->profile(), good);
        EXPECT_EQ(o.toasts, std::vector<std::string>{"save.restored_backup"});
        EXPECT_TRUE(o.set_aside("profile.json"));
        EXPECT_FALSE(o.saves->profile_read_only());

        // Recovery must not leave the store read-only. The reload goes back to the disk, so the
        // comparison tests the written file and not the profile still in memory.
        o.saves->save_profile();
        o.saves->reload_profile();
        EXPECT_EQ(o.saves->profile(), good) << "the next save writes a main file that loads";
    }
}

// The counterpart of the test above: here the file as a whole is usable, so a bad field costs only
// itself. No backup is given and no toast may appear.
TEST(SaveHostileFiles, ProfileFieldsOfTheWrongKindFallBackOneByOne)
{
    LogCapture log;
    const int MAX = std::numeric_limits<int>::max();
    struct Case
    {
        // After the name and the text come the expected values: reputation, longest_run_levels,
        // and the sizes of `unlocked` and `archive`.
        const char* name;
        const char* text;
        int reputation;
        int longest;
        size_t unlocked;
        size_t archive;
    };
    // Wrong kinds give the field's default, while numbers of the right kind are kept as far as an
    // int can hold them: 1e300 becomes the largest int, -1e300 the smallest, and -40 stays -40. In
    // the last case the version is the text "1", which counts as no valid version, so the
    // migration runs and turns "rep": 12 into a reputation of 12.
    const Case cases[] = {
        {"every field of the wrong kind",
         R"({"version": 1, "reputation": [], "unlocked": "all", "talents_on": 1, "cosmetics": [], "seen": null,
             "tutorial_done": "yes", "achievements": 3, "counters": [], "records": "x", "longest_run_levels": {},
             "archive": {"a": 1}, "lifetime": true})",
         0, 0, 0, 0},
        {"one bad field keeps the others",
         R"({"version": 1, "reputation": "lots", "unlocked": {"oak_top": true}, "longest_run_levels": 4,
             "archive": [{"seed": "ABCD2345"}]})",
         0, 4, 1, 1},
        {"huge numbers", R"({"version": 1, "reputation": 1e300, "longest_run_levels": -1e300})", MAX,
         std::numeric_limits<int>::min(), 0, 0},
        {"negative counts",
         R"({"version": 1, "reputation": -40, "longest_run_levels": -3, "lifetime": {"runs": -9}})", -40, -3,
         0, 0},
        {"version of the wrong kind counts as old", R"({"version": "1", "rep": 12})", 12, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Opened o("profile.json", c.text, "");
        ProfileData& p = o.saves->profile();
        EXPECT_TRUE(o.toasts.empty());
        EXPECT_EQ(p.reputation, c.reputation);
        EXPECT_EQ(p.longest_run_levels, c.longest);
        EXPECT_EQ(p.unlocked.size(), c.unlocked);
        EXPECT_EQ(p.archive.size(), c.archive);
        // Checks the conversion in memory first, so that a failure here can be told from one in
        // writing or reading the file.
        EXPECT_EQ(ProfileData::from_dict(p.to_dict()), p);
        // Whatever was read goes back out as a file every later load accepts unchanged.
        const ProfileData read = p;
        // `read` is a copy because p refers to the store's own profile, which the reload fills
        // again; comparing through p would compare the profile with itself.
        o.saves->save_profile();
        o.saves->reload_profile();
        EXPECT_EQ(o.saves->profile(), read);
    }
}

TEST(SaveHostileFiles, RunFileThatFailsTheRunCheckContinuesTheBackup)
{
    LogCapture log;
    const GameContent& content = RunFixture::content();
    RunFlow flow = RunFixture::start();
    // Clearing the first choice gives the run some progress, so the comparison below covers more
    // than a newly started run.
    RunFixture::clear(flow, flow.choices().front().id);
    const Json good = flow.run.to_dict();
    // Returns the good run with one key replaced. It works on a copy, so each case differs from
    // the backup in that key alone.
    auto with = [&](const char* key, Json value)
    {
        Json d = good;
        d[key] = value;
        return JsonStore::to_text(d);
    };
    // The shared list is copied before it grows, which leaves the static one as it was for other
    // tests. The added texts all parse as JSON; it is their content that makes them unusable as a
    // run.
    std::vector<std::pair<const char*, std::string>> cases = unusable();
    cases.insert(cases.end(), {{"lives of the wrong kind", with("lives", "three")},
                               {"negative lives", with("lives", -2)},
                               {"huge slot index", with("slot_index", 1e300)},
                               {"unknown starter pack", with("starter_pack", "\u00e9clair")},
                               {"map of the wrong shape", with("map", Json::object())},
                               {"cards of the wrong kind", with("upgrades", "many")}});
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        Opened o("run.json", text, JsonStore::to_text(good));
        std::optional<RunData> run = o.saves->load_run(content);
        // ASSERT and not EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(run.has_value());
        EXPECT_TRUE(*run == flow.run);
        EXPECT_EQ(o.toasts, std::vector<std::string>{"save.restored_backup"});
        EXPECT_TRUE(o.set_aside("run.json"));
    }

    // Without a backup the run is simply gone, and the next run saves as usual.
    Opened o("run.json", with("lives", -2), "");
    EXPECT_FALSE(o.saves->load_run(content).has_value());
    EXPECT_EQ(o.toasts, std::vector<std::string>{"save.reset_corrupt"});
    o.saves->save_run(flow.run);
    EXPECT_TRUE(o.saves->load_run(content).has_value());
}

TEST(SaveHostileFiles, NewerRunThatThisBuildCannotReadIsNeverSetAside)
{
    LogCapture log;
    Json future = RunFixture::start().run.to_dict();
    // Version 9 lies above the current version 1, and the map is of a kind this build cannot read.
    // The run is therefore refused, but the file must stay byte for byte, since a newer build may
    // still be able to load it.
    future["version"] = 9;
    future["map"] = "a shape of the future";
    const std::string text = JsonStore::to_text(future);
    Opened o("run.json", text, "");
    EXPECT_FALSE(o.saves->load_run(RunFixture::content()).has_value());
    EXPECT_FALSE(o.set_aside("run.json"));
    EXPECT_EQ(*TextFile::read(o.saves->run_path()), text);
}

TEST(SaveHostileFiles, NewerRunWithMoreCitiesThanTheRouteIsReadWithoutACrash)
{
    // Found by fuzzing: five cities and a choice of no slot read past the city list in the run
    // check, before the file could be set aside, so every start would crash again.
    LogCapture log;
    Json future = RunFixture::start().run.to_dict();
    future["version"] = 9;
    // Appending copies of the first two cities makes the five, each of them well formed, so only
    // the count is wrong.
    future["map"].push_back(future["map"][0]);
    future["map"].push_back(future["map"][1]);
    future["choices"]["nowhere:9"] = "no_node";
    const std::string text = JsonStore::to_text(future);
    Opened o("run.json", text, "");
    EXPECT_FALSE(o.saves->load_run(RunFixture::content()).has_value());
    EXPECT_FALSE(o.set_aside("run.json"));
    EXPECT_TRUE(log.contains("cannot be continued"));

    // The same record from this build's version is set aside, and the next start finds no run.
    future["version"] = 1;
    // Only the version differs from the record above, so the opposite outcome follows from the
    // version alone.
    Opened now("run.json", JsonStore::to_text(future), "");
    EXPECT_FALSE(now.saves->load_run(RunFixture::content()).has_value());
    EXPECT_TRUE(now.set_aside("run.json"));
}

TEST(SaveHostileFiles, ProfileMapsLongerThanAnyProfileAreSetAside)
{
    struct Case
    {
        const char* key;
        bool nested; // a set inside "counters"
        // One more than the limit, the smallest length that must be refused.
        std::size_t entries;
    };
    for (const Case& k : std::vector<Case>{{"seen", false, ProfileData::MAX_ENTRIES + 1},
                                           {"unlocked", false, ProfileData::MAX_ENTRIES + 1},
                                           {"counters", true, ProfileData::MAX_ENTRIES + 1},
                                           {"archive", false, ProfileData::ARCHIVE_SIZE + 1}})
    {
        // A fresh capture for each case, so a message logged for an earlier key cannot satisfy the
        // checks of a later one.
        LogCapture log;
        Json big = std::string(k.key) == "archive" ? Json::array() : Json::object();
        for (std::size_t i = 0; i < k.entries; ++i)
        {
            // The archive is a list, the others are maps. The keys id_0, id_1 and so on never
            // repeat, as append_new_key is meant for keys that are not there yet.
            if (big.is_array())
                big.push_back(Json{{"seed", "ABCD-2345"}});
            else
                JsonRead::append_new_key(big, "id_" + std::to_string(i), true);
        }
        Json file = {{"version", 1}, {"reputation", 7}};
        // For "counters" the oversized map sits one level down, as {"counters": {"cities_seen":
        // {...}}}, so the limit has to hold for inner sets too.
        file[k.key] = k.nested ? Json{{"cities_seen", big}} : big;
        Opened o("profile.json", JsonStore::to_text(file),
                 JsonStore::to_text(Json{{"version", 1}, {"reputation", 5}}));
        // The main file says 7 and the backup 5, so 5 shows that the whole main file was refused
        // and not just its long map.
        EXPECT_EQ(o.saves->profile().reputation, 5) << k.key;
        EXPECT_TRUE(o.set_aside("profile.json")) << k.key;
        EXPECT_TRUE(log.contains("SaveSystem: profile refused")) << k.key;
        EXPECT_TRUE(log.contains("more than")) << k.key;
    }
}
