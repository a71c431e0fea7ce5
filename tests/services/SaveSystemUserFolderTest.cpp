// What else may stand in the user folder: links planted where the store writes, special files where
// it reads, files past the size cap, and a second program on the same folder. None of them may make a
// save write outside the folder, block a load, or lose the profile.
#include "content/FileCaps.hpp"
#include "content/TextFile.hpp"
#include "services/SaveSystem.hpp"
#include "services/UserFolderLock.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

// LINK_OUTSIDE leads to an existing file, while DANGLING_LINK leads to a name that does not exist,
// so writing through it would create a file there. Opening a FIFO to read normally waits for a
// writer, and /dev/zero never ends, so a careless load would hang on either one.
enum class Plant
{
    LINK_OUTSIDE,
    DANGLING_LINK,
    FIFO,
    DEV_ZERO,
    PAST_CAP
};

// A valid profile text of exactly `bytes` bytes.
std::string padded_profile(size_t bytes)
{
    // The padding fills what head and tail leave over: they take 40 and 2 bytes, so 100 bytes get
    // 58 spaces. `bytes` must be at least 42, or the unsigned subtraction wraps round to a huge
    // length.
    std::string head = R"({"version": 1, "reputation": 9, "pad": ")";
    std::string tail = "\"}";
    return head + std::string(bytes - head.size() - tail.size(), ' ') + tail;
}

// The path must still be free and its folder must exist, or creating the link or the FIFO fails.
// The function returns void because a fatal gtest assertion such as ASSERT_EQ can only be used in
// such a function.
void plant(Plant kind, const std::string& path, const std::string& outside)
{
    switch (kind)
    {
    case Plant::LINK_OUTSIDE:
        fs::create_symlink(outside, path);
        break;
    case Plant::DANGLING_LINK:
        fs::create_symlink(outside + ".nowhere", path);
        break;
    case Plant::FIFO:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Plant::DEV_ZERO:
        fs::create_symlink("/dev/zero", path);
        break;
    case Plant::PAST_CAP:
        // Valid JSON and one byte too long, so its size is the only reason to refuse it.
        TextFile::write(path, padded_profile(FileCaps::SAVE_BYTES + 1));
        break;
    }
}

bool regular(const std::string& path)
{
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link to a regular file does not count as
    // regular. With the error code a missing path gives false and no exception.
    return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}
} // namespace

TEST(SaveUserFolder, PlantedFilesNeverLeadASaveOutsideOrALoadAstray)
{
    ProfileData good;
    good.reputation = 77;
    const std::string good_text = JsonStore::to_text(good.to_dict());
    // A valid profile with a striking value: a load that followed the link would show 123456, and
    // a save that followed it would change this text.
    const std::string precious = "{\"version\": 1, \"reputation\": 123456}\n";
    struct Case
    {
        const char* name;
        const char* side; // "", ".tmp" or ".bak": where the thing is planted
        Plant kind;
    };
    const Case cases[] = {
        {"link as the temporary file", ".tmp", Plant::LINK_OUTSIDE},
        {"dangling link as the temporary file", ".tmp", Plant::DANGLING_LINK},
        {"FIFO as the temporary file", ".tmp", Plant::FIFO},
        {"link as the backup", ".bak", Plant::LINK_OUTSIDE},
        {"link as the main file", "", Plant::LINK_OUTSIDE},
        {"dangling link as the main file", "", Plant::DANGLING_LINK},
        {"FIFO as the main file", "", Plant::FIFO},
        {"link to /dev/zero as the main file", "", Plant::DEV_ZERO},
        {"link to /dev/zero as the backup", ".bak", Plant::DEV_ZERO},
        {"main file past the size cap", "", Plant::PAST_CAP},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TempDir dir;
        const std::string outside = dir.write("outside/profile.json", precious);
        const std::string p = dir.path() + "/u/profile.json";
        const bool main_planted = std::string(c.side).empty();
        // The good profile goes where the planted thing is not: into the backup if the main file
        // is planted, otherwise into the main file. Every case therefore has a profile to load.
        dir.write(main_planted ? "u/profile.json.bak" : "u/profile.json", good_text);
        plant(c.kind, p + c.side, outside);

        SaveSystem saves(dir.path() + "/u");
        std::vector<std::string> toasts;
        saves.on_toast([&](const std::string& key) { toasts.push_back(key); });
        EXPECT_EQ(saves.profile(), good);
        if (main_planted)
        {
            EXPECT_EQ(toasts, std::vector<std::string>{"save.restored_backup"});
            // What was set aside may be a dangling link. fs::exists would follow it and report
            // nothing there, so the entry itself is asked for.
            EXPECT_TRUE(fs::symlink_status(p + ".corrupt").type() != fs::file_type::not_found) << "set aside";
            EXPECT_TRUE(log.contains("refused unread")) << "the refusal is logged with its reason";
        }
        else
            EXPECT_TRUE(toasts.empty());

        // Two saves, so that the planted name is dealt with whichever it is: each save needs the
        // temporary file, and the second one has a proper main file to turn into the backup.
        saves.profile().reputation = 78;
        saves.save_profile();
        saves.save_profile();
        EXPECT_EQ(*TextFile::read(outside), precious) << "nothing outside the folder is written";
        EXPECT_TRUE(regular(p));
        EXPECT_TRUE(regular(p + ".bak"));
        // Goes through symlink_status for the same reason: a dangling link left at .tmp would
        // otherwise pass as absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(p + ".tmp")));
        saves.reload_profile();
        EXPECT_EQ(saves.profile().reputation, 78);
    }
}

// The cap itself is allowed. Together with the case of one byte more in the test above, this fixes
// the limit on both sides.
TEST(SaveUserFolder, AFileAtTheSizeCapLoads)
{
    TempDir dir;
    dir.write("u/profile.json", padded_profile(FileCaps::SAVE_BYTES));
    SaveSystem saves(dir.path() + "/u");
    EXPECT_EQ(saves.profile().reputation, 9);
}

TEST(SaveUserFolder, SecondProgramOnTheFolderReadsButNeverWrites)
{
    LogCapture log;
    TempDir dir;
    const std::string u = dir.path() + "/u";
    ProfileData good;
    good.reputation = 40;
    // Cut off in the middle, so a program that owned the folder would move this file to .corrupt
    // when loading. That makes even a plain load a test of whether the second program writes.
    const std::string damaged = "{\"version\": 1, \"reputation\": ";
    dir.write("u/profile.json", damaged);
    dir.write("u/profile.json.bak", JsonStore::to_text(good.to_dict()));
    dir.write("u/run.json", "{\"version\": 1, \"seed\": ");

    UserFolderLock first(u, false);
    ASSERT_EQ(first.state(), UserFolderLock::State::HELD);
    {
        // Both locks live in one process here, so the lock has to tell its holders apart and not
        // just processes.
        UserFolderLock second(u, false);
        EXPECT_TRUE(second.in_use());
        EXPECT_TRUE(UserFolderLock::held_elsewhere(u));

        SaveSystem saves(u);
        // Must come before the first profile() call, since that load would otherwise set the
        // damaged file aside.
        saves.set_locked_out();
        EXPECT_EQ(saves.profile(), good) << "the backup is played with";
        saves.profile().reputation = 99;
        // Save, clear and reset are each asked for once, and none of them may touch the disk, not
        // even the clear that would normally remove run.json.
        saves.save_profile();
        saves.clear_run();
        saves.reset_profile();
        EXPECT_EQ(*TextFile::read(u + "/profile.json"), damaged) << "not set aside, not written";
        EXPECT_FALSE(fs::exists(u + "/profile.json.corrupt"));
        EXPECT_TRUE(fs::exists(u + "/run.json"));
    }
    // The second lock is gone by now. Its end must not release the first one, as closing the file
    // would do with POSIX record locks.
    EXPECT_TRUE(UserFolderLock::held_elsewhere(u)) << "the first program still holds it";
}

TEST(SaveUserFolder, LockIsFreeAgainWhenItsHolderEnds)
{
    TempDir dir;
    {
        UserFolderLock first(dir.path(), false);
        EXPECT_EQ(first.state(), UserFolderLock::State::HELD);
    }
    EXPECT_FALSE(UserFolderLock::held_elsewhere(dir.path()));
    UserFolderLock again(dir.path(), true);
    EXPECT_EQ(again.state(), UserFolderLock::State::HELD);

    // A link planted as the lock file is never opened: the folder is simply not guarded.
    TempDir other;
    const std::string outside = other.write("outside.txt", "keep");
    fs::create_symlink(outside, other.path() + "/" + UserFolderLock::LOCK_FILE);
    LogCapture log;
    UserFolderLock refused(other.path(), false);
    // UNAVAILABLE is a state of its own, apart from HELD and from being in use elsewhere.
    EXPECT_EQ(refused.state(), UserFolderLock::State::UNAVAILABLE);
    EXPECT_EQ(*TextFile::read(outside), "keep");
}
