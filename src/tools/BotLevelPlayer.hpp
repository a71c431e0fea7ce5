#pragma once

#include "content/GameContent.hpp"
#include "tools/LevelPlayer.hpp"

#include <functional>
#include <string>

class LevelSim;

// Plays the levels of a headless run with the bot, tick by tick, so each lost life reaches the run
// the moment it happens, as it would from the game view.
class BotLevelPlayer : public LevelPlayer
{
public:
    // A level still running after this long counts as failed; the bot has stalled in it.
    static constexpr double MAX_LEVEL_S = 900.0;

    BotLevelPlayer(const GameContent& content, std::string profile)
        : _content(content), _profile(std::move(profile))
    {
    }

    LevelOutcome play(const LevelSetup& setup, const LifeLost& on_life_lost) override;

    // Called with the finished level and its outcome, for whoever reads the level's event log
    // (profile progress, achievements) before the run moves on.
    std::function<void(const LevelSim&, const LevelOutcome&)> on_finished;

private:
    const GameContent& _content;
    std::string _profile;
};
