#include "content/ResourceRoot.hpp"

#include "support/TempDir.hpp"

#include <filesystem>
#include <gtest/gtest.h>

// Where the game looks for its files from the program's folder: next to it (a build folder, an
// unpacked archive), else the install prefix's share/vela.
TEST(ResourceRootTest, FindsTheFilesNextToTheProgramOrInItsPrefix)
{
    TempDir dir;
    namespace fs = std::filesystem;
    const std::string p = dir.path();
    fs::create_directories(p + "/build/data");
    fs::create_directories(p + "/usr/bin");
    fs::create_directories(p + "/usr/share/vela/data");
    fs::create_directories(p + "/both/bin/data");
    fs::create_directories(p + "/both/share/vela/data");
    fs::create_directories(p + "/bare/bin");

    struct Case
    {
        std::string program_dir;
        std::string found;
    };
    const Case CASES[] = {
        {p + "/build", p + "/build"},
        {p + "/build/", p + "/build"}, // SDL's base path ends with a separator
        {p + "/usr/bin", p + "/usr/share/vela"},
        {p + "/usr/bin/", p + "/usr/share/vela"},
        {p + "/both/bin", p + "/both/bin"}, // next to the program wins
        {p + "/bare/bin", ""},
        {p + "/missing", ""},
        {"", ""},
    };
    for (const Case& c : CASES)
        EXPECT_EQ(ResourceRoot::find_from(c.program_dir), c.found) << c.program_dir;
}

// A test binary lives in the build folder, which links the shipped folders; no path is compiled in.
TEST(ResourceRootTest, ThisProgramFindsTheShippedFiles)
{
    const std::string found = ResourceRoot::find_from(ResourceRoot::program_dir());
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(std::filesystem::exists(found + "/data/tuning.json"));
    EXPECT_TRUE(std::filesystem::exists(ResourceRoot::fonts_dir() + "/DejaVuSans.ttf"));
}
