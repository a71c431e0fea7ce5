#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "support/ExeRun.hpp"
#include "support/TempDir.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
ExeRun::Result sim(const std::string& args)
{
    return ExeRun::run(VELA_SIM_EXE, args);
}
} // namespace

// A replay file is untrusted: a value no run could produce is refused with exit 2 and a message
// naming it, never played into an overflow (and never confused with exit 1, "hash differs").
TEST(ReplayHostileFile, OutOfRangeSetupIsRefused)
{
    TempDir dir;
    std::string record = dir.path() + "/r.json";
    ASSERT_EQ(sim("play neon_2a --seed 7K3M-Q9XZ --max-s 4 --record " + record).code, 0);
    const Json good = JsonRead::parse(*TextFile::read(record));
    ASSERT_TRUE(good.is_object());

    struct Case
    {
        const char* name;
        Json setup_patch;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"huge lives", {{"lives", 1000000000}, {"max_lives", 1000000000}}, "lives = 1000000000"},
        {"no lives", {{"lives", 0}}, "lives = 0"},
        {"max below lives", {{"lives", 4}, {"max_lives", 2}}, "max_lives = 2"},
        {"huge stat", {{"stats", {{"pass_through_extra", 1e300}}}}, "stat 'pass_through_extra'"},
        {"text stat", {{"stats", {{"free_smashes", "many"}}}}, "not a number"},
        {"huge card parameter",
         {{"handlers", {{"foam_wave", {{"level", 1}, {"params", {{"chain", 2147483647}}}}}}}},
         "parameter 'chain'"},
        {"huge card level",
         {{"handlers", {{"foam_wave", {{"level", 2147483647}, {"params", Json::object()}}}}}},
         "level 2147483647"},
        {"fractional card level", {{"handlers", {{"foam_wave", {{"level", 1.5}}}}}}, "level 1.5"},
        {"handler not an object", {{"handlers", {{"foam_wave", 3}}}}, "not an object"},
        {"huge house charge", {{"house_charge", 1e30}}, "house_charge"},
        {"seed not a code", {{"run_seed", "hello"}}, "'hello' is not a seed code"},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        Json file = good;
        for (const auto& [key, value] : c.setup_patch.items())
            file["setup"][key] = value;
        std::string path = dir.write("case" + std::to_string(i) + ".json", file.dump());
        ExeRun::Result r = sim("replay " + path);
        EXPECT_EQ(r.code, 2) << c.name << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << "\n" << r.out;
    }

    // A seed code written the loose way a player types it is the same code, as in play.
    Json loose = good;
    loose["setup"]["run_seed"] = "7k3m q9xz";
    EXPECT_EQ(sim("replay " + dir.write("loose.json", loose.dump())).code, 0);
}

// What replay would refuse, play refuses before it records it.
TEST(ReplayHostileFile, PlayRefusesWhatAReplayCouldNotCarry)
{
    for (const char* args :
         {"play canal_1 --stat pass_through_extra=1e300", "play canal_1 --handler foam_wave:100"})
    {
        ExeRun::Result r = sim(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("out of range"), std::string::npos) << args << "\n" << r.out;
    }
}

// A shared replay may be any file at all: it is read only when it is a regular file within the cap.
TEST(ReplayHostileFile, SpecialAndOversizedFilesAreRefusedUnread)
{
    TempDir dir;
    const std::string fifo = dir.path() + "/fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = dir.path() + "/zero.json";
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string big =
        dir.write("big.json", "{\"version\": 1, \"pad\": \"" + std::string(5u << 20, 'x') + "\"}");
    const std::pair<std::string, const char*> cases[] = {
        {fifo, "not a regular file"}, {zero, "not a regular file"}, {big, "larger than 4 MB"}};
    for (const auto& [file, says] : cases)
    {
        ExeRun::Result r = sim("replay " + file);
        EXPECT_EQ(r.code, 2) << file << "\n" << r.out;
        EXPECT_NE(r.out.find(says), std::string::npos) << file << "\n" << r.out;
    }
}
