#pragma once

#include <string>
#include <vector>

// Where unlocks are mirrored besides the profile. This base is the plain backend: it does nothing
// and knows nothing, so achievements simply stay local.
class AchievementBackend
{
public:
    virtual ~AchievementBackend() = default;

    virtual void unlock(const std::string&) {}
    virtual bool is_unlocked(const std::string&) { return false; }
    virtual void flush() {}
    // Reports what the profile earned while this backend was not installed.
    virtual void catch_up(const std::vector<std::string>&) {}
};
