/*
 * Starts the vela-sim program as a child process and checks its exit codes, printed text, JSON
 * reports and saved run files. Calls to the run command go through sim(), which clears
 * VELA_USER_DIR first; the one continue command calls ExeRun directly and clears it again itself.
 * A saved file is the link between steps: one test parses it in process, another hands its path to
 * a second child that plays the run to its end.
 */
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "run/RunData.hpp"
#include "support/ExeRun.hpp"
#include "support/TempDir.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{
using Result = ExeRun::Result;

// Without VELA_USER_DIR a headless run credits no profile, so a developer's own profile is never
// touched by these runs.
Result sim(const std::string& args)
{
    ::unsetenv("VELA_USER_DIR");
    return ExeRun::run(VELA_SIM_EXE, "run " + args);
}
} // namespace

TEST(RunCommand, SameSeedAndPolicyGiveTheSameSavedRunByteForByte)
{
    TempDir dir;
    std::string a = dir.path() + "/a.json";
    std::string b = dir.path() + "/b.json";
    Result first = sim("--seed 7K3M-Q9XZ --policy random --save " + a);
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_NE(first.out.find("canal_R1"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("reputation: "), std::string::npos) << first.out;
    // The two commands differ only in the save path, so a difference between the files would have
    // to come from the run or its saving.
    ASSERT_EQ(sim("--seed 7K3M-Q9XZ --policy random --save " + b).code, 0);
    std::optional<std::string> text = TextFile::read(a);
    ASSERT_TRUE(text);
    // Both sides are optionals and the left one is known to hold text, so an unreadable second
    // file fails here as unequal.
    EXPECT_EQ(text, TextFile::read(b));

    // The file holds the ended run, a sound record.
    GameContent content = GameContent::standard();
    std::optional<RunData> run = RunData::from_dict(JsonRead::parse(*text), content);
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->ended);
    EXPECT_EQ(run->seed_text, "7K3M-Q9XZ");
    EXPECT_TRUE(run->seeded) << "a code named on the command line is a seeded run";
}

TEST(RunCommand, JsonReportAndRefusedArguments)
{
    Result r = sim("--seed 0000-0002 --policy first --difficulty relaxed --starter house_basics --json");
    ASSERT_EQ(r.code, 0) << r.out;
    Json report = JsonRead::parse(r.out);
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report["difficulty"], "relaxed");
    EXPECT_EQ(report["starter_pack"], "house_basics");
    EXPECT_EQ(report["policy"], "first");
    EXPECT_TRUE(report["journal"].is_array());
    EXPECT_EQ(report["reputation"], report["reputation_parts"]["total"]);

    struct Case
    {
        const char* args;
        const char* message;
    };
    // An option left without its value, as in the last row, is reported in the same words as an
    // unknown option.
    for (const Case& k :
         {Case{"--seed NOPE", "is not a seed code"}, Case{"--policy lucky", "unknown policy"},
          Case{"--difficulty godlike", "unknown difficulty"}, Case{"--starter gold", "unknown starter"},
          Case{"--bot policy", "unknown bot profile"}, Case{"--fast", "unexpected argument"},
          Case{"--seed", "unexpected argument"}})
    {
        Result bad = sim(k.args);
        EXPECT_EQ(bad.code, 2) << k.args;
        EXPECT_NE(bad.out.find(k.message), std::string::npos) << k.args << ": " << bad.out;
    }
}

TEST(RunCommand, ARunStoppedPartWayContinuesToTheSameEnd)
{
    TempDir dir;
    std::string file = dir.path() + "/run.json";
    Result whole = sim("--seed 7K3M-Q9XZ --json");
    ASSERT_EQ(whole.code, 0) << whole.out;
    Result stopped = sim("--seed 7K3M-Q9XZ --json --stop-after 6 --save " + file);
    ASSERT_EQ(stopped.code, 0) << stopped.out;
    Json part = Json::parse(stopped.out);
    // Stopping early still exits with 0, so this flag, not the exit code, tells a stopped run from
    // a finished one.
    EXPECT_FALSE(part["ended"].get<bool>());
    int decisions = 0;
    // Journal entries without a "decision" key do not count toward --stop-after, so six decisions
    // may span more than six entries.
    for (const Json& e : part["journal"])
        decisions += e.contains("decision") ? 1 : 0;
    EXPECT_EQ(decisions, 6);

    ::unsetenv("VELA_USER_DIR");
    // Only the file is named: the seed and the progress so far have to come out of it.
    Result rest = ExeRun::run(VELA_SIM_EXE, "continue " + file + " --json");
    ASSERT_EQ(rest.code, 0) << rest.out;
    Json end = Json::parse(rest.out);
    Json all = Json::parse(whole.out);
    EXPECT_TRUE(end["ended"].get<bool>());
    for (const char* key : {"won", "score", "tips", "lives", "cards", "relics", "reputation"})
        EXPECT_EQ(end[key], all[key]) << key;

    Result text = sim("--seed 7K3M-Q9XZ --stop-after 3 --save " + file);
    EXPECT_NE(text.out.find("stopped after 3 decisions"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("vela-sim continue " + file), std::string::npos) << text.out;
    // Zero is refused along with negative numbers and words, so the smallest count accepted can be
    // no less than 1.
    for (const char* bad : {"0", "-2", "many"})
    {
        Result r = sim(std::string("--stop-after ") + bad);
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_NE(r.out.find("--stop-after needs a whole number"), std::string::npos) << r.out;
    }
}
