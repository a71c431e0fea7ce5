#pragma once

#include "content/GameContent.hpp"
#include "sim/Pcg32.hpp"
#include "sim/SpawnEntry.hpp"

#include <map>
#include <string>
#include <vector>

// Rewrites single planned arrivals by the level's bar and bonus rules: twins on departure-rush
// levels, badge-wearing fan pairs in fan bars. Built fresh for every plan try, so the draws of
// one try never depend on another.
class Conversions
{
public:
    Conversions(const GameContent& content, const Defs::LevelDef& level);

    // May change the entry's type, or make it a fan pair; draws from the try's stream.
    void apply(SpawnEntry& entry, Pcg32& stream) const;

    // Data that cannot convert as written (no twin type, no badges, ...); the rule is then weakened.
    std::vector<std::string> errors;

private:
    bool _fan = false;
    std::vector<std::string> _fan_types;
    double _fan_ratio = 0.0;
    double _fan_gap_px = 0.0;
    std::vector<std::string> _badges;
    double _twin_ratio = 0.0;
    std::map<std::string, double> _singles;
};
