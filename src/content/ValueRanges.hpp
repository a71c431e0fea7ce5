#pragma once

#include "content/Json.hpp"

#include <string>
#include <vector>

// The range of every number the data may hold, in one table read by the loader, by the data check
// and by the checks of saved runs and replays, so data that passes the check never makes a run
// the game saved unreadable. A number outside its range would allocate without end (lanes, waves)
// or make a level that never finishes (tick rate); the loader reports it with file, record and key
// and holds it at the nearest bound, so nothing built from the data ever sees it.
class ValueRanges
{
public:
    // Limits the run side checks against; the table below keeps the data inside them.
    static constexpr int MAX_LIVES = 99;      // lives a run can hold
    static constexpr int MAX_CARD_LEVEL = 99; // a card's cap
    static constexpr int MAX_REROLLS = 99;
    static constexpr double MAX_MAGNITUDE = 1e6; // any number without a row of its own, either side of 0

    struct Range
    {
        const char* file; // "tuning.json", "levels", "packs", ...
        const char* path; // keys from the top of the file, "*" for any key or list entry
        double min;
        double max;
        bool whole;
    };

    static const std::vector<Range>& table();
    // The row for a number at `path` (keys and list indices) of a file of kind `file`; the default
    // row when none matches.
    static Range find(const std::string& file, const std::vector<std::string>& path);
    // Checks every number of `doc` (the file at `label`, of kind `file`), appends one error per
    // number out of range and puts such numbers at the nearest bound. True when all were in range.
    static bool clamp(Json& doc, const std::string& file, const std::string& label,
                      std::vector<std::string>& errors);
};
