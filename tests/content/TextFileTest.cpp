// Every file the game reads may be outside input: a FIFO must not block the reader, a link to a
// device must not read without end, and nothing larger than its kind's cap is read at all.
#include "content/TextFile.hpp"
#include "support/TempDir.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;
}

// Runs read_file over each kind of thing a path can name and checks the returned code and the text
// left behind. Success is 0, and a system failure comes back as its errno value, such as ENOENT.
TEST(TextFile, ReadsOnlyRegularFilesWithinTheCap)
{
    TempDir dir;
    const size_t CAP = 1000;
    dir.write("plain.json", "{}");
    dir.write("at_cap.txt", std::string(CAP, 'x'));
    dir.write("past_cap.txt", std::string(CAP + 1, 'x'));
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test here
    // instead of failing it.
    ASSERT_EQ(::mkfifo((dir.path() + "/fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path() + "/zero.json");
    fs::create_symlink(dir.path() + "/plain.json", dir.path() + "/link.json");
    fs::create_directory(dir.path() + "/folder.json");

    struct Case
    {
        const char* file;
        TextFile::Links links;
        int code;
        size_t size;
    };
    // The cap is inclusive: 1000 bytes are read, 1001 are refused. With REFUSE, zero.json gives
    // IS_LINK and not NOT_REGULAR, so being a link counts before what it leads to.
    const Case cases[] = {
        {"plain.json", TextFile::Links::FOLLOW, 0, 2},
        {"at_cap.txt", TextFile::Links::FOLLOW, 0, CAP},
        {"past_cap.txt", TextFile::Links::FOLLOW, TextFile::TOO_BIG, 0},
        {"fifo.json", TextFile::Links::FOLLOW, TextFile::NOT_REGULAR, 0},
        {"zero.json", TextFile::Links::FOLLOW, TextFile::NOT_REGULAR, 0},
        {"zero.json", TextFile::Links::REFUSE, TextFile::IS_LINK, 0},
        {"link.json", TextFile::Links::FOLLOW, 0, 2},
        {"link.json", TextFile::Links::REFUSE, TextFile::IS_LINK, 0},
        {"folder.json", TextFile::Links::FOLLOW, TextFile::NOT_REGULAR, 0},
        {"missing.json", TextFile::Links::FOLLOW, ENOENT, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + (c.links == TextFile::Links::REFUSE ? " (links refused)" : ""));
        // Nine characters from an earlier use; a failed read must empty them, as the expected size
        // of 0 shows.
        std::string text = "left over";
        EXPECT_EQ(TextFile::read_file(dir.path() + "/" + c.file, text, CAP, c.links), c.code);
        EXPECT_EQ(text.size(), c.size);
    }
    EXPECT_EQ(TextFile::why(TextFile::TOO_BIG, 4u << 20), "larger than 4 MB");
    EXPECT_FALSE(TextFile::read(dir.path() + "/zero.json").has_value());
}
