#pragma once

#include "content/Json.hpp"

#include <map>
#include <optional>
#include <set>
#include <vector>

// One pass over a finished level's event log, gathering the figures the achievements are judged on.
// It is its own class because the walk keeps a fair amount of state (rushes, gusts, fan pairs) that
// the rules themselves never need to see.
class LevelLogScan
{
public:
    explicit LevelLogScan(int gust_min_glasses) : _gust_min_glasses(gust_min_glasses) {}

    // Feeds one event record ("type" plus its fields); records of other shapes are skipped.
    void add(const Json& event);
    // "max_chain", "moonshot", "rush_clean", "gust_clean", "soundcheck_clean", "house_uses",
    // "house_uses_total", "fan_pairs_double_tap", "caught", "missed", "lives_lost", "waves_served",
    // "waves_total", "soundchecks_done", "soundchecks_planned".
    Json result() const;

private:
    struct Rush
    {
        std::set<int> guests;
        bool spawning = true;
        bool lost = false;
    };
    struct Gust
    {
        std::set<int> lanes;
        bool open = true;
        std::set<int> glasses;
        int caught = 0;
        int missed = 0;
    };

    void resolve_for_rush(int guest);
    void glass_resolved(int glass, bool caught);

    int _gust_min_glasses;
    std::optional<Rush> _rush;
    std::vector<Gust> _gusts;
    bool _soundcheck_wrong = false;
    std::set<int> _double_tap_drinks;
    std::map<int, int> _fan_pair_of;           // guest id -> pair id
    std::map<int, std::set<int>> _pair_tapped; // pair id -> its guests hit by a double-tap drink
    std::map<int, int> _pair_satisfied;        // pair id -> its guests satisfied

    int _max_chain = 0;
    bool _moonshot = false;
    bool _rush_clean = false;
    bool _soundcheck_clean = false;
    std::map<std::string, int> _house_uses;
    int _house_uses_total = 0;
    int _fan_pairs_double_tap = 0;
    int _caught = 0;
    int _missed = 0;
    int _lives_lost = 0;
    int _waves_served = 0;
    int _waves_total = 0;
    int _soundchecks_done = 0;
    int _soundchecks_planned = 0;
};
