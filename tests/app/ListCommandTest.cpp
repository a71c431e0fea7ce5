/*
 * Checks that vela-sim's list command prints the known ids and that a command given an unknown id
 * names the same choices in its refusal. Both sides are matched against fixed text, so a changed
 * list has to be changed here too.
 */
#include "support/ExeRun.hpp"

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

TEST(ListCommand, ListsTheIdsThatUnknownIdsAreRefusedWith)
{
    Result list = run("list");
    ASSERT_EQ(list.code, 0) << list.out;
    // The line break after the last bot pins the end of that list, so an extra bot would fail.
    for (const char* part :
         {"levels: canal_1, canal_2a", "neon_4", "difficulties: relaxed, standard, last_call",
          "bots: reference, sharp, slow\n", "sandbox_1", "policies: first, random, greedy"})
        EXPECT_NE(list.out.find(part), std::string::npos) << part << "\n" << list.out;
    struct Case
    {
        const char* args;
        const char* names;
    };
    const Case cases[] = {
        {"play nowhere_9", "unknown level 'nowhere_9' (levels: canal_1,"},
        {"play canal_1 --difficulty brutal", "(difficulties: relaxed, standard, last_call)"},
        {"balance --levels nowhere_9", "(levels: canal_1,"},
        {"run --difficulty brutal", "(difficulties: relaxed, standard, last_call)"},
        {"run --bot wizard", "(bots: reference, sharp, slow)"},
    };
    for (const Case& c : cases)
    {
        Result r = run(c.args);
        // An unknown id counts as a bad argument, whichever command it was given to.
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.names), std::string::npos) << c.args << "\n" << r.out;
    }
}
