#pragma once

#include "content/GameContent.hpp"
#include "run/RunFlow.hpp"
#include "services/Achievements.hpp"
#include "services/SaveSystem.hpp"

#include <string>

// What a finished level and a finished run give the profile: progress, achievements, and at a run's
// end reputation, records and the archive. The caller saves in the order that survives a crash:
// the run file first (at a run's end with "ended" set), then the profile. A crash in between can
// lose one credit, but an ended run is never continued, so nothing is ever credited twice.
class RunCredit
{
public:
    RunCredit(SaveSystem& save, Achievements& achievements, const GameContent& content)
        : _save(save), _achievements(achievements), _content(content)
    {
    }

    // At a run's start, or when a saved run is continued (its earned achievements come back).
    void begin(const RunData& run);
    // After the run flow closed the level; changes the profile and the run's stats in memory.
    void level_finished(RunData& run, const Json& log, const Defs::LevelDef& level, bool cleared, int lives);
    // After the ended run was saved; `date` is local "YYYY-MM-DD hh:mm:ss". Returns the results of
    // ProfileProgress::after_run ("new_best", "affordable").
    Json run_ended(const RunFlow& flow, const std::string& date);

    // Key of the run's stats under which the achievements earned in the run are kept.
    static constexpr const char* EARNED_KEY = "earned";

private:
    SaveSystem& _save;
    Achievements& _achievements;
    const GameContent& _content;
};
