#pragma once

#include "content/Json.hpp"

#include <string>

class LevelSim;

// The one-line outcome of a level played headless, shared by `play` and `replay` so the two can be
// compared line for line.
class PlaySummary
{
public:
    static Json json(const LevelSim& sim, const std::string& seed);
    static std::string line(const LevelSim& sim);
    static void print(const LevelSim& sim, const std::string& seed, bool as_json);
};
