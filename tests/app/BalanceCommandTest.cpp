/*
 * Runs the vela-sim program with its balance command and judges it by exit code and printed text.
 * One test plays the same seeds singly and works out the averages again, so the command is held
 * against a second route to the same numbers. The others cover the table and plot, refused
 * arguments and the card sweep. Code 2 stands for arguments that were refused, code 1 for a sweep
 * that ran and found a failure.
 */
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "run/PlanSweep.hpp"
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
} // namespace

TEST(BalanceCommand, JsonRowsAgreeWithPlayingEachSeed)
{
    ExeRun::Result r = sim("balance --levels canal_4 neon_1 --seeds 3 --bot slow --json");
    ASSERT_EQ(r.code, 0) << r.out;
    Json rows = JsonRead::parse(r.out);
    ASSERT_TRUE(rows.is_array()) << r.out;
    // One row for each level, in the order the levels were named on the command line.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["level"], "canal_4");
    EXPECT_EQ(rows[1]["level"], "neon_1");
    std::vector<std::string> keys;
    for (const auto& [key, value] : rows[0].items())
        keys.push_back(key);
    // Compared as a list, so the order of the keys counts too: a Json type that sorted its keys
    // would fail here.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"level", "clear_rate", "mean_score", "mean_lives_lost",
                                        "mean_watchdog_hits", "mean_length_s", "wrong_hit_share",
                                        "lives_lost_by_reason", "double_orders", "double_orders_done"}));

    // The balance run plays exactly the game `play` plays for the same seed and bot.
    double score = 0.0, clears = 0.0, ticks = 0.0;
    // These must be the codes the balance run uses for its three seeds, or the sums below belong
    // to other games.
    for (const std::string& seed : PlanSweep::seeds(3))
    {
        ExeRun::Result p = sim("play canal_4 --bot slow --json --seed " + seed);
        Json one = JsonRead::parse(p.out);
        // Stops before the fields are read when a play printed something other than one JSON
        // object.
        ASSERT_TRUE(one.is_object()) << p.out;
        score += one["score"].get<double>();
        clears += one["state"] == "cleared" ? 1.0 : 0.0;
        ticks += one["ticks"].get<double>();
    }
    EXPECT_DOUBLE_EQ(rows[0]["mean_score"].get<double>(), score / 3.0);
    EXPECT_DOUBLE_EQ(rows[0]["clear_rate"].get<double>(), clears / 3.0);
    // Ticks become seconds at 60 a second: 5400 ticks over three games are 1800 each, so 30 s.
    EXPECT_NEAR(rows[0]["mean_length_s"].get<double>(), ticks / 3.0 / 60.0, 1e-9);
    int reasons = 0;
    for (const auto& [reason, n] : rows[0]["lives_lost_by_reason"].items())
        reasons += n.get<int>();
    // The counts by reason are totals over all seeds while the lives lost are a mean, hence the
    // division: 4 lives in three games give 1.333.
    EXPECT_NEAR(reasons / 3.0, rows[0]["mean_lives_lost"].get<double>(), 1e-9)
        << "every lost life has its reason";
}

TEST(BalanceCommand, TableAndPlot)
{
    TempDir dir;
    std::string png = dir.path() + "/curve.png";
    ExeRun::Result r = sim("balance --levels canal_1 --seeds 2 --plot " + png);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("clear%"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("canal_1      canal  R1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 seeds per level: 0 watchdog removals"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("wrong%"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("lives lost in canal: "), std::string::npos) << r.out;
    auto picture = TextFile::read(png);
    ASSERT_TRUE(picture.has_value());
    // A PNG file begins with one byte that is not text, followed by these three letters, so the
    // comparison starts at index 1.
    EXPECT_EQ(picture->substr(1, 3), "PNG");
}

TEST(BalanceCommand, BadArgumentsAreRefused)
{
    struct Case
    {
        const char* args;
        const char* message;
    };
    // An option without its value is refused in two forms: at the end of the line, as with
    // --seeds, and before another option, where --json must not be taken for a level id.
    const Case cases[] = {
        {"balance --bot policy", "unknown bot profile 'policy'"},
        {"balance --bot nobody", "unknown bot profile 'nobody'"},
        {"balance --difficulty nightmare", "unknown difficulty 'nightmare'"},
        {"balance --levels canal_1 atlantis_9", "unknown level 'atlantis_9'"},
        {"balance --levels --json", "--levels needs at least one level id"},
        {"balance --seeds 0", "--seeds needs a whole number of 1 or more"},
        {"balance --seeds", "--seeds needs a value"},
        {"balance --frobnicate", "unexpected argument '--frobnicate'"},
    };
    for (const Case& c : cases)
    {
        ExeRun::Result r = sim(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        // The message is looked for as a part of the output, so usage text around it does no harm.
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
}

// The card sweep names a card whose rule never fired and fails for it: on the first canal level no
// guest reaches the bar, so the bouncer's nod has nothing to do.
TEST(BalanceCommand, CardSweepFailsForARuleThatNeverFired)
{
    ExeRun::Result r = sim("balance --cards --levels canal_1 --seeds 1");
    // Not 2: the arguments are good and the sweep runs, but its finding makes the command fail.
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("bouncers_nod"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("NEVER FIRED"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cards with a rule"), std::string::npos) << r.out;
}
