#include "content/FileScan.hpp"
#include "support/TempDir.hpp"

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
    EXPECT_EQ(FileScan::files_under(dir.path(), {}).size(), 3u);
    EXPECT_TRUE(FileScan::files_under(dir.path() + "/missing", {"json"}).empty());
}
