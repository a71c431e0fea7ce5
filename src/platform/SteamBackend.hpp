#pragma once

#include "platform/AchievementBackend.hpp"
#include "platform/StoreClient.hpp"

#include <string>
#include <vector>

// Reports unlocks to the desktop store. The client may refuse any call (offline, not signed in):
// a refused unlock stays pending and is tried again at every flush, and a refused store is logged
// and dropped until something new is set.
class SteamBackend : public AchievementBackend
{
public:
    explicit SteamBackend(StoreClient& client) : _client(client) {}

    void unlock(const std::string& id) override;
    bool is_unlocked(const std::string& id) override;
    void flush() override;
    void catch_up(const std::vector<std::string>& ids) override;

    const std::vector<std::string>& pending() const { return _pending; }

private:
    StoreClient& _client;
    bool _dirty = false;
    std::vector<std::string> _pending;
};
