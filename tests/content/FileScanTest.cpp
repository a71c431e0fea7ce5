/*
 * Builds small folder trees and checks which full paths FileScan::files_under returns and in what
 * order. The trees hold hidden folders, link loops, special files and very deep nesting, and the
 * walk has to leave these out and still come to an end. LogCapture is set up before the walk so
 * that the messages about loops and depth can be checked afterwards.
 */
#include "content/FileScan.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

TEST(FileScan, SortedFilteredAndSkipsHiddenAndMarked)
{
    TempDir dir;
    dir.write("b.json", "{}");
    dir.write("a/z.json", "{}");
    dir.write("a/readme.txt", "");
    dir.write(".git/x.json", "{}");
    dir.write("quiet/.velaignore", "");
    dir.write("quiet/y.json", "{}");
    auto files = FileScan::files_under(dir.path(), {"json"});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], dir.path() + "/a/z.json");
    EXPECT_EQ(files[1], dir.path() + "/b.json");
    // An empty extension list means no filter, so readme.txt joins the two JSON files; the hidden
    // and the marked folder still stay out.
    EXPECT_EQ(FileScan::files_under(dir.path(), {}).size(), 3u);
    EXPECT_TRUE(FileScan::files_under(dir.path() + "/missing", {"json"}).empty());
}

TEST(FileScan, LinkLoopsAndSpecialFilesNeverHangTheWalk)
{
    namespace fs = std::filesystem;
    LogCapture log;
    TempDir dir;
    dir.write("levels/a/one.json", "{}");
    dir.write("levels/b/two.json", "{}");
    // Two links back to the root in every folder: followed blindly, the walk doubles at every level.
    for (const char* at : {"levels", "levels/a", "levels/b"})
        for (const char* name : {"up1", "up2"})
            fs::create_directory_symlink(dir.path() + "/levels", dir.path() + "/" + at + "/" + name);
    // A linked folder outside the tree is read once, as the folder it is.
    dir.write("mod/three.json", "{}");
    fs::create_directory_symlink(dir.path() + "/mod", dir.path() + "/levels/mod");
    // Opening a pipe that has no writer would block, and /dev/zero has no end. Their .json names
    // match the filter, so only the file type can keep them out.
    ASSERT_EQ(::mkfifo((dir.path() + "/levels/fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path() + "/levels/zero.json");

    const std::string root = dir.path() + "/levels";
    EXPECT_EQ(
        FileScan::files_under(root, {"json"}),
        (std::vector<std::string>{root + "/a/one.json", root + "/b/two.json", root + "/mod/three.json"}));
    EXPECT_TRUE(log.contains("leads to a folder already read"));

    // A real tree deeper than the bound stops at the bound.
    std::string deep = "deep";
    // Counting from 0 makes MAX_DEPTH + 3 folders, which puts far.json past the bound while
    // near.json sits one folder down.
    for (int i = 0; i <= FileScan::MAX_DEPTH + 2; ++i)
        deep += "/d";
    dir.write(deep + "/far.json", "{}");
    dir.write("deep/d/near.json", "{}");
    EXPECT_EQ(FileScan::files_under(dir.path() + "/deep", {"json"}),
              std::vector<std::string>{dir.path() + "/deep/d/near.json"});
    EXPECT_TRUE(log.contains("lies deeper than"));
}
