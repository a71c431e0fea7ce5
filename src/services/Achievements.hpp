#pragma once

#include "content/GameContent.hpp"
#include "platform/AchievementBackend.hpp"
#include "run/RunData.hpp"
#include "services/SaveSystem.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The achievement service. The profile is the record of truth: an achievement is earned when its id
// is in the profile's map. Every new unlock is stamped, remembered for the current run, announced
// and mirrored to the installed backend. It never saves; the run service saves after a level or run.
class Achievements
{
public:
    using Unlocked = std::function<void(const std::string& id)>;
    using Clock = std::function<std::int64_t()>;

#ifdef NDEBUG
    static constexpr bool DEV_BUILD = false;
#else
    static constexpr bool DEV_BUILD = true;
#endif

    // `clock` gives whole seconds since the Unix epoch; `dev_build` allows the developer reset.
    Achievements(SaveSystem& save, const GameContent& content, Clock clock = unix_seconds,
                 bool dev_build = DEV_BUILD);

    // Installs a backend and lets it catch up on everything the profile holds.
    void set_backend(std::unique_ptr<AchievementBackend> backend);
    AchievementBackend& backend()
    {
        return *_backend;
    }

    bool is_unlocked(const std::string& id);
    void begin_run();
    // Judges a finished level (its event records in order) and a finished run, unlocks what they
    // earned and flushes the backend once.
    void after_level(const GameContent& content, const Json& log, const Defs::LevelDef& level, bool cleared,
                     int lives, RunData& run);
    void after_run(const RunData& run);
    void unlock(const std::string& id, bool flush = true);
    // Developer builds only: forgets every achievement and the counters that lead to them.
    void reset_all();

    void on_unlocked(Unlocked listener);

    // In order of earning; the run service keeps it in the run record across a continue.
    std::vector<std::string> earned_this_run;

    static std::int64_t unix_seconds();

private:
    SaveSystem& _save;
    const GameContent& _content;
    Clock _clock;
    bool _dev_build;
    std::unique_ptr<AchievementBackend> _backend;
    std::vector<Unlocked> _listeners;
};
