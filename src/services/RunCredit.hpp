#pragma once

#include "content/GameContent.hpp"
#include "run/RunFlow.hpp"
#include "services/Achievements.hpp"
#include "services/SaveSystem.hpp"

#include <functional>
#include <string>

// What a finished level and a finished run give the profile: progress, achievements, and at a run's
// end reputation, records and the archive. Saves go in the order that survives a crash: the run file
// first (at a run's end with "ended" set), then the profile. A crash in between can lose one credit,
// but an ended run is never continued, and the end is credited once per run however often it is
// reported, so nothing is ever credited twice.
class RunCredit
{
public:
    // A level just closed by the run flow, as the credit needs it.
    struct Level
    {
        Json log = Json::array();
        Defs::LevelDef level;
        bool cleared = false;
        int lives = 0;
    };

    RunCredit(SaveSystem& save, Achievements& achievements, const GameContent& content)
        : _save(save), _achievements(achievements), _content(content)
    {
    }

    // At a run's start, or when a saved run is continued (its earned achievements come back).
    void begin(const RunData& run);
    // After the run flow closed the level; changes the profile and the run's stats in memory.
    void level_finished(RunData& run, const Json& log, const Defs::LevelDef& level, bool cleared, int lives);
    // After the ended run was saved; `date` is local "YYYY-MM-DD hh:mm:ss". Returns the results of
    // ProfileProgress::after_run ("new_best", "affordable"). A second call for the same run only
    // returns the first one's results.
    Json run_ended(const RunFlow& flow, const std::string& date);
    bool end_credited() const { return _end_credited; }

    // The save sequence after every decision: the finished level's credit (when there is one) into
    // the run, the run written by `write_run`, the profile saved when it changed, and at the run's
    // end its credit, once. True when the run's end was credited by this call.
    bool settle(RunFlow& flow, const Level* finished, const std::function<void(const RunData&)>& write_run);

    // The local date and time as the archive writes it.
    static std::string local_date();
    // Today's date in UTC, YYYY-MM-DD: the day whose daily seed the new-run screen offers.
    static std::string utc_date();
    std::function<std::string()> date = local_date;

    // Key of the run's stats under which the achievements earned in the run are kept.
    static constexpr const char* EARNED_KEY = "earned";

    Json last_results = Json::object();

private:
    SaveSystem& _save;
    Achievements& _achievements;
    const GameContent& _content;
    bool _end_credited = false;
};
