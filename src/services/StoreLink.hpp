#pragma once

#include "platform/StoreClient.hpp"
#include "services/Achievements.hpp"

#include <memory>

// Connects the achievement service to the desktop store at start-up. The store's client library is
// not part of this build, so the client is whatever stands in the seam (none by default): when it
// starts, unlocks are also reported through a SteamBackend; otherwise they stay local. Either way
// one line in the log says which.
class StoreLink
{
public:
    // No client means the build has no binding; it is then the never-starting NullStoreClient.
    StoreLink(Achievements& achievements, std::unique_ptr<StoreClient> client = nullptr);
    ~StoreLink();
    StoreLink(const StoreLink&) = delete;
    StoreLink& operator=(const StoreLink&) = delete;

    // Starts the client and installs the store backend when it came up; true when it did.
    bool start();
    // Back to local achievements (the client stays owned here, unused).
    void shutdown();
    bool active() const { return _active; }

private:
    Achievements& _achievements;
    std::unique_ptr<StoreClient> _client;
    bool _binding = false;
    bool _active = false;
};
