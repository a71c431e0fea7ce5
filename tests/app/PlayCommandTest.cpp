/*
 * Covers the play and replay commands of vela-sim from the outside: summary, log, record, time
 * limit and refusals. A played level is replayed from its record and must give the same summary,
 * and a record with a changed hash must fail. Code 1 means that a replay did not match, code 2
 * that the command could not be carried out as given.
 */
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "support/ExeRun.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>
#include <string>

namespace
{
ExeRun::Result sim(const std::string& args)
{
    return ExeRun::run(VELA_SIM_EXE, args);
}

// The last line of the output: the summary (warnings may come before it).
std::string last_line(std::string out)
{
    // Without this the search would find the final line break and return an empty line.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    size_t start = out.rfind('\n');
    return start == std::string::npos ? out : out.substr(start + 1);
}
} // namespace

TEST(PlayCommand, JsonSummaryRecordAndReplay)
{
    TempDir dir;
    std::string record = dir.path() + "/r.json";
    std::string log = dir.path() + "/log.txt";
    ExeRun::Result r =
        sim("play canal_1 --seed 7k3m-q9xz --bot sharp --json --record " + record + " --log " + log);
    ASSERT_EQ(r.code, 0) << r.out;
    Json summary = JsonRead::parse(last_line(r.out));
    ASSERT_TRUE(summary.is_object()) << r.out;
    for (const char* key :
         {"state", "score", "lives", "ticks", "resolved_guests", "watchdog_hits", "log_hash", "seed"})
        EXPECT_TRUE(summary.contains(key)) << key;
    // The code was typed in small letters and comes back in capitals.
    EXPECT_EQ(summary["seed"], "7K3M-Q9XZ");
    EXPECT_NE(summary["state"], "running");

    std::optional<std::string> lines = TextFile::read(log);
    ASSERT_TRUE(lines);
    // The log holds one JSON object per line, so the first line is parsed on its own.
    EXPECT_EQ(JsonRead::parse(lines->substr(0, lines->find('\n')))["tick"].is_number_integer(), true);

    ExeRun::Result again = sim("replay " + record + " --json");
    EXPECT_EQ(again.code, 0) << again.out;
    // The whole summary is compared, so score, ticks and hash must all agree.
    EXPECT_EQ(JsonRead::parse(last_line(again.out)), summary);

    // A file whose hash no longer matches its commands fails the replay.
    Json file = JsonRead::parse(*TextFile::read(record));
    // Only the stored hash changes; the commands still replay as before and give the old one.
    file["log_hash"] = "0000000000000000";
    std::string bad = dir.write("bad.json", file.dump());
    EXPECT_EQ(sim("replay " + bad).code, 1);
}

TEST(PlayCommand, MaxSecondsStopsALevelStillRunning)
{
    ExeRun::Result r = sim("play dome_1 --max-s 5 --json");
    ASSERT_EQ(r.code, 0) << r.out;
    Json summary = JsonRead::parse(last_line(r.out));
    EXPECT_EQ(summary["state"], "running");
    // The limit counts simulation time: 5 s at 60 ticks a second are 300 ticks.
    EXPECT_EQ(summary["ticks"], 300);
}

TEST(PlayCommand, RefusesWhatItCannotPlay)
{
    TempDir dir;
    std::string junk = dir.write("junk.json", "{not json");
    struct Case
    {
        std::string args;
        const char* says;
    };
    // The second seed has the shape of a code and is still refused, so the shape alone is not
    // enough.
    const std::vector<Case> cases = {
        {"play canal_1 --seed HELLO", "not a seed code"},
        {"play canal_1 --seed UUUU-UUUU", "not a seed code"},
        {"play canal_99", "unknown level"},
        {"play", "which level"},
        {"play canal_1 --difficulty insane", "unknown difficulty"},
        {"play canal_1 --bot policy", "unknown bot profile"},
        {"play canal_1 --max-s -3", "--max-s"},
        {"play canal_1 --seed", "needs a value"},
        {"replay " + dir.path() + "/missing.json", "cannot read"},
        {"replay " + junk, "not JSON"},
    };
    for (const Case& c : cases)
    {
        ExeRun::Result r = sim(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}
