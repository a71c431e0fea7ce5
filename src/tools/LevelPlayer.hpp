#pragma once

#include "run/LevelOutcome.hpp"
#include "sim/LevelSetup.hpp"

#include <functional>

// Whoever plays the levels of a headless run: the bot through the level simulation, or a script
// in tests. The run's rules only need the outcome and each lost life as it happens.
class LevelPlayer
{
public:
    using LifeLost = std::function<void(int lives)>;

    virtual ~LevelPlayer() = default;
    virtual LevelOutcome play(const LevelSetup& setup, const LifeLost& on_life_lost) = 0;
};
