/*
 * Notes each setup before the outcome is settled, then reports the lost lives.
 */
#include "support/ScriptedPlayer.hpp"

LevelOutcome ScriptedPlayer::play(const LevelSetup& setup, const LifeLost& on_life_lost)
{
    played.push_back(setup);
    LevelOutcome out;
    if (_script)
        out = _script(setup);
    else
    {
        out.cleared = true;
        out.lives = setup.lives;
        out.score = 100;
        out.tips = 10;
        out.guests_satisfied = 10;
    }
    // With 3 lives at the start and 1 left, this reports 2, then 1.
    for (int lives = setup.lives - 1; lives >= out.lives; --lives)
        on_life_lost(lives);
    return out;
}
