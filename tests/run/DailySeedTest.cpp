/*
 * Checks the daily seed from three sides: the rule from date to code against pinned codes, the
 * conversion of Unix seconds to a UTC date, and the test that ties an archived run to its day.
 */
#include "run/DailySeed.hpp"
#include "run/SeedCodec.hpp"

#include <gtest/gtest.h>

#include <set>

TEST(DailySeed, TheRuleGivesTheSameCodeForADateAndNoneForANonDate)
{
    // Pinned: a change of the rule would hand players of one day different runs.
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-30", "GRJD-7KD5"},
        {"2027-01-01", "RXJ6-041E"},
        {"2028-02-29", "ASJM-TEM2"},
        {"2000-02-29", "39MB-Y3NR"},
        {"1970-01-01", "3WC7-M60P"},
        {"2026-02-29", ""},
        {"1900-02-29", ""},
        {"2026-13-01", ""},
        {"2026-00-10", ""},
        {"2026-04-31", ""},
        {"26-12-30", ""},
        {"2026/12/30", ""},
        {"2026-12-3x", ""},
        {"", ""},
    };
    std::set<std::string> codes;
    for (const auto& [date, want] : cases)
    {
        std::string code = DailySeed::for_date(date);
        EXPECT_EQ(code, want) << date;
        if (!code.empty())
        {
            EXPECT_GE(SeedCodec::decode(code), 0) << code;
            codes.insert(code);
        }
    }
    // Five of the rows are real dates, so five codes in the set mean that no two of them collided.
    EXPECT_EQ(codes.size(), 5u) << "every day has its own run";
}

TEST(DailySeed, UtcDateOfUnixTimes)
{
    const std::pair<long long, const char*> cases[] = {
        {0, "1970-01-01"},          {86399, "1970-01-01"},      {86400, "1970-01-02"},
        {-1, "1969-12-31"},         {951782400, "2000-02-29"},  {1767052800, "2025-12-30"},
        {1798675199, "2026-12-30"}, {4107542400, "2100-03-01"},
    };
    // Second 86399 still belongs to the first day, and -1 must round down to 1969-12-31, where a
    // division that cuts toward zero would give 1970-01-01.
    for (const auto& [t, want] : cases)
        EXPECT_EQ(DailySeed::utc_date(t), want) << t;
}

TEST(DailySeed, AnArchivedRunIsDailyWhenItPlayedItsDaysSeed)
{
    std::string code = DailySeed::for_date("2026-12-30");
    // The time after the date takes no part in the comparison.
    EXPECT_TRUE(DailySeed::is_daily("2026-12-30T20:14", code));
    EXPECT_FALSE(DailySeed::is_daily("2026-12-31", code));
    EXPECT_FALSE(DailySeed::is_daily("not a date", code));
    EXPECT_FALSE(DailySeed::is_daily("2026-12-30", "K7Q2-M9XD"));
}
