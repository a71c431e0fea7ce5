/*
 * Checks that a run saved between decisions can be taken up again by vela-sim's continue command
 * and ends exactly as if it had never stopped. The stopping points come from playing the same run
 * inside the test and saving it after each decision. The program then continues such a copy, and
 * its file is compared with that of an unbroken run. The second test spoils one copy in several
 * ways to see which files are refused and when a backup steps in.
 */
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "run/JsonStore.hpp"
#include "support/ExeRun.hpp"
#include "support/TempDir.hpp"
#include "tools/BotLevelPlayer.hpp"
#include "tools/RunAutopilot.hpp"
#include "tools/RunPolicy.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// Shared by the program's run and the one played here; the copies fit the full run only while both
// use the same code.
const char* SEED = "7K3M-Q9XZ";

ExeRun::Result sim(const std::string& args)
{
    return ExeRun::run(VELA_SIM_EXE, args);
}

// The run vela-sim plays for SEED with the random policy, played here as well, keeping a copy of the
// run file as it stood after each decision (not inside a level).
std::vector<std::string> stopped_copies(const TempDir& dir)
{
    GameContent content = GameContent::standard();
    // A code named with --seed is a seeded run, and the policy reads the whole record.
    RunFlow flow = RunFlow::start(content, Json::object(), Json{{"seed", SEED}, {"seeded", true}});
    // The policy must be the one named on the command lines below, or the copies would come from
    // other decisions.
    RunPolicy policy(RunPolicy::Kind::RANDOM);
    BotLevelPlayer player(content, "reference");
    std::vector<std::string> copies;
    RunAutopilot::play(flow, policy, player,
                       [&](RunFlow& f)
                       {
                           // The callback also comes at moments that are no stopping point: a
                           // level half played, or a run already over.
                           if (f.run.level_in_progress || f.run.ended)
                               return;
                           // The number is the count so far, so the file stop_4.json is also entry
                           // 4 of the list.
                           std::string path = dir.path() + "/stop_" + std::to_string(copies.size()) + ".json";
                           JsonStore::save(path, f.run.to_dict());
                           copies.push_back(path);
                       });
    return copies;
}
} // namespace

TEST(ContinueCommand, ARunStoppedAfterAnyDecisionEndsAsTheUninterruptedOne)
{
    TempDir dir;
    const std::string full = dir.path() + "/full.json";
    ASSERT_EQ(sim(std::string("run --policy random --seed ") + SEED + " --save " + full).code, 0);
    const std::optional<std::string> expected = TextFile::read(full);
    ASSERT_TRUE(expected);

    std::vector<std::string> copies = stopped_copies(dir);
    // Keeps the fixed index 4 valid and the picks apart: 11 copies give 0, 1, 4, 3, 5, 8 and 10.
    ASSERT_GT(copies.size(), 10u);
    // The first decision, a few in each city, and the last before the end.
    for (size_t at : {size_t{0}, size_t{1}, size_t{4}, copies.size() / 3, copies.size() / 2,
                      copies.size() * 3 / 4, copies.size() - 1})
    {
        SCOPED_TRACE(copies[at]);
        ExeRun::Result r = sim("continue " + copies[at] + " --policy random");
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("result: "), std::string::npos) << r.out;
        // The command writes the finished run back to the file it was given, so the copy must now
        // equal the full run's file byte for byte.
        EXPECT_EQ(TextFile::read(copies[at]), expected);
    }
}

TEST(ContinueCommand, FilesThatHoldNoRunToContinue)
{
    TempDir dir;
    std::vector<std::string> copies = stopped_copies(dir);
    ASSERT_FALSE(copies.empty());
    Json run = JsonRead::parse(*TextFile::read(copies[2]));
    auto write = [&](const std::string& name, const std::string& text) { return dir.write(name, text); };
    // Each variant changes a single field of a good run, so the refusal can only come from that
    // field.
    Json ended = run;
    ended["ended"] = true;
    Json newer = run;
    newer["version"] = 7;
    Json bad_lives = run;
    bad_lives["lives"] = -4;

    struct Case
    {
        std::string file;
        int code;
        const char* message;
    };
    // The first 300 characters of the run lack its closing brace and so cannot be parsed.
    const Case cases[] = {
        {dir.path() + "/none.json", 1, "does not exist"},
        {write("ended.json", ended.dump()), 1, "has ended"},
        {write("newer.json", newer.dump()), 1, "newer version"},
        {write("cut.json", run.dump().substr(0, 300)), 1, "no readable run"},
        {write("lives.json", bad_lives.dump()), 1, "no readable run"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ExeRun::Result r = sim("continue " + c.file);
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    EXPECT_EQ(*TextFile::read(dir.path() + "/newer.json"), newer.dump()) << "a newer run is left as it is";

    // A cut-off file next to its backup: the backup is continued and the cut file set aside.
    std::string cut = write("cut2.json", run.dump().substr(0, 300));
    // The backup is a whole run from an earlier decision, found by the added ending alone.
    std::filesystem::copy_file(copies[1], cut + ".bak");
    ExeRun::Result r = sim("continue " + cut + " --policy random");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("continuing its backup"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(cut + ".corrupt"));
    // The continued run ends up under the original name, not under that of the backup.
    EXPECT_TRUE(JsonRead::opt_bool(JsonRead::parse(*TextFile::read(cut)), "ended"));

    // Mistakes in the command line give 2, unlike the 1 for a file that cannot be continued.
    for (const char* args : {"continue", "continue a.json b.json", "continue a.json --policy lucky"})
        EXPECT_EQ(sim(args).code, 2) << args;
}
