#pragma once

#include "tools/LevelPlayer.hpp"

#include <functional>
#include <string>
#include <vector>

// Plays levels by script: the test says how each level ends, and the lives lost on the way are
// reported one by one as a real level would.
class ScriptedPlayer : public LevelPlayer
{
public:
    // Level setup -> outcome; the default clears every level with no life lost.
    using Script = std::function<LevelOutcome(const LevelSetup&)>;

    explicit ScriptedPlayer(Script script = {}) : _script(std::move(script)) {}

    LevelOutcome play(const LevelSetup& setup, const LifeLost& on_life_lost) override;

    std::vector<LevelSetup> played;

private:
    Script _script;
};
