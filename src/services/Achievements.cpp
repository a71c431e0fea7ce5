/*
 * Turns the ids that AchievementRules returns for a finished level or run into profile entries.
 * after_level and after_run both go through unlock, which stamps the id in the profile, adds it to
 * earned_this_run, passes it to the backend and then calls the listeners. The profile's map
 * decides whether an id is new, so unlocking it again does nothing.
 */
#include "services/Achievements.hpp"

#include "run/AchievementRules.hpp"

#include <algorithm>
#include <chrono>

Achievements::Achievements(SaveSystem& save, const GameContent& content, Clock clock, bool dev_build)
    : _save(save), _content(content), _clock(std::move(clock)), _dev_build(dev_build),
      _backend(std::make_unique<AchievementBackend>())
{
}

std::int64_t Achievements::unix_seconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Achievements::set_backend(std::unique_ptr<AchievementBackend> backend)
{
    // A null argument installs the plain AchievementBackend, so _backend is never null and can be
    // used without a test.
    _backend = backend ? std::move(backend) : std::make_unique<AchievementBackend>();
    std::vector<std::string> ids;
    const Json& earned = _save.profile().achievements;
    for (auto it = earned.begin(); it != earned.end(); ++it)
        ids.push_back(it.key());
    _backend->catch_up(ids);
}

bool Achievements::is_unlocked(const std::string& id)
{
    return _save.profile().achievements.contains(id);
}

void Achievements::begin_run()
{
    earned_this_run.clear();
}

void Achievements::after_level(const GameContent& content, const Json& log, const Defs::LevelDef& level,
                               bool cleared, int lives, RunData& run)
{
    // Passing false holds back the flush, so a level that earns three ids still flushes once,
    // after the loop.
    for (const std::string& id :
         AchievementRules::after_level(content, log, level, cleared, lives, run, _save.profile().counters))
        unlock(id, false);
    _backend->flush();
}

void Achievements::after_run(const RunData& run)
{
    for (const std::string& id : AchievementRules::after_run(_content, run))
        unlock(id, false);
    _backend->flush();
}

void Achievements::unlock(const std::string& id, bool flush)
{
    if (id.empty() || is_unlocked(id))
        return;
    // Stamped before anyone is told, so a listener that asks is_unlocked gets true, and one that
    // unlocks the same id again returns at once.
    _save.profile().achievements[id] = _clock();
    // A run continued after a crash may list an id whose profile save never happened.
    if (std::find(earned_this_run.begin(), earned_this_run.end(), id) == earned_this_run.end())
        earned_this_run.push_back(id);
    _backend->unlock(id);
    if (flush)
        _backend->flush();
    for (const Unlocked& listener : _listeners)
        listener(id);
}

void Achievements::reset_all()
{
    if (!_dev_build)
        return;
    ProfileData& profile = _save.profile();
    profile.achievements = Json::object();
    // Counters outside COUNTER_KEYS stay in the profile.
    for (const char* key : AchievementRules::COUNTER_KEYS)
        profile.counters.erase(key);
    _save.save_profile();
}

void Achievements::on_unlocked(Unlocked listener)
{
    _listeners.push_back(std::move(listener));
}
