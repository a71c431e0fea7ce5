#pragma once

#include "run/RunFlow.hpp"
#include "tools/LevelPlayer.hpp"
#include "tools/RunPolicy.hpp"

#include <functional>

// Plays a run from its current step to the results: the policy makes every decision, the player
// plays every level. After each decision and each lost life the run is handed to `save`, at the
// same moments the game saves it.
class RunAutopilot
{
public:
    using Save = std::function<void(RunFlow&)>;

    // A decision that a policy keeps repeating without the run moving on ends the run, so a fault
    // can never spin forever.
    static constexpr int MAX_DECISIONS = 2000;

    // The journal: one entry per decision or level, in order. With `stop_after` > 0 the run stops,
    // saved and still going, once the policy has made that many decisions (levels are not
    // decisions), so a later call can play it on from there.
    static Json play(RunFlow& flow, RunPolicy& policy, LevelPlayer& player, const Save& save,
                     int stop_after = 0);
};
