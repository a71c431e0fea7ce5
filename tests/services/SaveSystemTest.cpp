/*
 * Exercises the ordinary life of the profile and the run on disk: loading, migrating, saving,
 * clearing, and what remains after a failed or interrupted save. The tests that need files put
 * them in the folder of a Saves, open a SaveSystem on it, and then compare the returned data, the
 * files and the collected toasts. Opening a second system on the same Saves plays the part of the
 * next start of the game. Disk trouble comes from a CrashFiles handed to open(), set up beforehand
 * to fail, cut short or hide a file. What a save really left behind is read back with TextFile,
 * past the store.
 */
#include "services/SaveSystem.hpp"
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "support/CrashFiles.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{
namespace fs = std::filesystem;

// A user folder that outlives the systems opened on it. The toasts of all those systems land in
// the one list, and their callbacks point back here, so a Saves has to be declared before the
// systems it opens.
struct Saves
{
    TempDir dir;
    std::vector<std::string> toasts;

    std::unique_ptr<SaveSystem> open(StoreFiles& files = StoreFiles::system())
    {
        auto s = std::make_unique<SaveSystem>(dir.path() + "/user", files);
        s->on_toast([this](const std::string& key) { toasts.push_back(key); });
        return s;
    }
    // Returns the full path of the written file, which tests keep to read the file back later.
    std::string write(const std::string& name, const std::string& text)
    {
        return dir.write("user/" + name, text);
    }
    std::string path(const std::string& name) const { return dir.path() + "/user/" + name; }
};

// A run reduced to a few keys. That is enough for the calls that deal in plain maps; load_run(),
// which also checks a run against the game's content, is not used with it.
Json run_map(int slot)
{
    return Json{{"version", 1}, {"seed", "ABCD2345"}, {"slot_index", slot}, {"ended", false}};
}
} // namespace

// The environment belongs to the whole process, so the variable is removed again. That also serves
// the second check, where the given default must come back unchanged.
TEST(SaveSystem, UserDirComesFromTheEnvironmentFirst)
{
    ::setenv(SaveSystem::USER_DIR_ENV, "/tmp/elsewhere", 1);
    EXPECT_EQ(SaveSystem::user_dir("/home/p/.local/share/vela"), "/tmp/elsewhere");
    ::unsetenv(SaveSystem::USER_DIR_ENV);
    EXPECT_EQ(SaveSystem::user_dir("/home/p/.local/share/vela"), "/home/p/.local/share/vela");
}

TEST(SaveSystem, RunRoundTripAndEndedRunIsNotContinued)
{
    Saves s;
    auto saves = s.open();
    EXPECT_FALSE(saves->has_run_map());
    saves->save_run_map(run_map(2));
    // ASSERT, because the next line dereferences the loaded map.
    ASSERT_TRUE(saves->has_run_map());
    EXPECT_EQ(JsonRead::opt_int(*saves->load_run_map(), "slot_index"), 2);
    Json ended = run_map(3);
    ended["ended"] = true;
    saves->save_run_map(ended);
    // The file of the ended run is still on disk at this point; it is the "ended" flag that makes
    // the load return nothing.
    EXPECT_FALSE(saves->load_run_map().has_value());
    saves->clear_run();
    EXPECT_FALSE(fs::exists(saves->run_path()));
    // A missing, ended or cleared run is not damage, so the player is told nothing.
    EXPECT_TRUE(s.toasts.empty());
}

TEST(SaveSystem, ToastsFollowTheStatus)
{
    Saves s;
    s.write("run.json", "{not json");
    s.write("run.json.bak", run_map(1).dump());
    auto saves = s.open();
    auto run = saves->load_run_map();
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(s.toasts, std::vector<std::string>{"save.restored_backup"});
    EXPECT_TRUE(fs::exists(saves->run_path() + ".corrupt"));

    // An unreadable leftover without a main file: every look says the run was reset, until a save.
    s.toasts.clear();
    // The damaged main file has already been moved to .corrupt, so removing the backup and writing
    // a cut .tmp leaves that fragment as the only trace of a run.
    fs::remove(saves->run_path() + ".bak");
    s.write("run.json.tmp", "{cut");
    EXPECT_FALSE(saves->has_run_map());
    EXPECT_FALSE(saves->has_run_map());
    EXPECT_EQ(s.toasts, (std::vector<std::string>{"save.reset_corrupt", "save.reset_corrupt"}));
    // The save puts a loadable main file in place. The toasts are cleared after it, so the last
    // check counts only what the following look reports.
    saves->save_run_map(run_map(4));
    s.toasts.clear();
    EXPECT_TRUE(saves->has_run_map());
    EXPECT_TRUE(s.toasts.empty());
}

TEST(SaveSystem, OldProfileMigrates)
{
    Saves s;
    s.write("profile.json", R"({"version": 0, "rep": 40, "seen": {"brute": true}})");
    auto saves = s.open();
    EXPECT_EQ(saves->profile().reputation, 40);
    EXPECT_FALSE(saves->profile_read_only());
    saves->save_profile();
    // Parses the file itself, because the profile in memory would not show leftover keys.
    Json saved = JsonRead::parse(*TextFile::read(saves->profile_path()));
    EXPECT_EQ(saved["version"], 1);
    EXPECT_FALSE(saved.contains("rep"));
    // "read_only" is a mark the migration sets on data of a newer version. It describes the loaded
    // data and must not end up in the file.
    EXPECT_FALSE(saved.contains("read_only"));
    EXPECT_EQ(saved["reputation"], 40);
    EXPECT_EQ(saved["seen"]["brute"], true);
}

TEST(SaveSystem, MigrationsWorkOnACopy)
{
    // Without a version the map counts as the oldest one, so "rep": 7 is carried over to
    // "reputation": 7, while the caller's map keeps its old key.
    Json old = {{"rep", 7}};
    Json migrated = SaveSystem::migrate_profile(old);
    EXPECT_TRUE(old.contains("rep"));
    EXPECT_EQ(migrated["reputation"], 7);
    // With no "rep" to carry over, an existing reputation of 9 is kept, and if both are absent it
    // becomes 0.
    EXPECT_EQ(SaveSystem::migrate_profile(Json{{"version", 0}, {"reputation", 9}})["reputation"], 9);
    EXPECT_EQ(SaveSystem::migrate_profile(Json{{"version", 0}})["reputation"], 0);
    // Version 5 is newer than the current 1, so nothing is converted: the map is only marked, and
    // "rep" stays even though an older file would have lost it.
    EXPECT_EQ(SaveSystem::migrate_profile(Json{{"version", 5}, {"rep", 3}})["read_only"], true);
    EXPECT_TRUE(SaveSystem::migrate_profile(Json{{"version", 5}, {"rep", 3}}).contains("rep"));
    EXPECT_EQ(SaveSystem::migrate_run(Json{{"version", 0}})["version"], 1);
    EXPECT_EQ(SaveSystem::migrate_run(Json{{"version", 2}})["read_only"], true);
    EXPECT_FALSE(SaveSystem::migrate_run(Json::object()).contains("read_only"));
}

TEST(SaveSystem, NewerProfileIsUsedAndLeftByteForByte)
{
    Saves s;
    // The 55.0, the unknown key and the line break inside the text would not survive being parsed
    // and written again, so even a rewrite with equal values would show.
    const std::string text =
        "{\"version\": 2, \"reputation\": 55.0, \"future_key\": [1, 2],\n \"unlocked\": {}}";
    std::string path = s.write("profile.json", text);
    auto saves = s.open();
    ProfileData& p = saves->profile();
    EXPECT_TRUE(saves->profile_read_only());
    EXPECT_EQ(p.reputation, 55);
    p.reputation += 10;
    p.unlocked["brass_trim"] = true;
    // Saving twice also covers a backup that would only be made once a main file is being
    // replaced.
    saves->save_profile();
    saves->save_profile();
    EXPECT_EQ(*TextFile::read(path), text);
    EXPECT_FALSE(fs::exists(path + ".bak"));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(&saves->profile(), &p) << "every caller shares one profile";

    // A reset is the deliberate way out of read-only: it starts a fresh profile and writes it at
    // once as version 1, over the newer file.
    saves->reset_profile();
    EXPECT_FALSE(saves->profile_read_only());
    EXPECT_EQ(saves->profile().reputation, 0);
    EXPECT_EQ(JsonRead::parse(*TextFile::read(path))["version"], 1);
}

TEST(SaveSystem, NewerRunIsPlayedReadOnlyUntilSetAside)
{
    Saves s;
    std::string text = run_map(1).dump();
    // Works on the text that dump() writes without spaces, where "version":1 is 11 characters
    // long. If it were not found, replace() would throw and the test would fail loudly.
    text.replace(text.find("\"version\":1"), 11, "\"version\":3");
    std::string path = s.write("run.json", text);
    auto saves = s.open();
    ASSERT_TRUE(saves->load_run_map().has_value());
    EXPECT_TRUE(saves->run_read_only());
    // The save is dropped without an error, and the player goes on with the run in memory.
    saves->save_run_map(run_map(2));
    EXPECT_EQ(*TextFile::read(path), text);

    // The player starts over: the next run is saved even though nothing reloaded a run.
    saves->clear_run();
    saves->save_run_map(run_map(0));
    ASSERT_TRUE(saves->load_run_map().has_value());
    EXPECT_FALSE(saves->run_read_only());
}

TEST(SaveSystem, FailedRunSaveIsLoggedWithTheErrorName)
{
    Saves s;
    CrashFiles files;
    // Step 0 fails, so the save ends before anything is in place. The log must name the error as
    // ENOSPC, and no run may be found afterwards.
    files.fail_step = 0;
    files.fail_error = ENOSPC;
    auto saves = s.open(files);
    LogCapture log;
    saves->save_run_map(run_map(1));
    EXPECT_TRUE(log.contains("SaveSystem: run checkpoint not written (ENOSPC)"));
    EXPECT_FALSE(saves->has_run_map());
}

TEST(SaveSystem, UnreadableProfileIsNotOverwritten)
{
    Saves s;
    std::string path = s.write("profile.json", ProfileData().to_dict().dump());
    CrashFiles files;
    // The file is sound but cannot be read, which is not the same as damaged. It must neither be
    // moved to .corrupt nor be replaced by the fresh profile now in memory, so the store turns
    // read-only.
    files.unreadable = path;
    auto saves = s.open(files);
    LogCapture log;
    saves->profile().reputation = 3;
    saves->save_profile();
    EXPECT_TRUE(saves->profile_read_only());
    // TextFile reads past the CrashFiles, so this is the true content: still 0, not the 3 set
    // above.
    EXPECT_EQ(JsonRead::parse(*TextFile::read(path))["reputation"], 0);
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
}

// A save of the profile stopped after each of its steps: the next start of the game finds the old or
// the new profile, never a fresh one, and no toast, because a plain save always leaves P or P.tmp.
TEST(SaveSystem, ProfileSaveCutAtEveryStep)
{
    for (int limit = 0; limit < 12; ++limit)
    {
        SCOPED_TRACE(limit);
        Saves s;
        {
            // A complete save on the real disk, closed before the next block, so there is always
            // an old profile to fall back on.
            auto first = s.open();
            first->profile().reputation = 10;
            first->save_profile();
        }
        {
            CrashFiles files;
            files.limit = limit;
            // Odd limits also tear the write, even ones do not, so both kinds of stop are met as
            // the limit rises from 0 to 11.
            files.tear_write = limit % 2 == 1;
            auto saves = s.open(files);
            saves->profile().reputation = 20;
            saves->save_profile();
        }
        auto after = s.open();
        int rep = after->profile().reputation;
        // Which of the two is found depends on whether the new file was in place before the cut. A
        // fresh profile would show 0.
        EXPECT_TRUE(rep == 10 || rep == 20) << rep;
        EXPECT_TRUE(s.toasts.empty());
    }
}
