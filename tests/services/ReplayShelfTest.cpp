/*
 * Follows replay files through the life of a run. Each finished level may replace the current best
 * and always becomes the current last; the end of the run gives both files archive names, and
 * pruning deletes those no archive entry mentions. The tests tell records apart by tick count
 * alone, so nothing is simulated here.
 */
#include "services/ReplayShelf.hpp"
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
ReplayRecord record(int ticks)
{
    ReplayRecord r;
    r.ticks = ticks;
    r.log_hash = "00000000000000aa";
    return r;
}

// Gives -1 for a file that is missing, larger than 1 MiB or without a tick count, so a lost file
// shows up as a wrong number.
int ticks_in(const std::string& path)
{
    std::string text;
    if (TextFile::read_file(path, text, 1 << 20) != 0)
        return -1;
    return JsonRead::opt_int(JsonRead::parse(text), "ticks", -1);
}
} // namespace

TEST(ReplayShelf, KeepsTheBestAndTheLastLevelAndHandsThemToTheArchive)
{
    TempDir dir;
    ReplayShelf shelf(dir.path());
    shelf.run_started();
    shelf.level_finished(record(100), 500);
    shelf.level_finished(record(200), 1200);
    shelf.level_finished(record(300), 700);
    // Scores 500, 1200 and 700: the second level, with 200 ticks, is the best, and the third is
    // merely the last.
    EXPECT_EQ(ticks_in(shelf.path_of(ReplayShelf::CURRENT_BEST)), 200);
    EXPECT_EQ(ticks_in(shelf.path_of(ReplayShelf::CURRENT_LAST)), 300);

    Json names = shelf.run_ended("2026-12-30 21:04:05_K7Q2-M9XD");
    // Dashes, colons and the space in the stamp become underscores, as the result is used as a
    // file name.
    EXPECT_EQ(names, (Json{{"best", "2026_12_30_21_04_05_K7Q2_M9XD_best.json"},
                           {"last", "2026_12_30_21_04_05_K7Q2_M9XD_last.json"}}));
    EXPECT_EQ(ticks_in(shelf.path_of(names["best"])), 200);
    EXPECT_FALSE(std::filesystem::exists(shelf.path_of(ReplayShelf::CURRENT_BEST)));

    // A second run ending in the same second gets names of its own.
    shelf.run_started();
    // A single level is both the best and the last of its run.
    shelf.level_finished(record(50), 10);
    Json second = shelf.run_ended("2026-12-30 21:04:05_K7Q2-M9XD");
    EXPECT_EQ(second["last"], "2026_12_30_21_04_05_K7Q2_M9XD_2_last.json");

    // Only what the archive names stays.
    shelf.prune(Json::array({Json{{"replays", second}}, Json{{"seed", "no replays"}}, "damaged"}));
    // Entries without replays, or that are not objects at all, are passed over without stopping
    // the cleanup.
    EXPECT_FALSE(std::filesystem::exists(shelf.path_of(names["best"])));
    EXPECT_FALSE(std::filesystem::exists(shelf.path_of(names["last"])));
    EXPECT_TRUE(std::filesystem::exists(shelf.path_of(second["last"])));
}

TEST(ReplayShelf, ANewRunForgetsTheReplaysOfOneThatNeverEnded)
{
    TempDir dir;
    ReplayShelf shelf(dir.path());
    // A score of 9000 would beat the 10 below if the new run did not clear it.
    shelf.level_finished(record(100), 9000);
    shelf.run_started();
    shelf.level_finished(record(200), 10);
    EXPECT_EQ(ticks_in(shelf.path_of(ReplayShelf::CURRENT_BEST)), 200) << "the old run's best is gone";
}

// Names come from a saved archive, so any with a slash, a backslash or two dots in a row is
// answered with an empty path, even `a..b`.
TEST(ReplayShelf, ArchiveNamesCannotLeaveTheFolder)
{
    TempDir dir;
    ReplayShelf shelf(dir.path());
    for (const char* bad : {"", "..", "../profile.json", "a/b.json", "/etc/passwd", "x\\y.json", "a..b"})
        EXPECT_EQ(shelf.path_of(bad), "") << bad;
    EXPECT_EQ(shelf.path_of("run_best.json"), dir.path() + "/replays/run_best.json");
}

TEST(ReplayShelf, ReadOnlyWritesAndRemovesNothing)
{
    TempDir dir;
    ReplayShelf shelf(dir.path());
    shelf.level_finished(record(100), 10);
    // Set after one normal write, so there is a file that the calls below could wrongly replace,
    // rename or delete.
    shelf.read_only = true;
    shelf.level_finished(record(200), 20);
    shelf.run_started();
    EXPECT_TRUE(shelf.run_ended("stamp").empty());
    shelf.prune(Json::array());
    EXPECT_EQ(ticks_in(shelf.path_of(ReplayShelf::CURRENT_LAST)), 100);
}
