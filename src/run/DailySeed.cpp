/*
 * Turns a UTC day into the seed code shared by all players, and tells whether a given run used it.
 * The date text itself is hashed, so valid_date() guards for_date() and admits just one spelling
 * of each day.
 */
#include "run/DailySeed.hpp"

#include "run/SeedCodec.hpp"
#include "sim/Fnv1a.hpp"

#include <fmt/format.h>

namespace
{
bool leap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Needs m from 1 to 12, as it indexes the table; valid_date() tests the month first.
int days_in(int y, int m)
{
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : DAYS[m - 1];
}

// Gives -1 at the first character that is not a digit, which then fails valid_date()'s lower
// bounds.
int digits(const std::string& s, size_t at, size_t n)
{
    int v = 0;
    for (size_t i = at; i < at + n; ++i)
    {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}
} // namespace

bool DailySeed::valid_date(const std::string& date)
{
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return false;
    int y = digits(date, 0, 4);
    int m = digits(date, 5, 2);
    int d = digits(date, 8, 2);
    return y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= days_in(y, m);
}

std::string DailySeed::for_date(const std::string& date)
{
    if (!valid_date(date))
        return "";
    constexpr std::uint64_t SEED_BITS = (std::uint64_t(1) << 40) - 1;
    return SeedCodec::encode(Fnv1a::hash(std::string(PREFIX) + date) & SEED_BITS);
}

std::string DailySeed::utc_date(std::int64_t unix_s)
{
    // Days since 1970-01-01 to a civil date, counted in 400-year eras from 0000-03-01.
    std::int64_t days = unix_s >= 0 ? unix_s / 86400 : (unix_s - 86399) / 86400;
    // Years start on 1 March here, so the leap day comes last. Time 0 gives day 719468, era 4, yoe
    // 369, doy 306 and mp 10: 1 January, with the year raised from 1969 to 1970.
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t doe = days - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    return fmt::format("{:04d}-{:02d}-{:02d}", y + (m <= 2 ? 1 : 0), m, d);
}

bool DailySeed::is_daily(const std::string& date, const std::string& seed)
{
    std::string code = for_date(date.substr(0, 10));
    return !code.empty() && SeedCodec::normalize(seed) == code;
}
