#pragma once

#include "content/Json.hpp"

class LevelSim;

// What the run takes from a finished level. Kept apart from the level itself so the run's rules can
// be exercised and checked without playing a level through.
struct LevelOutcome
{
    bool cleared = false;
    int lives = 0;
    int score = 0;
    int tips = 0;
    int best_chain = 0;
    Json parts = Json::object(); // score by source
    double house_charge = 0.0;
    int guests_satisfied = 0;

    // The outcome of a level played to its end; satisfied guests are counted in its event log.
    static LevelOutcome of(const LevelSim& sim);
};
