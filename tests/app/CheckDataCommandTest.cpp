/*
 * Runs vela-sim's check-data command on the shipped data and on trees spoilt in one known way,
 * then looks for the message that names the fault. Temporary folders hold the spoilt files, so the
 * source tree is only read.
 */
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "support/ExeRun.hpp"
#include "support/TempDir.hpp"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{
using Result = ExeRun::Result;

Result run(const std::string& args)
{
    return ExeRun::run(VELA_SIM_EXE, args);
}
} // namespace

TEST(CheckDataCommand, ShippedDataIsClean)
{
    Result r = run("check-data");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("0 errors"), std::string::npos) << r.out;
}

TEST(CheckDataCommand, BrokenOverlayNamesFileAndKey)
{
    TempDir dir;
    // Two files are wrong at once, a text where a number belongs and a tuning file without its
    // timing values; both must be reported, so the check may not stop at the first error.
    dir.write("guests.json", R"({"guests": [{"id": "brute", "speed": "fast"}]})");
    dir.write("tuning.json", R"({"tick_rate": 60})");
    Result r = run("check-data --data " + dir.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(dir.path() + "/guests.json: guests[0] \"brute\": \"speed\" must be a number"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"timing.sip_s\" is missing"), std::string::npos) << r.out;
}

TEST(CheckDataCommand, ATreeWithOnePictureRemovedNamesThatPicture)
{
    TempDir dir;
    // Both folders are copied side by side because the missing picture is looked for under assets,
    // next to the data folder given to the command.
    const std::string copy = "cp -r '" + std::string(VELA_SOURCE_ROOT) + "/data' '" +
                             std::string(VELA_SOURCE_ROOT) + "/assets' '" + dir.path() + "/'";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    const std::string gone = "assets/art/generated/icons/upg_helper_bot.png";
    ASSERT_EQ(std::remove((dir.path() + "/" + gone).c_str()), 0);
    Result r = run("check-data --seeds 0 --data " + dir.path() + "/data");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find(gone + ": picture missing, wanted by card \"helper_bot\""), std::string::npos)
        << r.out;
    // The line break before the count keeps a total such as 11 errors from matching.
    EXPECT_NE(r.out.find("\n1 errors"), std::string::npos) << r.out;
}

TEST(CheckDataCommand, HelpAndUnknownCommand)
{
    EXPECT_EQ(run("--help").code, 0);
    EXPECT_NE(run("--help").out.find("check-data"), std::string::npos);
    EXPECT_EQ(run("frobnicate").code, 2);
    EXPECT_EQ(run("check-data --seeds many").code, 2);
}

TEST(CheckDataCommand, LevelWithoutEligiblePacksIsRejected)
{
    TempDir dir;
    std::optional<std::string> text =
        TextFile::read(std::string(VELA_SOURCE_ROOT) + "/data/levels/canal/canal_1.json");
    ASSERT_TRUE(text);
    Json level = JsonRead::parse(*text);
    // The unknown tag leaves the level without a pack even though a known one stands beside it.
    level["pack_tags"] = Json::array({"canal", "no_such_tier"});
    dir.write("levels/canal/canal_1.json", level.dump(2));
    // The second data folder holds just this one level and is laid over the first, which supplies
    // the rest.
    Result r = run(std::string("check-data --data ") + VELA_SOURCE_ROOT + "/data --data " + dir.path());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("level \"canal_1\": no eligible packs"), std::string::npos) << r.out;
}
