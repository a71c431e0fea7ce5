#pragma once

#include <cstdint>
#include <string>

// Today's run: one seed code per UTC day, the same for every player. The rule is fixed so that any
// build on any machine (and anyone with a pen) gets the same code: the low 40 bits of the 64-bit
// FNV-1a hash of "vela-daily:" followed by the date as YYYY-MM-DD, written as a seed code.
class DailySeed
{
public:
    static constexpr const char* PREFIX = "vela-daily:";
    // Where a run keeps the day of the daily seed it plays: the run's start options, its stats and
    // its archive entry. A run that ends after midnight, or on the far side of the date line from
    // UTC, is still that day's run.
    static constexpr const char* RUN_KEY = "daily";

    // The seed code of that day; "" when `date` is not a real calendar date written YYYY-MM-DD.
    static std::string for_date(const std::string& date);
    static bool valid_date(const std::string& date);
    // The UTC date of a Unix time, YYYY-MM-DD (the caller reads the clock).
    static std::string utc_date(std::int64_t unix_s);
    // Whether an archived run of `date` (its first 10 characters) played that day's seed.
    static bool is_daily(const std::string& date, const std::string& seed);
};
