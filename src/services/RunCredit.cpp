/*
 * Credits finished levels and runs to the profile. begin comes first for each run, as it resets
 * the end flag, the last results and the list of earned achievements. settle then drives the other
 * steps after a decision, and _end_credited keeps the run's end from being counted again.
 */
#include "services/RunCredit.hpp"

#include "content/JsonRead.hpp"
#include "run/DailySeed.hpp"
#include "run/ProfileProgress.hpp"

#include <ctime>

void RunCredit::begin(const RunData& run)
{
    _achievements.begin_run();
    // A run loaded as already ended counts as credited, so run_ended returns the empty results set
    // here.
    _end_credited = run.ended;
    last_results = Json::object();
    // Must follow begin_run, which clears the list.
    for (const std::string& id : JsonRead::opt_strings(run.stats, EARNED_KEY))
        _achievements.earned_this_run.push_back(id);
}

void RunCredit::level_finished(RunData& run, const Json& log, const Defs::LevelDef& level, bool cleared,
                               int lives)
{
    ProfileProgress::after_level(_save.profile(), _content, log, level);
    _achievements.after_level(_content, log, level, cleared, lives, run);
    Json earned = Json::array();
    for (const std::string& id : _achievements.earned_this_run)
        earned.push_back(id);
    // Indexing an array or a number with a text key would throw.
    if (!run.stats.is_object())
        run.stats = Json::object();
    run.stats[EARNED_KEY] = earned;
}

Json RunCredit::run_ended(const RunFlow& flow, const std::string& date)
{
    if (_end_credited)
        return last_results;
    _end_credited = true;
    last_results = ProfileProgress::after_run(_save.profile(), _content, flow.run, flow.reputation(), date);
    _achievements.after_run(flow.run);
    return last_results;
}

bool RunCredit::settle(RunFlow& flow, const Level* finished,
                       const std::function<void(const RunData&)>& write_run)
{
    // The level's credit goes into the run's stats before the run is written; the profile is
    // written after the run, so a crash in between loses a credit and never doubles one.
    if (finished)
        level_finished(flow.run, finished->log, finished->level, finished->cleared, finished->lives);
    flow.capture_pending();
    write_run(flow.run);
    // Worked out before run_ended, which sets the flag this test reads; the value is also needed
    // for the save and the return.
    bool ending = flow.run.ended && !_end_credited;
    if (ending)
        run_ended(flow, date());
    if (finished || ending)
        _save.save_profile();
    return ending;
}

std::string RunCredit::utc_date()
{
    return DailySeed::utc_date(static_cast<std::int64_t>(std::time(nullptr)));
}

std::string RunCredit::local_date()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The formatted text takes 19 characters and a terminator, so it fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
