#include "services/RunCredit.hpp"

#include "content/JsonRead.hpp"
#include "run/ProfileProgress.hpp"

void RunCredit::begin(const RunData& run)
{
    _achievements.begin_run();
    for (const std::string& id : JsonRead::opt_strings(run.stats, EARNED_KEY))
        _achievements.earned_this_run.push_back(id);
}

void RunCredit::level_finished(RunData& run, const Json& log, const Defs::LevelDef& level, bool cleared, int lives)
{
    ProfileProgress::after_level(_save.profile(), _content, log, level);
    _achievements.after_level(_content, log, level, cleared, lives, run);
    Json earned = Json::array();
    for (const std::string& id : _achievements.earned_this_run)
        earned.push_back(id);
    if (!run.stats.is_object())
        run.stats = Json::object();
    run.stats[EARNED_KEY] = earned;
}

Json RunCredit::run_ended(const RunFlow& flow, const std::string& date)
{
    Json results = ProfileProgress::after_run(_save.profile(), _content, flow.run, flow.reputation(), date);
    _achievements.after_run(flow.run);
    return results;
}
