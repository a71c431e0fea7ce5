#pragma once

#include "content/Json.hpp"
#include "sim/SpawnEntry.hpp"

#include <limits>
#include <string>
#include <utility>
#include <vector>

class GameContent;
struct LevelSetup;

// The level's special events placed on the plan clock: warnings, starts, ends, lanes and strength,
// plus the guests the events bring and the stretches that pack guests must keep out of.
class EventSchedule
{
public:
    struct Instance
    {
        std::string id;
        Json def = Json::object();
        double warn_at = 0.0;
        double start_at = 0.0;
        double end_at = 0.0;
        std::vector<int> lanes;
        double strength = 1.0;
        bool intro = false;
        Json data = Json::object();
    };

    static constexpr double FOREVER = std::numeric_limits<double>::infinity();

    static EventSchedule build(const GameContent& content, const LevelSetup& setup);

    // Moves every warning, start, end, wave, injected entry and pause window at or after `at` later by
    // `shift` seconds.
    void shift_from(double at, double shift);

    int _lanes = 4;
    std::vector<Instance> instances;
    std::vector<SpawnEntry> injected;
    std::vector<std::pair<double, double>> pause_windows;
    std::vector<std::string> errors;
};
