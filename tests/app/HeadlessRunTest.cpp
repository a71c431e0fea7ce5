/*
 * Plays whole runs with vela-sim against a user folder of the test's own and reads the profile
 * left there. The tests follow credit through a series of runs, then start from profiles that are
 * newer, damaged or held by another program. The environment variable with the folder is shared by
 * the whole test process, so it is set just before the program starts and removed once it has
 * ended.
 */
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "run/ProfileData.hpp"
#include "support/ExeRun.hpp"
#include "support/TempDir.hpp"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace
{
// Runs vela-sim with VELA_USER_DIR pointing at `user_dir`.
ExeRun::Result sim_with_profile(const std::string& user_dir, const std::string& args)
{
    ::setenv("VELA_USER_DIR", user_dir.c_str(), 1);
    // The program inherits the variable when it starts; clearing it afterwards keeps later tests
    // away from this folder.
    ExeRun::Result r = ExeRun::run(VELA_SIM_EXE, args);
    ::unsetenv("VELA_USER_DIR");
    return r;
}
} // namespace

TEST(HeadlessRun, ASeriesOfRunsBuildsTheProfileAsTheGameWould)
{
    TempDir dir;
    const std::string user = dir.path() + "/user";
    int earned = 0;
    // Below zero means that no run has been scored yet, so a first score of 0 is still taken as
    // one.
    int unseeded_score = -1;
    // The first run takes the tool's own code; the second names one, as a player typing a code
    // does, so it is a seeded run and sets no record whatever it scores.
    for (const char* args : {"", " --seed 7K3M-Q9XZ"})
    {
        ExeRun::Result r = sim_with_profile(user, std::string("run --json") + args);
        ASSERT_EQ(r.code, 0) << r.out;
        Json report = JsonRead::parse(r.out);
        EXPECT_EQ(JsonRead::opt_bool(report, "seeded"), std::string(args).empty() == false) << args;
        earned += JsonRead::opt_int(report, "reputation");
        // The profile holds the sum over the runs: 40 and then 30 earned must show 70 after the
        // second.
        EXPECT_EQ(JsonRead::opt_int(report["profile"], "reputation"), earned);
        if (unseeded_score < 0)
            unseeded_score = JsonRead::opt_int(report, "score");
        else
            EXPECT_FALSE(JsonRead::opt_bool(report["profile"], "new_best"));
    }
    ProfileData p = ProfileData::from_dict(JsonRead::parse(*TextFile::read(user + "/profile.json")));
    EXPECT_EQ(p.reputation, earned);
    EXPECT_EQ(p.lifetime["runs"], 2);
    EXPECT_EQ(p.lifetime["reputation_earned"], earned);
    EXPECT_GT(JsonRead::opt_int(p.lifetime, "levels_played"), 2);
    ASSERT_EQ(p.archive.size(), 2u);
    EXPECT_EQ(p.archive[0]["seed"], "7K3M-Q9XZ") << "newest first";
    EXPECT_TRUE(p.tutorial_done);
    EXPECT_TRUE(p.achievements.contains("FIRST_SHIFT"));
    // The record must still be the first run's score, even if the seeded run scored more.
    EXPECT_EQ(JsonRead::opt_int(p.records, "standard:normal", -1), unseeded_score);
    EXPECT_FALSE(p.seen.empty());
    EXPECT_FALSE(JsonRead::opt_object(p.counters, "bars_visited").empty());
}

TEST(HeadlessRun, NewerProfileIsPlayedWithAndLeftByteForByte)
{
    TempDir dir;
    const std::string text = "{\"version\": 4, \"reputation\": 9, \"tutorial_done\": true}";
    const std::string path = dir.write("user/profile.json", text);
    ExeRun::Result r = sim_with_profile(dir.path() + "/user", "run --seed 0000-0002 --policy first");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("profile: reputation "), std::string::npos) << r.out;
    // Comparing the text and not the values also catches a rewrite that changes only the spacing
    // or adds fields.
    EXPECT_EQ(TextFile::read(path), text);
}

TEST(HeadlessRun, RestoredOrResetProfileIsToldInWords)
{
    struct Case
    {
        const char* name;
        bool backup;
        const char* key;
        const char* words;
    };
    const Case cases[] = {
        {"damaged, with a backup", true, "save.restored_backup", "its backup restored"},
        {"damaged, no backup", false, "save.reset_corrupt", "starts afresh"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The text breaks off after a colon, so it cannot be parsed and the program has to fall
        // back.
        dir.write("user/profile.json", "{\"version\": 1, \"reputation\": ");
        if (c.backup)
            dir.write("user/profile.json.bak", "{\"version\": 1, \"reputation\": 30}");
        ExeRun::Result r = sim_with_profile(dir.path() + "/user", "run --seed 0000-0002 --policy first");
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(c.words), std::string::npos) << r.out;
        // The raw key would show up here if the message were printed without being translated.
        EXPECT_EQ(r.out.find(c.key), std::string::npos) << "no raw key: " << r.out;
    }
}

TEST(HeadlessRun, SecondProgramOnTheUserFolderWaitsAndLosesNoCredit)
{
    TempDir dir;
    const std::string user = dir.path() + "/user";
    const std::string profile = dir.write("user/profile.json", "{\"version\": 1, \"reputation\": 0}");
    // Stands in for a game that holds the folder and credits its own run while vela-sim starts.
    int fd = ::open((user + "/vela.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // A flock lock lasts as long as any copy of the descriptor is open. O_CLOEXEC keeps the
    // started program from inheriting one, which would hold the lock after the close below.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    ::setenv("VELA_USER_DIR", user.c_str(), 1);
    ExeRun::Result r;
    // Running the program blocks until it ends, and it waits for the lock held here, so it needs a
    // thread of its own.
    std::thread second([&] { r = ExeRun::run(VELA_SIM_EXE, "run --seed 0000-0002 --policy first"); });
    // Gives the program time to start and meet the lock before the profile changes.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // Written while the lock is still held. A program that had read the profile before waiting
    // would start from 0 and lose these 500.
    TextFile::write(profile, "{\"version\": 1, \"reputation\": 500}");
    ::close(fd);
    // The result may be read, and the variable cleared, only once the thread is done.
    second.join();
    ::unsetenv("VELA_USER_DIR");

    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("in use by another game or vela-sim; waiting"), std::string::npos) << r.out;
    ProfileData p = ProfileData::from_dict(JsonRead::parse(*TextFile::read(profile)));
    EXPECT_GT(p.reputation, 500) << "the other program's credit is kept and this run's added";
    // The text written above counts no runs, so the one here is the program's own.
    EXPECT_EQ(p.lifetime["runs"], 1);
}
